#pragma once
// Which keyboard keys do what, as the player's settings name them (SDL scancode names: "W", "Up",
// "Space", "Left Shift"). A bound key reaches the game as the key the game reads for that action
// ("w" for throttle, whichever key the player chose); a key that an action no longer uses reaches the
// game as nothing; every other key keeps its own name ("m", "f1", "return").

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

enum class KeyAction { Throttle, Reverse, SteerLeft, SteerRight, Brake, Camera, Back, Fullscreen };
inline constexpr std::size_t kKeyActionCount = 8;

struct KeyActionInfo {
  KeyAction action;
  std::string_view name;     // the settings file's name: "throttle"
  std::string_view gameKey;  // the key the game reads for it ("" for the window's own actions)
  std::array<SDL_Scancode, 2> defaults;
};

// Every action, in the order above.
const std::array<KeyActionInfo, kKeyActionCount>& KeyActions();

class KeyBindings {
 public:
  KeyBindings();  // the default keys

  const std::vector<SDL_Scancode>& Keys(KeyAction action) const;
  // Replaces an action's keys (an empty list leaves the action without a key).
  void Set(KeyAction action, std::vector<SDL_Scancode> keys);
  // The action a key is bound to; for a key bound to several, the first in KeyActions() order.
  std::optional<KeyAction> ActionOf(SDL_Scancode key) const;
  // A key some action has by default but no action has now: it does nothing.
  bool Unbound(SDL_Scancode key) const;
  bool Held(KeyAction action, const Uint8* keyboard) const;

  static std::optional<KeyAction> ActionNamed(std::string_view name);
  // SDL's name of a scancode, or nothing for an unknown name.
  static std::optional<SDL_Scancode> KeyNamed(const std::string& name);

  bool operator==(const KeyBindings&) const = default;

 private:
  std::array<std::vector<SDL_Scancode>, kKeyActionCount> keys_;
};

}  // namespace window
