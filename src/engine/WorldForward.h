#pragma once
// A static name that stands for state the World owns.
//
// The game keeps a few names that every scene reaches without a handle (the cross-scene selection,
// the ad classes' static fields). The state behind each name is a field of a World service, created on
// first use, and the name forwards to that field in World::Current(), the World that runs. A new World
// starts with fresh state, so a second run (or the next test) never sees what the last one left, and
// nothing is reset by hand. Code that has its World at hand uses the service itself.
//
//   struct Selection { std::int32_t Level_No = 0; };
//   inline constexpr engine::WorldForward<&Selection::Level_No> Level_No{};
//   Level_No = 3;  if (Level_No < 4) ++Level_No;

#include "engine/World.h"

namespace engine {

template <auto Field>
class WorldForward;

template <class Service, class T, T Service::*Field>
class WorldForward<Field> {
 public:
  using Value = T;

  // The field in the current World. Using a forward with no World is a programmer error.
  static T& Get() { return World::Running().GetOrCreateService<Service>().*Field; }

  operator T&() const { return Get(); }  // NOLINT(google-explicit-constructor): reads like the field
  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }
  const WorldForward& operator=(const T& value) const {
    Get() = value;
    return *this;
  }
};

}  // namespace engine
