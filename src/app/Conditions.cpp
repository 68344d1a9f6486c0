/*
 * Decides a parsed Condition against the running World and words what was found. Evaluate works
 * out Not and And by calling itself on their sides, and sends other kinds to EvaluateOnObject when
 * they name an object or to EvaluateGlobal when they do not. An answer either holds, does not hold
 * or is undecided because something it needs is missing; the last is kept apart so that a `not` in
 * front cannot turn a misspelt name into a pass. ScriptMemory brings in marks, earlier log lines
 * and earlier ad counts, and is only read here.
 */
#include "app/Conditions.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <variant>

#include "app/NameCache.h"
#include "app/PlatformLinks.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/vehicle/VehicleController.h"
#include "world/Traffic_Cars_Controls.h"

namespace app {
namespace {

using engine::GameObject;
using engine::World;

// For a condition that could be decided either way. The undecided flag is left out, so a `not` in
// front may turn the answer round.
ConditionResult Result(bool held, std::string found) {
  return {held, std::move(found), false};
}

// The condition cannot be decided (no such object, component or mark): it fails, and so does its `not`.
ConditionResult Undecided(const std::string& found) {
  return {false, found, false, true};
}

// Six significant digits hide float noise: 0.1f widened to double prints as 0.1. This is for the
// message alone; comparisons use the full value, so a number can print like the expected one and
// still miss a tight tolerance.
std::string Num(double v) {
  return fmt::format("{:.6g}", v);
}

std::string Quoted(const std::string& s) {
  return fmt::format("\"{}\"", s);
}

// The tolerance is inclusive, and a NaN on either side is near nothing, because the comparison is
// then false.
bool Near(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance;
}

std::string Bool(bool b) {
  return b ? "true" : "false";
}

ConditionResult CompareBool(bool actual, bool expected) {
  return Result(actual == expected, Bool(actual));
}

ConditionResult CompareNumber(double actual, double expected, double tolerance) {
  return Result(Near(actual, expected, tolerance), Num(actual));
}

// Compares byte for byte, so case counts. With contains set, an empty expected text is found in
// any label.
ConditionResult CompareText(const std::string& actual, const std::string& expected, bool contains) {
  const bool held = contains ? actual.find(expected) != std::string::npos : actual == expected;
  return Result(held, Quoted(actual));
}

// The text shown on the object: its label, else its input field.
std::optional<std::string> ShownText(const GameObject& o) {
  if (const auto* t = o.GetComponent<engine::ui::Text>()) return t->text;
  if (const auto* f = o.GetComponent<engine::ui::InputField>()) return f->text();
  return std::nullopt;
}

// The component whose enabled flag `NAME enabled` reads: a camera, a light or a UI image.
const engine::Component* EnabledTarget(const GameObject& o) {
  // The order decides for an object that carries several of these: a camera answers before a
  // light, and a light before an image. The "Obj.Component" form can name one of the others.
  if (const auto* c = o.GetComponent<engine::Camera>()) return c;
  if (const auto* l = o.GetComponent<engine::Light>()) return l;
  if (const auto* i = o.GetComponent<engine::ui::Image>()) return i;
  return nullptr;
}

ConditionResult EvaluateEnabled(World& world, const Condition& c) {
  // "Obj.Component" names a component by type; a plain name is an object with a camera, light or image.
  // An object whose own name holds a dot still wins when it exists.
  std::string error;
  // This first lookup passes no error string, because a miss is not a failure yet: the name may
  // still split into object and component.
  if (c.name.find('.') == std::string::npos || FindObject(world, c.name, nullptr)) {
    GameObject* o = FindObject(world, c.name, &error);
    if (!o) return Undecided(error);
    const engine::Component* target = EnabledTarget(*o);
    if (!target) return Undecided(fmt::format("no camera, light or image on {}", c.name));
    return CompareBool(target->Enabled(), c.flag);
  }
  // Splits at the last dot, so the object's own name may contain dots: "Lamp.Left.Light" asks for
  // component Light on object "Lamp.Left".
  const std::size_t dot = c.name.rfind('.');
  const std::string objectName = c.name.substr(0, dot);
  const std::string typeName = c.name.substr(dot + 1);
  GameObject* o = FindObject(world, objectName, &error);
  if (!o) return Undecided(error);
  // The first component with this type name answers when the object has more than one.
  for (const auto& comp : o->Components())
    if (comp->TypeName() == typeName) return CompareBool(comp->Enabled(), c.flag);
  return Undecided(fmt::format("no component {} on {}", typeName, objectName));
}

// The integer the store holds under key; nothing when the key is absent or holds a string (which
// reads as the default: two different defaults tell the cases apart).
std::optional<std::int32_t> StoredInt(const engine::Store& store, const std::string& key) {
  // Reads twice with different defaults. A stored 7 returns at once; a stored 0 reads 0 both times
  // and is returned; an absent key reads 0 and then 1, so nothing is returned.
  const std::int32_t a = store.GetInt(key, 0);
  if (a != 0 || store.GetInt(key, 1) == 0) return a;
  return std::nullopt;
}

// The Pref kinds are answered from the store's readings inside the switch. The other kinds break
// out of it and are compared with what ReadOnDisk returns.
ConditionResult EvaluateStore(World& world, const Condition& c, const ScriptMemory& memory) {
  engine::Store& store = world.store();
  switch (c.kind) {
    case ConditionKind::PrefAbsent:
      return Result(!store.HasKey(c.name), store.HasKey(c.name) ? "present" : "absent");
    case ConditionKind::PrefString: {
      // This reading alone decides the outcome. The lines below change only the wording, so that a
      // failure says the key was absent or held an integer.
      ConditionResult r = CompareText(store.GetString(c.name), c.text, false);
      if (!store.HasKey(c.name)) {
        r.found += " (absent)";
      } else if (const auto number = StoredInt(store, c.name)) {
        r.found = fmt::format("the integer {} (reads \"\")", *number);
      }
      return r;
    }
    case ConditionKind::PrefInt: {
      // An absent key, or one that holds a string, reads 0 and therefore satisfies an expected 0.
      // The found text tells these cases apart, and PrefAbsent is the way to test for absence
      // itself.
      const std::int32_t v = store.GetInt(c.name, 0);
      std::string found = std::to_string(v);
      if (!store.HasKey(c.name)) {
        found = "absent (reads 0)";
      } else if (!StoredInt(store, c.name)) {
        found = fmt::format("the string {} (reads 0)", Quoted(store.GetString(c.name)));
      }
      return Result(v == static_cast<std::int32_t>(c.number), found);
    }
    case ConditionKind::PrefIntRelative: {
      auto mark = memory.prefMarks.find(c.name);
      // Without a mark there is nothing to measure from, so neither the condition nor its `not`
      // may pass.
      if (mark == memory.prefMarks.end()) return Undecided(fmt::format("no earlier mark pref {}", c.name));
      const std::int32_t v = store.GetInt(c.name, 0);
      // Added in 64 bits so that the sum cannot wrap: a mark of 2147483647 plus 1 becomes
      // 2147483648, which no stored int32 equals. In the plain case a mark of 100 and a change of
      // 50 hold at 150, reported as "150 (marked 100, so +50)".
      const std::int64_t expected =
          static_cast<std::int64_t>(mark->second) + static_cast<std::int64_t>(c.number);
      return Result(v == expected, fmt::format("{} (marked {}, so {:+})", v, mark->second,
                                               static_cast<std::int64_t>(v) - mark->second));
    }
    default:
      break;
  }
  // What the file holds.
  const std::optional<engine::StoreValue> disk = store.ReadOnDisk(c.name);
  // Has to come before the next line, since a missing key is success for this kind and failure for
  // the others.
  if (c.kind == ConditionKind::DiskAbsent) return Result(!disk, disk ? "present on disk" : "absent on disk");
  // A decided answer, unlike a missing object: `not` in front of it holds.
  if (!disk) return Result(false, "absent on disk");
  if (c.kind == ConditionKind::DiskInt) {
    // The type on disk must match as well. A key saved as the string "5" fails a check for the
    // integer 5, and the message says that it is a string.
    if (const auto* v = std::get_if<std::int32_t>(&*disk))
      return Result(*v == static_cast<std::int32_t>(c.number), std::to_string(*v));
    return Result(false, fmt::format("the string {} on disk", Quoted(std::get<std::string>(*disk))));
  }
  if (const auto* s = std::get_if<std::string>(&*disk)) return CompareText(*s, c.text, false);
  return Result(false, fmt::format("the integer {} on disk", std::get<std::int32_t>(*disk)));
}

ConditionResult EvaluateAds(World& world, const Condition& c, const ScriptMemory& memory) {
  if (c.kind == ConditionKind::AdShowing) {
    return Result(AdIsShowing(world, c.name), fmt::format("{} showing", AdShowingName(world)));
  }
  // Counts from the start of the run, including processes before a relaunch, so it stays
  // comparable with a mark set in an earlier one.
  const int count = AdRequestsSinceRunBegan(world, memory, c.name);
  if (c.kind == ConditionKind::AdRequests)
    return Result(count == static_cast<int>(c.number), std::to_string(count));
  auto mark = memory.adMarks.find(c.name);
  if (mark == memory.adMarks.end()) return Undecided(fmt::format("no earlier mark ad-requests {}", c.name));
  // The change must be exact, not a minimum: with a mark of 2 and an expected change of 1, a count
  // of 3 holds and 4 does not.
  return Result(count == mark->second + static_cast<int>(c.number),
                fmt::format("{} (marked {}, so {:+})", count, mark->second, count - mark->second));
}

ConditionResult EvaluateScene(World& world, const Condition& c) {
  engine::Scenes& scenes = world.scenes();
  const int active = scenes.ActiveIndex();
  const std::string found = fmt::format("{} ({})", scenes.ActiveName(), active);
  const int wanted = scenes.Resolve(c.name);
  // An unknown scene is undecided rather than merely not active; otherwise a misspelt name would
  // make `not scene` pass.
  if (wanted < 0) return Undecided(fmt::format("no scene {}; the active scene is {}", c.name, found));
  return Result(wanted == active, found);
}

ConditionResult EvaluateGlobal(World& world, const Condition& c, const ScriptMemory& memory) {
  switch (c.kind) {
    case ConditionKind::Scene:
      return EvaluateScene(world, c);
    case ConditionKind::Sky:
      return CompareText(engine::RenderSettings::Of(world).SkyName(), c.text, false);
    case ConditionKind::Ambient: {
      const engine::Color a = engine::RenderSettings::Of(world).ambientLight;
      // Each channel, alpha included, has to be within the tolerance by itself.
      const bool held = Near(a.r, c.values[0], kColourTolerance) &&
                        Near(a.g, c.values[1], kColourTolerance) &&
                        Near(a.b, c.values[2], kColourTolerance) && Near(a.a, c.values[3], kColourTolerance);
      return Result(held, fmt::format("{} {} {} {}", Num(a.r), Num(a.g), Num(a.b), Num(a.a)));
    }
    case ConditionKind::AmbientIntensity:
      return CompareNumber(engine::RenderSettings::Of(world).ambientIntensity, c.number, kValueTolerance);
    case ConditionKind::Volume:
      return CompareNumber(engine::AudioListener::Volume(world), c.number, kValueTolerance);
    case ConditionKind::TimeScale:
      return CompareNumber(world.time().timeScale, c.number, kTimeScaleTolerance);
    case ConditionKind::LogContains: {
      const bool found = RunLogContains(memory, c.text);
      return Result(found, found ? "a matching line" : "no matching line");
    }
    case ConditionKind::AdRequests:
    case ConditionKind::AdRequestsRelative:
    case ConditionKind::AdShowing:
      return EvaluateAds(world, c, memory);
    default:
      // Whatever is not named above is taken for a store condition, so a new global kind needs its
      // own case here.
      return EvaluateStore(world, c, memory);
  }
}

// "moving", or "stopped" with what holds it ("stopped (held by the bus in its trigger volume)").
std::string DescribeTrafficCar(const Traffic_Cars_Controls& car) {
  // The obstacle details are given for a standing car only; while isMoving is set they are left
  // out, whatever the other flags say.
  if (car.isMoving) return "moving";
  std::vector<std::string> why;
  if (car.isStoppedByPlayer) why.push_back("held by the bus in its trigger volume");
  if (car.isStoppedByCar) why.push_back("held by a car in its trigger volume");
  if (const GameObject* p = car.CurrentPlayerObstacle()) why.push_back("saw " + p->Path());
  if (const GameObject* o = car.CurrentCarObstacle()) why.push_back("saw " + o->Path());
  if (why.empty()) return "stopped";
  std::string text = "stopped (" + why.front();
  // Starts at 1 because the first reason is already in the text. Two reasons read "stopped (held
  // by a car in its trigger volume, saw PATH)".
  for (std::size_t i = 1; i < why.size(); ++i) text += ", " + why[i];
  return text + ")";
}

// The first number in a label ("Stop 470 m" reads 470, "-3.5 km" reads -3.5).
std::optional<double> FirstNumber(const std::string& text) {
  // A minus counts as a sign only directly before a digit, so "Stop - 470 m" reads 470. The casts
  // to unsigned char are required: isdigit is undefined for the negative char values that UTF-8
  // text can contain.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool sign =
        text[i] == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
    if (!sign && !std::isdigit(static_cast<unsigned char>(text[i]))) continue;
    char* end = nullptr;
    // strtod reads on from the first digit over any fraction and stops at the first character that
    // does not fit: "3/5" gives 3.
    const double v = std::strtod(text.c_str() + i, &end);
    if (end != text.c_str() + i) return v;
  }
  return std::nullopt;
}

// What a driver sees through the windscreen: a car (or the stop line of a red light: both are tagged
// "Car") within `c.number` metres of the bus's front. Rays run level from inside the bus (its own body is
// not hit), straight ahead across its width and out of each front corner.
ConditionResult SeeCarAhead(const GameObject& bus, const Condition& c) {
  // The box gives the front and width the rays are laid out from, and the VehicleController shows
  // that the object is a bus. Without either the question cannot be decided.
  const auto* box = bus.GetComponent<engine::BoxCollider>();
  if (!box || !bus.GetComponent<platform::VehicleController>())
    return Undecided(fmt::format("no bus on {}", c.name));
  engine::Physics* physics = engine::Physics::Find(bus.GetWorld());
  // Counts as seeing nothing, not as undecided, so a `not` in front holds.
  if (!physics) return Result(false, "no physics");
  engine::Vec3 forward = bus.Forward();
  // The heading is flattened so that a bus on a slope still casts level rays. What is left can be
  // almost zero when the bus points straight up or down, and normalizing that would give no usable
  // direction, hence the length test.
  forward.y = 0;
  if (glm::length(forward) < 1e-3f) return Result(false, "the bus faces straight up or down");
  forward = glm::normalize(forward);
  // A quarter turn of the level heading: forward (0, 0, 1) gives right (1, 0, 0). It has length 1
  // because forward does.
  const engine::Vec3 right(forward.z, 0, -forward.x);
  // Distance from the bus's position to its front face along the heading: a box 12 long with its
  // centre at 0.5 gives 6 + 0.5 = 6.5.
  const float front = box->Size().z * 0.5f + box->Center().z;
  // The outer rays start at 80% of the half width, inside the body: a bus 2.5 wide casts them 1.0
  // to each side.
  const float halfWidth = box->Size().x * 0.5f * 0.8f;
  const engine::Vec3 centre = bus.Position() + engine::Vec3(0, 1.0f, 0);
  constexpr float kCornerTurn = 20.0f;  // degrees
  struct Ray {
    float across, turn;
  };
  // Three rays go straight ahead, and the outer two positions cast another turned 20 degrees
  // outwards. A positive turn about the up axis swings the heading to the right, so the left ray
  // has the negative one.
  const Ray rays[] = {
      {-halfWidth, 0}, {0, 0}, {halfWidth, 0}, {-halfWidth, -kCornerTurn}, {halfWidth, kCornerTurn}};
  float nearest = std::numeric_limits<float>::infinity();
  std::string seen;
  for (const Ray& ray : rays) {
    const engine::Vec3 dir = glm::angleAxis(glm::radians(ray.turn), engine::Vec3(0, 1, 0)) * forward;
    // Rays start level with the bus's position, so the part up to the front face is added.
    // Dividing by the cosine lets a turned ray get as far forward as a straight one: 16 m ahead
    // needs 16 / cos 20° = 17.03 m along the ray.
    const float reach = (front + static_cast<float>(c.number)) / std::cos(glm::radians(ray.turn));
    const auto hit = physics->Raycast(centre + right * ray.across, dir, reach);
    if (!hit || !hit->object) continue;
    // The tag may sit on the object that was hit or on the one that holds its rigidbody, as when
    // the collider belongs to a part of the car.
    const GameObject* car = hit->object->CompareTag("Car") ? hit->object
                            : hit->rigidbody && hit->rigidbody->Object().CompareTag("Car")
                                ? &hit->rigidbody->Object()
                                : nullptr;
    if (!car) continue;
    // The gap measured along the heading from the front face, not along the ray: a hit 16.5 m
    // ahead of centre with the front at 6.5 is 10 m away. A hit short of the front face counts as
    // 0.
    const float ahead = std::max(0.0f, glm::dot(hit->point - centre, forward) - front);
    // Keeps the nearest car over all rays; on a tie the ray tried first keeps its place.
    if (ahead > static_cast<float>(c.number) || ahead >= nearest) continue;
    nearest = ahead;
    seen = car->Path();
  }
  if (seen.empty()) return Result(false, fmt::format("nothing within {} m ahead", Num(c.number)));
  return Result(true, fmt::format("{} {:.1f} m ahead", seen, nearest));
}

ConditionResult EvaluateReading(const GameObject& o, const Condition& c) {
  switch (c.kind) {
    case ConditionKind::Bearing: {
      const auto* route = o.GetComponent<platform::MinimapRoute>();
      if (!route) return Undecided(fmt::format("no minimap route on {}", c.name));
      // A route with fewer than two points has no direction to measure. The component is there,
      // though, so the answer is a decided no.
      if (route->Polyline().size() < 2) return Result(false, "no route line");
      const double bearing = route->BearingAhead(static_cast<float>(c.values[0]));
      // Negative bearings are to the left. For "left" with 30, a bearing of -45 holds because it
      // is below -30; any text other than left or right accepts a bend beyond the number on either
      // side.
      const bool held = c.text == "left"    ? bearing < -c.number
                        : c.text == "right" ? bearing > c.number
                                            : std::fabs(bearing) > c.number;
      return Result(held, fmt::format("{:.1f}° {}", std::fabs(bearing), bearing < 0 ? "left" : "right"));
    }
    case ConditionKind::Number: {
      const std::optional<std::string> shown = ShownText(o);
      if (!shown) return Undecided(fmt::format("no text label or input field on {}", c.name));
      const std::optional<double> v = FirstNumber(*shown);
      if (!v) return Result(false, fmt::format("no number in {}", Quoted(*shown)));
      // The flag picks "less than". Both comparisons are strict, so a label showing exactly the
      // number satisfies neither.
      return Result(c.flag ? *v < c.number : *v > c.number, Num(*v));
    }
    case ConditionKind::Wedged: {
      const auto* bus = o.GetComponent<platform::VehicleController>();
      if (!bus) return Undecided(fmt::format("no vehicle on {}", c.name));
      const engine::Vec3 at = o.Position();
      return Result(bus->WedgedSeconds() >= c.number,
                    fmt::format("pushed without moving for {:.2f} s at ({:.1f}, {:.1f}, {:.1f})",
                                bus->WedgedSeconds(), at.x, at.y, at.z));
    }
    case ConditionKind::CarAhead:
      return SeeCarAhead(o, c);
    default:
      return Undecided("not a reading");
  }
}

ConditionResult EvaluateOnObject(World& world, const Condition& c) {
  // Taken before the lookup below, because its name may be "Obj.Component", which is not the name
  // of an object.
  if (c.kind == ConditionKind::Enabled) return EvaluateEnabled(world, c);
  std::string error;
  GameObject* o = FindObject(world, c.name, &error);
  if (!o) return Undecided(error);
  switch (c.kind) {
    case ConditionKind::Active:
    case ConditionKind::Inactive:
      // One comparison serves both kinds: Active wants true and Inactive wants false. The pairs
      // ActiveSelf/InactiveSelf and Moving/Stopped work the same way.
      return Result(o->ActiveInHierarchy() == (c.kind == ConditionKind::Active), DescribeActivity(*o));
    case ConditionKind::ActiveSelf:
    case ConditionKind::InactiveSelf:
      // The object's own flag, whatever its parents say.
      return Result(
          o->ActiveSelf() == (c.kind == ConditionKind::ActiveSelf),
          fmt::format("its own flag is {}; {}", o->ActiveSelf() ? "on" : "off", DescribeActivity(*o)));
    case ConditionKind::Moving:
    case ConditionKind::Stopped: {
      const auto* car = o->GetComponent<Traffic_Cars_Controls>();
      if (!car) return Undecided(fmt::format("no traffic car on {}", c.name));
      return Result(car->isMoving == (c.kind == ConditionKind::Moving), DescribeTrafficCar(*car));
    }
    case ConditionKind::Text:
    case ConditionKind::TextContains: {
      const std::optional<std::string> shown = ShownText(*o);
      if (!shown) return Undecided(fmt::format("no text label or input field on {}", c.name));
      return CompareText(*shown, c.text, c.kind == ConditionKind::TextContains);
    }
    case ConditionKind::Interactable: {
      const auto* s = o->GetComponent<engine::ui::Selectable>();
      if (!s) return Undecided(fmt::format("no button, toggle, slider or input field on {}", c.name));
      return CompareBool(s->interactable, c.flag);
    }
    case ConditionKind::Sprite: {
      const auto* image = o->GetComponent<engine::ui::Image>();
      if (!image) return Undecided(fmt::format("no image on {}", c.name));
      return CompareText(image->SpriteName(), c.text, false);
    }
    case ConditionKind::Drag:
    case ConditionKind::Kinematic: {
      BodyState body;
      const Outcome read = ReadBody(*o, body);
      // A body that cannot be read is undecided, and ReadBody's own unavailable flag is passed on
      // beside it so that the caller can tell the two apart.
      if (!read.ok) return {false, read.Describe(), read.unavailable, true};
      return c.kind == ConditionKind::Drag ? CompareNumber(body.drag, c.number, kValueTolerance)
                                           : CompareBool(body.kinematic, c.flag);
    }
    case ConditionKind::Anim: {
      const auto* animator = o->GetComponent<engine::Animator>();
      if (!animator) return Undecided(fmt::format("no animator on {}", c.name));
      const bool value = animator->GetBool(c.text);
      // A parameter the animator does not have reads false and so satisfies an expected false;
      // only the found text gives it away.
      return Result(value == c.flag,
                    animator->HasParameter(c.text) ? Bool(value) : "no such parameter (reads false)");
    }
    case ConditionKind::Playing:
    case ConditionKind::Clip: {
      const auto* source = o->GetComponent<engine::AudioSource>();
      if (!source) return Undecided(fmt::format("no audio source on {}", c.name));
      if (c.kind == ConditionKind::Playing) return CompareBool(source->isPlaying(), c.flag);
      // A source without a clip compares as an empty name, so expecting a particular clip fails
      // instead of being undecided.
      return CompareText(source->clip ? source->clip->name : std::string(), c.text, false);
    }
    case ConditionKind::Intensity: {
      const auto* light = o->GetComponent<engine::Light>();
      if (!light) return Undecided(fmt::format("no light on {}", c.name));
      return CompareNumber(light->intensity, c.number, kValueTolerance);
    }
    case ConditionKind::FarClip: {
      const auto* camera = o->GetComponent<engine::Camera>();
      if (!camera) return Undecided(fmt::format("no camera on {}", c.name));
      return CompareNumber(camera->farClip, c.number, kValueTolerance);
    }
    case ConditionKind::Position: {
      const engine::Vec3 p = o->Position();
      // The tolerance limits the straight-line distance, not each axis: 0.4 off on all three axes
      // is 0.69 in total and misses a tolerance of 0.5.
      const double d = std::sqrt(std::pow(p.x - c.values[0], 2) + std::pow(p.y - c.values[1], 2) +
                                 std::pow(p.z - c.values[2], 2));
      return Result(d <= c.tolerance,
                    fmt::format("{} {} {} (off by {})", Num(p.x), Num(p.y), Num(p.z), Num(d)));
    }
    case ConditionKind::Height:
      return CompareNumber(o->Position().y, c.number, c.tolerance);
    case ConditionKind::Bearing:
    case ConditionKind::Number:
    case ConditionKind::Wedged:
    case ConditionKind::CarAhead:
      return EvaluateReading(*o, c);
    default:
      return Undecided("not a condition on an object");
  }
}

// Has to list every kind that EvaluateOnObject handles. One left out would go to EvaluateGlobal
// and end up among the store checks, with its object name read as a key.
bool IsObjectCondition(ConditionKind kind) {
  switch (kind) {
    case ConditionKind::Active:
    case ConditionKind::Inactive:
    case ConditionKind::ActiveSelf:
    case ConditionKind::InactiveSelf:
    case ConditionKind::Moving:
    case ConditionKind::Stopped:
    case ConditionKind::Text:
    case ConditionKind::TextContains:
    case ConditionKind::Interactable:
    case ConditionKind::Sprite:
    case ConditionKind::Enabled:
    case ConditionKind::Drag:
    case ConditionKind::Kinematic:
    case ConditionKind::Anim:
    case ConditionKind::Playing:
    case ConditionKind::Clip:
    case ConditionKind::Intensity:
    case ConditionKind::FarClip:
    case ConditionKind::Position:
    case ConditionKind::Height:
    case ConditionKind::Bearing:
    case ConditionKind::Number:
    case ConditionKind::Wedged:
    case ConditionKind::CarAhead:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Adds what earlier processes of the run counted to this one's count: 2 before and 3 now give 5. A
// kind with no earlier entry starts from 0.
int AdRequestsSinceRunBegan(World& world, const ScriptMemory& memory, const std::string& kind) {
  auto before = memory.adRequestsBefore.find(kind);
  return (before == memory.adRequestsBefore.end() ? 0 : before->second) + AdRequestsThisProcess(world, kind);
}

// Searches this process's log history first, then the lines carried over from earlier ones. In
// those the text has to lie within a single line.
bool RunLogContains(const ScriptMemory& memory, std::string_view text) {
  if (engine::Log::HistoryContains(text)) return true;
  for (const std::string& line : memory.earlierLog)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The error pointer may be null, as when EvaluateEnabled merely asks whether the name exists.
GameObject* FindObject(World& world, const std::string& name, std::string* error) {
  return NameCache::Of(world).Find(world, name, error);
}

std::string DescribeActivity(const GameObject& object) {
  if (object.ActiveInHierarchy()) return "active";
  // Tested before the parents, so an object that is off itself is reported as such even when a
  // parent is off too.
  if (!object.ActiveSelf()) return "inactive (its own flag is off)";
  // Walks upwards and names the nearest parent that is switched off, which is the first one to
  // turn on.
  for (const GameObject* p = object.Parent(); p; p = p->Parent())
    if (!p->ActiveSelf()) return fmt::format("inactive (parent {} is inactive)", p->Name());
  return "inactive";
}

// Not needs its inner condition, and And needs both inner and other; they are followed without a
// check, so whoever builds the Condition must fill them in.
ConditionResult Evaluate(World& world, const Condition& c, const ScriptMemory& memory) {
  if (c.kind == ConditionKind::Not) {
    ConditionResult inner = Evaluate(world, *c.inner, memory);
    // The undecided flag stays set on the result, so a double `not` around a missing object fails
    // as well. The found text is still that of the inner condition.
    inner.held = !inner.held && !inner.undecided;
    return inner;
  }
  if (c.kind == ConditionKind::And) {
    // The first side that does not hold says why; both holding say what each found.
    ConditionResult left = Evaluate(world, *c.inner, memory);
    // The right side is not evaluated once the left fails. An undecided left keeps its flag here,
    // so a `not` around the whole pair fails too.
    if (!left.held) {
      left.found = fmt::format("{}: {}", c.inner->source, left.found);
      return left;
    }
    ConditionResult right = Evaluate(world, *c.other, memory);
    // Reached only when the left side held, so the right side's held and undecided flags are
    // already the answer for the pair; just the text needs both.
    right.found = fmt::format("{}: {}; {}: {}", c.inner->source, left.found, c.other->source, right.found);
    return right;
  }
  return IsObjectCondition(c.kind) ? EvaluateOnObject(world, c) : EvaluateGlobal(world, c, memory);
}

}  // namespace app
