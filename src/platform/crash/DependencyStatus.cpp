/*
 * Translates dependency statuses to their SDK names and back by scanning one shared table, so the
 * two directions cannot disagree.
 */
#include "platform/crash/DependencyStatus.h"

#include <array>
#include <utility>

namespace platform::crash {
namespace {

// An enumerator added without a row here still compiles: NameOf then answers "UnavailableOther"
// for it.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string_view NameOf(DependencyStatus status) {
  for (const auto& [s, name] : kNames)
    if (s == status) return name;
  return "UnavailableOther";
}

// The match is exact and case-sensitive: "available" or an empty name gives nullopt, not
// UnavailableOther.
std::optional<DependencyStatus> DependencyStatusNamed(std::string_view name) {
  for (const auto& [s, n] : kNames)
    if (n == name) return s;
  return std::nullopt;
}

}  // namespace platform::crash
