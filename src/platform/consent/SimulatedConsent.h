#pragma once
// The simulated consent SDK. Its settings are those of the simulated ad network (geography,
// consent-form, consent-error, consent-latency); so are its clocks and the store it persists to.
//
// Update: offline or with consent-error=update it fails; in a regulated region the status becomes
// required unless consent was obtained before; elsewhere it becomes not required. The form, when
// required, is answered after consent-latency by the consent-form setting (accept and decline both
// record the choice: obtained); with consent-form=wait it stays up until AnswerForm (the window's
// dialog). The default, auto, is wait when a window draws the ads and accept headless. Asking for a
// form while one is up is an error. The status is written to the store under
// kStoreKey on every change.

#include <cstdint>
#include <string_view>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/consent/ConsentSdk.h"

namespace engine {
class World;
}

namespace platform::ads {
class SimulatedAdNetwork;
}

namespace platform::consent {

class SimulatedConsent {
 public:
  static constexpr std::string_view kStoreKey = "AdConsent_Status";

  // Served by its network (SimulatedAdNetwork::Consent()), which it must not outlive.
  explicit SimulatedConsent(ads::SimulatedAdNetwork& network) : network_(network) {}
  SimulatedConsent(const SimulatedConsent&) = delete;
  SimulatedConsent& operator=(const SimulatedConsent&) = delete;

  // The consent SDK of the World's network.
  static SimulatedConsent& Of(engine::World& world);
  // That of the World that runs (World::Current()), for the SDK's static surface.
  static SimulatedConsent& Instance();

  ConsentStatus Status();
  void Update(const ConsentRequestParameters& parameters, ConsentCallback done);
  void LoadAndShowFormIfRequired(ConsentCallback done);
  void Reset();

  // The form on screen, waiting for an answer.
  bool FormShowing();
  // The window's dialog answers the form (accept or decline: both are a recorded choice).
  bool AnswerForm(bool accept);

  int UpdateCount() const { return updateCount_; }
  int FormShownCount() const { return formShownCount_; }

 private:
  ads::SimulatedAdNetwork& Network() const { return network_; }
  void EnsureLaunch();
  // The answer the form gets: the consent-form setting, with auto resolved for this run.
  ads::ConsentFormAnswer FormAnswer() const;
  void SetStatus(ConsentStatus status);
  void FinishForm(bool accept);

  ads::SimulatedAdNetwork& network_;
  std::uint64_t generation_ = 0;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formShowing_ = false;
  ConsentCallback formDone_;
  int updateCount_ = 0;
  int formShownCount_ = 0;
};

}  // namespace platform::consent
