/*
 * Works out the double's visibility from the animator each frame and switches it only on a change.
 */
#include "menu/Garage_Departure.h"

void Garage_Departure::Update() {
  const engine::Animator& bus = animator.Get();
  const bool driving_off = bus.GetBool(parameter) && bus.Progress(parameter) < 1.0f;
  engine::GameObject& double_bus = departing.Get();
  if (double_bus.ActiveSelf() != driving_off) double_bus.SetActive(driving_off);
}
