/*
 * Performs script commands on UI controls the way a player would, refusing whatever a player could
 * not operate. Each public function first has ControlObject turn the name into one active object,
 * either by object name or by a bound operation written with parentheses. It then picks the
 * component it needs, checks that this component accepts input, and acts through the component's
 * own methods. Failures come back as an Outcome whose text uses the label ControlObject produced,
 * so messages show which object was meant.
 */
#include "app/UiActions.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "app/Conditions.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace app {
namespace {

using engine::GameObject;
using engine::World;
using engine::ui::Button;
using engine::ui::PointerClickRelay;
using engine::ui::Selectable;
using engine::ui::Toggle;

// What the player can tap on one object.
struct Tappable {
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  PointerClickRelay* relay = nullptr;
  // True when there is at least one component to tap; Tap relies on this having been checked.
  explicit operator bool() const { return button || toggle || relay; }
};

// A component the object lacks is left as a null pointer, which is what the tests on Tappable look
// for.
Tappable TappableOn(const GameObject& o) {
  return {o.GetComponent<Button>(), o.GetComponent<Toggle>(), o.GetComponent<PointerClickRelay>()};
}

// The object must be active in the hierarchy; returns the reason when it is not.
Outcome RequireActive(const GameObject& o, const std::string& name) {
  if (o.ActiveInHierarchy()) return Outcome::Ok();
  return Outcome::Error(fmt::format("{} is {}", name, DescribeActivity(o)));
}

// Interactability is tested before the enabled state, so a control failing both reports the
// former.
Outcome RequireInteractable(const Selectable& s, const std::string& name) {
  if (!s.interactable) return Outcome::Error(fmt::format("{} is not interactable", name));
  if (!s.Enabled()) return Outcome::Error(fmt::format("the {} on {} is disabled", s.TypeName(), name));
  return Outcome::Ok();
}

// Tries button, then toggle, then relay, and stops at the first one present: a button that is not
// interactable fails the tap even if a relay sits beside it. At least one pointer must be set,
// because the relay is used without a null test.
Outcome Tap(const Tappable& t, const std::string& name) {
  if (t.button) {
    if (Outcome ok = RequireInteractable(*t.button, name); !ok.ok) return ok;
    return t.button->Click() ? Outcome::Ok() : Outcome::Error(fmt::format("{} did not take the tap", name));
  }
  if (t.toggle) {
    if (Outcome ok = RequireInteractable(*t.toggle, name); !ok.ok) return ok;
    return t.toggle->Click() ? Outcome::Ok() : Outcome::Error(fmt::format("{} did not take the tap", name));
  }
  if (!t.relay->Enabled())
    return Outcome::Error(fmt::format("the pointer-click relay on {} is disabled", name));
  return t.relay->Tap() ? Outcome::Ok() : Outcome::Error(fmt::format("{} did not take the tap", name));
}

// Joins the paths with a comma and a space, for messages that list several candidates.
std::string Paths(const std::vector<GameObject*>& objects) {
  std::string out;
  for (const GameObject* o : objects) out += (out.empty() ? "" : ", ") + o->Path();
  return out;
}

// Objects carrying a button, toggle or relay bound to the operation, split by activity.
void BoundObjects(World& world, const std::string& operation, std::vector<GameObject*>& active,
                  std::vector<GameObject*>& inactive) {
  // Collects a flag over all components before adding the object, so one with both a button and a
  // relay bound to the operation is listed once and does not look ambiguous. Selectable is the
  // common base through which buttons, toggles, sliders and input fields are tested.
  world.ForEachObject([&](GameObject& o) {
    bool bound = false;
    for (const auto& c : o.Components()) {
      if (const auto* s = dynamic_cast<const Selectable*>(c.get())) bound = bound || s->IsBoundTo(operation);
      if (const auto* r = dynamic_cast<const PointerClickRelay*>(c.get()))
        bound = bound || r->IsBoundTo(operation);
    }
    if (bound) (o.ActiveInHierarchy() ? active : inactive).push_back(&o);
  });
}

// `OPERATION()` names a control by the operation it is bound to, `OPERATION(N)` by the operation and the
// integer it passes (recorded as the binding "OPERATION(N)"); returns the binding, or "" for a name.
std::string OperationOf(const std::string& name) {
  // "Save()" gives "Save". A bare "()" is too short for this branch and ends up below as a plain
  // name.
  if (name.size() > 2 && name.ends_with("()")) return name.substr(0, name.size() - 2);
  const std::size_t open = name.find('(');
  // Names without a parenthesis, starting with one, or not ending in a closing one are plain
  // object names. An empty name is caught by the npos test before back() could be called on it.
  if (open == std::string::npos || open == 0 || name.back() != ')') return {};
  // For "Buy(-3)" open is 3 and the size 7, so the argument is the 2 characters "-3" and digits is
  // "3".
  const std::string_view argument = std::string_view(name).substr(open + 1, name.size() - open - 2);
  const std::string_view digits = argument.starts_with('-') ? argument.substr(1) : argument;
  // Requiring digits keeps an object name such as "Panel(Clone)" a name. Ten digits are enough for
  // 2147483647; longer runs are treated as names too.
  const bool integer = !digits.empty() && digits.size() <= 10 &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  return integer ? name : std::string();
}

// The object a control command acts on, active in the hierarchy: NAME itself, or for OPERATION() the one
// active object whose button, toggle, slider, input field or relay is bound to OPERATION. *label is how
// messages name it.
GameObject* ControlObject(World& world, const std::string& name, Outcome& why, std::string* label) {
  // On success why is Ok and *label is set. On failure the result is null and why holds the
  // reason, which callers return unchanged.
  const std::string operation = OperationOf(name);
  if (operation.empty()) {
    *label = name;
    std::string error;
    GameObject* o = FindObject(world, name, &error);
    if (!o) {
      why = Outcome::Error(error);
      return nullptr;
    }
    why = RequireActive(*o, name);
    return why.ok ? o : nullptr;
  }
  std::vector<GameObject*> active, inactive;
  BoundObjects(world, operation, active, inactive);
  // Inactive matches are never chosen, but their paths go into the error, which tells a hidden
  // control from an operation nothing is bound to.
  if (active.empty()) {
    why = Outcome::Error(inactive.empty() ? fmt::format("no button is bound to {}", operation)
                                          : fmt::format("no active button is bound to {} (inactive: {})",
                                                        operation, Paths(inactive)));
    return nullptr;
  }
  // Several active matches are an error, since picking one would make the result depend on the
  // order of objects in the World.
  if (active.size() > 1) {
    why = Outcome::Error(
        fmt::format("{} active buttons are bound to {}: {}", active.size(), operation, Paths(active)));
    return nullptr;
  }
  *label = fmt::format("{} (bound to {})", active.front()->Path(), operation);
  why = Outcome::Ok();
  return active.front();
}

}  // namespace

Outcome ClickNamed(World& world, const std::string& name) {
  Outcome why;
  std::string label;
  GameObject* o = ControlObject(world, name, why, &label);
  if (!o) return why;
  Tappable t = TappableOn(*o);
  // A plain name skips this narrowing, and Tap's own order decides between the components.
  if (const std::string operation = OperationOf(name); !operation.empty()) {
    // Tap the component that carries the binding, when the object holds several kinds.
    if (t.button && !t.button->IsBoundTo(operation)) t.button = nullptr;
    if (t.toggle && !t.toggle->IsBoundTo(operation)) t.toggle = nullptr;
    // Has to follow the two lines above, as it reads the narrowed pointers: the relay survives
    // only if it is bound and neither button nor toggle is. An unbound button beside a bound relay
    // therefore leaves the relay to be tapped.
    if (t.relay && (t.button || t.toggle || !t.relay->IsBoundTo(operation))) t.relay = nullptr;
  }
  // Also reached for an operation bound only to a slider or input field: ControlObject accepts
  // such an object, but it has nothing to tap.
  if (!t) return Outcome::Error(fmt::format("{} has no button, toggle or pointer-click relay", label));
  return Tap(t, label);
}

// Sends one half of a tap, so the script decides how many frames pass between down and up. Only a
// relay will do here, even when the object also has a button.
Outcome PressNamed(World& world, const std::string& name, bool down) {
  Outcome why;
  std::string label;
  GameObject* o = ControlObject(world, name, why, &label);
  if (!o) return why;
  auto* relay = o->GetComponent<PointerClickRelay>();
  if (!relay) return Outcome::Error(fmt::format("{} has no pointer-click relay", label));
  if (!relay->Enabled())
    return Outcome::Error(fmt::format("the pointer-click relay on {} is disabled", label));
  const bool taken = down ? relay->Press() : relay->Release();
  return taken ? Outcome::Ok() : Outcome::Error(fmt::format("{} did not take the pointer", label));
}

Outcome TypeInto(World& world, const std::string& name, const std::string& text) {
  Outcome why;
  std::string label;
  GameObject* o = ControlObject(world, name, why, &label);
  if (!o) return why;
  auto* field = o->GetComponent<engine::ui::InputField>();
  if (!field) return Outcome::Error(fmt::format("{} has no input field", label));
  if (Outcome ok = RequireInteractable(*field, label); !ok.ok) return ok;
  field->SetText(text);
  return Outcome::Ok();
}

// Goes through Click instead of assigning the state, so the toggle's own rules apply. The
// interactable check precedes the comparison, so asking a blocked toggle for the state it already
// has is still an error.
Outcome SetToggle(World& world, const std::string& name, bool on) {
  Outcome why;
  std::string label;
  GameObject* o = ControlObject(world, name, why, &label);
  if (!o) return why;
  auto* toggle = o->GetComponent<Toggle>();
  if (!toggle) return Outcome::Error(fmt::format("{} has no toggle", label));
  if (Outcome ok = RequireInteractable(*toggle, label); !ok.ok) return ok;
  if (toggle->isOn() == on) return Outcome::Ok();
  toggle->Click();
  // Read back because a click can be refused: switching off the one lit toggle of a group may
  // leave it on.
  if (toggle->isOn() != on)
    return Outcome::Error(
        fmt::format("{} stayed {} (its group keeps one toggle on)", label, on ? "off" : "on"));
  return Outcome::Ok();
}

// The clamp to 1e30 comes before the cast, since converting a double outside float's range, about
// 3.4e38, is undefined behaviour.
Outcome SetSlider(World& world, const std::string& name, double value) {
  Outcome why;
  std::string label;
  GameObject* o = ControlObject(world, name, why, &label);
  if (!o) return why;
  auto* slider = o->GetComponent<engine::ui::Slider>();
  if (!slider) return Outcome::Error(fmt::format("{} has no slider", label));
  if (Outcome ok = RequireInteractable(*slider, label); !ok.ok) return ok;
  // The slider clamps to its range; a value beyond a float's reach is clamped first.
  slider->SetValue(static_cast<float>(std::clamp(value, -1e30, 1e30)));
  return Outcome::Ok();
}

}  // namespace app
