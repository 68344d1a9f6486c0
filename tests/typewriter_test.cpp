// The typewriter: each showing of the label types its text again, unit by unit, with the typing sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf16.h"
#include "menu/Bus_Textwriter.h"
#include "support/TestWorld.h"

using namespace engine;
using engine::ui::Text;
using testing_support::TestWorld;

namespace {

// 100 frames a second: a 0.02 s pause is exactly two frames.
constexpr double kDt = 0.01;

struct Typed {
  GameObject* object;
  Text* label;
  Bus_Textwriter* writer;
  AudioSource* sound;
};

// A hidden label with its writer; showing it starts the typing.
Typed Label(World& w, std::string text) {
  GameObject& o = w.CreateObject("Telling_Instruction");
  o.SetActive(false);
  Typed t{&o, &o.AddComponent<Text>(std::move(text)), &o.AddComponent<Bus_Textwriter>(),
          &o.AddComponent<AudioSource>()};
  t.writer->Wriiten_Para.Set(t.sound);
  t.writer->Para_Write = AudioClip::Make("Para_Write", "typing", 3);
  return t;
}

}  // namespace

TEST(Typewriter, AnEmptyLabelTypesNothingAndStillPlaysTheSound) {
  TestWorld w;
  Typed t = Label(*w, "");
  t.object->SetActive(true);
  EXPECT_TRUE(t.sound->isPlaying());
  EXPECT_EQ(t.sound->clip, t.writer->Para_Write);
  w.Frames(10, kDt);
  EXPECT_EQ(t.label->text, "");
}

TEST(Typewriter, FiftyCharactersTakeOneSecondAtTheDefaultPause) {
  const std::string text = "Drive to the first stop and open the door for all.";
  ASSERT_EQ(text.size(), 50u);
  {
    TestWorld w;
    Typed t = Label(*w, text);
    t.object->SetActive(true);
    EXPECT_EQ(t.label->text, "D") << "the first character at once";
    EXPECT_EQ(t.writer->word, text);
    w.Frames(2, kDt);
    EXPECT_EQ(t.label->text, "Dr");
    w.Frames(96, kDt);  // 0.98 s: the last character is there, its pause is not over
    EXPECT_EQ(t.label->text, text);
    EXPECT_EQ(w->sequences().RunningCountOf(*t.writer), 1u);
    w.Frames(2, kDt);
    EXPECT_EQ(w->sequences().RunningCountOf(*t.writer), 0u) << "done after 1 s";
  }
  // Whatever the frame rate the text takes its second: the pauses are counted from when each was due,
  // and a slow frame types the units whose pauses it has used up.
  for (const double dt : {1.0 / 60, 1.0 / 15}) {
    TestWorld w;
    Typed t = Label(*w, text);
    t.object->SetActive(true);
    const int second = static_cast<int>(std::lround(1.0 / dt));
    w.Frames(second / 2, dt);
    const double at = dt * (second / 2);
    EXPECT_EQ(t.label->text.size(), static_cast<std::size_t>(at / 0.02 + 1e-6) + 1) << dt << " at " << at;
    w.Frames(second / 2 - 1 + second % 2, dt);
    EXPECT_EQ(w->sequences().RunningCountOf(*t.writer), 1u) << dt << ": not done before its second";
    w.Frames(1, dt);
    EXPECT_EQ(t.label->text, text) << dt;
    EXPECT_EQ(w->sequences().RunningCountOf(*t.writer), 0u) << dt << ": done at its second";
  }
}

TEST(Typewriter, HidingHalfWayStopsAndShowingAgainTypesOnlyWhatWasShown) {
  TestWorld w;
  Typed t = Label(*w, "Fasten your seatbelt");
  t.object->SetActive(true);
  w.Frames(8, kDt);
  EXPECT_EQ(t.label->text, "Faste");
  t.object->SetActive(false);
  w.Frames(20, kDt);
  EXPECT_EQ(t.label->text, "Faste") << "stopped while hidden";

  t.object->SetActive(true);
  EXPECT_EQ(t.writer->word, "Faste");
  w.Frames(40, kDt);
  EXPECT_EQ(t.label->text, "Faste");
}

TEST(Typewriter, ACharacterOutsideTheBasicPlaneTakesTwoUnits) {
  TestWorld w;
  // "Go 🚌" is 5 units: the bus is a surrogate pair.
  Typed t = Label(*w, "Go \xF0\x9F\x9A\x8C");
  t.object->SetActive(true);
  w.Frames(6, kDt);
  EXPECT_EQ(t.label->text.substr(0, 3), "Go ");
  EXPECT_NE(t.label->text, "Go \xF0\x9F\x9A\x8C") << "half of the pair so far";
  w.Frames(2, kDt);
  EXPECT_EQ(t.label->text, "Go \xF0\x9F\x9A\x8C");

  // Hidden on the half pair, it comes back as the same half: the lone unit survives in the label.
  TestWorld w2;
  Typed h = Label(*w2, "\xF0\x9F\x9A\x8C!");
  h.object->SetActive(true);
  h.object->SetActive(false);
  h.object->SetActive(true);
  w2.Frames(10, kDt);
  EXPECT_EQ(engine::ui::Utf16Length(h.label->text), 1u);
  EXPECT_EQ(engine::ui::WithoutLoneSurrogates(h.label->text), "");
}
