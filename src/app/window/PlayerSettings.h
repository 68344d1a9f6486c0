#pragma once
// The player's settings of the window, kept in $XDG_CONFIG_HOME/busline/settings.json: the master
// volume, full screen, the window's size, vsync and the frame cap, captions, and the key bindings.
// They are the window's, not the game's: the game's own values (the music and effects sliders, the
// progress) live in its store.
//
// Failure policy: the file is the player's to edit. A value that is missing keeps its default
// silently; one that is of the wrong kind, out of range or unknown gets a warning line and its
// default, and the rest of the file is kept. A file that is not JSON at all is moved aside to
// settings.json.bad (one warning) so the next save does not overwrite what the player wrote.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/KeyBindings.h"

namespace window {

struct PlayerSettings {
  float masterVolume = 1;  // 0..1, on top of the game's own volumes
  bool fullscreen = false;
  int width = 1280;  // the window's size when it is not full screen
  int height = 720;
  bool vsync = true;
  int frameCap = 60;  // frames per second when vsync is off or not available; 0: none
  bool captions = true;
  KeyBindings keys;

  bool operator==(const PlayerSettings&) const = default;
};

inline constexpr int kMinFrameCap = 15;
inline constexpr int kMaxFrameCap = 1000;

// The settings a JSON text holds; every problem is one line in *warnings.
PlayerSettings ParsePlayerSettings(std::string_view json, std::vector<std::string>* warnings);
std::string PlayerSettingsJson(const PlayerSettings& settings);

// $XDG_CONFIG_HOME/busline/settings.json (UserDirs.h); nothing without a home.
std::optional<std::filesystem::path> PlayerSettingsPath();
// Reads the file (defaults when it is not there), logging each warning.
PlayerSettings LoadPlayerSettings(const std::filesystem::path& file);
// Writes the file whole (a new file renamed over the old one, so a crash leaves one or the other);
// false, with an error line, when it cannot be written.
bool SavePlayerSettings(const std::filesystem::path& file, const PlayerSettings& settings);

}  // namespace window
