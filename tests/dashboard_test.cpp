// The dashboard: control modes, gears, brake, headlight and indicator sprite cycles, the Off-road gas
// pedal and guard-room nudge.
#include <gtest/gtest.h>

#include "engine/ui/PointerClickRelay.h"
#include "state/Stored_Keys.h"
#include "support/Level_Fixture.h"

using content::Level_Mode;
using testing_support::Level_Options;
using testing_support::Level_Run;

namespace {

// A run with the controls up (engine started).
struct Driving {
  // The run member is built from the options first, then the engine is powered up through the City
  // or the Off-road object, whichever this run has.
  explicit Driving(Level_Options options = {}) : run(options) {
    if (run.City())
      run.city().Engine_Powerup();
    else
      run.offroad().Engine_Powerup();
    // Game time has to pass after the power-up before the controls are up; a test that presses one
    // should start from here.
    run.Seconds(1.1);
  }
  Level_Run run;
};

// Makes count sprites named like "Light_Button_Sprites[2]", the same form SpriteOn returns, so a
// test can compare what a button shows by name.
std::vector<engine::ui::SpritePtr> Sprites(const char* field, int count) {
  std::vector<engine::ui::SpritePtr> out;
  for (int i = 0; i < count; ++i)
    out.push_back(engine::ui::Sprite::Make(fmt::format("{}[{}]", field, i), "headlight", {}, i));
  return out;
}

// The expected sprites follow a counter that is 1, 3 and 5 on three presses and then starts over,
// taken modulo the number of sprites. Three sprites give 1, 3 mod 3 = 0 and 5 mod 3 = 2; four give
// 1, 3 and 5 mod 4 = 1; two give 1 each time. Six presses cover two rounds.
TEST(Headlight, SpriteCycleForTwoThreeAndFourSprites) {
  struct Case {
    int sprites;
    std::vector<int> shown;
  };
  for (const Case& c :
       {Case{2, {1, 1, 1, 1, 1, 1}}, Case{3, {1, 0, 2, 1, 0, 2}}, Case{4, {1, 3, 1, 1, 3, 1}}}) {
    SCOPED_TRACE(c.sprites);
    // A new run for each case starts the click counter afresh; a counter carried over would shift
    // the expected cycle.
    Driving d;
    d.run.city().HA.MIHWC.Light_Button_Sprites = Sprites("Light_Button_Sprites", c.sprites);
    for (int expected : c.shown) {
      ASSERT_TRUE(d.run.Click("On_Lght_Button_Click"));
      EXPECT_EQ(d.run.SpriteOn("Light_Button"), fmt::format("Light_Button_Sprites[{}]", expected));
    }
  }
}

// With two sprites a further press does not bring sprite 0 back; the Gear_Indicator press does,
// for both sides at once.
TEST(Indicators, TwoSpritesShowSpriteOneUntilTheDashboardReset) {
  Driving d;
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(d.run.Click("Left_Indicator_Click"));
    EXPECT_EQ(d.run.SpriteOn("Left_I"), "Indicator_Left[1]");
    ASSERT_TRUE(d.run.Click("Rigtht_Indicator_Click"));
    EXPECT_EQ(d.run.SpriteOn("Right_I"), "Indicator_Right[1]");
  }
  ASSERT_TRUE(d.run.Click("Gear_Indicator"));
  EXPECT_EQ(d.run.SpriteOn("Left_I"), "Indicator_Left[0]");
  EXPECT_EQ(d.run.SpriteOn("Right_I"), "Indicator_Right[0]");
}

TEST(GearIndicator, ResetsSpritesButKeepsTheCounters) {
  Driving d;  // the skeleton's headlight has four sprites
  ASSERT_TRUE(d.run.Click("On_Lght_Button_Click"));
  ASSERT_TRUE(d.run.Click("On_Lght_Button_Click"));
  EXPECT_EQ(d.run.SpriteOn("Light_Button"), "Light_Button_Sprites[3]");
  ASSERT_TRUE(d.run.Click("Gear_Indicator"));
  EXPECT_EQ(d.run.SpriteOn("Light_Button"), "Light_Button_Sprites[0]");
  // Two presses leave the counter at 4, and the reset does not touch it. This check is needed
  // beside the sprite below, because a counter started over would also show sprite 1 of four.
  EXPECT_EQ(d.run.city().HA.MIHWC.Headlight_clickCount, 4);
  ASSERT_TRUE(d.run.Click("On_Lght_Button_Click"));  // counter value 5: sprite 5 mod 4
  EXPECT_EQ(d.run.SpriteOn("Light_Button"), "Light_Button_Sprites[1]");
}

// Sprite 1 marks the chosen gear and sprite 0 the other one, so each gear press has to set both
// buttons.
TEST(Gears, ReverseWarningAndGearSprites) {
  Driving d;
  ASSERT_TRUE(d.run.Click("Reverse"));
  EXPECT_TRUE(d.run.Sound(4).isPlaying());
  EXPECT_EQ(d.run.SpriteOn("Reverse_B"), "RB_Sprites[1]");
  EXPECT_EQ(d.run.SpriteOn("Drive_B"), "DB_Sprites[0]");
  // Lets the warning play well past 0.1 s, so that the short playback time below can only come
  // from a restart.
  d.run.Seconds(0.5);
  ASSERT_TRUE(d.run.Click("Reverse"));  // restarts the warning; sprites unchanged
  EXPECT_TRUE(d.run.Sound(4).isPlaying());
  EXPECT_LT(d.run.Sound(4).PlaybackTime(), 0.1);
  EXPECT_EQ(d.run.SpriteOn("Reverse_B"), "RB_Sprites[1]");
  ASSERT_TRUE(d.run.Click("Drive"));
  EXPECT_FALSE(d.run.Sound(4).isPlaying());
  EXPECT_EQ(d.run.SpriteOn("Drive_B"), "DB_Sprites[1]");
  EXPECT_EQ(d.run.SpriteOn("Reverse_B"), "RB_Sprites[0]");
}

TEST(Gears, UnsetButtonOrEmptySpritesChangeNoSprite) {
  Driving d;
  auto& mihwc = d.run.city().HA.MIHWC;
  // An empty sprite list leaves the button with the sprite it had, and the press still succeeds.
  mihwc.DB_Sprites.clear();
  ASSERT_TRUE(d.run.Click("Drive"));
  EXPECT_EQ(d.run.SpriteOn("Drive_B"), "DB_Sprites[0]");
  mihwc.Light_Button.Set(nullptr);
  // Called directly rather than through Click, since it is the handler's own reference to the
  // button that is unset; the button object stays in the scene and can still be read.
  d.run.city().On_Lght_Button_Click();
  EXPECT_EQ(d.run.SpriteOn("Light_Button"), "Light_Button_Sprites[0]");
  EXPECT_EQ(mihwc.Headlight_clickCount, 2);  // the counter still moves
}

TEST(Brake, PedalPlaysAndStopsTheBrakeSound) {
  Driving d;
  auto& pedal = *d.run.Find("Brake").GetComponent<engine::ui::PointerClickRelay>();
  ASSERT_TRUE(pedal.Press());
  EXPECT_TRUE(d.run.Sound(3).isPlaying());
  ASSERT_TRUE(pedal.Release());
  EXPECT_FALSE(d.run.Sound(3).isPlaying());
}

TEST(ControlMode, MarkersStoredCodesAndTheVehicleControlType) {
  struct Case {
    const char* op;
    const char* marker;
    int code;
    level_platform::Control_Type type;
  };
  // One run serves all three modes, so each press must also clear the marker the press before it
  // set.
  Driving d;
  for (const Case& c : {Case{"Steering", "St_Active", 2, level_platform::Control_Type::SteeringWheel},
                        Case{"Arrow", "Ar_Active", 1, level_platform::Control_Type::TouchButtons},
                        Case{"Tilt", "Ti_Active", 0, level_platform::Control_Type::Gyro}}) {
    SCOPED_TRACE(c.op);
    ASSERT_TRUE(d.run.Click(c.op));
    for (const char* marker : {"St_Active", "Ar_Active", "Ti_Active"})
      EXPECT_EQ(d.run.Self(marker), std::string_view(marker) == c.marker) << marker;
    // The default of -1 tells a missing key from the stored code 0, which is Tilt.
    EXPECT_EQ(d.run.w().store().GetInt(Stored_Keys::MyControl, -1), c.code);
    EXPECT_EQ(level_platform::GetControlType(d.run.w()), c.type);
  }
}

TEST(ControlMode, CarriesIntoTheNextRunWhoseSceneMarksIt) {
  Driving d;
  ASSERT_TRUE(d.run.Click("Steering"));
  d.run.city().Restart();
  // Gives the restart time to bring up the next scene before its markers are looked up by name.
  d.run.Seconds(0.6);
  EXPECT_EQ(level_platform::GetControlType(d.run.w()), level_platform::Control_Type::SteeringWheel);
  EXPECT_TRUE(d.run.Self("St_Active"));
  EXPECT_FALSE(d.run.Self("Ar_Active"));
  EXPECT_FALSE(d.run.Self("Ti_Active"));
}

TEST(Offroad, GasPedalTorque) {
  Driving d({.mode = Level_Mode::Offroad, .bus = 3});
  auto& pedal = *d.run.Find("Gas").GetComponent<engine::ui::PointerClickRelay>();
  ASSERT_TRUE(pedal.Press());
  // For bus 3 the torque is 680 while the pedal is held and returns to 440 on release.
  EXPECT_FLOAT_EQ(level_platform::MaxEngineTorque(d.run.Bus()), 680);
  ASSERT_TRUE(pedal.Release());
  EXPECT_FLOAT_EQ(level_platform::MaxEngineTorque(d.run.Bus()), 440);
}

TEST(Offroad, GuardRoomNudgeWithOverlappingVolumes) {
  Level_Run run({.mode = Level_Mode::Offroad, .bus = 2});
  auto& offroad = run.offroad();
  engine::GameObject& post = run.Find("P[2]");
  const float height = post.Position().y;
  const engine::Quat rotation = post.Rotation();
  // Up_B lowers the post by 0.2 from where it stands and Down_B raises it by 0.2. The steps add
  // up, so two entries and two exits of overlapping volumes end at the starting height.
  offroad.Up_B();
  EXPECT_NEAR(post.Position().y, height - 0.2f, 1e-5);
  offroad.Up_B();  // a second, overlapping guard room
  EXPECT_NEAR(post.Position().y, height - 0.4f, 1e-5);
  offroad.Down_B();
  offroad.Down_B();
  EXPECT_NEAR(post.Position().y, height, 1e-5);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(post.Rotation(), rotation)), 1, 1e-5);
  offroad.Idle_Stand();
  EXPECT_NEAR(post.Position().y, height + 0.2f, 1e-5);
  EXPECT_NEAR(run.Find("P[1]").LocalPosition().y, 0.6f, 1e-5);  // other buses' posts stay
}

}  // namespace
