/*
 * Drives the frame and carries objects and components through their lifecycle. Changes arrive as
 * flags and queues: activating wakes an object at once, or queues it while a build batch is open;
 * enabling enters a component in the update lists and the start queue; destroying only marks and
 * queues. The frame drains these in a fixed order, starts early and deletions last, so hooks can
 * change the scene while a list is being walked. Hooks run through Guarded, which turns a standard
 * exception into a logged failure and lets the frame go on.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/Log.h"

namespace engine {
namespace {
World* g_currentWorld = nullptr;
// Sums of steps such as 0.02 are not exact in binary. A step still runs when the accumulator is
// this little short of it, instead of slipping to the next frame.
constexpr double kFixedEpsilon = 1e-9;
// Shared by every World, so a version seen in one World is never seen again in another.
std::uint64_t g_namesVersion = 0;
}  // namespace

World::World(const WorldDef& def)
    : def_(def),
      store_(def.dataDir.empty() ? std::make_unique<Store>() : std::make_unique<Store>(def.dataDir)),
      device_(def.device),
      random_(def.seed) {
  time_.fixedDeltaTime = def.fixedStep;
  g_currentWorld = this;
  BumpNamesVersion();
}

World::~World() {
  // Scene objects go first so their hooks still see the services they use.
  for (auto& o : objects_) o->destroyPending_ = true;
  // These hold plain pointers to the objects, so they are emptied before the objects are freed.
  moved_.clear();
  nameIndex_.Clear();
  componentIndex_.Clear();
  objects_.clear();
  // A World created or run later may have taken the place; it stays current.
  if (g_currentWorld == this) g_currentWorld = nullptr;
}

World* World::Current() {
  return g_currentWorld;
}

World& World::Running() {
  assert(g_currentWorld && "World-owned state was reached through a static name while no World exists");
  return *g_currentWorld;
}

// ---------------------------------------------------------------------------------------------------
// The frame. This is the one place where the order of a frame is written down:
//   1. clocks: real and scaled frame time, time since start, frame count, the local clock
//   2. main-thread callbacks posted since the last frame (ad SDK events)
//   3. Start of every component enabled since the last frame (before its first Update)
//   4. zero or more fixed steps of 0.02 s of scaled time: FixedUpdate, the physics step, then the
//      trigger contacts it found (OnTriggerEnter / OnTriggerExit)
//   5. Update
//   6. timed sequences whose wait is over
//   7. LateUpdate
//   8. end of frame: deferred destruction, then a requested scene swap
// The window (when there is one) draws after RunFrame returns.
// ---------------------------------------------------------------------------------------------------
void World::RunFrame(double realDt) {
  // With several Worlds alive, static names must reach the one whose hooks are about to run.
  g_currentWorld = this;
  // Lowered by the destructor, so BetweenFrames() is right again even when an exception leaves the
  // frame early.
  struct In_Frame {
    bool& flag;
    explicit In_Frame(bool& f) : flag(f) { flag = true; }
    ~In_Frame() { flag = false; }
  } inFrame(inFrame_);
  BeginFrame(realDt);
  g_breadcrumbs.frame.store(time_.frameCount, std::memory_order_relaxed);
  DeliverPosted();
  RunStarts();
  RunFixedSteps();
  RunUpdates(updaters_, kHookUpdate);
  sequences_.Tick(time_);
  RunUpdates(lateUpdaters_, kHookLateUpdate);
  EndOfFrame();
}

void World::BeginFrame(double realDt) {
  realDt = std::max(0.0, realDt);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDt;
  time_.unscaledTime += realDt;
  // The cap comes after the scale as well: a huge time scale would otherwise ask one frame for
  // millions of fixed steps.
  const double scaled = std::min(realDt, time_.maximumDeltaTime) * std::max(0.0, time_.timeScale);
  // Half a real second at scale 1 gives 1/3 s of game time; 0.1 s at scale 10 would be 1 s and is
  // cut to 1/3 s too. The unscaled time and the local clock still get the full real time.
  const double gameDt = std::min(scaled, time_.maximumDeltaTime);
  time_.deltaTime = gameDt;
  time_.time += gameDt;
  clock_.Advance(realDt);
}

void World::DeliverPosted() {
  std::vector<std::function<void()>> batch;
  // A callback that posts another adds to the emptied posted_, so the new one waits for the next
  // frame and the loop's vector is not changed under it.
  batch.swap(posted_);
  const Breadcrumbs::Scope crumb(nullptr, "main-thread callback");
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Errorf("main-thread callback failed: {}", e.what());
      NoteFailure({"main-thread callback", nullptr, e.what(), dynamic_cast<const void*>(&e)});
    }
  }
}

void World::RunStarts() {
  // The size is read again on each turn: a Start that enables another component appends to the
  // queue, and that one starts in this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // A component disabled before its turn just leaves the queue; EnableComponent queues it again
    // as long as started_ is false. If it was queued twice, started_ stops the second call.
    if (!c || c->destroyed_ || c->started_ || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not tried again and the component still gets
    // its updates.
    c->started_ = true;
    Guarded(*c, "Start", [c] { c->Start(); });
  }
  startQueue_.clear();
}

void World::RunFixedSteps() {
  // The remainder carries over. With a 0.02 step, a 0.05 s frame runs two steps and leaves 0.01; a
  // following 0.03 s frame makes 0.04 and runs two more.
  fixedAccumulator_ += time_.deltaTime;
  const double frameDelta = time_.deltaTime;
  for (int steps = 0; fixedAccumulator_ + kFixedEpsilon >= time_.fixedDeltaTime; ++steps) {
    // With the default step and cap a frame needs at most 17 steps, so the limit of 20 matters for
    // shorter ones: at 0.01, a 1/3 s frame runs 20 steps and drops about 0.13 s. A step of zero or
    // less would never use up the accumulator, so it ends the loop at once.
    if (steps >= time_.maximumFixedStepsPerFrame || !(time_.fixedDeltaTime > 0)) {
      fixedAccumulator_ = 0;  // the frame's remaining game time is dropped, not carried on
      break;
    }
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // FixedUpdate hooks read deltaTime like any other hook, so it holds the step here; the frame's
    // own value is put back after the loop, before Update.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    RunUpdates(fixedUpdaters_, kHookFixedUpdate);
    if (physics_) {
      physics_->Step(time_.fixedDeltaTime);
      physics_->DeliverEvents();
    }
    time_.inFixedStep = false;
  }
  time_.deltaTime = frameDelta;
}

void World::RunUpdates(std::vector<Component*>& list, std::uint32_t hook) {
  // Components enabled during this pass are appended past `count` and wait for the next frame.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Null marks a component removed since the last compaction. One enabled after this frame's
    // RunStarts is listed but not started, and is passed over until its Start has run.
    if (!c || !c->started_) continue;
    switch (hook) {
      case kHookUpdate:
        Guarded(*c, "Update", [c] { c->Update(); });
        break;
      case kHookLateUpdate:
        Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        break;
      case kHookFixedUpdate:
        Guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
        break;
    }
  }
}

void World::EndOfFrame() {
  // OnDisable and OnDestroy may queue further components, so this repeats until none are left. It
  // comes before the objects go because DestroyComponentNow still reads each component's object.
  while (!componentDestroyQueue_.empty()) {
    std::vector<Component*> batch;
    batch.swap(componentDestroyQueue_);
    for (Component* c : batch) DestroyComponentNow(*c);
  }
  FlushDestroyQueue();
  // Compaction moves components to new slots, so it waits until no update pass is walking the
  // lists.
  if (listsDirty_) {
    CompactList(updaters_, &Component::updateSlot_);
    CompactList(lateUpdaters_, &Component::lateSlot_);
    CompactList(fixedUpdaters_, &Component::fixedSlot_);
    listsDirty_ = false;
  }
  if (scenes_.pending_) {
    Scenes::Pending& p = *scenes_.pending_;
    if (p.async) {
      if (p.framesLeft > 0) --p.framesLeft;
      // Progress climbs to 0.9 as framesLeft reaches 0 and holds there until allowSceneActivation
      // is set; 1.0 comes only after the swap.
      p.async->progress = 0.9f * static_cast<float>(Scenes::kAsyncFrames - p.framesLeft) /
                          static_cast<float>(Scenes::kAsyncFrames);
      if (p.framesLeft > 0 || !p.async->allowSceneActivation) return;
    }
    const int index = p.index;
    std::shared_ptr<AsyncLoad> async = p.async;
    // p refers into pending_, so the index and the handle are copied out first. Resetting before
    // the swap also keeps a request made during the swap from being wiped.
    scenes_.pending_.reset();
    SwapScene(index);
    if (async) {
      async->progress = 1.0f;
      async->isDone = true;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Objects and lifecycle.

GameObject& World::CreateObject(std::string_view name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::string(name), nextId_++);
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  nameIndex_.Add(ref, ref.name_);
  BumpNamesVersion();
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  // An object made under an inactive parent starts inactive and is not awoken; Activate wakes it
  // later.
  ref.activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  if (buildDepth_ > 0)
    QueueAwake(ref);
  else if (ref.activeInHierarchy_)
    ref.awoken_ = true;  // components attached from now on wake at once
  return ref;
}

void World::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (GameObject* child : o->children_) stack.push_back(child);
  }
  // Only the root is queued, as DestroyNow walks the subtree itself. The marks above take effect
  // at once, so lookups skip the whole subtree for the rest of the frame.
  destroyQueue_.push_back(&object);
  BumpNamesVersion();  // pending objects answer to no name
}

void World::FlushDestroyQueue() {
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(destroyQueue_);
    for (GameObject* root : batch) DestroyNow(*root);
    // The indexes let go of the objects before they are freed.
    std::vector<GameObject*> gone;
    bool queuedAsMoved = false;
    for (const auto& o : objects_)
      if (o->destroyPending_) {
        gone.push_back(o.get());
        queuedAsMoved |= o->movedQueued_;
      }
    nameIndex_.DropDestroyed(gone);
    componentIndex_.DropDestroyed(gone);
    if (queuedAsMoved) std::erase_if(moved_, [](const GameObject* o) { return o->destroyPending_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
  }
}

void World::Destroy(Component& component) {
  if (component.destroyPending_ || component.destroyed_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.push_back(&component);
}

void World::DestroyComponentNow(Component& c) {
  // A component whose object goes in this frame is destroyed with the object instead.
  if (c.destroyed_ || c.Object().destroyPending_) return;
  // OnDisable comes before OnDestroy, and OnDestroy is kept for components whose Awake has run.
  if (c.enabledCalled_) DisableComponent(c);
  sequences_.StopAllOf(c);
  if (c.awoken_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
  c.destroyed_ = true;
  RemoveFromList(updaters_, c.updateSlot_);
  RemoveFromList(lateUpdaters_, c.lateSlot_);
  RemoveFromList(fixedUpdaters_, c.fixedSlot_);
  // A component enabled, disabled and enabled again before its Start is in the queue twice, so all
  // its entries are replaced. RunStarts skips the nulls.
  std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
  c.life_.reset();
  componentIndex_.Remove(c);
  // This frees the component, so c must not be used after it; the lists and the index let go of it
  // above.
  std::erase_if(c.Object().components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DestroyNow(GameObject& root) {
  // OnDisable runs through the whole subtree first, while no object in it has had OnDestroy.
  if (root.activeInHierarchy_) Deactivate(root);
  // Children first, so a parent's OnDestroy still finds nothing half-gone above it.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (GameObject* child : o->children_) stack.push_back(child);
  }
  // The walk above lists parents before their children, so reading it backwards gives children
  // first. For A with children B and C, and D under B, order is A, C, B, D and destruction runs D,
  // B, C, A.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject& o = **it;
    if (physics_) physics_->OnDestroyed(o);
    for (auto& cp : o.components_) {
      Component& c = *cp;
      sequences_.StopAllOf(c);
      // When a child and then its parent are destroyed in one frame, both are queued and the child
      // is walked twice; destroyed_ keeps OnDestroy to one call.
      if (c.awoken_ && !c.destroyed_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
      c.destroyed_ = true;
      RemoveFromList(updaters_, c.updateSlot_);
      RemoveFromList(lateUpdaters_, c.lateSlot_);
      RemoveFromList(fixedUpdaters_, c.fixedSlot_);
      std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
      // A hook may have queued this component by itself; its entry must go before the object and
      // its components are freed.
      std::erase(componentDestroyQueue_, &c);
      c.life_.reset();
    }
    o.life_.reset();
  }
  for (GameObject* o : order)
    if (o->queuedAwake_) std::erase(awakeQueue_, o);
  // A surviving parent must drop its pointer to the freed child. A parent that is going too keeps
  // its list, which its own destruction still walks.
  if (root.parent_ && !root.parent_->destroyPending_) root.parent_->RemoveChild(&root);
}

void World::OnComponentAttached(Component& c) {
  componentIndex_.Add(c);
  GameObject& o = c.Object();
  if (!o.activeInHierarchy_) return;  // it wakes when the object is activated
  if (buildDepth_ > 0) {
    // This may be an older object that is already awake; AwakeObject then wakes only its new
    // components.
    QueueAwake(o);
    return;
  }
  // An object still waiting its turn in FlushAwakeQueue is not awoken yet; AwakeObject will reach
  // this component along with the others.
  if (o.awoken_) {
    c.awoken_ = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
    // Checked after Awake, which may have disabled the component, deactivated the object or
    // already led to OnEnable.
    if (c.enabled_ && !c.enabledCalled_ && o.activeInHierarchy_) EnableComponent(c);
  }
}

void World::OnRenamed(GameObject& object, std::string_view oldName) {
  // An alias that equals the old name still holds the object in that bucket.
  if (std::find(object.aliases_.begin(), object.aliases_.end(), oldName) == object.aliases_.end())
    nameIndex_.Remove(object, oldName);
  nameIndex_.Add(object, object.name_);
  BumpNamesVersion();
}

void World::OnAliasAdded(GameObject& object, std::string_view alias) {
  nameIndex_.Add(object, alias);
  BumpNamesVersion();
}

void World::OnReparented(GameObject& /*object*/) {
  BumpNamesVersion();  // "A/B" paths follow the ancestors
}

void World::BumpNamesVersion() {
  // The shared counter is raised before it is taken, so a World's version is at least 1 and 0
  // never matches a real one.
  namesVersion_ = ++g_namesVersion;
}

void World::NoteMoved(GameObject& object) {
  // The flag keeps an object on the list once, however often it moves between two physics steps.
  if (object.movedQueued_) return;
  object.movedQueued_ = true;
  moved_.push_back(&object);
}

void World::TakeMovedObjects(std::vector<GameObject*>& out) {
  out.clear();
  // The swap hands over the list without copying and leaves the caller's old storage for the next
  // moves.
  out.swap(moved_);
  // Each is asked for its pose here, so a watched object off the list never holds a stale pose.
  for (GameObject* o : out) {
    o->movedQueued_ = false;
    o->Cached();
  }
}

void World::QueueAwake(GameObject& o) {
  if (o.queuedAwake_) return;
  o.queuedAwake_ = true;
  awakeQueue_.push_back(&o);
}

void World::AwakeObject(GameObject& o) {
  o.awoken_ = true;
  // Walked by index because Awake may attach components to this same object. Those wake through
  // OnComponentAttached, and awoken_ keeps this loop from waking them again.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      Guarded(c, "Awake", [&c] { c.Awake(); });
    }
    // Each component gets OnEnable right after its own Awake, so it cannot count on the Awake of
    // components further down the list having run.
    if (c.enabled_ && !c.enabledCalled_ && o.activeInHierarchy_ && !c.destroyed_) EnableComponent(c);
  }
}

void World::OnActiveChanged(GameObject& object) {
  // An object is active only if it and all its ancestors are. Switching on a child of an inactive
  // parent changes activeSelf_ alone, and no hook runs.
  const bool now = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
  if (now == object.activeInHierarchy_) return;
  if (now)
    Activate(object);
  else
    Deactivate(object);
}

void World::Activate(GameObject& o) {
  // Set before any hook, because AwakeObject enables nothing on an inactive object.
  o.activeInHierarchy_ = true;
  if (buildDepth_ > 0)
    QueueAwake(o);
  else
    AwakeObject(o);
  if (physics_) physics_->OnActivation(o, true);
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    GameObject* child = o.children_[i];
    if (child->activeSelf_ && !child->activeInHierarchy_) Activate(*child);
  }
}

void World::Deactivate(GameObject& o) {
  o.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.enabledCalled_) DisableComponent(c);
    // Going inactive stops the sequences for good, as Activate does not resume them.
    // DisableComponent alone leaves them as they are.
    sequences_.StopAllOf(c);
  }
  if (physics_) physics_->OnActivation(o, false);
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    GameObject* child = o.children_[i];
    if (child->activeInHierarchy_) Deactivate(*child);
  }
}

void World::OnComponentEnabledChanged(Component& c) {
  // Until the component is awake on an active object only its enabled_ flag changes; AwakeObject
  // reads it when the time comes.
  if (!c.awoken_ || !c.Object().activeInHierarchy_ || c.destroyed_) return;
  if (c.enabled_ && !c.enabledCalled_) EnableComponent(c);
  if (!c.enabled_ && c.enabledCalled_) DisableComponent(c);
}

void World::EnableComponent(Component& c) {
  // The flag and the lists are settled before the hook, so an OnEnable that disables its own
  // component finds it enabled and gets a matching OnDisable.
  c.enabledCalled_ = true;
  if (c.hooks_ & kHookUpdate) AddToList(updaters_, c.updateSlot_, c);
  if (c.hooks_ & kHookLateUpdate) AddToList(lateUpdaters_, c.lateSlot_, c);
  if (c.hooks_ & kHookFixedUpdate) AddToList(fixedUpdaters_, c.fixedSlot_, c);
  // Only a component that has never started is queued, so enabling it again later does not repeat
  // Start.
  if (!c.started_) startQueue_.push_back(&c);
  Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
  c.enabledCalled_ = false;
  RemoveFromList(updaters_, c.updateSlot_);
  RemoveFromList(lateUpdaters_, c.lateSlot_);
  RemoveFromList(fixedUpdaters_, c.fixedSlot_);
  Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::AddToList(std::vector<Component*>& list, std::int32_t& slot, Component& c) {
  if (slot >= 0) return;
  // Slots are handed out in the order of enabling, which is therefore the update order; disabling
  // and enabling again moves a component to the end.
  slot = static_cast<std::int32_t>(list.size());
  list.push_back(&c);
}

void World::RemoveFromList(std::vector<Component*>& list, std::int32_t& slot) {
  if (slot < 0) return;
  // Nulled, not erased: RunUpdates may be walking this list by index, and the other components'
  // slots must keep pointing at their own entries.
  list[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  listsDirty_ = true;
}

void World::CompactList(std::vector<Component*>& list, std::int32_t Component::*slot) {
  std::size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    // Order is kept and entries move forward in place: [A, null, B, null, C] becomes [A, B, C]
    // with slots 0, 1 and 2. out never passes the entry being read.
    c->*slot = static_cast<std::int32_t>(out);
    list[out++] = c;
  }
  list.resize(out);
}

World::BuildBatch::BuildBatch(World& world) : world_(world) {
  ++world_.buildDepth_;
}

World::BuildBatch::~BuildBatch() {
  // Batches nest, and only the last one to close wakes the objects. While an exception is
  // unwinding no hooks run; the objects stay in awakeQueue_ until a later flush.
  if (--world_.buildDepth_ == 0 && std::uncaught_exceptions() == 0) world_.FlushAwakeQueue();
}

void World::FlushAwakeQueue() {
  // Creation order: the whole scene exists before the first Awake runs.
  const bool wasAwakening = awakening_;
  awakening_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{awakening_, wasAwakening};
  std::vector<GameObject*> queue;
  // Objects from such an inner batch go into the emptied awakeQueue_ and wake when it closes,
  // ahead of the rest of this queue.
  queue.swap(awakeQueue_);
  for (GameObject* o : queue) {
    o->queuedAwake_ = false;
    if (o->destroyPending_) continue;
    // An inactive object is dropped from the queue here; Activate wakes it when it is switched on.
    if (o->activeInHierarchy_) AwakeObject(*o);
  }
}

// ---------------------------------------------------------------------------------------------------
// Scenes.

void World::LoadImmediately(int sceneIndex) {
  // Drops a load already asked for, so that the end of the next frame does not replace this scene
  // with it.
  scenes_.pending_.reset();
  SwapScene(sceneIndex);
}

void World::SwapScene(int index) {
  const SceneDef* def = scenes_.At(index);
  // Checked before anything is destroyed, so a wrong index leaves the present scene as it was.
  if (!def) {
    Log::Errorf("scene load: there is no scene with index {}", index);
    return;
  }
  // Only roots are tested, so kept_ on a child does not save it from its root's destruction, while
  // a kept root keeps its whole subtree.
  for (const auto& o : objects_)
    if (!o->parent_ && !o->kept_) Destroy(*o);
  FlushDestroyQueue();
  scenes_.active_ = index;
  g_breadcrumbs.SetScene(index, def->name);
  Log::Infof("scene: {} ({})", def->name, index);
  // Closes when the function returns, so the new objects wake after build has finished wiring
  // them.
  BuildBatch batch(*this);
  def->build(*this);
}

// ---------------------------------------------------------------------------------------------------
// Lookup.

std::vector<GameObject*> World::FindAll(std::string_view path) const {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    parts.push_back(
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::vector<GameObject*> out;
  // The index gives candidates by the last part only; the ancestors are then checked from the
  // nearest upwards. Gaps are allowed: "A/C" also finds a C under A/B.
  for (GameObject* o : nameIndex_.Find(parts.back())) {
    if (o->destroyPending_) continue;
    // Each earlier part must name an ancestor, nearest last.
    const GameObject* a = o->parent_;
    bool ok = true;
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
      while (a && !a->AnswersTo(parts[i])) a = a->parent_;
      if (!a) {
        ok = false;
        break;
      }
      // Moves above the match, so one ancestor cannot serve two parts: "A/A/B" needs two ancestors
      // that answer to A.
      a = a->parent_;
    }
    if (ok) out.push_back(o);
  }
  return out;
}

GameObject* World::FindUnique(std::string_view path, std::string* error) const {
  std::vector<GameObject*> all = FindAll(path);
  if (all.size() == 1) return all.front();
  // On success the error text is left untouched, so callers should go by the returned pointer.
  if (error) {
    if (all.empty()) {
      *error = fmt::format("no object named {}", path);
    } else {
      std::string list;
      for (GameObject* o : all) list += (list.empty() ? "" : ", ") + o->Path();
      *error = fmt::format("{} matches {} objects: {}", path, all.size(), list);
    }
  }
  return nullptr;
}

void World::ReportFailure(const Component& c, std::string_view hook, const std::exception& e) {
  Log::Errorf("{}: {} failed: {}", c.Describe(), hook, e.what());
  // Goes to the component's own World, which need not be the current one. The cast to void gives
  // the address of the whole exception object, whatever base it was caught as.
  c.GetWorld().NoteFailure({hook, &c, e.what(), dynamic_cast<const void*>(&e)});
}

void World::ReportFailure(const Component& c, std::string_view hook, std::string_view what) {
  Log::Errorf("{}: {} failed: {}", c.Describe(), hook, what);
  c.GetWorld().NoteFailure({hook, &c, what, nullptr});
}

void World::NoteFailure(const CaughtFailure& failure) {
  // An observer that fails itself is not told about that failure again (it would go round for ever).
  if (!failureObserver_ || notingFailure_) return;
  notingFailure_ = true;
  try {
    failureObserver_(failure);
  } catch (const std::exception& e) {
    Log::Errorf("the failure observer failed: {}", e.what());
  }
  notingFailure_ = false;
}

}  // namespace engine
