#pragma once
// The analytics holder: one per process. A second one loses its component at once (its object stays).
// It logs statuses in the ad facade's debug mode and records nothing: no analytics event is sent.

#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

class FirebaseAnalyticsHandler : public engine::Component {
 public:
  // --- Fields, in the order the class declares them ------------------------------------------------
  static engine::Ref<FirebaseAnalyticsHandler> Instance;
  bool isInitialized = false;  // never set

  void Awake() override;

  // Logs only in the ad facade's debug mode; nothing when there is no facade.
  static void PrintStatus(std::string_view _string, bool errorLog = false);
};
