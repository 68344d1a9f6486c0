/*
 * Turns SDL input into two kinds of result: presses latched from events, and driving values polled
 * from the devices. HandleEvent keeps the set of open controllers current and sets flags in
 * presses_, which stay set until TakePresses hands them over and clears them. Drive reads the
 * keyboard through the bindings and adds PadDrive, which polls the controllers HandleEvent opened.
 * SDL's events must be pumped before Drive, because SDL updates its keyboard state while pumping.
 */
#include "app/window/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace window {

// The key names engine::Input uses ("space", "left", "a", "escape").
std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      return "space";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_RETURN:
      return "return";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_TAB:
      return "tab";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return "shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return "ctrl";
    default:
      break;
  }
  // SDL keycodes of letters and digits equal their ASCII codes, so the cast yields the character:
  // SDLK_a is 97, "a".
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
    return std::string(1, static_cast<char>(key));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "f" + std::to_string(key - SDLK_F1 + 1);
  return {};
}

// Closing needs SDL's controller subsystem still running, so the mapper must be destroyed before
// SDL shuts down.
InputMapper::~InputMapper() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

void InputMapper::OpenPresentControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_Event added{};
    // Replaying each present pad as an added event keeps opening and duplicate checks in
    // HandleEvent alone.
    added.cdevice.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = i;
    HandleEvent(added, false);
  }
}

bool InputMapper::HandleEvent(const SDL_Event& event, bool textInputActive) {
  if (textInputActive && event.type == SDL_KEYDOWN) return false;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (!pad) return false;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // SDL counts opens per device, so the extra open needs its own close; the map holds one open
      // per instance id.
      if (controllers_.count(id)) {
        SDL_GameControllerClose(pad);  // the same pad reported twice (present at start and added)
        return true;
      }
      controllers_[id] = pad;
      engine::Log::Infof("input: controller connected: {}",
                         SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here "which" is an instance id, the map's key; in the added event it is a device index.
      auto it = controllers_.find(event.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        engine::Log::Info("input: controller disconnected");
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_Y) presses_.cameraView = true;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) presses_.back = true;
      return true;
    case SDL_KEYDOWN:
      if (event.key.repeat) return false;
      if (IsAltEnter(event.key.keysym)) presses_.fullscreen = true;
      // Bindings match by scancode, Alt+Enter by keycode. ActionOf yields one action, so a key
      // bound to both Throttle and Back sets no back press.
      if (const auto action = keys_.ActionOf(event.key.keysym.scancode)) {
        if (*action == KeyAction::Fullscreen) presses_.fullscreen = true;
        if (*action == KeyAction::Back) presses_.back = true;
      }
      return true;
    default:
      return false;
  }
}

bool InputMapper::IsAltEnter(const SDL_Keysym& key) {
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

std::string InputMapper::GameKey(const SDL_Keysym& key) const {
  if (IsAltEnter(key)) return {};
  if (const auto action = keys_.ActionOf(key.scancode)) {
    const KeyActionInfo& info = KeyActions().at(static_cast<std::size_t>(*action));
    // One of the action's own keys keeps its name ("up" stays "up"); another key chosen for it
    // reaches the game as the action's key.
    const bool own =
        std::find(info.defaults.begin(), info.defaults.end(), key.scancode) != info.defaults.end();
    return own ? KeyName(key.sym) : std::string(info.gameKey);
  }
  // A default key taken off its action must stop here, or its own name would still trigger that
  // action in the game.
  if (keys_.Unbound(key.scancode)) return {};
  return KeyName(key.sym);
}

float InputMapper::Axis(SDL_GameController* pad, SDL_GameControllerAxis axis, float deadZone) {
  float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  // SDL's axis range is -32768 to 32767, so the lowest value divides to slightly below -1.
  v = std::clamp(v, -1.0f, 1.0f);
  if (std::abs(v) < deadZone) return 0;
  // Rescale so the stick starts from zero just outside the dead zone.
  return (v - std::copysign(deadZone, v)) / (1 - deadZone);
}

DriveInput InputMapper::Drive() const {
  DriveInput in;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  if (keys_.Held(KeyAction::Throttle, keys)) in.throttle += 1;
  if (keys_.Held(KeyAction::Reverse, keys)) in.throttle -= 1;
  if (keys_.Held(KeyAction::SteerLeft, keys)) in.steer -= 1;
  if (keys_.Held(KeyAction::SteerRight, keys)) in.steer += 1;
  if (keys_.Held(KeyAction::Brake, keys)) in.brake = 1;
  const DriveInput pad = PadDrive();
  in.throttle += pad.throttle;
  in.steer += pad.steer;
  in.brake = std::max(in.brake, pad.brake);
  // Keys and pads add up before clamping: a held throttle key with a pad at -0.4 gives 0.6, and
  // with a pad at 0.5 gives 1.
  in.throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  // Taken from the combined values, so opposite keys held together cancel and do not count as
  // active.
  in.active = in.throttle != 0 || in.steer != 0 || in.brake != 0;
  return in;
}

DriveInput InputMapper::PadDrive() const {
  DriveInput in;
  for (const auto& [id, pad] : controllers_) {
    float forward = Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.05f);
    float back = Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.05f);
    in.throttle += forward - back;
    in.steer += Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.15f);
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) ||
        SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_B))
      in.brake = 1;
  }
  // All connected pads are summed first, so two pads can drive together without leaving the range.
  in.throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  in.active = in.throttle != 0 || in.steer != 0 || in.brake != 0;
  return in;
}

ActionPresses InputMapper::TakePresses() {
  ActionPresses out = presses_;
  // Clearing makes each press count once; repeated presses between two calls merge into one.
  presses_ = {};
  return out;
}

}  // namespace window
