#pragma once
// The World's objects by name: every name an object answers to (its own and its aliases) leads to the
// objects that carry it, in creation order. Kept by the World on create, rename, alias and destroy, so
// a lookup by name reads one bucket instead of every object of the scene.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class NameIndex {
 public:
  void Add(GameObject& object, std::string_view name);
  void Remove(GameObject& object, std::string_view name);
  // The objects that answer to name, in creation order (objects pending destruction included).
  std::span<GameObject* const> Find(std::string_view name) const;
  // Drops the objects pending destruction from the buckets of the names they answer to.
  void DropDestroyed(const std::vector<GameObject*>& destroyed);
  void Clear() { buckets_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> buckets_;
};

}  // namespace engine
