#pragma once
// A camera the window may draw from. The window draws the 3D view from the enabled, active camera of the
// highest depth (Camera::Main); the camera looks along its object's forward (+Z) axis, with +Y up.
// cullingMask selects the object layers it draws (bit n = layer n).

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;  // higher draws on top / wins as the main camera
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  std::uint32_t cullingMask = 0xffffffffu;

  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
  }

  // The enabled camera on an active object with the highest depth (the earliest created on a tie), or
  // nullptr when there is none.
  static Camera* Main(const World& world);
};

}  // namespace engine
