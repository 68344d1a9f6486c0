/*
 * Turns a comma-separated list of key=value pairs into changes to AdNetworkSettings, and prints
 * settings in the same form. ApplyAdSettings splits and trims the text, finds each key in the
 * Setters table and runs its setter on a working copy, which replaces the caller's settings once
 * the whole text has passed. A setter returns an empty string on success and an error sentence
 * otherwise; the first such sentence ends the run and goes back to the caller. The kErrors and
 * kAnswers tables serve both directions, through Lookup when reading and NameOf when printing.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <fmt/format.h>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/LocalClock.h"
#include "engine/Text.h"

namespace platform::ads {
namespace {

using engine::Trim;

// The number must fill the whole text: "1.5" passes, while "1.5s", " 1.5" and empty text give
// nullopt. from_chars also accepts "inf" and "nan", so the finite check keeps those out of the
// settings.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Spellings are matched exactly, lower case only: "True" gives nullopt, not true.
std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "1" || text == "on" || text == "yes") return true;
  if (text == "false" || text == "0" || text == "off" || text == "no") return false;
  return std::nullopt;
}

// Seconds as a bare number ("90"), or the game's duration text ("90s", "4h", "1h30m").
std::optional<double> ParseDuration(std::string_view text) {
  // "90" is taken here as plain seconds; "90s" fails on its trailing letter and goes on to the
  // duration parser.
  if (auto plain = ParseNumber(text)) return plain;
  return engine::DateTime::ParseDuration(text);
}

// A new ForcedError needs a row here to be settable and to print as something other than "?". The
// "error" setter's message lists these names by hand and has to change with them.
constexpr std::array<std::pair<std::string_view, ForcedError>, 7> kErrors = {{
    {"none", ForcedError::None},
    {"no-fill", ForcedError::NoFill},
    {"network", ForcedError::NetworkError},
    {"invalid-request", ForcedError::InvalidRequest},
    {"internal", ForcedError::InternalError},
    {"timeout", ForcedError::Timeout},
    {"null", ForcedError::NullResponse},
}};

constexpr std::array<std::pair<std::string_view, ConsentFormAnswer>, 5> kAnswers = {{
    {"auto", ConsentFormAnswer::Auto},
    {"accept", ConsentFormAnswer::Accept},
    {"decline", ConsentFormAnswer::Decline},
    {"error", ConsentFormAnswer::Error},
    {"wait", ConsentFormAnswer::Wait},
}};

template <class T, std::size_t N>
std::optional<T> Lookup(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name) {
  for (const auto& [key, value] : table)
    if (key == name) return value;
  return std::nullopt;
}

// The reverse of Lookup, by linear search; a value without a row prints as "?", which Lookup would
// not accept back.
template <class T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, T>, N>& table, T value) {
  for (const auto& [key, v] : table)
    if (v == value) return key;
  return "?";
}

using Setter = std::function<std::string(AdNetworkSettings&, std::string_view)>;

// Bad("fill", "2", "a number from 0 to 1") reads: ad setting fill: "2" is not a number from 0 to
// 1.
std::string Bad(std::string_view key, std::string_view value, std::string_view wanted) {
  return fmt::format("ad setting {}: \"{}\" is not {}", key, value, wanted);
}

// Builds a setter for one field through a member pointer. The lambda keeps key as a view, not a
// copy, so the key must outlive the table; string literals do. Zero is accepted unless positive is
// set, as it is for "length".
Setter Seconds(double AdNetworkSettings::*field, std::string_view key, bool positive = false) {
  return [field, key, positive](AdNetworkSettings& s, std::string_view v) -> std::string {
    auto n = ParseNumber(v);
    if (!n || *n < 0 || (positive && *n <= 0))
      return Bad(key, v, positive ? "a number of seconds above 0" : "a number of seconds, 0 or more");
    s.*field = *n;
    return {};
  };
}

// Unlike Seconds, this takes unit suffixes and refuses zero.
Setter Duration(double AdNetworkSettings::*field, std::string_view key) {
  return [field, key](AdNetworkSettings& s, std::string_view v) -> std::string {
    auto n = ParseDuration(v);
    if (!n || *n <= 0) return Bad(key, v, "a duration above 0 (like 3600, 90s, 30m, 4h)");
    s.*field = *n;
    return {};
  };
}

Setter Flag(bool AdNetworkSettings::*field, std::string_view key) {
  return [field, key](AdNetworkSettings& s, std::string_view v) -> std::string {
    auto b = ParseBool(v);
    if (!b) return Bad(key, v, "true or false");
    s.*field = *b;
    return {};
  };
}

// Built once, on the first call, and constant afterwards, so a pointer to one of its setters stays
// valid.
const std::vector<std::pair<std::string_view, Setter>>& Setters() {
  static const std::vector<std::pair<std::string_view, Setter>> setters = {
      {"fill",
       [](AdNetworkSettings& s, std::string_view v) -> std::string {
         auto n = ParseNumber(v);
         if (!n || *n < 0 || *n > 1) return Bad("fill", v, "a number from 0 to 1");
         s.fill = *n;
         return {};
       }},
      {"latency", Seconds(&AdNetworkSettings::latency, "latency")},
      {"error",
       [](AdNetworkSettings& s, std::string_view v) -> std::string {
         auto e = Lookup(kErrors, v);
         if (!e) return Bad("error", v, "none, no-fill, network, invalid-request, internal, timeout or null");
         s.error = *e;
         return {};
       }},
      {"message",
       [](AdNetworkSettings& s, std::string_view v) -> std::string {
         // Any text is accepted, even empty, but a comma cannot be part of it because the list is
         // split on commas first. A further "=" can: "message=a=b" stores "a=b".
         s.message = std::string(v);
         return {};
       }},
      {"length", Seconds(&AdNetworkSettings::length, "length", true)},
      {"autoclose", Flag(&AdNetworkSettings::autoClose, "autoclose")},
      {"reward-before-close", Flag(&AdNetworkSettings::rewardBeforeClose, "reward-before-close")},
      {"fail-open", Flag(&AdNetworkSettings::failOpen, "fail-open")},
      {"expiry", Duration(&AdNetworkSettings::expiry, "expiry")},
      {"app-open-expiry", Duration(&AdNetworkSettings::appOpenExpiry, "app-open-expiry")},
      {"init",
       [](AdNetworkSettings& s, std::string_view v) -> std::string {
         if (v != "ok" && v != "fail") return Bad("init", v, "ok or fail");
         s.initFails = v == "fail";
         return {};
       }},
      {"init-latency", Seconds(&AdNetworkSettings::initLatency, "init-latency")},
      {"seed",
       [](AdNetworkSettings& s, std::string_view v) -> std::string {
         // "game": draw from the run's own seed, as the settings describe it when no seed is set.
         if (v == "game") {
           s.seed.reset();
           return {};
         }
         std::uint64_t seed = 0;
         // Parsing into an unsigned type refuses "-1" at its first character, and a number too
         // large for 64 bits comes back as an error, not a wrapped value.
         auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
         if (ec != std::errc() || ptr != v.data() + v.size())
           return Bad("seed", v, "a whole number, 0 or more, or game (the run's seed)");
         s.seed = seed;
         return {};
       }},
      {"geography",
       [](AdNetworkSettings& s, std::string_view v) -> std::string {
         if (v != "regulated" && v != "elsewhere") return Bad("geography", v, "regulated or elsewhere");
         s.regulatedRegion = v == "regulated";
         return {};
       }},
      {"consent-form",
       [](AdNetworkSettings& s, std::string_view v) -> std::string {
         auto a = Lookup(kAnswers, v);
         if (!a) return Bad("consent-form", v, "auto, accept, decline, error or wait");
         s.consentForm = *a;
         return {};
       }},
      {"consent-error",
       [](AdNetworkSettings& s, std::string_view v) -> std::string {
         if (v != "none" && v != "update") return Bad("consent-error", v, "none or update");
         s.consentUpdateFails = v == "update";
         return {};
       }},
      {"consent-latency", Seconds(&AdNetworkSettings::consentLatency, "consent-latency")},
  };
  return setters;
}

std::string KnownKeys() {
  std::string out;
  for (const auto& [key, setter] : Setters()) out += (out.empty() ? "" : ", ") + std::string(key);
  return out;
}

}  // namespace

std::string ApplyAdSettings(AdNetworkSettings& settings, std::string_view text) {
  // Setters write to this copy, so an error in a later pair leaves the caller's settings
  // untouched, earlier pairs included.
  AdNetworkSettings next = settings;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string_view pair =
        Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    // With no comma left, start moves past the end and stops the loop. For "fill=0.5,latency=2"
    // (18 characters) it goes 0, 9, 19. A trailing comma leaves start equal to the size, giving
    // one empty pair that is skipped.
    start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return fmt::format("ad setting \"{}\" has no value (key=value)", pair);
    const std::string_view key = Trim(pair.substr(0, eq));
    const std::string_view value = Trim(pair.substr(eq + 1));
    const Setter* setter = nullptr;
    // Pairs apply in text order, so when a key is repeated the last value wins.
    for (const auto& [name, s] : Setters())
      if (name == key) setter = &s;
    if (!setter) return fmt::format("unknown ad setting \"{}\" (known: {})", key, KnownKeys());
    if (std::string error = (*setter)(next, value); !error.empty()) return error;
  }
  settings = std::move(next);
  return {};
}

// The keys are written out by hand and must match those in Setters; a new setting needs adding in
// both. Durations print as plain seconds whatever unit they were given in, and an unset seed
// prints as "game".
std::string DescribeAdSettings(const AdNetworkSettings& s) {
  return fmt::format(
      "fill={},latency={},error={},message={},length={},autoclose={},reward-before-close={},fail-open={},"
      "expiry={},app-open-expiry={},init={},init-latency={},seed={},geography={},consent-form={},"
      "consent-error={},consent-latency={}",
      s.fill, s.latency, NameOf(kErrors, s.error), s.message, s.length, s.autoClose, s.rewardBeforeClose,
      s.failOpen, s.expiry, s.appOpenExpiry, s.initFails ? "fail" : "ok", s.initLatency,
      s.seed ? std::to_string(*s.seed) : std::string("game"), s.regulatedRegion ? "regulated" : "elsewhere",
      NameOf(kAnswers, s.consentForm), s.consentUpdateFails ? "update" : "none", s.consentLatency);
}

}  // namespace platform::ads
