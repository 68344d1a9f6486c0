/*
 * Copies a sky's fog into the World's settings when the sky's name changes.
 */
#include "engine/render/Sky_Fog.h"

#include "engine/World.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void Sky_Fog::LateUpdate() {
  auto& settings = RenderSettings::Of(GetWorld());
  const std::string& sky = settings.SkyName();
  if (sky == shown_) return;
  // Recorded even without a match, so an unknown sky is not searched for again every frame.
  shown_ = sky;
  for (const Look& look : looks) {
    if (look.sky != sky) continue;
    settings.fogColor = look.color;
    settings.fogDensity = look.density;
    return;
  }
}

}  // namespace engine
