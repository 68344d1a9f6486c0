#pragma once
// Keeps its scene object (and subtree) alive across scene loads, from the moment it is created:
// before any first-frame step of the boot scene runs.

#include "engine/Component.h"

class PluginManager : public engine::Component {
 public:
  void Awake() override;
};
