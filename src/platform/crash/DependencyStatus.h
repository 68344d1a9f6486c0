#pragma once
// What the crash-reporting SDK's dependency check found: available, or why it is not.

#include <optional>
#include <string_view>

namespace platform::crash {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,        // switched off by a setting
  UnavailableInvalid,         // a setting of the SDK is malformed
  UnavailableMissing,         // there is no place to keep reports (no data directory)
  UnavailablePermission,      // the reports folder cannot be created or written
  UnavailableUpdating,        // the SDK is being updated
  UnavailableUpdaterequired,  // the SDK is too old for this device
  UnavailableOther,
};

// The SDK's name of a status ("Available", "UnavailableMissing", ...).
std::string_view NameOf(DependencyStatus status);
// The status of that name; nullopt for a name the SDK does not know.
std::optional<DependencyStatus> DependencyStatusNamed(std::string_view name);

}  // namespace platform::crash
