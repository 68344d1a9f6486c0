#pragma once
// The bus's driving model on Bullet's raycast vehicle: sprung wheels (four by default), engine torque
// through one overall drive ratio to the driven wheels, a top speed, drive / neutral / reverse gears
// chosen by its own controls, brakes, and steering that tightens with speed. It needs a Rigidbody on the
// same object (the chassis); its colliders are the chassis shape.
//
// Inputs come through SetInput (see VehicleInput.h). The keyboard and gamepad (engine::Input) feed the
// Keyboard source, read each fixed step: up/w and down/s, left/a and right/d, space for the handbrake,
// the axes "Vertical", "Horizontal", "Throttle" and "Brake". With a `controls` object set, they count
// only while it is active (the level shows its on-screen controls once the engine runs).
//
// The engine sound: when `engineSound` is set, its volume follows the revs up to maxEngineSoundVolume
// (0 silences it) and its pitch rises with them, at every fixed step. Starting and stopping the source
// is the scene's (the level plays its driving loop when the engine is on).
//
// The control type (VehicleInput.h) belongs to the World and outlives scene loads: SetControlType
// changes it for every later scene too, and each controller, when enabled, shows the matching child set
// under its `controls` object (the level's "RC_Control", handed over by the scene's builder) and hides
// the other two. A World starts with touch-screen buttons.

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
class World;
}  // namespace engine

namespace platform {

struct WheelDef {
  engine::Vec3 position{0, 0, 0};  // suspension top, in the bus's local frame
  float radius = 0.55f;
  bool steered = false;
  bool driven = false;
  engine::Ref<engine::GameObject> visual;  // optional wheel model, posed each frame
};

class VehicleController : public engine::Component {
 public:
  VehicleController();
  ~VehicleController() override;

  // Tuning, set by the scene; the game changes the first two at run time.
  float maxEngineTorque = 440;     // N·m at the engine
  float maxEngineSoundVolume = 1;  // 0..1
  float topSpeedKmh = 80;
  float reverseTopSpeedKmh = 18;
  float driveRatio = 28;          // engine-to-wheel ratio (gearbox × final drive)
  float maxBrakeForce = 9000;     // N per wheel at full brake
  float handbrakeForce = 12000;   // N per rear wheel
  float steerAngleLowSpeed = 34;  // degrees, at rest
  float steerAngleHighSpeed = 7;  // degrees, at top speed
  float steerSpeed = 2.5f;        // how fast the wheels turn to the asked angle (1/s)
  float suspensionRestLength = 0.6f;
  float suspensionStiffness = 22;  // scaled by chassis mass inside Bullet
  float suspensionDampingRelaxation = 2.3f;
  float suspensionDampingCompression = 4.4f;
  float maxSuspensionForce = 1.0e6f;
  float frictionSlip = 2.2f;
  float rollInfluence = 0.05f;
  std::vector<WheelDef> wheels;  // empty: a 12 m bus's four wheels (front steered, rear driven)

  engine::Ref<engine::AudioSource> engineSound;
  engine::Ref<engine::GameObject> controls;  // the level's on-screen controls ("RC_Control")
  // Where the driver's eyes are in the cab, set by the bus's model: the in-cab view sits there, looking
  // along it. Unset, the camera rig uses its own cockpit offset.
  engine::Ref<engine::GameObject> driverEye;

  // Input.
  void SetInput(VehicleInputSource source, const VehicleInput& input);
  void ReleaseInput(VehicleInputSource source);
  void ReleaseAllInput();
  // The merged input used at the last fixed step.
  const VehicleInput& CurrentInput() const { return applied_; }

  // Gears: the on-screen gear buttons call these; a throttle of the other sign also shifts once the
  // bus has stopped.
  void SetGear(Gear gear);
  Gear CurrentGear() const { return gear_; }
  void Gear_Drive() { SetGear(Gear::Drive); }
  void Gear_Reverse() { SetGear(Gear::Reverse); }

  // Readings.
  float Speed() const;  // m/s along the bus's forward axis (negative backing up)
  float SpeedKmh() const { return Speed() * 3.6f; }
  float Revs() const { return revs_; }  // 0 (idle) .. 1 (top)
  float EngineSoundVolume() const { return soundVolume_; }
  float SteerAngle() const { return steerAngle_; }  // degrees, current front wheel angle
  int WheelCount() const;
  bool WheelInContact(int index) const;
  int WheelsInContact() const;
  // Seconds the bus has been pushed (throttle held, no brake) without getting anywhere: under
  // kWedgedSpeed, forward or back. 0 while it moves or nobody pushes. A player reads it as "stuck".
  double WedgedSeconds() const { return wedged_; }
  static constexpr float kWedgedSpeed = 0.5f;  // m/s

  // The controller of the bus being driven in this World: of the enabled controllers on active objects,
  // the one enabled first (nullptr when there is none). Cheap enough to ask every frame.
  static VehicleController* Active(engine::World& world);

  // The World's control type (survives scene loads); a change applies to every controller of that World.
  static void SetControlType(engine::World& world, ControlType type);
  static ControlType GetControlType(engine::World& world);
  // The same for the World that runs (World::Current()), for callers without a World at hand.
  static void SetControlType(ControlType type);
  static ControlType GetControlType();
  // Shows the set of the current type under this controller's controls object and hides the others.
  void ApplyControlType();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Bullet;
  void BuildVehicle();
  void DestroyVehicle();
  VehicleInput MergedInput() const;
  void ReadKeyboard();
  void ChooseGear(const VehicleInput& in, float speed);
  void Drive(const VehicleInput& in, float speed, float dt);
  void UpdateSound();
  void PoseWheelVisuals();

  std::unique_ptr<Bullet> bullet_;
  std::array<VehicleInput, kVehicleInputSourceCount> inputs_{};
  std::array<bool, kVehicleInputSourceCount> inputSet_{};
  VehicleInput applied_;
  Gear gear_ = Gear::Drive;
  float revs_ = 0;
  float soundVolume_ = 0;
  float steerAngle_ = 0;
  double wedged_ = 0;
};

}  // namespace platform
