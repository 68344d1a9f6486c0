// The passenger stop sequences: black-out, door, hostess and brake, with their exact waits.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/audio/AudioSource.h"
#include "level/Level_Platform.h"
#include "state/Stored_Keys.h"
#include "support/Route_Fixture.h"

using namespace testing_support;
using content::Level_Mode;

namespace {

// A run brought to the door button of one stop: the volume entered and the black-out over.
void Arrive(Level_Run& run, int level, bool endStop) {
  // Index 0 with Mid_Volume picks the level's middle stop, index 1 with Finish_Volume its end
  // stop.
  Enter(run, Route_Volume(run, endStop ? 1 : 0, level, endStop ? "Finish_Volume" : "Mid_Volume"));
  // The black-out lifts about 1.5 s after the volume is entered, so 1.6 s returns with the door
  // button already showing.
  run.Seconds(1.6);
}

bool Door_Open(Level_Run& run) {
  return On_Bus(run, "Door").GetComponent<engine::Animator>()->GetBool("Door_Open");
}

// Steps to t seconds of game time after `start`.
void Until(Level_Run& run, double start, double t) {
  while (run.w().time().time < start + t) run.Frames(1);
}

}  // namespace

// Each wait is bracketed: nothing may have changed 0.02 s before a mark, and the change must be
// there 0.02 s after it.
TEST(Stop_Sequences, MiddleStopTimeline) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    Level_Run run({.mode = mode, .level = 0, .bus = 3});
    Arrive(run, 0, false);
    level_platform::SetDrag(run.Bus(), 0.3f);  // so the second brake shows
    ASSERT_TRUE(run.Click("Door_On_Middel"));
    // Read straight after the click, so that the marks below count from the press and not from the
    // start of the run.
    const double t0 = run.w().time().time;
    // t = 0, the same frame: seated hostess shown, Dummy0 on, button and panel hidden.
    EXPECT_FALSE(run.Active("Middel_Door"));
    EXPECT_FALSE(run.Active("Main_Door_Panel"));
    EXPECT_TRUE(On_Bus(run, "Dummy0").ActiveSelf());
    EXPECT_TRUE(run.Active("Player_Inside_Hostess[3]"));

    // One moment of the sequence: `before` must hold just ahead of t, `after` just past it.
    struct Mark {
      double t;
      std::function<bool()> before, after;
      const char* what;
    };
    // The name is captured by copy because the returned check runs long after this call has ended.
    const auto active = [&](std::string name) {
      return [&run, name] { return On_Bus(run, name).ActiveSelf(); };
    };
    const auto drag100 = [&run] { return std::abs(level_platform::Drag(run.Bus()) - 100) < 1e-4f; };
    // Marks must stay in ascending order and more than 0.04 s apart, since Until only steps
    // forward. Both walking figures last 2.24 s: 5.0 to 7.24 and 20.8 to 23.04.
    const Mark marks[] = {
        {0.5, [&] { return !drag100(); }, drag100, "second brake"},
        {3.0, [&] { return !Door_Open(run); }, [&] { return Door_Open(run); }, "door opens"},
        {5.0, [&] { return !active("Hostess_Out")(); }, active("Hostess_Out"), "hostess steps out"},
        {7.24, [&] { return !active("Hostess_Idle")(); }, active("Hostess_Idle"), "hostess stands"},
        {20.8, [&] { return !active("Hostess_In")(); }, active("Hostess_In"), "hostess steps in"},
        {23.04, active("Hostess_In"), [&] { return !active("Hostess_In")(); }, "stepping-in figure hidden"},
    };
    // For the door, t = 3.0: still shut at 2.98 s, open at 3.02 s.
    for (const Mark& m : marks) {
      Until(run, t0, m.t - 0.02);
      EXPECT_TRUE(m.before()) << m.what << " not yet at " << m.t - 0.02;
      Until(run, t0, m.t + 0.02);
      EXPECT_TRUE(m.after()) << m.what << " by " << m.t + 0.02;
      if (m.t == 3.0) {
        EXPECT_TRUE(run.Find("Door_Open").GetComponent<engine::AudioSource>()->isPlaying());
      }
      // The seated figure must go as the walking one appears, or two hostesses would show.
      if (m.t == 5.0) {
        EXPECT_FALSE(run.Active("Player_Inside_Hostess[3]"));
      }
    }
    EXPECT_FALSE(active("Hostess_Idle")());
  }
}

// The waits must run on scaled game time: a pause of any length uses up none of them.
TEST(Stop_Sequences, TimeScaleZeroHoldsTheStopWhereItIs) {
  Level_Run run({.mode = Level_Mode::City, .level = 1, .bus = 0});
  Arrive(run, 1, false);
  ASSERT_TRUE(run.Click("Door_On_Middel"));
  // One of the door's three seconds passes before the pause.
  run.Seconds(1.0);
  run.w().time().timeScale = 0;
  // Thirty seconds would cover both the door at 3 s and the hostess at 5 s if the waits ignored
  // the time scale.
  run.Seconds(30);
  EXPECT_FALSE(Door_Open(run));
  EXPECT_FALSE(On_Bus(run, "Hostess_Out").ActiveSelf());
  run.w().time().timeScale = 1;
  // 1.0 + 1.9 = 2.9 s, just short of the door's 3 s; the next 0.2 s carries it past.
  run.Seconds(1.9);
  EXPECT_FALSE(Door_Open(run)) << "2 s were still to go";
  run.Seconds(0.2);
  EXPECT_TRUE(Door_Open(run));
}

TEST(Stop_Sequences, BlackOutLiftsAfterOneAndAHalfSeconds) {
  Level_Run run({.mode = Level_Mode::City, .level = 2, .bus = 1});
  // Enter is used directly because Arrive would step beyond the black-out under test.
  Enter(run, Route_Volume(run, 0, 2, "Mid_Volume"));
  EXPECT_TRUE(run.Active("Main_Door_Panel"));
  EXPECT_FALSE(run.Active("RC_Control"));
  // The checks at 1.45 s and 1.55 s enclose the lift at 1.5 s.
  run.Seconds(1.45);
  EXPECT_TRUE(run.Active("Black_Screen"));
  EXPECT_FALSE(run.Active("Middel_Door"));
  run.Seconds(0.1);
  EXPECT_FALSE(run.Active("Black_Screen"));
  EXPECT_TRUE(run.Active("Middel_Door"));
}

TEST(Stop_Sequences, EndStopThanksOpensAndTheHostessStaysOutside) {
  Level_Run run({.mode = Level_Mode::City, .level = 4, .bus = 2, .onDisk = true});
  Arrive(run, 4, true);
  EXPECT_TRUE(run.Active("End_Door"));
  // SetInt leaves the coins pending, so finding 4321 on disk after the click proves that the press
  // flushed the store.
  run.w().store().SetInt(Stored_Keys::Bus_Coins, 4321);
  ASSERT_TRUE(run.Click("Door_On_End"));
  const double t0 = run.w().time().time;
  EXPECT_FALSE(run.Active("End_Door"));
  EXPECT_TRUE(run.Find("Thank_You_Sound").GetComponent<engine::AudioSource>()->isPlaying());
  const auto disk = run.w().store().ReadOnDisk(Stored_Keys::Bus_Coins);
  ASSERT_TRUE(disk.has_value());
  EXPECT_EQ(std::get<std::int32_t>(*disk), 4321) << "the door press flushes";
  // The end stop keeps the middle stop's waits: door at 3 s, hostess out at 5 s, standing at 7.24
  // s.
  Until(run, t0, 2.98);
  EXPECT_FALSE(Door_Open(run));
  Until(run, t0, 3.02);
  EXPECT_TRUE(Door_Open(run));
  Until(run, t0, 5.02);
  EXPECT_TRUE(On_Bus(run, "End_Point_HO").ActiveSelf());
  Until(run, t0, 7.26);
  EXPECT_FALSE(On_Bus(run, "End_Point_HO").ActiveSelf());
  EXPECT_TRUE(On_Bus(run, "Hostess_Idle").ActiveSelf());
  // The closing sequence ends the level 22 s after the press; the hostess is still standing there.
  Until(run, t0, 22.1);
  EXPECT_TRUE(run.Active("Complete_Panel"));
  EXPECT_TRUE(On_Bus(run, "Hostess_Idle").ActiveSelf());
  EXPECT_EQ(run.w().store().GetInt("UnlockLevel_City4", 0), 1);
}

TEST(Stop_Sequences, MiddleStopHandsTheBusBack) {
  Level_Run run({.mode = Level_Mode::City, .level = 0, .bus = 0});
  Arrive(run, 0, false);
  ASSERT_TRUE(run.Click("Door_On_Middel"));
  // Just past 23.04 s, the last mark of the middle stop's timeline.
  run.Seconds(23.1);
  EXPECT_TRUE(run.Active("RC_Control"));
  EXPECT_TRUE(run.Self("Second_Checkpoint[0]"));
  // The brake's drag of 100 must be gone, or the bus could hardly move on.
  EXPECT_NEAR(level_platform::Drag(run.Bus()), 0.05f, 1e-4f);
  EXPECT_FALSE(Door_Open(run)) << "the level closes the door";
}
