#pragma once
// The World runs the game: it owns every scene object, the two clocks, the sequences, the scene list,
// the store and the device facilities, and runs the frame (RunFrame, the one place the frame order is
// written down).

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Breadcrumbs.h"
#include "engine/CaughtFailure.h"
#include "engine/ComponentIndex.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/NameIndex.h"
#include "engine/PhysicsBackend.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Sequences.h"
#include "engine/Store.h"
#include "engine/Time.h"

namespace engine {

struct WorldDef {
  double fixedStep = 0.02;
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;  // empty: an in-memory store
  DeviceDef device;
};

class World {
 public:
  explicit World(const WorldDef& def = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently created World that still exists, or the last one to run a frame (for the
  // game's single-instance services and static names).
  static World* Current();
  // The same, for the static forwards to World-owned state: there must be one (a programmer error
  // otherwise).
  static World& Running();

  // One frame of realDt seconds of real time. See World.cpp for the order.
  void RunFrame(double realDt);
  // Neither inside a frame nor building a scene: what acts on the World now comes from outside it
  // (the window, a script, a built-in player).
  bool BetweenFrames() const { return !inFrame_ && buildDepth_ == 0 && !awakening_; }

  // Objects.
  GameObject& CreateObject(std::string_view name, GameObject* parent = nullptr);
  // Destroys the object and its subtree at the end of the frame.
  void Destroy(GameObject& object);
  // Destroys one component at the end of the frame, before the objects of that frame go; its object
  // stays. Until then it works as before (IsDestroyPending tells it apart); then OnDisable, its
  // sequences stop, OnDestroy, and references to it read as missing.
  void Destroy(Component& component);
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  template <class Fn>
  void ForEachObject(Fn&& fn) const {
    for (const auto& o : objects_)
      if (!o->destroyPending_) fn(*o);
  }
  // Every T (a concrete type or a base) in world order: objects in creation order, each object's
  // components in the order they were added. Read from the per-type lists, not by casting every
  // component; asking for every Component walks the objects.
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
      for (const auto& o : objects_) {
        if (o->destroyPending_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
        for (const auto& c : o->components_) out.push_back(c.get());
      }
    } else {
      componentIndex_.Collect(out, includeInactive);
    }
    return out;
  }
  // Every object (active or not) that answers to this name; "A/B" requires ancestor A.
  std::vector<GameObject*> FindAll(std::string_view path) const;
  // The single object of that name, or nullptr with *error saying why (none, or the list of matches).
  GameObject* FindUnique(std::string_view path, std::string* error = nullptr) const;
  // Changes whenever the answer of a name lookup may change: an object created, destroyed, renamed,
  // given an alias or re-parented. Never repeats, across Worlds too, so a lookup kept with the value it
  // was made at is still the answer while the value stands.
  std::uint64_t NamesVersion() const { return namesVersion_; }

  // While a build batch is open, new objects wait: their Awake/OnEnable run when the batch closes, in
  // creation order, so references wired after AddComponent are in place. Scene loads use one.
  class BuildBatch {
   public:
    explicit BuildBatch(World& world);
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    World& world_;
  };

  // Scenes: LoadImmediately swaps now (only between frames, e.g. at launch).
  Scenes& scenes() { return scenes_; }
  void LoadImmediately(int sceneIndex);

  // Clocks and services.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Sequences& sequences() { return sequences_; }
  Store& store() { return *store_; }
  void ReplaceStore(std::unique_ptr<Store> store) { store_ = std::move(store); }
  Device& device() { return device_; }
  Random& random() { return random_; }
  LocalClock& clock() { return clock_; }
  PhysicsBackend* physics() { return physics_.get(); }
  void SetPhysics(std::unique_ptr<PhysicsBackend> physics) { physics_ = std::move(physics); }

  // Runs fn on the main thread between frames (at the start of the next frame).
  void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

  // A place for per-World platform singletons (vehicle control type, simulated networks, ...).
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(it->second).get();
  }
  template <class T>
  T& SetService(std::shared_ptr<T> service) {
    T& ref = *service;
    services_[std::type_index(typeid(T))] = std::move(service);
    return ref;
  }
  template <class T>
  T& GetOrCreateService() {
    if (T* s = FindService<T>()) return *s;
    return SetService(std::make_shared<T>());
  }

  // Runs a hook with the engine's failure rule: a missing reference or bad index (or any exception)
  // abandons the hook with one error line naming the object; the frame goes on.
  template <class Fn>
  static void Guarded(const Component& c, const char* hook, Fn&& fn) {
    const Breadcrumbs::Scope crumb(&c, hook);
    try {
      fn();
    } catch (const std::exception& e) {
      ReportFailure(c, hook, e);
    }
  }
  static void ReportFailure(const Component& c, std::string_view hook, const std::exception& e);
  static void ReportFailure(const Component& c, std::string_view hook, std::string_view what);

  // Who else hears of each failure the engine caught (after its error line); one observer, or none.
  void SetFailureObserver(FailureObserver observer) { failureObserver_ = std::move(observer); }
  void NoteFailure(const CaughtFailure& failure);

 private:
  // The lifecycle entry points: objects and components tell their World about a change here, and only
  // they may (game code goes through SetActive, SetEnabled and AddComponent).
  friend class GameObject;
  friend class Component;
  void OnComponentAttached(Component& c);
  void OnActiveChanged(GameObject& object);
  void OnComponentEnabledChanged(Component& c);
  void OnRenamed(GameObject& object, std::string_view oldName);
  void OnAliasAdded(GameObject& object, std::string_view alias);
  void OnReparented(GameObject& object);
  void NoteMoved(GameObject& object);
  void BumpNamesVersion();

  // Physics reads the watched objects that moved since its last step (their poses recomputed).
  friend class Physics;
  void TakeMovedObjects(std::vector<GameObject*>& out);

  void BeginFrame(double realDt);
  void DeliverPosted();
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates(std::vector<Component*>& list, std::uint32_t hook);
  void EndOfFrame();

  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeObject(GameObject& object);
  void FlushAwakeQueue();
  void QueueAwake(GameObject& o);
  void AddToList(std::vector<Component*>& list, std::int32_t& slot, Component& c);
  void RemoveFromList(std::vector<Component*>& list, std::int32_t& slot);
  void CompactList(std::vector<Component*>& list, std::int32_t Component::*slot);
  void DestroyNow(GameObject& root);
  // Destroys what is queued (and what its hooks queue), then frees the objects.
  void FlushDestroyQueue();
  void DestroyComponentNow(Component& c);
  void SwapScene(int index);

  WorldDef def_;
  Time time_;
  Sequences sequences_;
  Scenes scenes_;
  std::unique_ptr<Store> store_;
  Device device_;
  Random random_;
  LocalClock clock_;
  std::unique_ptr<PhysicsBackend> physics_;
  std::unordered_map<std::type_index, std::any> services_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  NameIndex nameIndex_;
  ComponentIndex componentIndex_;
  std::uint64_t namesVersion_ = 0;
  std::vector<GameObject*> moved_;
  ObjectId nextId_ = 1;
  int buildDepth_ = 0;
  std::vector<GameObject*> awakeQueue_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
  bool listsDirty_ = false;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::function<void()>> posted_;
  double fixedAccumulator_ = 0;
  FailureObserver failureObserver_;
  bool notingFailure_ = false;
  bool inFrame_ = false;
  bool awakening_ = false;  // a build batch's objects are being awakened
};

}  // namespace engine
