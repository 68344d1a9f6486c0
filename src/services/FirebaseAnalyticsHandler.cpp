#include "services/FirebaseAnalyticsHandler.h"

#include "ads/AdsController.h"
#include "engine/Log.h"
#include "engine/World.h"

engine::Ref<FirebaseAnalyticsHandler> FirebaseAnalyticsHandler::Instance;

void FirebaseAnalyticsHandler::Awake() {
  if (Instance.IsSet() && Instance.TryGet() != this) {
    // One holder per process: this component goes, the object it sits on stays.
    GetWorld().Destroy(static_cast<engine::Component&>(*this));
    return;
  }
  Instance.Set(this);
}

void FirebaseAnalyticsHandler::PrintStatus(std::string_view _string, bool /*errorLog*/) {
  AdsController* facade = AdsController::Instance.TryGet();
  if (facade && facade->DebugMode) engine::Log::Info(_string);
}
