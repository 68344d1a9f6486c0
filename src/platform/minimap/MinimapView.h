#pragma once
// The UI rectangle that shows the minimap: the scene hands it the route to draw, and the window draws
// that route there (in place of the rectangle's own picture) while the view and the route are enabled.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/minimap/MinimapRoute.h"

namespace platform {

class MinimapView : public engine::Component {
 public:
  engine::Ref<MinimapRoute> route;

  // The route to draw now, or null (no route, or the view or route switched off).
  const MinimapRoute* Shown() const {
    const MinimapRoute* r = route.TryGet();
    return r && IsActiveAndEnabled() && r->IsActiveAndEnabled() ? r : nullptr;
  }
};

}  // namespace platform
