#pragma once
// The UI rectangle that shows the minimap: the scene hands it the route to draw, and the window draws
// that route there (in place of the rectangle's own picture) while the view and the route are enabled.
// The map turns with the bus (its heading up) or, with northUp, keeps north up and turns the bus's
// arrow instead; either way it marks north on its rim and shows its scale. When the scene gives it a
// label, the view writes the distance left to the destination there ("Stop 420 m", "Stop 1.2 km").

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/minimap/MinimapRoute.h"

namespace engine::ui {
class Text;
}

namespace platform {

class MinimapView : public engine::Component {
 public:
  // Metres from the map's centre to its rim.
  static constexpr float kRadiusMetres = 160.0f;

  engine::Ref<MinimapRoute> route;
  bool northUp = false;
  std::string northUpKey = "m";  // the key that switches between heading up and north up
  engine::Ref<engine::ui::Text> distanceLabel;
  std::string distancePrefix = "Stop";

  // The route to draw now, or null (no route, or the view or route switched off).
  const MinimapRoute* Shown() const {
    const MinimapRoute* r = route.TryGet();
    return r && IsActiveAndEnabled() && r->IsActiveAndEnabled() ? r : nullptr;
  }
  void ToggleNorthUp() { northUp = !northUp; }

  // "420 m" below a kilometre, "1.2 km" from there on.
  static std::string FormatDistance(float metres);

  void Update() override;
};

}  // namespace platform
