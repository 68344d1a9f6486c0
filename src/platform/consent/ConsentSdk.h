#pragma once
// The consent SDK as the game calls it: the current consent status, an update of the consent
// information, and the consent form when one is required. Served by SimulatedConsent, which keeps the
// status in the game's store under its own key across launches.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::consent {

enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentDebugSettings {
  int DebugGeography = 0;
  std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> DebugSettings;
};

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};

// Receives an error, or nothing on success. Runs on the main thread, between frames.
using ConsentCallback = std::function<void(std::optional<FormError>)>;

class ConsentInformation {
 public:
  static ConsentStatus GetConsentStatus();
  // Ads may be requested: consent obtained or not required.
  static bool CanRequestAds();
  // Asks where the device is and what the stored consent means there.
  static void Update(const ConsentRequestParameters& parameters, ConsentCallback done);
  // Forgets the stored consent (status unknown).
  static void Reset();
};

class ConsentForm {
 public:
  // Shows the consent form when the status is required; done runs once it has been answered (or at
  // once, without a form, when none is required).
  static void LoadAndShowConsentFormIfRequired(ConsentCallback done);
};

}  // namespace platform::consent
