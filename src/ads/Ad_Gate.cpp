/*
 * Reads reachability from the device and shows the gate's notices one at a time: each new notice
 * first hides both, then goes once its time is up.
 */
#include "ads/Ad_Gate.h"

#include "engine/Device.h"

namespace ad_gate {

bool CheckInternetConnection(engine::World& world) {
  return world.device().Reachability() != engine::NetworkReachability::NotReachable;
}

void HideAllPanels(const Internet_C& notices) {
  if (notices.No_Internet_Panel) notices.No_Internet_Panel->SetActive(false);
  if (notices.AdNotAvailablePanel) notices.AdNotAvailablePanel->SetActive(false);
}

engine::Task Show_Panel_For(Internet_C notices, engine::Ref<engine::GameObject> panel) {
  HideAllPanels(notices);
  if (!panel) co_return;
  panel->SetActive(true);
  co_await engine::WaitGame(notices.displayTime);
  // Tested again because the panel may be gone after the wait.
  if (panel) panel->SetActive(false);
}

}  // namespace ad_gate
