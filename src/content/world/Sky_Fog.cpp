/*
 * Writes fog only when the sky's name changes, using the first matching look.
 */
#include "content/world/Sky_Fog.h"

#include "engine/World.h"
#include "engine/render/RenderSettings.h"

namespace content {

void Sky_Fog::LateUpdate() {
  auto& settings = engine::RenderSettings::Of(GetWorld());
  const std::string& sky = settings.SkyName();
  if (sky == shown_) return;
  // Remembered even without a match, so an unknown sky is searched for once.
  shown_ = sky;
  for (const Look& look : looks) {
    if (look.sky != sky) continue;
    settings.fogColor = look.color;
    settings.fogDensity = look.density;
    return;
  }
}

}  // namespace content
