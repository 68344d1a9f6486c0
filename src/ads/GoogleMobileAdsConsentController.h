#pragma once
// Gathers the user's consent through the consent SDK before ads are requested: updates the consent
// information and, when the SDK says a form is required, shows it.

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/WorldForward.h"
#include "platform/Event.h"

class GoogleMobileAdsConsentController : public engine::Component {
 public:
  // The class's static fields, the World's (see AdmobManager::World_Statics).
  struct World_Statics {
    platform::Event<> Showform;
  };

  // The consent callback: an error message, or none on success.
  using ConsentDone = std::function<void(std::optional<std::string>)>;

  // Raised after a consent form closed without error. Nothing in the game subscribes to it.
  static constexpr engine::WorldForward<&World_Statics::Showform> Showform{};

  // Ads may be requested: the consent SDK's status is obtained or not required.
  bool CanRequestAds() const;

  void GatherConsent(ConsentDone onComplete);
  void ShowPrivacyOptionsForm(ConsentDone onComplete);
};
