// Scene index 1 stand-in: the splash and profile scene is not built yet. It holds only a marker
// object, so launches, relaunches and "home" from a level land somewhere honest and inspectable.
#include "content/Scene_Registry.h"
#include "engine/World.h"

namespace content {

void BuildProfilePlaceholderScene(engine::World& world) {
  world.CreateObject("Profile_Placeholder");
}

}  // namespace content
