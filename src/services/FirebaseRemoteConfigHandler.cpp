/*
 * Forwards status text to the info log while the ad facade is in debug mode; errorLog changes
 * nothing.
 */
#include "services/FirebaseRemoteConfigHandler.h"

#include "ads/AdsController.h"
#include "engine/Log.h"

engine::Ref<FirebaseRemoteConfigHandler> FirebaseRemoteConfigHandler::Instance;

void FirebaseRemoteConfigHandler::PrintStatus(std::string_view _string, bool /*errorLog*/) {
  AdsController* facade = AdsController::Instance.TryGet();
  if (facade && facade->DebugMode) engine::Log::Info(_string);
}
