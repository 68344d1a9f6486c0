#include "engine/ComponentIndex.h"

namespace engine {

void ComponentIndex::Add(Component& c) {
  const ComponentTypeId type = c.TypeId();
  if (type >= byType_.size()) byType_.resize(type + 1);
  std::vector<Component*>& list = byType_[type];
  // Mostly appended (the newest object comes last); a component added to an older object later goes
  // to its place in world order.
  if (list.empty() || InWorldOrder(*list.back(), c)) {
    list.push_back(&c);
    return;
  }
  list.insert(std::upper_bound(list.begin(), list.end(), &c,
                               [](const Component* a, const Component* b) { return InWorldOrder(*a, *b); }),
              &c);
}

void ComponentIndex::Remove(Component& c) {
  if (c.TypeId() < byType_.size()) std::erase(byType_[c.TypeId()], &c);
}

void ComponentIndex::DropDestroyed(const std::vector<GameObject*>& destroyed) {
  std::vector<ComponentTypeId> types;
  for (const GameObject* o : destroyed)
    for (const auto& c : o->Components()) types.push_back(c->TypeId());
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  for (ComponentTypeId type : types) {
    if (type >= byType_.size()) continue;
    std::erase_if(byType_[type], [](const Component* c) { return c->Object().IsDestroyPending(); });
  }
}

}  // namespace engine
