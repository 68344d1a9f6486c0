// The input state the window fills and the game reads: per-frame edges clear, held state stays, and
// actions go to the bindings of whatever owns the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Ref.h"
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

struct Owner : Component {};

// The newest live binding whose component is active and enabled, and whose handler takes the action,
// gets it; one that declines passes it on, and a destroyed or switched-off owner is passed over.
TEST(Input, ActionsGoToTheNewestLiveBindingThatTakesThem) {
  TestWorld w;
  Input& input = Input::Of(*w);
  EXPECT_FALSE(input.TriggerAction(Input::kBack));  // nobody bound it

  std::vector<std::string> calls;
  Owner& level = w->CreateObject("Level").AddComponent<Owner>();
  Owner& dialog = w->CreateObject("Dialog").AddComponent<Owner>();
  input.BindAction(Input::kBack, level, [&] { return calls.emplace_back("level"), true; });
  bool dialogTakes = true;
  input.BindAction(Input::kBack, dialog, [&] { return calls.emplace_back("dialog"), dialogTakes; });
  input.BindAction("other", dialog, [&] { return calls.emplace_back("other"), true; });

  EXPECT_TRUE(input.TriggerAction(Input::kBack));
  dialogTakes = false;
  EXPECT_TRUE(input.TriggerAction(Input::kBack));
  dialog.Object().SetActive(false);
  EXPECT_TRUE(input.TriggerAction(Input::kBack));
  EXPECT_EQ(calls, (std::vector<std::string>{"dialog", "dialog", "level", "level"}));

  w->Destroy(level.Object());
  w.Frames(1);
  EXPECT_FALSE(input.TriggerAction(Input::kBack));
  EXPECT_EQ(calls.size(), 4u);
}

// A handler that fails is abandoned with one error line naming its object, and counts as not taken.
TEST(Input, AFailingActionHandlerIsReportedAndNotTaken) {
  TestWorld w;
  Input& input = Input::Of(*w);
  Owner& owner = w->CreateObject("Broken_Menu").AddComponent<Owner>();
  input.BindAction(Input::kBack, owner, []() -> bool { throw MissingReference("Resume is missing"); });
  const std::size_t errors = Log::ErrorCount();
  EXPECT_FALSE(input.TriggerAction(Input::kBack));
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  EXPECT_TRUE(Log::HistoryContains("Broken_Menu"));
}
