#pragma once
// A player's taps, presses and edits on the UI model, as script commands perform them. Each acts only
// on an object that is active in the hierarchy and takes input (interactable, enabled), and says in its
// error what stood in the way. Every command also takes `OPERATION()` for NAME: the one object active in
// the hierarchy whose button, toggle, slider, input field or relay is bound to OPERATION.

#include <string>

#include "app/PlatformLinks.h"

namespace engine {
class World;
}

namespace app {

// `click NAME`: a tap on the button, toggle or pointer-click relay on NAME (for OPERATION(), on the
// component bound to it).
Outcome ClickNamed(engine::World& world, const std::string& name);
// `press NAME` / `release NAME`: pointer down / up on the pointer-click relay of NAME.
Outcome PressNamed(engine::World& world, const std::string& name, bool down);
// `type NAME "TEXT"`: replaces the text of the input field, firing its change event.
Outcome TypeInto(engine::World& world, const std::string& name, const std::string& text);
// `toggle NAME on|off`: taps the toggle when it is not already in that state.
Outcome SetToggle(engine::World& world, const std::string& name, bool on);
// `slide NAME VALUE`.
Outcome SetSlider(engine::World& world, const std::string& name, double value);

}  // namespace app
