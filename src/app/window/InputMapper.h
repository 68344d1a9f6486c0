#pragma once
// Turns SDL keyboard and game-controller state into driving inputs and one-shot actions. Controllers
// are opened and closed as they are plugged in and out.

#include <map>
#include <string>

#include <SDL.h>

#include "app/window/KeyBindings.h"

namespace window {

// The key names engine::Input uses ("space", "left", "a", "escape"); "" for a key it has no name for.
std::string KeyName(SDL_Keycode key);

struct DriveInput {
  float throttle = 0;   // -1 (reverse) .. 1
  float steer = 0;      // -1 (left) .. 1 (right)
  float brake = 0;      // 0 .. 1
  bool active = false;  // any driving key or stick is held this frame
};

struct ActionPresses {
  bool cameraView = false;  // the controller's Y (the C key reaches the game as a key)
  bool back = false;        // Esc, or Start: the engine's back action
  bool fullscreen = false;  // F11 or Alt+Enter
};

class InputMapper {
 public:
  InputMapper() = default;
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;
  ~InputMapper();

  // The keyboard's keys for each action (the player's settings).
  void SetBindings(const KeyBindings& keys) { keys_ = keys; }
  const KeyBindings& Bindings() const { return keys_; }
  // The name the game reads for this key ("w", "up", "m"), or "" when it reaches the game as nothing
  // (a key the player took off its action, or a key the window keeps for itself).
  std::string GameKey(const SDL_Keysym& key) const;
  // Alt+Enter: the window's own full-screen toggle, never the game's Enter.
  static bool IsAltEnter(const SDL_Keysym& key);

  // Opens the controllers already present (after SDL_INIT_GAMECONTROLLER).
  void OpenPresentControllers();
  // Feeds one event; returns true when it was a key or button this mapper consumed.
  bool HandleEvent(const SDL_Event& event, bool textInputActive);
  // Driving inputs from the held keys and sticks, read once per frame.
  DriveInput Drive() const;
  // The game controllers' part alone (sticks, triggers, A/B brake).
  DriveInput PadDrive() const;
  // One-shot presses since the last call.
  ActionPresses TakePresses();
  int ControllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  static float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis, float deadZone);

  std::map<SDL_JoystickID, SDL_GameController*> controllers_;  // owned; closed on removal
  ActionPresses presses_;
  KeyBindings keys_;
};

}  // namespace window
