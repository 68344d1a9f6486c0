/*
 * Turns the player's settings into JSON text and back, and keeps that text in a file. Loading
 * reads the file, parses it, checks one known key after another and logs what was rejected; each
 * check writes over a default only once its value has passed. Saving goes the other way, through a
 * temporary file that is renamed into place. What the writer emits has to stay acceptable to the
 * reader's checks, so a new setting needs a change on both sides.
 */
#include "app/window/PlayerSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/UserDirs.h"

namespace window {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Each method takes its target already holding the default and leaves it alone when the key is
// missing or bad, which is why a warning can print the target as the value in use. It refers to
// doc without copying, so doc must outlive it.
struct Reader {
  const json& doc;
  std::vector<std::string>* warnings;

  void Warn(std::string text) {
    if (warnings) warnings->push_back(std::move(text));
  }

  void Bool(const char* key, bool& out) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_boolean()) {
      out = it->get<bool>();
    } else {
      Warn(fmt::format("\"{}\" must be true or false, not {}; using {}", key, it->dump(), out));
    }
  }

  // Both bounds are allowed, and the test runs on the double before it narrows to float. With 0 to
  // 1, a volume of 1.5 is refused and the default 1 stays.
  void Number(const char* key, float& out, float low, float high) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_number() && it->get<double>() >= low && it->get<double>() <= high) {
      out = it->get<float>();
    } else {
      Warn(fmt::format("\"{}\" must be a number from {} to {}, not {}; using {}", key, low, high, it->dump(),
                       out));
    }
  }

  void FrameCap(int& out) {
    const auto it = doc.find("frame_cap");
    if (it == doc.end()) return;
    // Zero is let through apart from the range, so 1 to 14 are refused. A value written as 60.0 is
    // refused too, since the parser stores it as floating point.
    if (it->is_number_integer() && (it->get<long long>() == 0 || (it->get<long long>() >= kMinFrameCap &&
                                                                  it->get<long long>() <= kMaxFrameCap))) {
      out = it->get<int>();
    } else {
      Warn(fmt::format("\"frame_cap\" must be 0 (none) or a whole number from {} to {}, not {}; using {}",
                       kMinFrameCap, kMaxFrameCap, it->dump(), out));
    }
  }

  void WindowSize(int& width, int& height) {
    const auto it = doc.find("window_size");
    if (it == doc.end()) return;
    const auto side = [](const json& v, int low) {
      return v.is_number_integer() && v.get<long long>() >= low && v.get<long long>() <= 16384;
    };
    // The size test must come before the indexing. Both sides pass or neither is taken: [1920,
    // 100] keeps 1280 by 720 rather than mixing the two.
    if (it->is_array() && it->size() == 2 && side((*it)[0], 320) && side((*it)[1], 240)) {
      width = (*it)[0].get<int>();
      height = (*it)[1].get<int>();
    } else {
      Warn(
          fmt::format("\"window_size\" must be [width, height] from [320, 240] to [16384, 16384], not {}; "
                      "using [{}, {}]",
                      it->dump(), width, height));
    }
  }

  void Keys(KeyBindings& keys) {
    const auto it = doc.find("key_bindings");
    if (it == doc.end()) return;
    if (!it->is_object()) {
      Warn(fmt::format("\"key_bindings\" must be an object of actions, not {}; using the default keys",
                       it->dump()));
      return;
    }
    for (const auto& [name, list] : it->items()) {
      const std::optional<KeyAction> action = KeyBindings::ActionNamed(name);
      if (!action) {
        Warn(fmt::format("\"key_bindings\": no action \"{}\"; ignored", engine::Log::Escaped(name)));
        continue;
      }
      if (!list.is_array()) {
        Warn(
            fmt::format("\"key_bindings\".\"{}\" must be a list of key names, not {}; using its default keys",
                        name, list.dump()));
        continue;
      }
      std::vector<SDL_Scancode> bound;
      for (const json& key : list) {
        // The string test comes first because get<std::string> throws on another JSON type.
        const std::optional<SDL_Scancode> code =
            key.is_string() ? KeyBindings::KeyNamed(key.get<std::string>()) : std::nullopt;
        if (code) {
          bound.push_back(*code);
        } else {
          Warn(
              fmt::format("\"key_bindings\".\"{}\": {} is no key name (SDL scancode names: \"W\", \"Up\", "
                          "\"Space\"); ignored",
                          name, key.dump()));
        }
      }
      // An empty list in the file is a choice and goes on to Set; a list whose names were all
      // unknown is a mistake and leaves the defaults.
      if (bound.empty() && !list.empty()) {
        Warn(fmt::format("\"key_bindings\".\"{}\" names no key that exists; using its default keys", name));
        continue;
      }
      keys.Set(*action, std::move(bound));
    }
  }
};

// Must name every key that ParsePlayerSettings reads, or a setting would be applied and still
// reported as ignored.
constexpr const char* kKnownKeys[] = {"master_volume", "fullscreen", "window_size", "vsync",
                                      "frame_cap",     "captions",   "key_bindings"};

}  // namespace

PlayerSettings ParsePlayerSettings(std::string_view text, std::vector<std::string>* warnings) {
  PlayerSettings s;
  // With exceptions off, a syntax error gives a discarded value instead of a throw.
  const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (warnings) warnings->push_back("the file is not a JSON object; using every default");
    return s;
  }
  Reader r{doc, warnings};
  r.Number("master_volume", s.masterVolume, 0, 1);
  r.Bool("fullscreen", s.fullscreen);
  r.WindowSize(s.width, s.height);
  r.Bool("vsync", s.vsync);
  r.FrameCap(s.frameCap);
  r.Bool("captions", s.captions);
  r.Keys(s.keys);
  for (const auto& [key, value] : doc.items())
    if (std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) == std::end(kKnownKeys))
      r.Warn(fmt::format("no setting \"{}\"; ignored", engine::Log::Escaped(key)));
  return s;
}

std::string PlayerSettingsJson(const PlayerSettings& s) {
  // Written in the order the player reads them, the actions in their own order.
  using ordered = nlohmann::ordered_json;
  ordered keys = ordered::object();
  // Every action is written, even one without keys: its [] reads back as no keys, where a missing
  // entry would bring the defaults back.
  for (const KeyActionInfo& info : KeyActions()) {
    ordered names = ordered::array();
    for (SDL_Scancode key : s.keys.Keys(info.action)) names.push_back(SDL_GetScancodeName(key));
    keys[std::string(info.name)] = std::move(names);
  }
  // The library makes an object of a list of pairs that start with a string; the width and height
  // start with a number and so become an array.
  const ordered doc = {{"master_volume", s.masterVolume},
                       {"fullscreen", s.fullscreen},
                       {"window_size", {s.width, s.height}},
                       {"vsync", s.vsync},
                       {"frame_cap", s.frameCap},
                       {"captions", s.captions},
                       {"key_bindings", std::move(keys)}};
  return doc.dump(2) + "\n";
}

std::optional<std::filesystem::path> PlayerSettingsPath() {
  const std::optional<std::filesystem::path> config = engine::user_dirs::ConfigHome();
  if (!config) return std::nullopt;
  return *config / "busline" / "settings.json";
}

PlayerSettings LoadPlayerSettings(const std::filesystem::path& file) {
  std::error_code ec;
  // With ec passed, a failed lookup does not throw and counts as no file.
  if (!std::filesystem::exists(file, ec)) return {};
  const engine::FileText read = engine::ReadRegularFile(file, kMaxFileBytes);
  if (!read.text) {
    engine::Log::Errorf("settings: cannot read {}: {}; using the defaults", file.string(), read.error);
    return {};
  }
  std::vector<std::string> warnings;
  PlayerSettings settings = ParsePlayerSettings(*read.text, &warnings);
  // The parse result does not tell bad syntax from a wrong top-level type, so the syntax is tested
  // again here.
  const bool unreadable = !json::accept(*read.text);
  for (const std::string& w : warnings) engine::Log::Infof("settings: warning: {}: {}", file.string(), w);
  if (unreadable) {
    const std::filesystem::path aside = file.string() + ".bad";
    std::filesystem::rename(file, aside, ec);
    engine::Log::Infof("settings: warning: kept the unreadable file as {}", ec ? "it is" : aside.string());
  }
  return settings;
}

bool SavePlayerSettings(const std::filesystem::path& file, const PlayerSettings& settings) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Kept in the same directory so that the rename stays within one file system.
  const std::filesystem::path temp = file.string() + ".new";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temp, std::ios::trunc);
    out << PlayerSettingsJson(settings);
    // Flushing brings out write errors still held in the buffer, such as a full disk. A failed
    // open shows here as well, including one caused by a directory that could not be created; the
    // old file is untouched.
    if (!out.flush()) {
      engine::Log::Errorf("settings: cannot write {}", temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    engine::Log::Errorf("settings: cannot replace {}: {}", file.string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace window
