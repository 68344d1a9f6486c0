#pragma once
// A scrolling texture (flowing water, a conveyor, an advertising screen): each frame the offsets grow by
// the speeds times the frame time, without limit, and are set on the "_MainTex" offset of the own
// material of the renderer on its object. It stops at time scale 0.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class MeshRenderer;
}

class UVScroller : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> myrender;  // the renderer on its own object, found at scene start
  float speedY = 0.5f;                         // texture units per second
  float speedX = 0;
  float timeWentX = 0;  // the offsets reached
  float timeWentY = 0;

  void Start() override;
  void Update() override;
};
