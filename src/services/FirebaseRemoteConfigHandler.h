#pragma once
// The remote-configuration holder. This game fetches no remote configuration: the handler keeps the
// configured entries and the notifications others could listen to, and nothing fills or raises them.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/WorldForward.h"
#include "platform/Event.h"

class FirebaseRemoteConfigHandler : public engine::Component {
 public:
  // The class's static notifications, the World's (see AdmobManager::World_Statics).
  struct World_Statics {
    platform::Event<> RemoteConfigUpdated;
    platform::Event<> RemoteConfigureFailed;
  };

  // One configured entry.
  struct remoteData {
    enum class Type : std::int32_t { String = 0, Number = 1, Bool = 2 };
    std::string key;
    std::string value;
    std::string defaultvalue;
    Type valueType = Type::String;
  };

  // --- Fields, in the order the class declares them ------------------------------------------------
  static engine::Ref<FirebaseRemoteConfigHandler> Instance;  // no operation assigns it
  std::vector<remoteData> RemoteData;
  std::map<std::string, std::any> dict;
  static constexpr engine::WorldForward<&World_Statics::RemoteConfigUpdated> RemoteConfigUpdated{};
  static constexpr engine::WorldForward<&World_Statics::RemoteConfigureFailed> RemoteConfigureFailed{};
  bool initialized = false;

  // Logs only in the ad facade's debug mode; nothing when there is no facade.
  static void PrintStatus(std::string_view _string, bool errorLog = false);
};
