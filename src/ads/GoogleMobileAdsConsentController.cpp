#include "ads/GoogleMobileAdsConsentController.h"

#include "engine/Log.h"
#include "platform/consent/ConsentSdk.h"

using platform::consent::ConsentForm;
using platform::consent::ConsentInformation;
using platform::consent::ConsentRequestParameters;
using platform::consent::FormError;

bool GoogleMobileAdsConsentController::CanRequestAds() const {
  return ConsentInformation::CanRequestAds();
}

void GoogleMobileAdsConsentController::GatherConsent(ConsentDone onComplete) {
  engine::Log::Info("Gathering consent.");
  ConsentRequestParameters parameters;
  parameters.TagForUnderAgeOfConsent = false;
  if (!onComplete) return;
  // The SDK's answers are static calls: nothing here depends on this component still existing.
  ConsentInformation::Update(parameters, [onComplete](std::optional<FormError> updateError) {
    if (updateError) {
      onComplete(updateError->Message);
      return;
    }
    engine::Log::Info("Consent information updated.");
    if (ConsentInformation::CanRequestAds()) {
      onComplete(std::nullopt);
      return;
    }
    // A form to answer first: its close is not reported to onComplete; a later launch finds the
    // stored status good and initialises the ads then.
    ConsentForm::LoadAndShowConsentFormIfRequired([onComplete](std::optional<FormError> formError) {
      if (formError)
        onComplete(formError->Message);
      else
        Showform->Raise();
    });
  });
}

void GoogleMobileAdsConsentController::ShowPrivacyOptionsForm(ConsentDone onComplete) {
  engine::Log::Info("Showing privacy options form.");
  if (!onComplete) return;
  ConsentForm::LoadAndShowConsentFormIfRequired([onComplete](std::optional<FormError> formError) {
    if (formError) {
      onComplete(formError->Message);
      return;
    }
    Showform->Raise();
    onComplete(std::nullopt);
  });
}
