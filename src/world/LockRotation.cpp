/*
 * Stores the world rotation on Awake and reapplies it each LateUpdate.
 */
#include "world/LockRotation.h"

#include "engine/GameObject.h"

void LockRotation::Awake() {
  rotation = Object().Rotation();
}

void LockRotation::LateUpdate() {
  Object().SetRotation(rotation);
}
