/*
 * Switches the head lights on, then starts an endless sequence that flips both indicator sides
 * before each wait, so neither side needs a stored blink state.
 */
#include "world/Bus_Offline_Blinking_Lights.h"

namespace {

void Invert(const engine::Ref<engine::GameObject>& side) {
  if (engine::GameObject* o = side.TryGet()) o->SetActive(!o->ActiveSelf());
}

}  // namespace

void Bus_Offline_Blinking_Lights::Start() {
  if (engine::GameObject* head = Head_Lights.TryGet()) head->SetActive(true);
  StartSequence(BlinkLights());
}

engine::Task Bus_Offline_Blinking_Lights::BlinkLights() {
  for (;;) {
    Invert(Right_Lights);
    Invert(Left_Lights);
    co_await engine::WaitGame(blinkInterval);
  }
}
