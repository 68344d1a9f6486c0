/*
 * Carries the consent status across launches and answers the SDK's static calls, which forward to
 * the consent object of the running World's network. Calls that read or change the status or the
 * form first go through EnsureLaunch, which reloads the stored status when the network's
 * generation has moved. Update settles whether consent is required, the form turns Required into
 * Obtained, and Reset goes back to Unknown. Callbacks are posted to the main thread, so no caller
 * is answered inside its own call.
 */
#include "platform/consent/SimulatedConsent.h"

#include "engine/Log.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace platform::consent {

SimulatedConsent& SimulatedConsent::Of(engine::World& world) {
  return ads::SimulatedAdNetwork::Of(world).Consent();
}

SimulatedConsent& SimulatedConsent::Instance() {
  return ads::SimulatedAdNetwork::Instance().Consent();
}

// Launches are told apart by the network's generation number, so nothing has to notify this object
// when a new one starts.
void SimulatedConsent::EnsureLaunch() {
  if (generation_ == Network().Generation()) return;
  // A new launch: read what the last one stored; a form left open belonged to that launch.
  generation_ = Network().Generation();
  formShowing_ = false;
  // The old launch's callback is dropped without being run.
  formDone_ = nullptr;
  // Set before the read, so an absent key or a value out of range leaves Unknown.
  status_ = ConsentStatus::Unknown;
  const std::optional<int> stored = Network().ReadInt(kStoreKey);
  if (!stored) return;
  if (*stored < 0 || *stored > 3) {
    engine::Log::Errorf("consent: stored status {} under \"{}\" is not 0 to 3; treated as unknown", *stored,
                        kStoreKey);
    return;
  }
  status_ = static_cast<ConsentStatus>(*stored);
}

// Never returns Auto, so callers need to handle only Accept, Wait, Error and the other explicit
// settings.
ads::ConsentFormAnswer SimulatedConsent::FormAnswer() const {
  const ads::ConsentFormAnswer set = Network().Settings().consentForm;
  if (set != ads::ConsentFormAnswer::Auto) return set;
  // A player at a window answers the dialog; headless, the form is accepted by itself.
  return Network().HasWindow() ? ads::ConsentFormAnswer::Wait : ads::ConsentFormAnswer::Accept;
}

ConsentStatus SimulatedConsent::Status() {
  EnsureLaunch();
  return status_;
}

void SimulatedConsent::SetStatus(ConsentStatus status) {
  status_ = status;
  Network().WriteInt(kStoreKey, static_cast<int>(status));
}

void SimulatedConsent::Update(const ConsentRequestParameters& /*parameters*/, ConsentCallback done) {
  EnsureLaunch();
  ++updateCount_;
  const ads::AdNetworkSettings& s = Network().Settings();
  std::optional<FormError> error;
  // The outcome is fixed at the time of the call: going offline during the latency does not change
  // it, and being offline wins over the configured failure.
  if (!Network().Online())
    error = FormError{2, "Network error: the device is offline."};
  else if (s.consentUpdateFails)
    error = FormError{1, "Consent information update failed."};
  // Copied because the settings may be changed before the answer is due.
  const bool regulated = s.regulatedRegion;
  const std::uint64_t generation = generation_;
  Network().After(s.consentLatency, [this, error, regulated, generation, done = std::move(done)] {
    // An answer from an earlier launch must not overwrite the status loaded for this one.
    if (generation != generation_) return;
    if (!error) {
      // Outside a regulated region even Obtained is replaced by NotRequired; inside one, Obtained
      // is kept and anything else becomes Required.
      if (!regulated)
        SetStatus(ConsentStatus::NotRequired);
      else if (status_ != ConsentStatus::Obtained)
        SetStatus(ConsentStatus::Required);
    }
    if (done) Network().PostToMain([done, error] { done(error); });
  });
}

void SimulatedConsent::LoadAndShowFormIfRequired(ConsentCallback done) {
  EnsureLaunch();
  // Tested before the status, which stays Required while a form is up and would let a second form
  // replace the first one's callback.
  if (formShowing_) {
    if (done) Network().PostToMain([done] { done(FormError{4, "A consent form is already showing."}); });
    return;
  }
  // Unknown also ends here as a success, so a form can appear only after an Update has set
  // Required or a stored Required was loaded.
  if (status_ != ConsentStatus::Required) {
    // Nothing to show: answered at once, without a form.
    if (done) Network().PostToMain([done] { done(std::nullopt); });
    return;
  }
  const ads::AdNetworkSettings& s = Network().Settings();
  const ads::ConsentFormAnswer answer = FormAnswer();
  if (answer == ads::ConsentFormAnswer::Error || !Network().Online()) {
    if (done) Network().PostToMain([done] { done(FormError{3, "The consent form could not be loaded."}); });
    return;
  }
  ++formShownCount_;
  formShowing_ = true;
  formDone_ = std::move(done);
  if (answer == ads::ConsentFormAnswer::Wait) return;  // up until the dialog answers it
  const bool accept = answer == ads::ConsentFormAnswer::Accept;
  const std::uint64_t generation = generation_;
  Network().After(s.consentLatency, [this, accept, generation] {
    // AnswerForm or Reset may have closed the form during the latency; then there is nothing left
    // to finish.
    if (generation == generation_ && formShowing_) FinishForm(accept);
  });
}

bool SimulatedConsent::FormShowing() {
  EnsureLaunch();
  return formShowing_;
}

bool SimulatedConsent::AnswerForm(bool accept) {
  EnsureLaunch();
  if (!formShowing_) return false;
  FinishForm(accept);
  return true;
}

void SimulatedConsent::FinishForm(bool /*accept*/) {
  // Either answer is a recorded choice: consent is obtained and the form is not required again.
  formShowing_ = false;
  SetStatus(ConsentStatus::Obtained);
  // The callback is moved out and the member cleared, so it runs once and a new form can store its
  // own.
  ConsentCallback done = std::move(formDone_);
  formDone_ = nullptr;
  if (done) Network().PostToMain([done] { done(std::nullopt); });
}

void SimulatedConsent::Reset() {
  EnsureLaunch();
  // Closing the form here drops its callback unrun.
  formShowing_ = false;
  formDone_ = nullptr;
  SetStatus(ConsentStatus::Unknown);
}

// --- The SDK surface ---------------------------------------------------------------------------------

ConsentStatus ConsentInformation::GetConsentStatus() {
  return SimulatedConsent::Instance().Status();
}

bool ConsentInformation::CanRequestAds() {
  const ConsentStatus s = GetConsentStatus();
  return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ConsentCallback done) {
  SimulatedConsent::Instance().Update(parameters, std::move(done));
}

void ConsentInformation::Reset() {
  SimulatedConsent::Instance().Reset();
}

void ConsentForm::LoadAndShowConsentFormIfRequired(ConsentCallback done) {
  SimulatedConsent::Instance().LoadAndShowFormIfRequired(std::move(done));
}

}  // namespace platform::consent
