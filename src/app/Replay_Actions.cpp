/*
 * Puts a journal entry back by trying three groups of handlers in turn: widgets, then platform
 * parts, then script settings. A group that does not know the entry's kind answers Missing, which
 * ApplyRecordedAction takes as a cue to try the next; any other outcome, success or error, ends
 * the search. Entries aimed at a component find it by object id, component index and dynamic type
 * together, so the World must hold the same object with the same component layout as when the
 * entry was noted.
 */
#include "app/Replay_Actions.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <map>

#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/driver/Built_In_Driver.h"
#include "platform/vehicle/VehicleController.h"

namespace app {
namespace {

using engine::Journal_Entry;
using engine::World;

std::string Named(const Journal_Entry& e) {
  return fmt::format("{} (object {})", e.path.empty() ? std::string("?") : e.path, e.object);
}

// Visits the objects without stopping at a match, so if two shared an id the last one visited
// would win. Gives nullptr when no object has the id.
engine::GameObject* ObjectById(World& world, engine::ObjectId id) {
  engine::GameObject* found = nullptr;
  world.ForEachObject([&](engine::GameObject& o) {
    if (o.Id() == id) found = &o;
  });
  return found;
}

// Compares the index the component itself carries, not its place in the list. The object keeps
// ownership of what is returned.
engine::Component* ComponentAt(engine::GameObject& o, std::uint32_t index) {
  for (const auto& c : o.Components())
    if (c->IndexInObject() == index) return c.get();
  return nullptr;
}

// The component the entry names, as T; nullptr with *why.
template <class T>
T* Target(World& world, const Journal_Entry& e, Outcome& why) {
  engine::GameObject* o = ObjectById(world, e.object);
  if (!o) {
    why = Outcome::Error(fmt::format("{} is not there", Named(e)));
    return nullptr;
  }
  // A dynamic_cast of nullptr is nullptr, so an index with no component and a component of another
  // type both end in the same error.
  auto* t = dynamic_cast<T*>(ComponentAt(*o, e.component));
  if (!t) why = Outcome::Error(fmt::format("{} has no such component at {}", Named(e), e.component));
  return t;
}

// A value the entry does not hold reads as 0 instead of failing: a "slide" with an empty list sets
// the slider to 0, and a "toggle-set" turns the toggle off.
double Value(const Journal_Entry& e, std::size_t i) {
  return i < e.values.size() ? e.values[i] : 0.0;
}

// Turns a widget's refusal into an error naming the object and the kind. Without it a tap that a
// button ignored would pass as replayed and the run would drift unnoticed.
Outcome Took(bool taken, const Journal_Entry& e) {
  return taken ? Outcome::Ok() : Outcome::Error(fmt::format("{} did not take the {}", Named(e), e.kind));
}

// Each kind, by the component it acts on.
template <class T>
using Act = std::function<Outcome(T&, const Journal_Entry&)>;

// Runs act only when the entry's target exists and is a T; otherwise the error that Target left in
// why is the result. Callers name T themselves, because it cannot be deduced from a lambda.
template <class T>
Outcome On(World& world, const Journal_Entry& e, const Act<T>& act) {
  Outcome why;
  T* t = Target<T>(world, e, why);
  return t ? act(*t, e) : why;
}

// The range test is written as a negation so that NaN fails too: both comparisons are false for
// it. It has to come before the cast, since an out-of-range double has no defined int value.
Outcome ValidSource(double v, platform::VehicleInputSource& source) {
  if (!(v >= 0 && v < platform::kVehicleInputSourceCount))
    return Outcome::Error("no such vehicle input source");
  source = static_cast<platform::VehicleInputSource>(static_cast<int>(v));
  return Outcome::Ok();
}

// Unlike the other component actions this one cannot use On, because the driver may not exist yet
// and has to be added here before it can begin.
Outcome DriveBegin(World& world, const Journal_Entry& e) {
  engine::GameObject* bus = ObjectById(world, e.object);
  if (!bus) return Outcome::Error(fmt::format("{} is not there", Named(e)));
  auto* driver = dynamic_cast<platform::driver::Built_In_Driver*>(ComponentAt(*bus, e.component));
  // The driver was added to the bus when the drive began, as it is now.
  if (!driver && !bus->GetComponent<platform::driver::Built_In_Driver>())
    driver = &bus->AddComponent<platform::driver::Built_In_Driver>();
  // A driver added just now must land on the recorded index; if the bus carries more or fewer
  // components than in the recording, it does not. A bus whose driver sits at another index also
  // ends here: driver is still nullptr and no second one was added.
  if (!driver || driver->IndexInObject() != e.component)
    return Outcome::Error(fmt::format("{} has no built-in driver at {}", Named(e), e.component));
  driver->Begin(e.text);
  return Outcome::Ok();
}

// Operations that a widget can refuse go through Took and may fail; the setters and EndEdit report
// Ok once the target is found.
Outcome UiAction(World& world, const Journal_Entry& e) {
  using namespace engine::ui;
  const std::string& k = e.kind;
  if (k == "tap")
    return On<Button>(world, e, [](Button& b, const Journal_Entry& x) { return Took(b.Click(), x); });
  if (k == "toggle-click")
    return On<Toggle>(world, e, [](Toggle& t, const Journal_Entry& x) { return Took(t.Click(), x); });
  // The loud and the quiet kind share one handler, which looks at the kind again to pick the
  // setter. Swapping them would run listeners that did not run in the recording, or leave out ones
  // that did.
  if (k == "toggle-set" || k == "toggle-set-quiet")
    return On<Toggle>(world, e, [](Toggle& t, const Journal_Entry& x) {
      x.kind == "toggle-set" ? t.SetIsOn(Value(x, 0) != 0) : t.SetIsOnWithoutNotify(Value(x, 0) != 0);
      return Outcome::Ok();
    });
  if (k == "slide" || k == "slide-quiet")
    return On<Slider>(world, e, [](Slider& s, const Journal_Entry& x) {
      const auto v = static_cast<float>(Value(x, 0));
      x.kind == "slide" ? s.SetValue(v) : s.SetValueWithoutNotify(v);
      return Outcome::Ok();
    });
  if (k == "set-text" || k == "set-text-quiet")
    return On<InputField>(world, e, [](InputField& f, const Journal_Entry& x) {
      x.kind == "set-text" ? f.SetText(x.text) : f.SetTextWithoutNotify(x.text);
      return Outcome::Ok();
    });
  if (k == "focus")
    return On<InputField>(world, e, [](InputField& f, const Journal_Entry& x) { return Took(f.Focus(), x); });
  if (k == "insert")
    return On<InputField>(world, e,
                          [](InputField& f, const Journal_Entry& x) { return Took(f.Insert(x.text), x); });
  if (k == "backspace")
    return On<InputField>(world, e,
                          [](InputField& f, const Journal_Entry& x) { return Took(f.Backspace(), x); });
  if (k == "end-edit")
    return On<InputField>(world, e, [](InputField& f, const Journal_Entry&) {
      f.EndEdit();
      return Outcome::Ok();
    });
  if (k == "submit")
    return On<InputField>(world, e,
                          [](InputField& f, const Journal_Entry& x) { return Took(f.Submit(), x); });
  if (k == "relay-down")
    return On<PointerClickRelay>(
        world, e, [](PointerClickRelay& r, const Journal_Entry& x) { return Took(r.Press(), x); });
  if (k == "relay-up")
    return On<PointerClickRelay>(
        world, e, [](PointerClickRelay& r, const Journal_Entry& x) { return Took(r.Release(), x); });
  // The empty Missing is not meant for display: it tells ApplyRecordedAction that the kind belongs
  // to another group.
  return Outcome::Missing("");
}

Outcome PlatformAction(World& world, const Journal_Entry& e) {
  using platform::VehicleController;
  const std::string& k = e.kind;
  auto& network = platform::ads::SimulatedAdNetwork::Of(world);
  if (k == "app-state") {
    const double v = Value(e, 0);
    // Only exactly 0 and 1 pass; NaN differs from both and is refused as well.
    if (v != 0 && v != 1) return Outcome::Error("no such app state");
    network.SetAppState(v == 0 ? platform::ads::AppState::Background : platform::ads::AppState::Foreground);
    return Outcome::Ok();
  }
  if (k == "ad-close")
    return network.CloseShowing() ? Outcome::Ok() : Outcome::Error("no full-screen ad is up to close");
  if (k == "vehicle-input")
    return On<VehicleController>(world, e, [](VehicleController& v, const Journal_Entry& x) {
      platform::VehicleInputSource source{};
      // A bad source returns before the vehicle is touched. Value 0 is the source, 1 to 3 go in as
      // floats, and 4 is a flag that is set by anything but 0.
      if (Outcome ok = ValidSource(Value(x, 0), source); !ok.ok) return ok;
      v.SetInput(source, {static_cast<float>(Value(x, 1)), static_cast<float>(Value(x, 2)),
                          static_cast<float>(Value(x, 3)), Value(x, 4) != 0});
      return Outcome::Ok();
    });
  if (k == "vehicle-release")
    return On<VehicleController>(world, e, [](VehicleController& v, const Journal_Entry& x) {
      platform::VehicleInputSource source{};
      if (Outcome ok = ValidSource(Value(x, 0), source); !ok.ok) return ok;
      v.ReleaseInput(source);
      return Outcome::Ok();
    });
  if (k == "vehicle-release-all")
    return On<VehicleController>(world, e, [](VehicleController& v, const Journal_Entry&) {
      v.ReleaseAllInput();
      return Outcome::Ok();
    });
  if (k == "drive-begin") return DriveBegin(world, e);
  if (k == "drive-cancel")
    return On<platform::driver::Built_In_Driver>(
        world, e, [](platform::driver::Built_In_Driver& d, const Journal_Entry&) {
          d.Cancel();
          return Outcome::Ok();
        });
  return Outcome::Missing("");
}

// A script's settings (ScriptRunner notes them as it makes them).
Outcome ScriptSetting(World& world, const Journal_Entry& e) {
  const std::string& k = e.kind;
  const double v = Value(e, 0);
  if (k == "action") {
    engine::Input::Of(world).TriggerAction(e.text);
    return Outcome::Ok();
  }
  if (k == "time-scale") {
    world.time().timeScale = v;
    return Outcome::Ok();
  }
  if (k == "online") {
    world.device().SetReachability(v != 0 ? engine::NetworkReachability::ViaLocalNetwork
                                          : engine::NetworkReachability::NotReachable);
    return Outcome::Ok();
  }
  if (k == "clock") {
    // The text is parsed before the clock is touched, so a bad date-time leaves the clock as it
    // was.
    const std::optional<engine::DateTime> at = engine::DateTime::Parse(e.text);
    if (!at) return Outcome::Error("a clock setting that is no date-time");
    world.clock().Set(*at);
    return Outcome::Ok();
  }
  if (k == "clock-move") {
    world.clock().Move(v);
    return Outcome::Ok();
  }
  // Checked before the cast below, because converting a double outside the 32-bit range is
  // undefined. NaN and the infinities fail isfinite.
  const bool whole = std::isfinite(v) && v >= -2147483648.0 && v <= 2147483647.0;
  if (k == "ram-mb" || k == "next-random-int" || k == "pref-int") {
    if (!whole) return Outcome::Error(fmt::format("{} holds no whole number", k));
    const auto n = static_cast<std::int32_t>(v);
    if (k == "ram-mb") world.device().SetSystemMemoryMb(n);
    if (k == "next-random-int") world.random().ForceNextInt(n);
    if (k == "pref-int") {
      world.store().SetInt(e.text, n);
      world.store().Flush();
    }
    return Outcome::Ok();
  }
  // This kind needs two texts, so the entry's text holds the key and its path holds the value, not
  // an object's path.
  if (k == "pref-string") {
    world.store().SetString(e.text, e.path);
    world.store().Flush();
    return Outcome::Ok();
  }
  if (k == "ads") return ConfigureAdNetwork(world, e.text);
  return Outcome::Missing("");
}

}  // namespace

// For "ram-mb" the first two groups answer Missing and ScriptSetting does the work. For a "tap" on
// a button that is gone, UiAction's error comes back at once and the other groups are not asked.
Outcome ApplyRecordedAction(World& world, const Journal_Entry& entry) {
  for (auto* apply : {&UiAction, &PlatformAction, &ScriptSetting}) {
    Outcome done = apply(world, entry);
    if (!done.unavailable) return done;
  }
  return Outcome::Error(fmt::format("'{}' is not an action this build knows", entry.kind));
}

}  // namespace app
