/*
 * Looks the layer up by name and assigns it once.
 */
#include "world/Moving_Arrow_Controller.h"

#include "engine/GameObject.h"
#include "engine/physics/Layers.h"

void Moving_Arrow_Controller::Start() {
  Object().SetLayer(engine::NameToLayer("UI"));
}
