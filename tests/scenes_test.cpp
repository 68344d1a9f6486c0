// Scene loads: end-of-frame swaps, kept objects, background loads, and the boot scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scene_Registry.h"
#include "engine/Ref.h"
#include "state/DontDestroyOnLoad.h"
#include "state/PluginManager.h"
#include "state/Scene_List.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// What the recorders of a World saw, in order (the World's, so every test starts with none).
struct Recorded {
  std::vector<std::string> list;
};
// The list is a service of the World, created on first use, so notes from one test cannot leak
// into another. The reference stays tied to that World and must not outlive it.
std::vector<std::string>& Notes(World& world) {
  return world.GetOrCreateService<Recorded>().list;
}

// Writes each lifecycle call into the World's notes as "id.Callback", which lets a test compare
// the exact order of calls across several objects.
class Noter : public Component {
 public:
  explicit Noter(std::string id) : id_(std::move(id)) {}
  void Awake() override { Notes(GetWorld()).push_back(id_ + ".Awake"); }
  void Start() override { Notes(GetWorld()).push_back(id_ + ".Start"); }
  void OnDisable() override { Notes(GetWorld()).push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { Notes(GetWorld()).push_back(id_ + ".OnDestroy"); }
  // Has no end of its own, so if it stops running, the destruction of its owner stopped it.
  Task Forever() {
    while (true) {
      co_await NextFrame();
      ++ticks;
    }
  }
  int ticks = 0;

 private:
  std::string id_;
};

// First gets index 0 and Second index 1, in the order of adding. First holds two marked roots,
// each kept by a different component, and an unmarked one. KeptChild carries no mark itself, so it
// can survive only through its parent.
void AddTwoScenes(World& w) {
  w.scenes().Add({"First", [](World& world) {
                    GameObject& kept = world.CreateObject("Kept");
                    kept.AddComponent<PluginManager>();
                    world.CreateObject("KeptChild", &kept).AddComponent<Noter>("keptchild");
                    GameObject& later = world.CreateObject("KeptLater");
                    later.AddComponent<DontDestroyOnLoad>();
                    world.CreateObject("Plain").AddComponent<Noter>("plain");
                  }});
  w.scenes().Add({"Second", [](World& world) { world.CreateObject("Fresh").AddComponent<Noter>("fresh"); }});
}

}  // namespace

TEST(Scenes, LoadSwapsAtTheEndOfTheFrameAndKeepsMarkedRootsWithTheirSubtree) {
  TestWorld w;
  AddTwoScenes(*w);
  w->LoadImmediately(0);
  w.Frames(1);
  // A Ref reports when its object has been destroyed; the raw noter pointer cannot and must not be
  // used after the swap.
  Ref<GameObject> plain(w->FindUnique("Plain"));
  auto* noter = plain->GetComponent<Noter>();
  noter->StartSequence(noter->Forever());

  w->scenes().LoadScene("Second");
  EXPECT_EQ(w->scenes().ActiveIndex(), 0) << "a load waits for the end of the frame";
  EXPECT_TRUE(plain.IsSet());
  // Drops the Awake and Start notes of the first scene, leaving only the calls made by the swap.
  Notes(*w).clear();
  w.Frames(1);
  EXPECT_EQ(w->scenes().ActiveName(), "Second");
  EXPECT_FALSE(plain.IsSet());
  EXPECT_NE(w->FindUnique("Kept"), nullptr);
  EXPECT_NE(w->FindUnique("KeptChild"), nullptr);
  EXPECT_NE(w->FindUnique("KeptLater"), nullptr);
  EXPECT_EQ(w->sequences().RunningCount(), 0u) << "sequences of destroyed objects stop";
  // The old scene is torn down before the new one wakes. keptchild is absent because it is neither
  // disabled nor destroyed, and fresh.Start because the swap comes at the end of the frame.
  EXPECT_EQ(Notes(*w), (std::vector<std::string>{"plain.OnDisable", "plain.OnDestroy", "fresh.Awake"}));
}

TEST(Scenes, BackgroundLoadReportsProgressAndCompletesAFewFramesLater) {
  TestWorld w;
  AddTwoScenes(*w);
  w->LoadImmediately(0);
  auto load = w->scenes().LoadSceneAsync(1);
  // Below any real progress, so a first report of 0 passes.
  float last = -1;
  int frames = 0;
  // The cap turns a load that never completes into a failed check instead of a hang.
  while (!load->isDone && frames < 20) {
    w.Frames(1);
    ++frames;
    EXPECT_GE(load->progress, last);
    last = load->progress;
  }
  EXPECT_TRUE(load->isDone);
  EXPECT_GT(frames, 1);
  EXPECT_EQ(w->scenes().ActiveIndex(), 1);
}

TEST(Scenes, UnknownSceneIsLoggedAndIgnored) {
  TestWorld w;
  AddTwoScenes(*w);
  w->LoadImmediately(0);
  w->scenes().LoadScene("Nowhere");
  w->scenes().LoadScene(7);
  // Loads take effect at the end of a frame. Without this one, the index would still be 0 even if
  // a load had been accepted.
  w.Frames(1);
  EXPECT_EQ(w->scenes().ActiveIndex(), 0);
  EXPECT_TRUE(Log::HistoryContains("there is no scene named \"Nowhere\""));
  EXPECT_TRUE(Log::HistoryContains("there is no scene with index 7"));
}

TEST(BootScene, MovesOnToSceneOneOnItsFirstFrameAndKeepsItsServices) {
  TestWorld w;
  content::RegisterGameScenes(w->scenes());
  w->LoadImmediately(Scene_List::Boot_Index);
  GameObject* services = w->FindUnique("Services");
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(services->IsKeptAcrossLoads()) << "kept from creation, before any first frame";
  w.Frames(1);
  EXPECT_EQ(w->scenes().ActiveIndex(), Scene_List::Profile_Index);
  EXPECT_EQ(w->FindUnique("Services"), services) << "the same service objects, not re-created";
  // The loader object carries no mark, so it goes with the boot scene while the services stay.
  EXPECT_EQ(w->FindUnique("Scene_Loader"), nullptr);
  // Going back to scene 1 again (as leaving a level does) keeps the same services.
  w->scenes().LoadScene(Scene_List::Profile_Index);
  w.Frames(1);
  EXPECT_EQ(w->FindUnique("Services"), services);
}
