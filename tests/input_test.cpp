// The input state the window fills and the game reads: per-frame edges clear, held state stays.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(Input, EdgesLastOneFrameAndHeldStateStays) {
  TestWorld w;
  Input& input = Input::Of(*w);
  input.PressPrimary();
  input.SetAxis("Mouse X", 1.5f);
  input.SetAxis("Horizontal", -0.5f);
  input.PressKey("space");
  EXPECT_TRUE(input.primaryDown && input.primaryHeld);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.5f);
  EXPECT_TRUE(input.GetKeyDown("space"));

  input.BeginFrame();
  input.PressPrimary();  // still held: not a new press
  input.PressKey("space");
  EXPECT_FALSE(input.primaryDown);
  EXPECT_TRUE(input.primaryHeld);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.5f);
  EXPECT_FALSE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));
  EXPECT_FLOAT_EQ(input.GetAxis("Unknown"), 0);

  input.ReleasePrimary();
  input.ReleaseKey("space");
  EXPECT_TRUE(input.primaryUp);
  EXPECT_TRUE(input.GetKeyUp("space"));
  EXPECT_FALSE(input.GetKey("space"));
}
