/*
 * Spins its object a little each frame, through the pointer that Start stores before Update uses
 * it.
 */
#include "world/Jet_Engine.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void Jet_Engine::Start() {
  thisTransform = &Object();
}

void Jet_Engine::Update() {
  const engine::Vec3 step = glm::radians(Speed * static_cast<float>(GetWorld().time().deltaTime));
  // Euler angles applied about z first, then x, then y.
  const engine::Quat turn = glm::angleAxis(step.y, engine::Vec3(0, 1, 0)) *
                            glm::angleAxis(step.x, engine::Vec3(1, 0, 0)) *
                            glm::angleAxis(step.z, engine::Vec3(0, 0, 1));
  // The right-hand factor turns about local axes; normalizing keeps rounding error from growing.
  thisTransform->SetLocalRotation(glm::normalize(thisTransform->LocalRotation() * turn));
}
