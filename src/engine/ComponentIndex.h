#pragma once
// The World's components by concrete type, each type's list in world order (the order of a walk over
// the objects in creation order, each object's components in the order they were added). Kept by the
// World when a component is added and when its object is destroyed; FindComponents<Q> reads the lists
// of the types that are a kind of Q instead of casting every component of the scene.

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"

namespace engine {

class ComponentIndex {
 public:
  void Add(Component& c);
  // A component destroyed on its own, before it is freed.
  void Remove(Component& c);
  // Drops the components of objects pending destruction from the lists of their types.
  void DropDestroyed(const std::vector<GameObject*>& destroyed);
  void Clear() { byType_.clear(); }

  // Every Q whose object is not pending destruction (and is active in the hierarchy unless
  // includeInactive), in world order.
  template <class Q>
  void Collect(std::vector<Q*>& out, bool includeInactive) const {
    std::size_t lists = 0;
    for (const std::vector<Component*>& list : byType_) {
      if (list.empty() || !As<Q>(list.front())) continue;
      ++lists;
      for (Component* c : list) {
        const GameObject& o = c->Object();
        if (o.IsDestroyPending() || (!includeInactive && !o.ActiveInHierarchy())) continue;
        out.push_back(As<Q>(c));
      }
    }
    // Several concrete types: put them back in world order.
    if (lists > 1)
      std::sort(out.begin(), out.end(), [](const Q* a, const Q* b) { return InWorldOrder(*a, *b); });
  }

  static bool InWorldOrder(const Component& a, const Component& b) {
    const ObjectId ia = a.Object().Id(), ib = b.Object().Id();
    return ia != ib ? ia < ib : a.IndexInObject() < b.IndexInObject();
  }

 private:
  std::vector<std::vector<Component*>> byType_;  // by ComponentTypeId
};

}  // namespace engine
