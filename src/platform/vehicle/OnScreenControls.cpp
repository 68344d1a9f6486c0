/*
 * Turns on-screen buttons, tilt or a steering wheel into input for the active bus, and builds the
 * widgets that drive them. Pointer events only change a set's flags; Update turns these into a
 * VehicleInput and hands it to the bus each frame, and OnDisable takes it back. The builder makes
 * one set for each control type and activates the one currently chosen. Pedals bound separately
 * look up the live set at each event, so they are not tied to one steering type.
 */
#include "platform/vehicle/OnScreenControls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/CameraRig.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {

// Indexed by ControlType in Set, so the order must match the enum's values.
constexpr std::array<const char*, 3> kSetNames = {"Touch_Buttons", "Gyro_Tilt", "Steering_Wheel"};

float Clamped(float v) {
  // Clamping alone would let a NaN through, and it would then stay in the wheel's position;
  // non-finite values count as centred.
  return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

std::span<const char* const> ControlSetNames() {
  return kSetNames;
}

void OnScreenControls::Gear_Drive() {
  if (VehicleController* bus = VehicleController::Active(GetWorld())) bus->SetGear(Gear::Drive);
}

void OnScreenControls::Gear_Reverse() {
  if (VehicleController* bus = VehicleController::Active(GetWorld())) bus->SetGear(Gear::Reverse);
}

void OnScreenControls::SetWheel(float turn) {
  // Marking the wheel as held stops Update from returning it to the centre, and clearing the drag
  // flag keeps mouse movement from shifting the value set here.
  wheel_ = Clamped(turn);
  wheelHeld_ = true;
  wheelDragged_ = false;
}

// Throttle is left out because its sign depends on the bus's gear, which Update looks up.
VehicleInput OnScreenControls::Current() const {
  VehicleInput in;
  in.brake = brake_ ? 1.0f : 0.0f;
  in.handbrake = handbrake_;
  switch (kind) {
    case ControlType::TouchButtons:
      // Left and right held together cancel out to 0.
      in.steer = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
      break;
    case ControlType::Gyro:
      in.steer = Clamped(engine::Input::Of(GetWorld()).GetAxis("Tilt"));
      break;
    case ControlType::SteeringWheel:
      in.steer = wheel_;
      break;
  }
  return in;
}

// Prefers the active set of the chosen control type and otherwise falls back to the first active
// one, so pedals still work when no set of that type is active. The result is null when none is
// active.
OnScreenControls* OnScreenControls::Live(engine::World& world) {
  OnScreenControls* any = nullptr;
  for (OnScreenControls* set : world.FindComponents<OnScreenControls>()) {
    if (!set->IsActiveAndEnabled()) continue;
    if (set->kind == VehicleController::GetControlType(world)) return set;
    if (!any) any = set;
  }
  return any;
}

void OnScreenControls::Update() {
  if (wheelDragged_) {
    // Movement is added to the wheel's position, so the wheel holds its angle while the pointer
    // rests.
    wheel_ = Clamped(wheel_ + engine::Input::Of(GetWorld()).GetAxis("Mouse X") * wheelPerMouseX);
  } else if (!wheelHeld_ && wheel_ != 0) {
    const float step = wheelReturnSpeed * static_cast<float>(GetWorld().time().deltaTime);
    // The last step lands exactly on 0: with a step of 0.1, 0.5 becomes 0.4 but 0.05 becomes 0.
    // Subtracting a full step there would make the wheel swing about the centre.
    wheel_ = std::abs(wheel_) <= step ? 0.0f : wheel_ - std::copysign(step, wheel_);
  }
  // Done before the bus is looked up, so the grip follows the wheel even when there is no bus.
  PlaceWheelGrip();
  VehicleController* bus = VehicleController::Active(GetWorld());
  if (!bus) return;
  VehicleInput in = Current();
  // The gas pedal pushes in the gear the bus is in.
  if (gas_) in.throttle = bus->CurrentGear() == Gear::Reverse ? -1.0f : 1.0f;
  // Input is sent each frame even when nothing is pressed, so letting go of a control reaches the
  // bus as zeros.
  bus->SetInput(VehicleInputSource::OnScreen, in);
  // Remembers that this set has delivered input, so OnDisable releases only after having fed a
  // bus.
  feeding_ = true;
}

void OnScreenControls::PlaceWheelGrip() {
  engine::ui::RectTransform* grip = wheelGrip.TryGet();
  if (!grip) return;
  const float angle = glm::radians(wheel_ * wheelGripLockDegrees);
  // A centred wheel puts the grip at (0, -radius), and a turn of 90 degrees at (radius, 0).
  grip->anchoredPosition = {wheelGripRadius * std::sin(angle), -wheelGripRadius * std::cos(angle)};
}

void OnScreenControls::OnDisable() {
  // A control may be held at the moment the set is switched off; clearing the flags keeps it from
  // still counting as pressed when the set comes back.
  gas_ = brake_ = left_ = right_ = handbrake_ = wheelHeld_ = wheelDragged_ = false;
  wheel_ = 0;
  // Update does not run while the set is disabled, so the grip is centred here.
  PlaceWheelGrip();
  if (!feeding_) return;
  feeding_ = false;
  if (VehicleController* bus = VehicleController::Active(GetWorld()))
    bus->ReleaseInput(VehicleInputSource::OnScreen);
}

// --- scene content ----------------------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::PointerEventKind;

GameObject& Widget(engine::World& world, const std::string& name, GameObject& parent,
                   const OnScreenControlsDef::Widget& place, const char* art, int variant, bool catchesTaps) {
  GameObject& o = world.CreateObject(name, &parent);
  o.AddComponent<engine::ui::RectTransform>(place.anchor, place.offset, place.size);
  auto& image = o.AddComponent<engine::ui::Image>(
      engine::ui::Sprite::Make(name, art, engine::Color{1, 1, 1, 1}, variant), engine::Color{1, 1, 1, 0.9f});
  // A picture that is only for display passes false, so it does not take taps meant for something
  // else.
  image.raycastTarget = catchesTaps;
  return o;
}

// A hold control: pointer down and up run the set's two operations.
void Hold(GameObject& o, OnScreenControls& set, void (OnScreenControls::*down)(), const char* downName,
          void (OnScreenControls::*up)(), const char* upName) {
  // The handlers keep a reference to the set, so the set must outlive this widget. The builder
  // puts each hold control below its set's own object.
  auto& relay = o.AddComponent<engine::ui::PointerClickRelay>();
  relay.AddEntry(
      PointerEventKind::PointerDown, [&set, down] { (set.*down)(); }, downName);
  relay.AddEntry(
      PointerEventKind::PointerUp, [&set, up] { (set.*up)(); }, upName);
}

OnScreenControls& Set(engine::World& world, GameObject& controls, ControlType type) {
  GameObject& o = world.CreateObject(kSetNames.at(static_cast<std::size_t>(type)), &controls);
  o.AddComponent<engine::ui::RectTransform>().Stretch();
  // Only the set of the currently chosen type starts active.
  o.SetActive(type == VehicleController::GetControlType(world));
  return o.AddComponent<OnScreenControls>(type);
}

// Adds down / up entries that reach the live set when the pointer event comes.
void ToLive(engine::ui::PointerClickRelay& relay, void (OnScreenControls::*down)(), const char* downName,
            void (OnScreenControls::*up)(), const char* upName) {
  // The handlers hold the relay's address and ask for the live set when an event comes. Binding to
  // one set here would leave the pedal dead once another steering type is chosen.
  engine::ui::PointerClickRelay* self = &relay;
  relay.AddEntry(
      PointerEventKind::PointerDown,
      [self, down] {
        if (OnScreenControls* set = OnScreenControls::Live(self->GetWorld())) (set->*down)();
      },
      downName);
  relay.AddEntry(
      PointerEventKind::PointerUp,
      [self, up] {
        if (OnScreenControls* set = OnScreenControls::Live(self->GetWorld())) (set->*up)();
      },
      upName);
}

}  // namespace

void BuildOnScreenControls(engine::World& world, GameObject& controls, const OnScreenControlsDef& def) {
  // Runs a widget's optional `dress` hook. It is called last for each widget, so the hook sees the
  // components, handlers and children already in place.
  const auto dressed = [](GameObject& o, const OnScreenControlsDef::Widget& place) -> GameObject& {
    if (place.dress) place.dress(o);
    return o;
  };
  OnScreenControls& buttons = Set(world, controls, ControlType::TouchButtons);
  GameObject& left = Widget(world, "Steer_Left", buttons.Object(), def.steerLeft, "arrow", 0, true);
  Hold(left, buttons, &OnScreenControls::Left_Down, "Left_Down", &OnScreenControls::Left_Up, "Left_Up");
  dressed(left, def.steerLeft);
  GameObject& right = Widget(world, "Steer_Right", buttons.Object(), def.steerRight, "arrow", 1, true);
  Hold(right, buttons, &OnScreenControls::Right_Down, "Right_Down", &OnScreenControls::Right_Up, "Right_Up");
  dressed(right, def.steerRight);

  OnScreenControls& tilt = Set(world, controls, ControlType::Gyro);
  // The gauge gets no handlers, since tilt steering is read from an input axis.
  dressed(Widget(world, "Tilt_Gauge", tilt.Object(), def.tiltGauge, "tilt", 0, false), def.tiltGauge);

  OnScreenControls& wheel = Set(world, controls, ControlType::SteeringWheel);
  GameObject& wheelWidget =
      Widget(world, "Steer_Wheel", wheel.Object(), def.steerWheel, "steering_wheel", 0, true);
  Hold(wheelWidget, wheel, &OnScreenControls::GrabWheel, "GrabWheel", &OnScreenControls::ReleaseWheel,
       "ReleaseWheel");
  GameObject& grip = world.CreateObject("Steer_Wheel_Grip", &wheelWidget);
  // This offset is only the starting place; PlaceWheelGrip overwrites it from the wheel's angle
  // and `wheelGripRadius`.
  auto& gripRect = grip.AddComponent<engine::ui::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0, -80}, Vec2{30, 30});
  grip.AddComponent<engine::ui::Image>(
          engine::ui::Sprite::Make("Steer_Wheel_Grip", "circle", engine::Color{0.95f, 0.6f, 0.1f, 1}))
      .raycastTarget = false;
  // Without this reference PlaceWheelGrip returns early and the grip stays where it was built.
  wheel.wheelGrip.Set(&gripRect);
  dressed(wheelWidget, def.steerWheel);

  // The camera button hangs below `controls` itself, not below a set, so changing the steering
  // type does not hide it.
  GameObject& camera = world.CreateObject("NextView", &controls);
  camera.AddComponent<engine::ui::RectTransform>(def.camera.anchor, def.camera.offset, def.camera.size);
  camera.AddComponent<engine::ui::Image>();  // a plain back under its caption
  auto& button = camera.AddComponent<engine::ui::Button>();
  engine::ui::Button* self = &button;
  // The rig is looked up at each press, and the first active one changes view; with none, the
  // press does nothing.
  button.Bind("NextView", [self] {
    for (CameraRig* rig : self->GetWorld().FindComponents<CameraRig>())
      if (rig->IsActiveAndEnabled()) return rig->NextView();
  });
  GameObject& caption = world.CreateObject("NextView_Label", &camera);
  caption.AddComponent<engine::ui::RectTransform>().Stretch();
  auto& text = caption.AddComponent<engine::ui::Text>("CAM", 16);
  text.color = engine::Color{1, 1, 1, 1};
  text.alignment = engine::ui::TextAnchor::MiddleCenter;
  // The caption covers the whole button, so it must let taps through to it.
  text.raycastTarget = false;
  dressed(camera, def.camera);
}

void BindGasPedal(engine::ui::PointerClickRelay& pedal) {
  // Only the flag is set by the pedal; the live set's Update picks forward or reverse throttle
  // from the gear, so a gear change under a held pedal takes effect.
  ToLive(pedal, &OnScreenControls::Gas_Down, "Gas_Down", &OnScreenControls::Gas_Up, "Gas_Up");
}

void BindBrakePedal(engine::ui::PointerClickRelay& pedal) {
  ToLive(pedal, &OnScreenControls::Brake_Down, "Brake_Down", &OnScreenControls::Brake_Up, "Brake_Up");
}

void BindGearButtons(engine::ui::Button& drive, engine::ui::Button& reverse) {
  // The handlers capture each button's address and use it to reach the world at press time, so
  // they act on whichever bus is active then and do nothing without one.
  engine::ui::Button* d = &drive;
  drive.Bind("Gear_Drive", [d] {
    if (VehicleController* bus = VehicleController::Active(d->GetWorld())) bus->SetGear(Gear::Drive);
  });
  engine::ui::Button* r = &reverse;
  reverse.Bind("Gear_Reverse", [r] {
    if (VehicleController* bus = VehicleController::Active(r->GetWorld())) bus->SetGear(Gear::Reverse);
  });
}

}  // namespace platform
