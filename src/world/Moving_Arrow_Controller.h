#pragma once
// Keeps its object on the interface layer: when the scene starts the object moves to the layer named
// "UI", which only the interface camera draws (the route arrow drawn over the level).

#include "engine/Component.h"

class Moving_Arrow_Controller : public engine::Component {
 public:
  void Start() override;
};
