/*
 * Keeps one World's pointer, key and axis state and offers actions to the handlers bound for them.
 * A press or release changes the held state and raises a per-frame edge only when that state
 * really changes. BeginFrame drops those edges, so it has to run before the new frame's input is
 * filled in; run afterwards, it would wipe presses nobody has read. TriggerAction works at once,
 * outside that frame cycle, and goes through the World's journal so that a recorded run can repeat
 * it.
 */
#include "engine/Input.h"

#include <cassert>
#include <optional>

#include "engine/Component.h"
#include "engine/Input_Journal.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace engine {

Input& Input::Of(World& world) {
  Input& input = world.GetOrCreateService<Input>();
  input.world_ = &world;
  return input;
}

void Input::PressPrimary() {
  // A press and a release within one frame leave both edges set with primaryHeld false, so a quick
  // tap still shows.
  if (!primaryHeld) primaryDown = true;
  primaryHeld = true;
}

void Input::ReleasePrimary() {
  if (primaryHeld) primaryUp = true;
  primaryHeld = false;
}

void Input::PressKey(std::string_view key) {
  if (held_.emplace(key).second) down_.emplace(key);
}

void Input::ReleaseKey(std::string_view key) {
  if (auto it = held_.find(key); it != held_.end()) {
    held_.erase(it);
    up_.emplace(key);
  }
}

bool Input::GetKey(std::string_view key) const {
  return held_.find(key) != held_.end();
}
bool Input::GetKeyDown(std::string_view key) const {
  return down_.find(key) != down_.end();
}
bool Input::GetKeyUp(std::string_view key) const {
  return up_.find(key) != up_.end();
}

float Input::GetAxis(std::string_view axis) const {
  if (axis == "Mouse X") return mouseX;
  if (axis == "Mouse Y") return mouseY;
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view axis, float value) {
  // The two pointer axes live in fields that BeginFrame zeroes; values in axes_ last until they
  // are set again.
  if (axis == "Mouse X")
    mouseX = value;
  else if (axis == "Mouse Y")
    mouseY = value;
  else if (auto it = axes_.find(axis); it != axes_.end())
    it->second = value;
  else
    axes_.emplace(std::string(axis), value);
}

void Input::BeginFrame() {
  primaryDown = false;
  primaryUp = false;
  mouseX = 0;
  mouseY = 0;
  down_.clear();
  up_.clear();
}

Input::State Input::Capture() const {
  State s;
  s.primaryDown = primaryDown;
  s.primaryHeld = primaryHeld;
  s.primaryUp = primaryUp;
  s.pointerPosition = pointerPosition;
  s.mouseX = mouseX;
  s.mouseY = mouseY;
  // The sets iterate in sorted order, so captures of the same keys compare equal whatever order
  // they were pressed in.
  s.held.assign(held_.begin(), held_.end());
  s.down.assign(down_.begin(), down_.end());
  s.up.assign(up_.begin(), up_.end());
  s.axes.assign(axes_.begin(), axes_.end());
  return s;
}

void Input::Restore(const State& s) {
  primaryDown = s.primaryDown;
  primaryHeld = s.primaryHeld;
  primaryUp = s.primaryUp;
  pointerPosition = s.pointerPosition;
  mouseX = s.mouseX;
  mouseY = s.mouseY;
  held_ = {s.held.begin(), s.held.end()};
  down_ = {s.down.begin(), s.down.end()};
  up_ = {s.up.begin(), s.up.end()};
  axes_ = {s.axes.begin(), s.axes.end()};
}

void Input::BindAction(std::string_view action, const Component& owner, ActionHandler handler) {
  assert(handler && "an action binding needs a handler");
  // Bindings of destroyed components are dropped here, so a scene that binds on every load does not
  // grow the list.
  std::erase_if(bindings_, [](const Binding& b) { return b.life.expired(); });
  bindings_.push_back({std::string(action), &owner, detail::LifeOf(&owner), std::move(handler)});
}

bool Input::TriggerAction(std::string_view action) {
  std::optional<Input_Journal::Action> noted;
  // Lives until this function returns, so actions the handlers set off count as nested and are not
  // noted.
  if (world_) noted.emplace(*world_, "action", action);
  // A handler may bind or end bindings (a scene swap): it runs on a copy of the list.
  const std::vector<Binding> bindings = bindings_;
  for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
    // Expiry is tested before the owner is touched: an earlier handler in this loop may have
    // destroyed a component that the copy still lists.
    if (it->action != action || it->life.expired() || !it->owner->IsActiveAndEnabled()) continue;
    bool taken = false;
    World::Guarded(*it->owner, it->action.c_str(), [&] { taken = it->handler(); });
    if (taken) return true;
  }
  return false;
}

}  // namespace engine
