#pragma once
// Component types without a dynamic_cast per question. Every concrete component type gets a small
// number when its first instance is added (TypeIdOf<T>), and each component carries the number of its
// own type. Whether a concrete type is a kind of Q, and where the Q part sits in it, is asked of
// dynamic_cast once per pair of types and kept; from then on GetComponent<Q>, FindComponents<Q> and
// As<Q> are a table read and a pointer offset. (A failed dynamic_cast compares type names as
// strings: thousands of them per frame were the cost of every by-type search.)
//
// The tables are process-wide (a type relation does not depend on the World) and read and written on
// the main thread only, like the rest of the scene.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/Component.h"

namespace engine {

namespace detail {
ComponentTypeId NextComponentTypeId();

// Offsets of the Q part in each concrete type, by type number.
inline constexpr std::ptrdiff_t kOffsetUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min() + 1;

template <class Q>
std::vector<std::ptrdiff_t>& OffsetsOf() {
  static std::vector<std::ptrdiff_t> offsets;
  return offsets;
}
}  // namespace detail

template <class T>
ComponentTypeId TypeIdOf() {
  static const ComponentTypeId id = detail::NextComponentTypeId();
  return id;
}

// c as a Q, or nullptr. The first question for a concrete type is answered by dynamic_cast on c itself.
template <class Q>
Q* As(Component* c) {
  static_assert(std::is_base_of_v<Component, Q>);
  if (!c) return nullptr;
  if constexpr (std::is_same_v<std::remove_cv_t<Q>, Component>) {
    return c;
  } else {
    std::vector<std::ptrdiff_t>& offsets = detail::OffsetsOf<std::remove_cv_t<Q>>();
    const ComponentTypeId type = c->TypeId();
    if (type >= offsets.size()) offsets.resize(type + 1, detail::kOffsetUnknown);
    std::ptrdiff_t& offset = offsets[type];
    if (offset == detail::kOffsetUnknown) {
      // A complete object type places its parts at fixed offsets, so one answer holds for every instance.
      Q* q = dynamic_cast<Q*>(c);
      offset = q ? reinterpret_cast<char*>(q) - reinterpret_cast<char*>(c) : detail::kNotA;
    }
    if (offset == detail::kNotA) return nullptr;
    return reinterpret_cast<Q*>(reinterpret_cast<char*>(c) + offset);
  }
}

template <class Q>
const Q* As(const Component* c) {
  return As<Q>(const_cast<Component*>(c));
}

}  // namespace engine
