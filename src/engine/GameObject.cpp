#include "engine/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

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

bool GameObject::AnswersTo(std::string_view name) const {
  if (name_ == name) return true;
  return std::find(aliases_.begin(), aliases_.end(), name) != aliases_.end();
}

std::string GameObject::Path() const {
  std::string path = name_;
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
  if (parent && parent->IsDescendantOf(*this)) {
    Log::Errorf("{}: cannot be parented under its own descendant {}", Path(), parent->Path());
    return;
  }
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) SetPose(worldPos, worldRot);
  world_->OnActiveChanged(*this);
}

Mat4 GameObject::LocalToWorld() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 GameObject::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat GameObject::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 GameObject::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void GameObject::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

void GameObject::SetRotation(const Quat& q) {
  localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * q : q;
}

void GameObject::SetPose(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 GameObject::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t hooks) {
  component->object_ = this;
  component->hooks_ = hooks;
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(ref);
}

void GameObject::SetKeptAcrossLoads() {
  GameObject& root = Root();
  if (&root != this) Log::Infof("{}: kept across loads through its root {}", Path(), root.Name());
  root.kept_ = true;
}

bool GameObject::IsKeptAcrossLoads() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->kept_;
}

void GameObject::SendTriggerEnter(Collider& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    World::Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
  }
}

void GameObject::SendTriggerExit(Collider& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    World::Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
  }
}

}  // namespace engine
