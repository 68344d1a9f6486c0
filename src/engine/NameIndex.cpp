#include "engine/NameIndex.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

namespace {
bool CreatedBefore(const GameObject* a, const GameObject* b) {
  return a->Id() < b->Id();
}
}  // namespace

void NameIndex::Add(GameObject& object, std::string_view name) {
  auto it = buckets_.find(name);
  if (it == buckets_.end()) it = buckets_.emplace(std::string(name), std::vector<GameObject*>{}).first;
  std::vector<GameObject*>& bucket = it->second;
  // New objects come last; an older object renamed into a bucket takes its place by creation order.
  if (bucket.empty() || CreatedBefore(bucket.back(), &object)) {
    bucket.push_back(&object);
    return;
  }
  auto at = std::lower_bound(bucket.begin(), bucket.end(), &object, CreatedBefore);
  if (at != bucket.end() && *at == &object) return;
  bucket.insert(at, &object);
}

void NameIndex::Remove(GameObject& object, std::string_view name) {
  auto it = buckets_.find(name);
  if (it == buckets_.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) buckets_.erase(it);
}

std::span<GameObject* const> NameIndex::Find(std::string_view name) const {
  auto it = buckets_.find(name);
  if (it == buckets_.end()) return {};
  return it->second;
}

void NameIndex::DropDestroyed(const std::vector<GameObject*>& destroyed) {
  // One pass per bucket touched, however many of its objects go (a scene load empties whole buckets).
  std::vector<std::string_view> names;
  for (const GameObject* o : destroyed) {
    names.push_back(o->Name());
    for (const std::string& alias : o->Aliases()) names.push_back(alias);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (std::string_view name : names) {
    auto it = buckets_.find(name);
    if (it == buckets_.end()) continue;
    std::erase_if(it->second, [](const GameObject* o) { return o->IsDestroyPending(); });
    if (it->second.empty()) buckets_.erase(it);
  }
}

}  // namespace engine
