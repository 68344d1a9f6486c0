/*
 * Implements the scene tree's nodes: names, parent and child links, poses and attached components.
 * Only local position, rotation and scale are set directly; world poses are derived from them on
 * demand and kept until a change marks the object and its subtree stale. Setters given world
 * values convert them to local ones through the parent. Changes that others depend on are reported
 * to the World after the object's own state is updated, so it sees the new values.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <utility>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace engine {

namespace detail {
std::weak_ptr<void> LifeOf(const GameObject* object) {
  return object->Life();
}
std::weak_ptr<void> LifeOf(const Component* component) {
  return component->Life();
}
std::string DescribeMissing(std::string_view field, std::string_view typeName) {
  if (field.empty()) return fmt::format("missing reference ({})", typeName);
  return fmt::format("missing reference: {}", field);
}
}  // namespace detail

GameObject::GameObject(World& world, std::string name, ObjectId id)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // The old name is kept because the World is told both: the object already carries the new one,
  // and the old one is passed along.
  std::string old = std::exchange(name_, std::move(name));
  world_->OnRenamed(*this, old);
}

void GameObject::AddAlias(std::string alias) {
  // An object answers to each name once, however many fields reference it under it.
  if (AnswersTo(alias)) return;
  aliases_.push_back(std::move(alias));
  world_->OnAliasAdded(*this, aliases_.back());
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  // A layer change goes on the same list as a move, and only for objects whose pose is watched.
  if (poseWatchers_ > 0) world_->NoteMoved(*this);
}

bool GameObject::AnswersTo(std::string_view name) const {
  if (name_ == name) return true;
  return std::find(aliases_.begin(), aliases_.end(), name) != aliases_.end();
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Built from the leaf upwards: for "Knob" under "Door" under "House" it goes from "Knob" to
  // "Door/Knob" to "House/Door/Knob".
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

GameObject& GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

std::size_t GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<std::size_t>(it - parent_->children_.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Removed first, so index counts places among the remaining siblings: moving A to 2 in A, B, C
  // leaves B, C and gives B, C, A. A larger index is clamped to the end.
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::RemoveChild(GameObject* child) {
  std::erase(children_, child);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  // Accepting this would close a loop in the parent chain, and walks such as Root and Path would
  // not end.
  if (parent && parent->IsDescendantOf(*this)) {
    Log::Errorf("{}: cannot be parented under its own descendant {}", Path(), parent->Path());
    return;
  }
  // Both must be read before parent_ changes, while they still describe the pose under the old
  // parent.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // The local values are unchanged but now mean something else in the world, so the kept poses of
  // this object and its subtree no longer hold.
  PoseChanged();
  if (keepWorldPose) SetPose(worldPos, worldRot);
  world_->OnReparented(*this);
  // activeSelf_ is untouched, but whether the object is active in the hierarchy also depends on
  // its ancestors, which have just changed.
  world_->OnActiveChanged(*this);
}

void GameObject::Recompute() const {
  // Composed exactly as a walk up the parent chain would compose it, so a kept pose reads the same as
  // one computed afresh.
  // translate × rotate × scale, written out: the rotation's columns scaled, the position last.
  const glm::mat3 r = glm::toMat3(localRotation_);
  Mat4 local(1.0f);
  local[0] = Vec4(r[0] * localScale_.x, 0.0f);
  local[1] = Vec4(r[1] * localScale_.y, 0.0f);
  local[2] = Vec4(r[2] * localScale_.z, 0.0f);
  local[3] = Vec4(localPosition_, 1.0f);
  if (parent_) {
    // Reading the parent's pose through Cached brings the ancestors up to date first. This keeps
    // the rule that a fresh object has no stale ancestor, which the early return in PoseChanged
    // relies on.
    const WorldPose& up = parent_->Cached();
    pose_.matrix = up.matrix * local;
    pose_.position = Vec3(up.matrix * Vec4(localPosition_, 1.0f));
    pose_.rotation = up.rotation * localRotation_;
    // A product per axis, which leaves rotation out; the matrix carries the full combined
    // transform.
    pose_.scale = up.scale * localScale_;
  } else {
    pose_.matrix = local;
    pose_.position = localPosition_;
    pose_.rotation = localRotation_;
    pose_.scale = localScale_;
  }
  poseStale_ = false;
}

void GameObject::PoseChanged() {
  if (poseStale_) {
    // Its subtree is stale already; a watched object on it is on the moved list since it went stale.
    return;
  }
  poseStale_ = true;
  // The inverse has a flag of its own because Recompute refreshes only the pose; the costlier
  // inversion waits until InverseTransformPoint needs it.
  inverseStale_ = true;
  if (poseWatchers_ > 0) world_->NoteMoved(*this);
  for (GameObject* child : children_) child->PoseChanged();
}

void GameObject::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  PoseChanged();
}

void GameObject::SetLocalRotation(const Quat& q) {
  localRotation_ = q;
  PoseChanged();
}

void GameObject::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  PoseChanged();
}

void GameObject::SetPosition(const Vec3& p) {
  // With a parent at x = 10 scaled by 2, a world x of 14 is stored as a local x of 2, since 10 + 2
  // * 2 = 14.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void GameObject::SetRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse is applied on the left; the
  // reverse order would give another rotation.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void GameObject::SetPose(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 GameObject::TransformPoint(const Vec3& local) const {
  return Vec3(Cached().matrix * Vec4(local, 1.0f));
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
  const WorldPose& pose = Cached();
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(pose.matrix);
    inverseStale_ = false;
  }
  return Vec3(worldToLocal_ * Vec4(world, 1.0f));
}

void GameObject::WatchPose() {
  // A pose that went stale before anyone watched it was never put on the moved list: put it there now,
  // so every watched stale pose is on the list.
  if (poseWatchers_++ == 0 && poseStale_) world_->NoteMoved(*this);
}

void GameObject::UnwatchPose() {
  if (poseWatchers_ > 0) --poseWatchers_;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t hooks, ComponentTypeId type) {
  component->object_ = this;
  component->hooks_ = hooks;
  component->typeId_ = type;
  // Past the last one: a component destroyed on its own leaves a gap, never a repeated number.
  component->indexInObject_ = components_.empty() ? 0 : components_.back()->indexInObject_ + 1;
  // Taken before the move, which empties the pointer; the component itself stays where it is on
  // the heap.
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(ref);
}

void GameObject::SetKeptAcrossLoads() {
  GameObject& root = Root();
  if (&root != this) Log::Infof("{}: kept across loads through its root {}", Path(), root.Name());
  // The mark is held by the root alone and IsKeptAcrossLoads looks there, so the whole tree is
  // kept or dropped together.
  root.kept_ = true;
}

bool GameObject::IsKeptAcrossLoads() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->kept_;
}

void GameObject::SendTriggerEnter(Collider& other) {
  // Walked by index with the size read again each time, since a handler may add components and the
  // vector may reallocate, which would invalidate iterators. Components added meanwhile are called
  // too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    World::Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
  }
}

void GameObject::SendTriggerExit(Collider& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Each call is guarded on its own, with the component and hook name passed along to identify
    // it.
    World::Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
  }
}

}  // namespace engine
