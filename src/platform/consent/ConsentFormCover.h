#pragma once
// The consent SDK's form covers the whole screen while it is up, as it does on a device: a full-screen
// cover on the ad canvas, switched on for as long as the form waits for its answer, takes every tap so
// that nothing of the game under the form reacts. The form itself is drawn by the window.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace platform::consent {

class ConsentFormCover : public engine::Component {
 public:
  // The cover: an object with a tap-catching image over the whole screen.
  engine::Ref<engine::GameObject> cover;

  void Update() override;
};

}  // namespace platform::consent
