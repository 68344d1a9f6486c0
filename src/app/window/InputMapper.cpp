#include "app/window/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace window {

InputMapper::~InputMapper() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

void InputMapper::OpenPresentControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_Event added{};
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
      if (event.key.keysym.sym == SDLK_F11) presses_.fullscreen = true;
      if (event.key.keysym.sym == SDLK_ESCAPE) presses_.back = true;
      return true;
    default:
      return false;
  }
}

float InputMapper::Axis(SDL_GameController* pad, SDL_GameControllerAxis axis, float deadZone) {
  float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  v = std::clamp(v, -1.0f, 1.0f);
  if (std::abs(v) < deadZone) return 0;
  // Rescale so the stick starts from zero just outside the dead zone.
  return (v - std::copysign(deadZone, v)) / (1 - deadZone);
}

DriveInput InputMapper::Drive() const {
  DriveInput in;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys && (keys[a] || keys[b]); };
  if (held(SDL_SCANCODE_UP, SDL_SCANCODE_W)) in.throttle += 1;
  if (held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S)) in.throttle -= 1;
  if (held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A)) in.steer -= 1;
  if (held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) in.steer += 1;
  if (keys && keys[SDL_SCANCODE_SPACE]) in.brake = 1;
  const DriveInput pad = PadDrive();
  in.throttle += pad.throttle;
  in.steer += pad.steer;
  in.brake = std::max(in.brake, pad.brake);
  in.throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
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
  in.throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  in.active = in.throttle != 0 || in.steer != 0 || in.brake != 0;
  return in;
}

ActionPresses InputMapper::TakePresses() {
  ActionPresses out = presses_;
  presses_ = {};
  return out;
}

}  // namespace window
