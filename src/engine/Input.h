#pragma once
// The player's input for one frame, as the game reads it: the primary pointer button (a mouse's left
// button or a touch), the pointer position, the horizontal pointer movement axis "Mouse X", keyboard keys
// by name and gamepad axes by name. The window fills it each frame (and automation scripts set it, e.g.
// drag-pointer); nothing in it is computed by the engine. Call BeginFrame before filling a new frame:
// it clears the per-frame edges and movement and keeps what is held.
//
// Axis units follow a desktop mouse: "Mouse X" is the pointer's horizontal movement this frame in
// pixels × 0.1, positive to the right. Key names are lower-case ("space", "left", "a", "escape").
//
// Actions are what a press means rather than which key it was: the window reports kBack for Esc, a
// controller's Start or a phone's back key. Whatever owns the screen binds what an action does: the
// newest binding whose component is active and enabled, and whose handler takes the action (returns
// true), gets it; older ones are asked in turn. A binding ends with its component.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class World;

class Input {
 public:
  // The input of this World (created on first use).
  static Input& Of(World& world);

  // Pointer.
  bool primaryDown = false;    // pressed this frame
  bool primaryHeld = false;    // held now (true on the frame it was pressed too)
  bool primaryUp = false;      // released this frame
  Vec2 pointerPosition{0, 0};  // screen pixels, origin top-left, y down
  float mouseX = 0;            // the "Mouse X" axis
  float mouseY = 0;            // the "Mouse Y" axis, positive up

  void PressPrimary();
  void ReleasePrimary();

  // Keys.
  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);
  bool GetKey(std::string_view key) const;      // held
  bool GetKeyDown(std::string_view key) const;  // pressed this frame
  bool GetKeyUp(std::string_view key) const;    // released this frame

  // Named axes: "Mouse X", "Mouse Y" and any gamepad axis the window sets ("Horizontal", "Vertical",
  // "Throttle", "Brake"); unknown axes read 0.
  float GetAxis(std::string_view axis) const;
  void SetAxis(std::string_view axis, float value);

  // Starts a new frame: clears the down/up edges and the pointer movement; held keys and buttons, the
  // pointer position and the gamepad axes stay.
  void BeginFrame();

  // Everything a frame reads from the input (not the action bindings), to be recorded and put back.
  struct State {
    bool primaryDown = false, primaryHeld = false, primaryUp = false;
    Vec2 pointerPosition{0, 0};
    float mouseX = 0, mouseY = 0;
    std::vector<std::string> held, down, up;          // key names, sorted
    std::vector<std::pair<std::string, float>> axes;  // by name
    bool operator==(const State&) const = default;
  };
  State Capture() const;
  void Restore(const State& state);

  // Actions.
  static constexpr std::string_view kBack = "back";
  // The player turned away (the window lost its focus or was minimised): pause if there is a pause,
  // never resume on it.
  static constexpr std::string_view kPause = "pause";
  using ActionHandler = std::function<bool()>;  // true: the action was taken
  void BindAction(std::string_view action, const Component& owner, ActionHandler handler);
  // Hands the action to its bindings at once; false when none took it. A handler that fails is
  // abandoned with the engine's error line and counts as not taken.
  bool TriggerAction(std::string_view action);

 private:
  struct Binding {
    std::string action;
    const Component* owner = nullptr;
    std::weak_ptr<void> life;  // the owner's
    ActionHandler handler;
  };

  World* world_ = nullptr;  // whose input this is (set by Of)
  std::set<std::string, std::less<>> held_, down_, up_;
  std::map<std::string, float, std::less<>> axes_;
  std::vector<Binding> bindings_;  // oldest first
};

}  // namespace engine
