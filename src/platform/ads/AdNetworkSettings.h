#pragma once
// Settings of the simulated ad network and consent SDK, given on the command line (--ads) or by a
// script (set ads) as comma-separated key=value pairs. Keys (defaults in brackets):
//
//   fill=P                  chance that a load is filled, 0..1 [1]
//   latency=S               seconds of real time from a load request to its answer [0.5]
//   error=CODE              every load fails with this error: none, no-fill, network,
//                           invalid-request, internal, timeout, or null (the answer carries neither an
//                           ad nor an error) [none]
//   message=TEXT            replaces the message of the forced error (no commas) [the code's own text]
//   length=S                seconds a full-screen ad plays before it is complete [5]
//   autoclose=BOOL          a full-screen ad closes by itself once complete; false leaves it up until
//                           its close button (AdClose) is pressed [true]
//   reward-before-close=BOOL  the earned reward is reported before the close (true) or right after it
//                           (false) [true]
//   fail-open=BOOL          every show fails to open ("The ad failed to show.") [false]
//   expiry=DURATION         lifetime of a loaded interstitial or rewarded ad, on the local clock [1h]
//   app-open-expiry=DURATION  lifetime of a loaded app-open ad, on the local clock [4h]
//   init=ok|fail            the SDK's initialisation answer [ok]
//   init-latency=S          seconds until the initialisation answer [0.2]
//   seed=N                  seed of the network's fill draws [the game's seed]
//   geography=regulated|elsewhere   where the device is: in a regulated region the consent form is
//                           required until answered; elsewhere consent is not required [elsewhere]
//   consent-form=auto|accept|decline|error|wait   how the consent form is answered: auto is accept
//                           headless and the window's dialog when a window draws the ads; wait leaves
//                           it up until the dialog (or a script's AnswerForm) answers it [auto]
//   consent-error=none|update  the consent information update fails [none]
//   consent-latency=S       seconds for a consent update or form answer [0.2]
//
// BOOL is true/false (also 1/0, on/off, yes/no). S is a number of seconds. DURATION is seconds or a
// number with a unit: 90s, 30m, 4h, 1h30m.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ads {

enum class ForcedError { None, NoFill, NetworkError, InvalidRequest, InternalError, Timeout, NullResponse };
enum class ConsentFormAnswer { Auto, Accept, Decline, Error, Wait };

struct AdNetworkSettings {
  double fill = 1.0;
  double latency = 0.5;
  ForcedError error = ForcedError::None;
  std::string message;
  double length = 5.0;
  bool autoClose = true;
  bool rewardBeforeClose = true;
  bool failOpen = false;
  double expiry = 3600;
  double appOpenExpiry = 4 * 3600;
  bool initFails = false;
  double initLatency = 0.2;
  std::optional<std::uint64_t> seed;
  bool regulatedRegion = false;
  ConsentFormAnswer consentForm = ConsentFormAnswer::Auto;
  bool consentUpdateFails = false;
  double consentLatency = 0.2;
};

// Applies "key=value,key=value" to settings. Returns "" on success; otherwise a message naming the
// first bad pair, and settings are left exactly as they were.
std::string ApplyAdSettings(AdNetworkSettings& settings, std::string_view text);

// The settings in the same form, every key listed.
std::string DescribeAdSettings(const AdNetworkSettings& settings);

}  // namespace platform::ads
