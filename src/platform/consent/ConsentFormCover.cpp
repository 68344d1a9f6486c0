/*
 * Mirrors whether the consent form is up onto the cover object at each update, touching it only on
 * change.
 */
#include "platform/consent/ConsentFormCover.h"

#include "engine/GameObject.h"
#include "platform/consent/SimulatedConsent.h"

namespace platform::consent {

void ConsentFormCover::Update() {
  if (!cover) return;
  const bool up = SimulatedConsent::Instance().FormShowing();
  if (cover->ActiveSelf() != up) cover->SetActive(up);
}

}  // namespace platform::consent
