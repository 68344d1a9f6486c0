// Animator bool parameters and the eased pose blend the window draws doors and barriers with.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

// The order of the checks matters: HasParameter is asked after GetBool and Blend, so it also
// proves that reading an unknown name does not create it.
TEST(Animator, UnknownParametersReadFalseAndSettingCreatesThem) {
  TestWorld w;
  auto& anim = w->CreateObject("Door").AddComponent<Animator>();
  EXPECT_FALSE(anim.GetBool("Door_Open"));
  EXPECT_FLOAT_EQ(anim.Blend("Door_Open"), 0);
  EXPECT_FALSE(anim.HasParameter("Door_Open"));
  anim.SetBool("Door_Open", true);
  EXPECT_TRUE(anim.GetBool("Door_Open"));
  EXPECT_TRUE(anim.HasParameter("Door_Open"));
  anim.AddParameter("Guard", true);
  EXPECT_FLOAT_EQ(anim.Blend("Guard"), 1) << "a declared parameter starts posed";
}

TEST(Animator, BlendEasesOverTheStateLengthInGameTime) {
  TestWorld w;
  auto& anim = w->CreateObject("Door").AddComponent<Animator>();
  // The state gives Door_Open a length of 1 s. Guard has no state, so it falls back to
  // defaultBlendTime, 0.5 s.
  anim.AddState({"Open", "Door_Open", 1.0f});
  anim.defaultBlendTime = 0.5f;
  anim.SetBool("Door_Open", true);
  anim.SetBool("Guard", true);
  EXPECT_TRUE(anim.IsBlending());

  // Progress is the linear share of the length: 0.25 / 1.0 = 0.25 for the door and 0.25 / 0.5 =
  // 0.5 for Guard. Blend is the eased value of it.
  w.Seconds(0.25);
  EXPECT_NEAR(anim.Progress("Door_Open"), 0.25, 0.02);
  EXPECT_LT(anim.Blend("Door_Open"), anim.Progress("Door_Open")) << "eases in";
  EXPECT_NEAR(anim.Progress("Guard"), 0.5, 0.02) << "no state: the default time";

  w->time().timeScale = 0;
  w.Seconds(1);
  EXPECT_NEAR(anim.Progress("Door_Open"), 0.25, 0.02) << "a stopped clock holds the pose";
  w->time().timeScale = 1;

  // 0.25 s before the pause plus 0.8 s makes 1.05 s, just past the length, so the blend must stop
  // at exactly 1.
  w.Seconds(0.8);
  EXPECT_FLOAT_EQ(anim.Blend("Door_Open"), 1);
  EXPECT_FALSE(anim.IsBlending());

  // Closing runs the same length backwards from 1: half way after 0.5 s, at 0 after 1.1 s.
  anim.SetBool("Door_Open", false);
  w.Seconds(0.5);
  EXPECT_NEAR(anim.Progress("Door_Open"), 0.5, 0.02);
  w.Seconds(0.6);
  EXPECT_FLOAT_EQ(anim.Blend("Door_Open"), 0);
}

TEST(Animator, PosedStatesMoveTheirTargetFromItsRestPose) {
  TestWorld w;
  GameObject& bus = w->CreateObject("Bus");
  GameObject& panel = w->CreateObject("Door_Panel", &bus);
  panel.SetLocalPosition({1, 0, 0});
  auto& anim = bus.AddComponent<Animator>();
  Animator::State open{"Open", "Door_Open", 1.0f};
  open.target.Set(&panel);
  // The move is added to the rest position (1, 0, 0), so x must stay 1 while z goes from 0 to 0.8.
  open.moveBy = {0, 0, 0.8f};
  open.turnDegrees = {0, 90, 0};
  anim.AddState(open);

  anim.SetBool("Door_Open", true);
  // A symmetrical ease passes through 0.5 at half time, hence z = 0.5 * 0.8 = 0.4.
  w.Seconds(0.5);
  EXPECT_NEAR(panel.LocalPosition().z, 0.4f, 0.03f) << "half way, eased symmetrically";
  w.Seconds(0.6);
  EXPECT_NEAR(panel.LocalPosition().x, 1, 1e-5);
  EXPECT_NEAR(panel.LocalPosition().z, 0.8f, 1e-5);
  EXPECT_NEAR(glm::degrees(glm::angle(panel.LocalRotation())), 90, 1e-3);
  EXPECT_EQ(bus.LocalPosition(), Vec3(0, 0, 0)) << "the animator's own object is not its target";

  anim.SetBool("Door_Open", false);
  w.Seconds(1.1);
  EXPECT_NEAR(panel.LocalPosition().z, 0, 1e-5);
}

TEST(Animator, AFillStateFillsItsPictureWithTheBlend) {
  TestWorld w;
  GameObject& splash = w->CreateObject("Splash_2");
  auto& ring = w->CreateObject("Start_Up_Ring", &splash).AddComponent<ui::Image>();
  ring.type = ui::ImageType::Filled;
  auto& anim = splash.AddComponent<Animator>();
  Animator::State start{"Start", "Start_Up", 2.0f};
  start.fill.Set(&ring);
  anim.AddState(start);
  EXPECT_FLOAT_EQ(ring.fillAmount(), 0) << "empty at rest";
  anim.SetBool("Start_Up", true);
  // Half of the 2 s length.
  w.Seconds(1);
  EXPECT_FLOAT_EQ(ring.fillAmount(), anim.Blend("Start_Up"));
  EXPECT_GT(ring.fillAmount(), 0.3f);
  w.Seconds(1.1);
  EXPECT_FLOAT_EQ(ring.fillAmount(), 1);
}
