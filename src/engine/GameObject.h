#pragma once
// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and components.
// Objects are owned by their World; destruction is deferred to the end of the frame.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

namespace engine {

class World;

using ObjectId = std::uint64_t;

template <class T>
constexpr std::uint32_t HooksOf() {
  std::uint32_t hooks = kHookNone;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) hooks |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
    hooks |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    hooks |= kHookFixedUpdate;
  return hooks;
}

class GameObject {
 public:
  GameObject(World& world, std::string name, ObjectId id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Identity.
  ObjectId Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Further names this object answers to (an object several fields reference).
  void AddAlias(std::string alias);
  const std::vector<std::string>& Aliases() const { return aliases_; }
  bool AnswersTo(std::string_view name) const;
  // "Root/Child/This".
  std::string Path() const;

  // Activation.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy.
  GameObject* Parent() const { return parent_; }
  GameObject& Root();
  std::span<GameObject* const> Children() const { return children_; }
  GameObject* Child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  std::size_t SiblingIndex() const;
  // Moves this object to `index` among its siblings (the end when past it); UI draws in sibling order,
  // so a backdrop put before a button lies under it. Root objects keep their place.
  void SetSiblingIndex(std::size_t index);
  // Re-parents, keeping the world pose when keepWorldPose is set.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  bool IsDescendantOf(const GameObject& ancestor) const;

  // Transform: local values relative to the parent, world values composed up the hierarchy. The world
  // pose is computed when asked for and kept until this object or an ancestor moves, is re-parented or
  // changes scale (each of which marks the subtree below it stale).
  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  Vec3 Position() const { return Cached().position; }
  void SetPosition(const Vec3& p);
  Quat Rotation() const { return Cached().rotation; }
  void SetRotation(const Quat& q);
  void SetPose(const Vec3& position, const Quat& rotation);
  Vec3 LossyScale() const { return Cached().scale; }
  Mat4 LocalToWorld() const { return Cached().matrix; }
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), HooksOf<T>(), TypeIdOf<T>());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

  // Scene loads keep this object's root, with its whole subtree.
  void SetKeptAcrossLoads();
  bool IsKeptAcrossLoads() const;

  World& GetWorld() const { return *world_; }
  bool IsDestroyPending() const { return destroyPending_; }
  const std::shared_ptr<int>& Life() const { return life_; }

 private:
  friend class World;
  // Physics delivers the trigger contacts of a step to every component of the object, between fixed
  // steps; game code never sends one itself.
  friend class Physics;
  void SendTriggerEnter(Collider& other);
  void SendTriggerExit(Collider& other);

  // Physics follows the objects of its bodies and colliders: a watched object that moves (or changes
  // layer) is put on its World's list of moved objects, which the next fixed step reads.
  void WatchPose();
  void UnwatchPose();

  void Attach(std::unique_ptr<Component> component, std::uint32_t hooks, ComponentTypeId type);
  void RemoveChild(GameObject* child);

  // The world pose, kept while valid.
  struct WorldPose {
    Mat4 matrix{1.0f};
    Vec3 position{0, 0, 0};
    Quat rotation = IdentityQuat();
    Vec3 scale{1, 1, 1};
  };
  const WorldPose& Cached() const {
    if (poseStale_) Recompute();
    return pose_;
  }
  void Recompute() const;
  // This object's world pose changed: it and every descendant recompute theirs when next asked.
  void PoseChanged();

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  std::vector<std::string> aliases_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool awoken_ = false;
  bool queuedAwake_ = false;
  bool kept_ = false;
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = IdentityQuat();
  Vec3 localScale_{1, 1, 1};
  // A stale pose has stale poses below it (a pose is recomputed only after its parent's), so marking a
  // subtree stops at the first object already stale.
  mutable WorldPose pose_;
  mutable bool poseStale_ = true;
  mutable bool inverseStale_ = true;
  mutable Mat4 worldToLocal_{1.0f};
  bool movedQueued_ = false;
  std::uint32_t poseWatchers_ = 0;
  int watchRecord_ = -1;  // the physics module's record of what follows this object
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
