#pragma once
// The rewarded-ad button's own gate: from each activation the button is not interactable and the
// decorations under it are hidden, until a rewarded ad is loaded and can be shown. The check looks at
// the facade's rewarded slot 0 only (a ready rewarded interstitial does not count) and polls in real
// time, so it goes on while the game is paused. Once enabled, the button stays so until the next
// deactivation; reopening the panel that holds it starts over.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"

namespace engine {
class World;
}

class RewardReadyCheck : public engine::Component {
 public:
  // --- Fields, in the order the class declares them ------------------------------------------------
  engine::Ref<engine::ui::Button> RewardedBtn;  // the button on the same object when the scene sets none
  float RecheckTime = 2;                        // seconds of real time between two checks
  // The button's object followed by every object below it (inactive ones too), collected on activation.
  std::vector<engine::Ref<engine::GameObject>> heirarchy;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Task CheckIfRewardReady();

  // Whether rewarded slot 0 of the facade's manager holds an ad that can be shown. Without a facade
  // (a level built alone, in a test) the World's Reward_Ready_Stand_In answers when it has one.
  static bool RewardedAdReady(engine::World& world);

 private:
  void Collect_Heirarchy(engine::GameObject& object);

  engine::SequenceId checking_ = engine::kNoSequence;
};

// What answers the readiness check in place of the facade, as a World service: a test that builds a
// level without the boot scene's services puts one on its World. The running game puts none there.
struct Reward_Ready_Stand_In {
  std::function<bool()> ready;
};
