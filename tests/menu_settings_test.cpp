// The menu's settings panel: the steering choice for the levels and the way back through the loading,
// and the music and sound sliders with their stored volumes.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioMix.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "platform/vehicle/VehicleController.h"
#include "state/Scene_List.h"
#include "state/Sound_Volumes.h"
#include "state/Stored_Keys.h"
#include "support/Menu_Fixture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace engine;
using platform::ControlType;
using platform::VehicleController;
using testing_support::Menu_Run;

namespace {

struct Settings : Menu_Run {
  Settings() : Menu_Run({.onDisk = true}) {
    To_Reward_Panel();
    To_Main_Menu();
    EXPECT_TRUE(Click("Setting"));
  }
  bool Marker(const char* name) { return Find(std::string(name) + "_Choice/" + name).ActiveSelf(); }
};

}  // namespace

// Each choice shows its marker alone, stores the menu's number for it without a flush and sets the
// process-wide control type; the same choice twice changes nothing more.
TEST(MenuSettings, EachChoiceSetsTheControlTypeAndTheStoredMode) {
  const struct {
    const char* op;
    int stored;
    ControlType type;
  } cases[] = {{"Steering_Wheel", 0, ControlType::SteeringWheel},
               {"Tilt", 2, ControlType::Gyro},
               {"Arrow", 1, ControlType::TouchButtons},
               {"Arrow", 1, ControlType::TouchButtons}};
  Settings m;
  EXPECT_TRUE(m.Active("Setting_Panel"));
  EXPECT_FALSE(m.Active("Main_Menu_Panel"));
  for (const auto& k : cases) {
    ASSERT_TRUE(m.Click(k.op)) << k.op;
    EXPECT_EQ(m.store().GetInt(Stored_Keys::MyControl), k.stored) << k.op;
    EXPECT_EQ(VehicleController::GetControlType(m.w()), k.type) << k.op;
    for (const char* marker : {"Steering_Wheel", "Arrow", "Tilt"})
      EXPECT_EQ(m.Marker(marker), std::string(marker) == k.op) << k.op << " / " << marker;
  }
  EXPECT_FALSE(m.store().ReadOnDisk(Stored_Keys::MyControl).has_value()) << "no flush";
}

// Save: the loading panel and an interstitial, the main menu again; the chosen mode holds for the next
// level without any further step.
TEST(MenuSettings, TheChosenModeHoldsForTheNextLevel) {
  Settings m;
  ASSERT_TRUE(m.Click("Steering_Wheel"));
  ASSERT_TRUE(m.ads().Until([&] { return m.ads().net().ShowingName() == "none"; }, 10));
  ASSERT_TRUE(m.ads().UntilSlotsLoaded());
  ASSERT_TRUE(m.Click("Setting_Save"));
  EXPECT_TRUE(m.Active("Overall_Panel_Loading"));
  m.Seconds(2.1);
  EXPECT_EQ(m.ads().net().ShowingName(), "interstitial");
  m.Seconds(2);
  EXPECT_FALSE(m.Active("Setting_Panel"));
  EXPECT_TRUE(m.Active("Main_Menu_Panel"));
  EXPECT_FALSE(m.Find("Black_Screen").GetComponent<ui::Image>()->Enabled());
  m.w().scenes().LoadScene(Scene_List::City);
  m.Frames(2);
  ASSERT_EQ(m.w().scenes().ActiveName(), Scene_List::City);
  EXPECT_EQ(VehicleController::GetControlType(m.w()), ControlType::SteeringWheel);
}

// The sliders set the music and sound volumes at once and keep them in percent, written with the next
// flush; a new process starts with them.
TEST(MenuVolumes, TheSlidersSetTheVolumesAndAreKeptAcrossLaunches) {
  testsupport::TempDir dir("volumes");
  WorldDef def;
  def.dataDir = dir.Path();
  {
    testing_support::TestWorld w(def);
    Sound_Volumes::Set_Music(*w, 0.25f);
    Sound_Volumes::Set_Sound(*w, 0.6f);
    EXPECT_FLOAT_EQ(AudioMix::Of(*w).Volume(AudioGroup::Music), 0.25f);
    EXPECT_FLOAT_EQ(AudioMix::Of(*w).Volume(AudioGroup::Effects), 0.6f);
    EXPECT_EQ(w->store().GetInt(Stored_Keys::Music_Volume), 25);
    EXPECT_EQ(w->store().GetInt(Stored_Keys::Sound_Volume), 60);
    EXPECT_FALSE(w->store().ReadOnDisk(Stored_Keys::Music_Volume).has_value());
    w->store().Flush();
  }
  testing_support::TestWorld next(def);
  EXPECT_FLOAT_EQ(AudioMix::Of(*next).Volume(AudioGroup::Music), 1) << "a new World starts at full volume";
  next->CreateObject("Services").AddComponent<Stored_Sound_Volumes>();
  EXPECT_FLOAT_EQ(AudioMix::Of(*next).Volume(AudioGroup::Music), 0.25f);
  EXPECT_FLOAT_EQ(AudioMix::Of(*next).Volume(AudioGroup::Effects), 0.6f);
}

// The settings sliders start at the stored volumes and move them; a stored volume outside 0-100 is
// read as the nearest end, with an error line.
TEST(MenuVolumes, TheSettingsSlidersShowAndChangeTheStoredVolumes) {
  Menu_Run m({.stored = [](Store& s) {
    s.SetInt(Stored_Keys::Music_Volume, 40);
    s.SetInt(Stored_Keys::Sound_Volume, 250);
  }});
  m.AllowErrors();
  auto& music = *m.Find("Music_Volume_Slider").GetComponent<ui::Slider>();
  auto& sound = *m.Find("Sound_Volume_Slider").GetComponent<ui::Slider>();
  EXPECT_FLOAT_EQ(music.value(), 0.4f);
  EXPECT_FLOAT_EQ(sound.value(), 1.0f);
  EXPECT_TRUE(Log::HistoryContains("stored Sound_Volume is 250"));
  music.SetValue(0.1f);
  EXPECT_FLOAT_EQ(AudioMix::Of(m.w()).Volume(AudioGroup::Music), 0.1f);
  EXPECT_EQ(m.store().GetInt(Stored_Keys::Music_Volume), 10);
  EXPECT_FLOAT_EQ(AudioMix::Of(m.w()).Volume(AudioGroup::Effects), 1.0f) << "the sound slider did not move";
}
