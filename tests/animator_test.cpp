// Animator bool parameters and the eased pose blend the window draws doors and barriers with.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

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
  anim.AddState({"Open", "Door_Open", 1.0f});
  anim.defaultBlendTime = 0.5f;
  anim.SetBool("Door_Open", true);
  anim.SetBool("Guard", true);
  EXPECT_TRUE(anim.IsBlending());

  w.Seconds(0.25);
  EXPECT_NEAR(anim.Progress("Door_Open"), 0.25, 0.02);
  EXPECT_LT(anim.Blend("Door_Open"), anim.Progress("Door_Open")) << "eases in";
  EXPECT_NEAR(anim.Progress("Guard"), 0.5, 0.02) << "no state: the default time";

  w->time().timeScale = 0;
  w.Seconds(1);
  EXPECT_NEAR(anim.Progress("Door_Open"), 0.25, 0.02) << "a stopped clock holds the pose";
  w->time().timeScale = 1;

  w.Seconds(0.8);
  EXPECT_FLOAT_EQ(anim.Blend("Door_Open"), 1);
  EXPECT_FALSE(anim.IsBlending());

  anim.SetBool("Door_Open", false);
  w.Seconds(0.5);
  EXPECT_NEAR(anim.Progress("Door_Open"), 0.5, 0.02);
  w.Seconds(0.6);
  EXPECT_FLOAT_EQ(anim.Blend("Door_Open"), 0);
}
