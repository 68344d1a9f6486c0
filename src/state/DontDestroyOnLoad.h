#pragma once
// Keeps its scene object (and subtree) alive across scene loads, from its first frame on.

#include "engine/Component.h"

class DontDestroyOnLoad : public engine::Component {
 public:
  void Start() override;
};
