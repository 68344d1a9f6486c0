/*
 * Returns the first route that is enabled and has at least two points, the fewest that make a
 * segment.
 */
#include "platform/driver/Drive_Route.h"

#include "engine/World.h"

namespace platform::driver {

Drive_Route* Drive_Route::Active(engine::World& world) {
  for (Drive_Route* route : world.FindComponents<Drive_Route>())
    if (route->IsActiveAndEnabled() && route->path.size() >= 2) return route;
  return nullptr;
}

}  // namespace platform::driver
