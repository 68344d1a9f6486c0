/*
 * Writes a resume point as one JSON object and reads it back. Encoding leaves out unset optionals
 * and a negative logFd; decoding starts from a default ResumePoint, so an absent optional field
 * keeps its default. The checks throw, and DecodeResumePoint catches their exceptions together
 * with the JSON library's own and turns them into nullopt and a message.
 */
#include "app/ResumePoint.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

namespace app {
namespace {

using nlohmann::json;

struct BadResume : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole number from low to high (JSON numbers may be fractions, huge or negative).
int Count(const json& j, std::string_view what, std::int64_t low = 0,
          std::int64_t high = std::numeric_limits<int>::max()) {
  if (!j.is_number_integer()) throw BadResume(fmt::format("{} is not a whole number", what));
  const auto v = j.get<std::int64_t>();
  // An unsigned value is compared as unsigned first, because reading it as int64 can wrap:
  // 18446744073709551615 would turn into -1 and pass the signed test below wherever low is
  // negative, as it is for prefMarks.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
    throw BadResume(fmt::format("{} is out of range", what));
  if (v < low || v > high) throw BadResume(fmt::format("{} must be {} to {}, not {}", what, low, high, v));
  return static_cast<int>(v);
}

// One bad entry rejects the whole map, and the error names its key. The caller chooses low: stored
// preference values may be negative, ad counts may not.
template <class Value>
std::map<std::string, Value> Counts(const json& j, std::string_view what, std::int64_t low) {
  if (!j.is_object()) throw BadResume(fmt::format("{} is not an object", what));
  std::map<std::string, Value> out;
  for (const auto& [key, value] : j.items())
    out[key] = static_cast<Value>(
        Count(value, fmt::format("{} \"{}\"", what, key), low, std::numeric_limits<std::int32_t>::max()));
  return out;
}

}  // namespace

std::string EncodeResumePoint(const ResumePoint& p) {
  json j;
  j["nextLine"] = p.nextLine;
  j["passed"] = p.passed;
  j["failed"] = p.failed;
  j["prefMarks"] = p.memory.prefMarks;
  j["adMarks"] = p.memory.adMarks;
  j["adRequestsBefore"] = p.memory.adRequestsBefore;
  if (p.clockEpochSeconds) j["clock"] = *p.clockEpochSeconds;
  if (p.ramMb) j["ramMb"] = *p.ramMb;
  if (p.online) j["online"] = *p.online;
  j["adSettings"] = p.adSettings;
  if (p.logFd >= 0) j["logFd"] = p.logFd;
  return j.dump();
}

// Never gives a partly filled point: the first failed check ends the decoding. The error pointer
// may be null.
std::optional<ResumePoint> DecodeResumePoint(const std::string& text, std::string* error) {
  static const std::set<std::string, std::less<>> kFields = {
      "nextLine", "passed", "failed", "prefMarks",  "adMarks", "adRequestsBefore",
      "clock",    "ramMb",  "online", "adSettings", "logFd"};
  try {
    const json j = json::parse(text);
    if (!j.is_object()) throw BadResume("not a JSON object");
    for (const auto& [key, value] : j.items())
      if (!kFields.contains(key)) throw BadResume(fmt::format("unknown field \"{}\"", key));
    ResumePoint p;
    // Fields read with at() are required, since at() throws when the key is absent.
    p.nextLine = Count(j.at("nextLine"), "nextLine");
    p.passed = Count(j.at("passed"), "passed");
    p.failed = Count(j.at("failed"), "failed");
    const std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
    p.memory.prefMarks = Counts<std::int32_t>(j.at("prefMarks"), "prefMarks", int32Min);
    p.memory.adMarks = Counts<int>(j.at("adMarks"), "adMarks", 0);
    p.memory.adRequestsBefore = Counts<int>(j.at("adRequestsBefore"), "adRequestsBefore", 0);
    // j is const, and operator[] on a const json must not be used with an absent key, so each
    // optional field is looked up with contains first.
    if (j.contains("clock")) {
      if (!j["clock"].is_number() || !std::isfinite(j["clock"].get<double>()))
        throw BadResume("clock is not a number of seconds");
      p.clockEpochSeconds = j["clock"].get<double>();
    }
    if (j.contains("ramMb")) p.ramMb = Count(j["ramMb"], "ramMb", 1);
    if (j.contains("online")) {
      if (!j["online"].is_boolean()) throw BadResume("online is not true or false");
      p.online = j["online"].get<bool>();
    }
    if (j.contains("adSettings")) {
      if (!j["adSettings"].is_string()) throw BadResume("adSettings is not a text");
      p.adSettings = j["adSettings"].get<std::string>();
    }
    // Descriptors 0 to 2 are the standard streams, never a handed-over log.
    if (j.contains("logFd")) p.logFd = Count(j["logFd"], "logFd", 3);
    return p;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace app
