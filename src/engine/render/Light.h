#pragma once
// A light the window draws with. Its on/off switch is the component's enabled flag (SetEnabled), so the
// "enabled" condition and the game's light switches see the same thing. A directional light shines
// along its object's forward (+Z) axis; point and spot lights shine from the object's position, a spot
// along forward within spotAngle degrees.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType type, float intensity = 1, Color color = {})
      : type(type), intensity(intensity), color(color) {}

  LightType type = LightType::Directional;
  float intensity = 1;
  Color color;
  float range = 10;      // point and spot lights, metres
  float spotAngle = 30;  // spot lights, full cone in degrees
  bool shadows = false;
};

}  // namespace engine
