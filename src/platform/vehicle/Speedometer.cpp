/*
 * Polls the active bus each frame and rewrites the label only when the rounded speed differs from
 * the last one written.
 */
#include "platform/vehicle/Speedometer.h"

#include <cmath>
#include <string>

#include "engine/World.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

void Speedometer::Update() {
  const VehicleController* bus = VehicleController::Active(GetWorld());
  const float kmh = bus ? std::abs(bus->SpeedKmh()) : 0.0f;
  const int shown = std::isfinite(kmh) ? static_cast<int>(std::lround(kmh)) : 0;
  engine::ui::Text* text = readout.TryGet();
  // A label found empty is refilled even at an unchanged speed; with no label, shown_ keeps its
  // old value.
  if (!text || (shown == shown_ && !text->text.empty())) return;
  shown_ = shown;
  text->text = std::to_string(shown) + " km/h";
}

}  // namespace platform
