#include "ads/RewardReadyCheck.h"

#include "ads/AdmobManager.h"
#include "ads/AdsController.h"
#include "engine/World.h"

void RewardReadyCheck::Awake() {
  if (!RewardedBtn.IsSet()) RewardedBtn.Set(Object().GetComponent<engine::ui::Button>());
}

void RewardReadyCheck::OnEnable() {
  RewardedBtn->interactable = false;
  heirarchy.clear();
  if (!RewardedBtn->Object().Children().empty()) {
    Collect_Heirarchy(RewardedBtn->Object());
    // Every decoration under the button goes; the button itself stays.
    for (std::size_t i = 1; i < heirarchy.size(); ++i)
      if (engine::GameObject* o = heirarchy[i].TryGet()) o->SetActive(false);
  }
  checking_ = StartSequence(CheckIfRewardReady());
}

void RewardReadyCheck::OnDisable() {
  // The object going inactive ends the sequence as well; a component switched off alone needs this.
  StopSequence(checking_);
  checking_ = engine::kNoSequence;
}

engine::Task RewardReadyCheck::CheckIfRewardReady() {
  while (!RewardedAdReady(GetWorld())) co_await engine::WaitReal(RecheckTime);
  RewardedBtn->interactable = true;
  if (!RewardedBtn->Object().Children().empty()) {
    for (const engine::Ref<engine::GameObject>& entry : heirarchy)
      if (engine::GameObject* o = entry.TryGet()) o->SetActive(true);
  }
}

bool RewardReadyCheck::RewardedAdReady(engine::World& world) {
  if (AdsController* facade = AdsController::Instance.TryGet()) {
    AdmobManager* manager = facade->_admobManager.TryGet();
    if (!manager || manager->_rewardedAd.empty()) return false;
    const auto& slot = manager->_rewardedAd.front();
    return slot && slot->CanShowAd();
  }
  if (auto* standIn = world.FindService<Reward_Ready_Stand_In>(); standIn && standIn->ready)
    return standIn->ready();
  return false;
}

void RewardReadyCheck::Collect_Heirarchy(engine::GameObject& object) {
  // Depth first, the object before what is below it: the button's own object comes first.
  heirarchy.emplace_back(&object);
  for (engine::GameObject* child : object.Children()) Collect_Heirarchy(*child);
}
