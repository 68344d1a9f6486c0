/*
 * Finds a World's look settings and names their sky.
 */
#include "engine/render/RenderSettings.h"

#include "engine/World.h"

namespace engine {

RenderSettings& RenderSettings::Of(World& world) {
  return world.GetOrCreateService<RenderSettings>();
}

const std::string& RenderSettings::SkyName() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return skybox ? skybox->name : none;
}

}  // namespace engine
