/*
 * Maps physical keys to actions and back, starting from the defaults in one static table. The
 * table supplies names, game keys and search order, while each KeyBindings object holds only its
 * own key lists. InputMapper asks ActionOf and Unbound when a key event arrives, and Held when it
 * polls the keyboard.
 */
#include "app/window/KeyBindings.h"

#include <algorithm>

namespace window {

const std::array<KeyActionInfo, kKeyActionCount>& KeyActions() {
  // Rows must follow the enum's order, because InputMapper::GameKey uses the action's value as an
  // index here. SDL_SCANCODE_UNKNOWN fills the second slot of actions with one default key.
  static const std::array<KeyActionInfo, kKeyActionCount> actions = {{
      {KeyAction::Throttle, "throttle", "w", {SDL_SCANCODE_W, SDL_SCANCODE_UP}},
      {KeyAction::Reverse, "reverse", "s", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}},
      {KeyAction::SteerLeft, "steer_left", "a", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}},
      {KeyAction::SteerRight, "steer_right", "d", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}},
      {KeyAction::Brake, "brake", "space", {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN}},
      {KeyAction::Camera, "camera", "c", {SDL_SCANCODE_C, SDL_SCANCODE_UNKNOWN}},
      {KeyAction::Back, "back", "", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN}},
      {KeyAction::Fullscreen, "fullscreen", "", {SDL_SCANCODE_F11, SDL_SCANCODE_UNKNOWN}},
  }};
  return actions;
}

KeyBindings::KeyBindings() {
  for (const KeyActionInfo& info : KeyActions())
    for (SDL_Scancode key : info.defaults)
      if (key != SDL_SCANCODE_UNKNOWN) keys_[static_cast<std::size_t>(info.action)].push_back(key);
}

const std::vector<SDL_Scancode>& KeyBindings::Keys(KeyAction action) const {
  return keys_.at(static_cast<std::size_t>(action));
}

void KeyBindings::Set(KeyAction action, std::vector<SDL_Scancode> keys) {
  // Other actions keep their lists, so a key can serve several: with Space on Throttle and Brake,
  // ActionOf reports Throttle but Held is true for both.
  keys_.at(static_cast<std::size_t>(action)) = std::move(keys);
}

std::optional<KeyAction> KeyBindings::ActionOf(SDL_Scancode key) const {
  for (const KeyActionInfo& info : KeyActions()) {
    const std::vector<SDL_Scancode>& bound = Keys(info.action);
    if (std::find(bound.begin(), bound.end(), key) != bound.end()) return info.action;
  }
  return std::nullopt;
}

bool KeyBindings::Unbound(SDL_Scancode key) const {
  // UNKNOWN is excluded first because it appears in the defaults as filler and would match below.
  if (key == SDL_SCANCODE_UNKNOWN || ActionOf(key)) return false;
  return std::any_of(KeyActions().begin(), KeyActions().end(), [key](const KeyActionInfo& info) {
    return std::find(info.defaults.begin(), info.defaults.end(), key) != info.defaults.end();
  });
}

bool KeyBindings::Held(KeyAction action, const Uint8* keyboard) const {
  if (!keyboard) return false;
  const std::vector<SDL_Scancode>& bound = Keys(action);
  // SDL's keyboard array is indexed by scancode, so every bound value must lie within SDL's
  // scancode range.
  return std::any_of(bound.begin(), bound.end(), [keyboard](SDL_Scancode key) { return keyboard[key] != 0; });
}

std::optional<KeyAction> KeyBindings::ActionNamed(std::string_view name) {
  for (const KeyActionInfo& info : KeyActions())
    if (info.name == name) return info.action;
  return std::nullopt;
}

std::optional<SDL_Scancode> KeyBindings::KeyNamed(const std::string& name) {
  const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
  // SDL reports an unknown name as SDL_SCANCODE_UNKNOWN; turning it into nullopt keeps the filler
  // value from passing as a key.
  if (key == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return key;
}

}  // namespace window
