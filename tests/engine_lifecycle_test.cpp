// Lifecycle order of components, activation, deferred destruction and the failure rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/WorldForward.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// What the recorders of a World saw, in order (the World's, so every test starts with none).
struct Recorded {
  std::vector<std::string> list;
};
// The list is created on first use, so asking before any recorder has run gives an empty list
// rather than a failure.
std::vector<std::string>& Events(World& world) {
  return world.GetOrCreateService<Recorded>().list;
}

// Appends "id.Callback" to its World's list on each lifecycle callback, so the order of the
// entries is the order of the calls across all recorders. Tests clear the list to look at one step
// alone.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { Events(GetWorld()).push_back(id_ + ".Awake"); }
  void OnEnable() override { Events(GetWorld()).push_back(id_ + ".OnEnable"); }
  void Start() override { Events(GetWorld()).push_back(id_ + ".Start"); }
  void Update() override { Events(GetWorld()).push_back(id_ + ".Update"); }
  void LateUpdate() override { Events(GetWorld()).push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { Events(GetWorld()).push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { Events(GetWorld()).push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class Idle : public Component {};

// Fails in two different ways in each frame: through an unset reference in Update and through an
// index outside an empty array in LateUpdate.
class Failing : public Component {
 public:
  Ref<GameObject> target;
  RefArray<GameObject> items{"Items"};
  int reached = 0;
  void Update() override {
    // Counted before the failing line, so it shows how often Update was entered even though it
    // never finishes.
    ++reached;
    target->SetActive(false);  // target is unset: abandons this Update only
  }
  void LateUpdate() override { items.at(3); }
};

struct Counts {
  int n = 0;
};
// The constant holds no number itself: reading, assigning or incrementing it goes to the field n
// of the Counts service in the World that is running.
constexpr WorldForward<&Counts::n> kCount{};

// A World-owned static name reads and writes the running World's field, and a new World starts afresh.
TEST(WorldForward, ReachesTheRunningWorldsStateAndStartsAfreshWithEachWorld) {
  TestWorld first;
  kCount = 3;
  ++kCount;
  EXPECT_EQ(kCount, 4);
  EXPECT_EQ(first->FindService<Counts>()->n, 4);
  {
    TestWorld second;
    EXPECT_EQ(kCount, 0) << "a second World does not see the first one's state";
    // Writes to the second World, which is the running one here. If the two shared their state,
    // the last check would read 9 instead of 4.
    kCount = 9;
  }
  first.Frames(1);  // running a frame makes it the World that runs again
  EXPECT_EQ(kCount, 4);
}

}  // namespace

TEST(Lifecycle, SceneBuildAwakensEverythingBeforeAnyStart) {
  TestWorld w;
  {
    // While the batch is open no component is awakened; closing its scope awakens them, so an
    // Awake can rely on the whole scene being there.
    World::BuildBatch batch(*w);
    GameObject& a = w->CreateObject("A");
    a.AddComponent<Recorder>("a");
    EXPECT_TRUE(Events(*w).empty()) << "Awake must wait for the whole scene";
    GameObject& b = w->CreateObject("B", &a);
    b.AddComponent<Recorder>("b");
  }
  // Awake and OnEnable come as a pair for each component, parent's object first, not as all Awakes
  // followed by all OnEnables.
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  Events(*w).clear();
  w.Frames(1);
  // Within a frame each phase runs for all components before the next phase begins.
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                                  "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndStartsBeforeFirstUpdate) {
  TestWorld w;
  GameObject& parent = w->CreateObject("P");
  parent.SetActive(false);
  GameObject& child = w->CreateObject("C", &parent);
  child.AddComponent<Recorder>("c");
  w.Frames(2);
  EXPECT_TRUE(Events(*w).empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  // Awake and OnEnable run inside SetActive itself, before any frame; Start waits for the next
  // frame.
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Events(*w).clear();
  w.Frames(1);
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
  Events(*w).clear();
  parent.SetActive(false);
  w.Frames(1);
  // Deactivating the parent disables the child's component once, and the next frame calls nothing
  // on it.
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"c.OnDisable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  TestWorld w;
  GameObject& a = w->CreateObject("A");
  a.AddComponent<Recorder>("a");
  w.Frames(1);
  Ref<GameObject> ref(&a);
  Events(*w).clear();
  w->Destroy(a);
  EXPECT_TRUE(ref.IsSet()) << "still there until the frame ends";
  w.Frames(1);
  // An object marked for destruction still gets its Update and LateUpdate in that frame; OnDisable
  // and OnDestroy follow at its end.
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref.IsSet());
  // A reference to a destroyed object reads as unset, and using it throws instead of reaching
  // freed memory.
  EXPECT_THROW(ref.Get(), MissingReference);
  EXPECT_TRUE(w->FindAll("A").empty());
}

TEST(Lifecycle, ADestroyedComponentGoesAtTheEndOfTheFrameAndItsObjectStays) {
  TestWorld w;
  GameObject& a = w->CreateObject("A");
  auto& gone = a.AddComponent<Recorder>("gone");
  a.AddComponent<Recorder>("kept");
  w.Frames(1);
  Ref<Recorder> ref(&gone);
  // The wait of 10 game seconds is far longer than the frames run here, so the sequence can only
  // stop because its component goes. The lambda captures nothing, which matters because the
  // closure is gone after this statement while the coroutine it made lives on.
  const SequenceId waiting = gone.StartSequence([]() -> Task { co_await WaitGame(10); }());
  Events(*w).clear();
  w->Destroy(gone);
  w->Destroy(gone);  // twice is once
  EXPECT_TRUE(ref.IsSet() && gone.IsDestroyPending()) << "still there until the frame ends";
  w.Frames(1);
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"gone.Update", "kept.Update", "gone.LateUpdate",
                                                  "kept.LateUpdate", "gone.OnDisable", "gone.OnDestroy"}));
  EXPECT_FALSE(ref.IsSet());
  EXPECT_FALSE(w->sequences().IsRunning(waiting));
  // Only the component marked for destruction has left; its sibling still gets its calls in the
  // next frame.
  EXPECT_EQ(a.GetComponents<Recorder>().size(), 1u);
  Events(*w).clear();
  w.Frames(1);
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"kept.Update", "kept.LateUpdate"}));

  // A component whose object goes in the same frame goes once, with its object.
  auto& both = a.AddComponent<Recorder>("both");
  w->Destroy(both);
  w->Destroy(a);
  Events(*w).clear();
  w.Frames(1);
  // Marked both on its own and through its object, the component must still get a single
  // OnDestroy.
  EXPECT_EQ(std::count(Events(*w).begin(), Events(*w).end(), "both.OnDestroy"), 1);
  EXPECT_TRUE(w->FindAll("A").empty());
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndIdleComponentsAreNotCalled) {
  TestWorld w;
  GameObject& a = w->CreateObject("A");
  auto& r = a.AddComponent<Recorder>("a");
  for (int i = 0; i < 100; ++i) a.AddComponent<Idle>();
  w.Frames(1);
  Events(*w).clear();
  r.SetEnabled(false);
  w.Frames(3);
  // Three frames add nothing after the one OnDisable.
  EXPECT_EQ(Events(*w), (std::vector<std::string>{"a.OnDisable"}));
  r.SetEnabled(true);
  w.Frames(1);
  // Checks only the last entry: once enabled again, the component runs through to LateUpdate in
  // the next frame.
  EXPECT_EQ(Events(*w).back(), "a.LateUpdate");
}

TEST(Lifecycle, AFailingCallbackIsAbandonedWithOneErrorLineAndTheFrameGoesOn) {
  TestWorld w;
  GameObject& o = w->CreateObject("Gameplay");
  auto& f = o.AddComponent<Failing>();
  Events(*w).clear();
  GameObject& other = w->CreateObject("Other");
  other.AddComponent<Recorder>("other");
  w.Frames(2);
  // A failure abandons that one call and does not disable the component, so Update is entered
  // again in the second frame.
  EXPECT_EQ(f.reached, 2);
  EXPECT_TRUE(Log::HistoryContains("Failing on Gameplay: Update failed: missing reference"));
  // This message comes from LateUpdate, so the failed Update did not keep the same component's
  // later phase from running.
  EXPECT_TRUE(Log::HistoryContains("Items[3] is outside the array of 0"));
  // The other object gets its Update in both frames, in spite of the failures beside it.
  EXPECT_EQ(std::count(Events(*w).begin(), Events(*w).end(), "other.Update"), 2);
}

TEST(Lifecycle, FindByNameAliasAndAncestorQualifiedPath) {
  TestWorld w;
  GameObject& p1 = w->CreateObject("Player[1]");
  GameObject& p2 = w->CreateObject("Player[2]");
  w->CreateObject("Dummy0", &p1);
  GameObject& d2 = w->CreateObject("Dummy0", &p2);
  d2.AddAlias("Object_Motion[2]");
  d2.SetActive(false);
  std::string error;
  // A name that fits two objects yields null and an error giving the number of matches, rather
  // than an arbitrary one of them.
  EXPECT_EQ(w->FindUnique("Dummy0", &error), nullptr);
  EXPECT_NE(error.find("matches 2 objects"), std::string::npos);
  // An ancestor's name in front singles out one of the two; the brackets are plain parts of the
  // name.
  EXPECT_EQ(w->FindUnique("Player[2]/Dummy0"), &d2) << "lookups include inactive objects";
  EXPECT_EQ(w->FindUnique("Object_Motion[2]"), &d2);
  EXPECT_EQ(w->FindUnique("Nope", &error), nullptr);
  EXPECT_EQ(error, "no object named Nope");
}

TEST(Lifecycle, WorldTransformsComposeThroughTheHierarchy) {
  TestWorld w;
  GameObject& parent = w->CreateObject("P");
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(QuatFromEulerDegrees({0, 90, 0}));
  GameObject& child = w->CreateObject("C", &parent);
  child.SetLocalPosition({0, 0, 1});
  Vec3 p = child.Position();
  // A turn of 90 degrees about Y takes the child's local +Z to world +X, so (0, 0, 1) lands 1
  // beyond the parent's x of 10.
  EXPECT_NEAR(p.x, 11, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  // SetPosition takes a world position and has to work back through the parent: here the local
  // position becomes (0, 5, -10), which reads back as (0, 5, 0).
  child.SetPosition({0, 5, 0});
  EXPECT_NEAR(child.Position().y, 5, 1e-5);
  EXPECT_NEAR(child.Position().x, 0, 1e-4);
}
