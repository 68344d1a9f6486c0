#pragma once
// The user's own folders, found by the XDG Base Directory rules: $XDG_DATA_HOME, $XDG_CONFIG_HOME and
// $XDG_STATE_HOME when they hold an absolute path (a relative one is ignored, as the rules say), else
// ~/.local/share, ~/.config and ~/.local/state. The home is $HOME, or the password database's entry
// for this user when HOME is unset or empty (a service account, a bare `env -i`).

#include <filesystem>
#include <optional>

namespace engine::user_dirs {

std::optional<std::filesystem::path> Home();
std::optional<std::filesystem::path> DataHome();
std::optional<std::filesystem::path> ConfigHome();
std::optional<std::filesystem::path> StateHome();

}  // namespace engine::user_dirs
