/*
 * Chooses the main camera in one pass over the World's cameras.
 */
#include "engine/render/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::Main(const World& world) {
  Camera* best = nullptr;
  for (Camera* camera : world.FindComponents<Camera>()) {
    if (!camera->Enabled()) continue;
    // Strictly greater, so the first found keeps a tie.
    if (!best || camera->depth > best->depth) best = camera;
  }
  return best;
}

}  // namespace engine
