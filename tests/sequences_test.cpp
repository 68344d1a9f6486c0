// Timed sequences: first step at once, waits on each clock, time scale 0, stopping, nesting, failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Target.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::kFrame;
using testing_support::TestWorld;

namespace {

// What the runner's targeted sequences act on: a component on another object.
struct Counter : Component {
  int count = 0;
};

// The coroutines here log their progress in steps, so a test can tell from the order and number of
// entries how far each one got. Calling one only makes the Task; its body starts to run in
// StartSequence or, for a child, when the parent awaits it.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  // Nothing assigns this, and Failing depends on that: going through the empty reference is how
  // its step fails.
  Ref<GameObject> missing;

  // Logs on both sides of the wait, so "first" without "after-game" means the sequence started and
  // is still waiting, or was stopped there.
  Task GameWait(double s) {
    steps.push_back("first");
    co_await WaitGame(s);
    steps.push_back("after-game");
  }
  Task RealWait(double s) {
    co_await WaitReal(s);
    steps.push_back("after-real");
  }
  Task Frames() {
    co_await NextFrame();
    steps.push_back("frame1");
    co_await NextFrame();
    steps.push_back("frame2");
  }
  // The tag keeps entries of different callers apart: Parent yields "a-child-first", CountInChild
  // "t-child-first".
  Task Child(std::string tag) {
    steps.push_back(tag + "-child-first");
    co_await WaitGame(0.1);
    steps.push_back(tag + "-child-done");
  }
  Task Parent() {
    co_await Child("a");
    steps.push_back("parent-after-child");
  }
  Task Immediate() {
    steps.push_back("immediate");
    // Without a co_return or co_await the function would not be a coroutine. As there is no
    // suspension, the whole body runs inside the start call.
    co_return;
  }
  Task Failing() {
    steps.push_back("step1");
    co_await NextFrame();
    // Fails on the first resume, not in the start call, so "step1" is already logged and "never"
    // is not reached.
    missing->SetActive(false);
    steps.push_back("never");
  }
  // The await comes before the log, so starting adds nothing and n frames give n entries. The tag
  // is taken by value because the coroutine frame keeps its own copy; a reference to the caller's
  // temporary string would dangle once the start call had returned.
  Task Forever(std::string tag) {
    while (true) {
      co_await NextFrame();
      steps.push_back(tag);
    }
  }
  // Counts before it waits, unlike Forever, so the start call itself adds one entry: after n
  // frames there are n + 1.
  Task CountOn(Target<Counter> counter) {
    while (true) {
      ++counter->count;
      steps.push_back("counted");
      co_await NextFrame();
    }
  }
  // The child names no target; it runs on behalf of its parent, whose target guards it too.
  Task CountInChild(Target<Counter> counter) {
    ++counter->count;
    co_await Child("t");
    ++counter->count;
  }
  Task WaitOther(SequenceId other) {
    // Waits on an id, not on a Task, so the other sequence runs on its own and is not a child of
    // this one.
    co_await WaitFor(other);
    steps.push_back("other-ended");
  }
};

// The world owns the object and the component; the two pointers only borrow them and must not be
// used after a test destroys the object.
struct SequenceFixture : ::testing::Test {
  TestWorld w;
  GameObject* object = nullptr;
  Runner* runner = nullptr;
  void SetUp() override {
    object = &w->CreateObject("Runner");
    runner = &object->AddComponent<Runner>();
    // Lets the new object go through one frame before the test body, so the frames a test counts
    // start after this one.
    w.Frames(1);
  }
  int Count(const std::string& s) {
    return static_cast<int>(std::count(runner->steps.begin(), runner->steps.end(), s));
  }
};

}  // namespace

TEST_F(SequenceFixture, FirstStepRunsInsideTheStartCall) {
  runner->StartSequence(runner->GameWait(1.0));
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"first"}));
}

TEST_F(SequenceFixture, GameWaitEndsInTheFirstFrameAfterItsTime) {
  runner->StartSequence(runner->GameWait(0.5));
  w.Frames(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(Count("after-game"), 0);
  w.Frames(1);  // exactly 0.5 s: accumulated in double, compared with an epsilon
  EXPECT_EQ(Count("after-game"), 1);
}

TEST_F(SequenceFixture, ZeroWaitStillResumesOnTheNextFrameOnly) {
  runner->StartSequence(runner->GameWait(0.0));
  // A wait of zero must still suspend; if it fell straight through, "after-game" would already be
  // logged here.
  EXPECT_EQ(Count("after-game"), 0);
  w.Frames(1);
  EXPECT_EQ(Count("after-game"), 1);
}

TEST_F(SequenceFixture, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
  w->time().timeScale = 0;
  runner->StartSequence(runner->GameWait(0.2));
  runner->StartSequence(runner->RealWait(0.2));
  // Five seconds are far more than either wait of 0.2 s, so a game wait that crept forward even
  // slowly would probably show up here.
  w.Seconds(5);
  EXPECT_EQ(Count("after-game"), 0);
  EXPECT_EQ(Count("after-real"), 1);
  w->time().timeScale = 1;
  // The frozen wait has lost nothing and gained nothing: it still needs its full 0.2 s, and 0.25 s
  // covers that.
  w.Seconds(0.25);
  EXPECT_EQ(Count("after-game"), 1);
}

TEST_F(SequenceFixture, HalfTimeScaleStretchesGameWaits) {
  w->time().timeScale = 0.5;
  runner->StartSequence(runner->GameWait(1.0));
  // At half scale 1.9 s are 0.95 s of game time, short of 1.0; the next 0.15 s bring it to 1.025
  // s.
  w.Seconds(1.9);
  EXPECT_EQ(Count("after-game"), 0);
  w.Seconds(0.15);
  EXPECT_EQ(Count("after-game"), 1);
}

TEST_F(SequenceFixture, NextFrameWaitsExactlyOneFrame) {
  runner->StartSequence(runner->Frames());
  w.Frames(1);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame1"}));
  w.Frames(1);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame1", "frame2"}));
}

TEST_F(SequenceFixture, NestedChildRunsItsFirstStepAtOnceAndResumesTheParent) {
  runner->StartSequence(runner->Parent());
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"a-child-first"}));
  // 0.2 s outlast the child's 0.1 s wait, and the parent goes on only after the child's last
  // entry.
  w.Seconds(0.2);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"a-child-first", "a-child-done", "parent-after-child"}));
}

TEST_F(SequenceFixture, ASequenceThatEndsInItsFirstStepIsNotRunning) {
  SequenceId id = runner->StartSequence(runner->Immediate());
  // The id is asked about after the sequence has already ended inside StartSequence, and it must
  // not be left registered as running.
  EXPECT_FALSE(runner->IsSequenceRunning(id));
  EXPECT_EQ(w->sequences().RunningCount(), 0u);
}

TEST_F(SequenceFixture, DeactivationStopsEverySequenceOfTheObject) {
  runner->StartSequence(runner->Forever("x"));
  runner->StartSequence(runner->GameWait(0.1));
  // Two frames are 1/30 s, so the 0.1 s wait is still pending when the object goes inactive.
  w.Frames(2);
  object->SetActive(false);
  EXPECT_EQ(w->sequences().RunningCount(), 0u);
  // Activating the object again must not revive what was stopped. The full second that follows
  // would be enough for both sequences to add entries if either had survived.
  object->SetActive(true);
  w.Seconds(1);
  EXPECT_EQ(Count("x"), 2);
  EXPECT_EQ(Count("after-game"), 0);
}

TEST_F(SequenceFixture, StopAllAndStopOne) {
  SequenceId a = runner->StartSequence(runner->Forever("a"));
  runner->StartSequence(runner->Forever("b"));
  w.Frames(1);
  // Stopping by id leaves the sibling alone: "a" stays at 1 from the first frame while "b" reaches
  // 2 in the second.
  runner->StopSequence(a);
  w.Frames(1);
  EXPECT_EQ(Count("a"), 1);
  EXPECT_EQ(Count("b"), 2);
  runner->StopAllSequences();
  w.Frames(3);
  EXPECT_EQ(Count("b"), 2);
}

TEST_F(SequenceFixture, DestroyStopsSequences) {
  runner->StartSequence(runner->Forever("a"));
  w->Destroy(*object);
  w.Frames(3);
  // Asked of the world, because the runner went with its object.
  EXPECT_EQ(w->sequences().RunningCount(), 0u);
}

TEST_F(SequenceFixture, AFailingStepEndsOnlyItsSequenceAndKeepsEarlierSteps) {
  runner->StartSequence(runner->Failing());
  runner->StartSequence(runner->Forever("ok"));
  w.Frames(3);
  EXPECT_EQ(Count("step1"), 1);
  EXPECT_EQ(Count("never"), 0);
  // The failure in the first frame must not cost the other sequence a step: three frames, three
  // entries.
  EXPECT_EQ(Count("ok"), 3);
  EXPECT_EQ(Log::CountSinceMark("Runner on Runner: sequence step failed: missing reference"), 1u);
}

TEST_F(SequenceFixture, WaitForAnotherSequence) {
  SequenceId other = runner->StartSequence(runner->GameWait(0.3));
  runner->StartSequence(runner->WaitOther(other));
  // 0.2 s is short of the other's 0.3 s; the second 0.2 s makes 0.4 s, which leaves time for the
  // waiter to resume as well.
  w.Seconds(0.2);
  EXPECT_EQ(Count("other-ended"), 0);
  w.Seconds(0.2);
  EXPECT_EQ(Count("other-ended"), 1);
}

TEST_F(SequenceFixture, NoSequenceStartsOnAnInactiveObject) {
  object->SetActive(false);
  // The Task is made before StartSequence refuses it, yet steps stays empty, which shows that the
  // body does not run on creation.
  EXPECT_EQ(runner->StartSequence(runner->GameWait(0.1)), kNoSequence);
  EXPECT_TRUE(runner->steps.empty());
  EXPECT_TRUE(Log::HistoryContains("a sequence cannot start while the object is inactive"));
}

TEST_F(SequenceFixture, ASequenceMayDeactivateItsOwnObject) {
  struct SelfStopper : Component {
    int after = 0;
    Task Run() {
      co_await NextFrame();
      Object().SetActive(false);  // stops this very sequence: it must finish its step safely
      ++after;
      co_await NextFrame();
      ++after;
    }
  };
  auto& s = object->AddComponent<SelfStopper>();
  s.StartSequence(s.Run());
  w.Frames(3);
  // The step that stopped the sequence runs on to its next co_await, giving 1; a resume after that
  // would have made it 2.
  EXPECT_EQ(s.after, 1);
  EXPECT_EQ(w->sequences().RunningCount(), 0u);
}

TEST(Sequences, ASequenceWhoseTargetWasDestroyedEndsAtItsNextResume) {
  // The target goes with its object, or alone.
  for (bool objectGoes : {true, false}) {
    SCOPED_TRACE(objectGoes ? "object destroyed" : "component destroyed");
    TestWorld w;
    auto& runner = w->CreateObject("Runner").AddComponent<Runner>();
    GameObject& other = w->CreateObject("Counter");
    auto& counter = other.AddComponent<Counter>();
    w.Frames(1);
    // The Target argument is what ties the sequence to the counter; the second sequence has none
    // and serves as the control.
    runner.StartSequence(runner.CountOn(Target(counter)));
    runner.StartSequence(runner.Forever("untargeted"));
    w.Frames(2);
    // One entry from the start call and one from each of the two frames. An ASSERT, since the
    // totals below build on this 3.
    ASSERT_EQ(std::count(runner.steps.begin(), runner.steps.end(), "counted"), 3);
    if (objectGoes)
      w->Destroy(other);  // at the end of this frame: the sequence is resumed once more before it goes
    else
      w->Destroy(counter);
    w.Frames(3);
    // 3 + 1: the first of the three frames still resumes the sequence, and the next resume finds
    // the target gone and fails before it can count.
    EXPECT_EQ(std::count(runner.steps.begin(), runner.steps.end(), "counted"), 4);
    // 2 + 3 frames: the runner's other sequence does not notice the loss, and it is the one still
    // running at the end.
    EXPECT_EQ(std::count(runner.steps.begin(), runner.steps.end(), "untargeted"), 5);
    EXPECT_EQ(Log::CountSinceMark("Runner on Runner: sequence step failed: its target Counter was destroyed"),
              1u);
    EXPECT_EQ(w->sequences().RunningCountOf(runner), 1u);
  }
}

TEST_F(SequenceFixture, AParentsTargetGuardsTheChildItAwaits) {
  GameObject& other = w->CreateObject("Counter");
  auto& counter = other.AddComponent<Counter>();
  // The start call runs through the parent into the child, so both are suspended at the child's
  // 0.1 s wait when the counter is destroyed.
  runner->StartSequence(runner->CountInChild(Target(counter)));
  EXPECT_EQ(Count("t-child-first"), 1);
  w->Destroy(other);
  w.Seconds(0.3);
  EXPECT_EQ(Count("t-child-done"), 0);
  EXPECT_EQ(Log::CountSinceMark("its target Counter was destroyed"), 1u);
  // The child's failure ends the parent too; neither is left waiting for the other.
  EXPECT_EQ(w->sequences().RunningCount(), 0u);
}
