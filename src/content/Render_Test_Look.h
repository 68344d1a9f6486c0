#pragma once
// The look switch of the "Render_Test" scene: a sunny day or the night with the street lamps lit. The
// scene's two buttons are bound to Day_Look and Night_Look, so scripts and players can flip it.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
class GameObject;
}  // namespace engine

class Render_Test_Look : public engine::Component {
 public:
  struct Scene_Refs {
    engine::Ref<engine::Light> Sun;
    std::vector<engine::Ref<engine::GameObject>> Lamps;
    engine::MaterialPtr Sky_Day;
    engine::MaterialPtr Sky_Night;
  };
  Scene_Refs Refs;

  void Day_Look();
  void Night_Look();
};
