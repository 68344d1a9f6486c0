#pragma once
// The ad gate in front of the rewarded-ad actions of a scene: the level controllers and the menu each
// carry one, with its own `isProcessing` flag and `IC` notices (Internet_C). A tap while a request is
// being handled is dropped, not queued; offline, the no-internet notice shows for its time; online, the
// gate waits 0.14 s and then a coin flip either runs the action or shows the ad-not-available notice.
// The action is the scene's request to the ad facade, so half of the online taps never reach it.
//
// The owner of a gate is the scene controller that carries it, with these public members (the names
// both scenes give them): `isProcessing`, `CheckInternetConnection()`, `HideAllPanels()`,
// `ShowNoInternetPanel()`, `ShowAdNotAvailablePanel()`, `CheckAndShowAd(action)` and `MM_Prefernce`,
// the instance on which the actions run. The gate and its notices run as sequences of the owner, so
// stopping the owner's sequences ends them too (the owner then reopens the gate itself).

#include <functional>
#include <string>

#include "ads/Internet_C.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Target.h"
#include "engine/Task.h"
#include "engine/World.h"

namespace ad_gate {

inline constexpr double kCheckWait = 0.14;  // seconds of game time between the tap and the coin flip

// True when the device reports the internet reachable, by carrier data or by a local network. No
// request is made to any server.
bool CheckInternetConnection(engine::World& world);

// Hides each of the two notices that is set.
void HideAllPanels(const Internet_C& notices);

// One notice: both notices go, then this one shows for `displayTime` seconds of game time. A notice
// that the scene left unset ends the sequence at once. The notices are copied: their references are
// weak, so the sequence never outlives what it points at.
engine::Task Show_Panel_For(Internet_C notices, engine::Ref<engine::GameObject> panel);

template <class Owner>
engine::Task CheckAndShowAd(engine::Target<Owner> owner, std::function<void()> adAction) {
  if (owner->isProcessing) co_return;  // a request is being handled: the tap is dropped
  owner->isProcessing = true;
  if (!owner->CheckInternetConnection()) {
    co_await owner->ShowNoInternetPanel();
  } else {
    owner->HideAllPanels();
    co_await engine::WaitGame(kCheckWait);
    if (owner->GetWorld().random().Range(0, 2) == 1) {
      if (adAction) adAction();
    } else {
      co_await owner->ShowAdNotAvailablePanel();
    }
  }
  owner->isProcessing = false;
}

// A callback that runs op on instance if the instance still exists when the callback comes: a reward
// may arrive after the player has left the scene.
template <class C>
std::function<void()> Bound_To(C& instance, void (C::*op)()) {
  return [target = engine::Ref<C>(&instance), type = instance.TypeName(), op] {
    if (C* live = target.TryGet())
      (live->*op)();
    else
      engine::Log::Infof("A reward for {} arrived after its scene was left; ignored", type);
  };
}

// An ad-gated button: the owner's gate, with an action that runs on the owner's `MM_Prefernce`.
template <class Owner>
void Watch_With_Ad(Owner& owner, void (Owner::*action)()) {
  owner.StartSequence(owner.CheckAndShowAd(Bound_To(owner.MM_Prefernce.Get(), action)));
}

}  // namespace ad_gate
