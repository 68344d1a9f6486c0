/*
 * Writes the distance left along the shown route into an optional label each frame, and flips the
 * map's orientation on a key press.
 */
#include "platform/minimap/MinimapView.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace platform {

std::string MinimapView::FormatDistance(float metres) {
  if (!std::isfinite(metres) || metres < 0) metres = 0;
  // Rounding is to tens, so 994 gives "990 m"; switching at 995 keeps "1000 m" from appearing.
  if (metres < 995) return fmt::format("{} m", static_cast<int>(std::lround(metres / 10) * 10));
  return fmt::format("{:.1f} km", metres / 1000);
}

void MinimapView::Update() {
  if (!northUpKey.empty() && engine::Input::Of(GetWorld()).GetKeyDown(northUpKey)) ToggleNorthUp();
  engine::ui::Text* label = distanceLabel.TryGet();
  if (!label) return;
  const MinimapRoute* r = Shown();
  label->text = r && r->Destination() ? distancePrefix + " " + FormatDistance(r->RemainingDistance()) : "";
}

}  // namespace platform
