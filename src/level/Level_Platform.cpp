#include "level/Level_Platform.h"

#include "ads/AdsController.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/vehicle/CameraRig.h"
#include "platform/vehicle/VehicleController.h"

namespace level_platform {
namespace {

// A component the scene must have put on the object.
template <class T>
T& Required(const engine::GameObject& object, const char* what) {
  // Throwing here lets every caller below use the result without a null check. The reference
  // points at the live component, so assigning through it changes the bus, cover or routes object
  // directly.
  T* component = object.GetComponent<T>();
  if (!component) throw engine::MissingReference(object.Name() + " has no " + what);
  return *component;
}

engine::Rigidbody& Body(const engine::GameObject& bus) {
  return Required<engine::Rigidbody>(bus, "rigid body");
}
platform::VehicleController& Vehicle(const engine::GameObject& bus) {
  return Required<platform::VehicleController>(bus, "vehicle controller");
}
platform::CameraRig& Rig(const engine::GameObject& cover) {
  return Required<platform::CameraRig>(cover, "vehicle camera rig");
}
platform::MinimapRoute& Route(const engine::GameObject& routes) {
  return Required<platform::MinimapRoute>(routes, "minimap route");
}

const Ads_Stand_In* Stand_In(engine::World& world) {
  return world.FindService<Ads_Stand_In>();
}

// Null when there is no controller instance; callers test for it and then drop the request
// quietly, unlike the component lookups, which throw.
AdsController* Facade() {
  return AdsController::Instance.TryGet();
}

}  // namespace

void SetDrag(engine::GameObject& bus, float drag) {
  Body(bus).drag = drag;
}
float Drag(const engine::GameObject& bus) {
  return Body(bus).drag;
}
void SetKinematic(engine::GameObject& bus, bool kinematic) {
  Body(bus).isKinematic = kinematic;
}
bool IsKinematic(const engine::GameObject& bus) {
  return Body(bus).isKinematic;
}
// The rigid body is optional here, so this does its own lookup instead of using Body, which would
// throw. An object without one is moved directly.
void SetPose(engine::GameObject& bus, const engine::GameObject& pose) {
  if (auto* body = bus.GetComponent<engine::Rigidbody>())
    body->SetPose(pose.Position(), pose.Rotation());
  else
    bus.SetPose(pose.Position(), pose.Rotation());
}
void SetMaxEngineSoundVolume(engine::GameObject& bus, float volume) {
  Vehicle(bus).maxEngineSoundVolume = volume;
}
float MaxEngineSoundVolume(const engine::GameObject& bus) {
  return Vehicle(bus).maxEngineSoundVolume;
}
void SetMaxEngineTorque(engine::GameObject& bus, float torque) {
  Vehicle(bus).maxEngineTorque = torque;
}
float MaxEngineTorque(const engine::GameObject& bus) {
  return Vehicle(bus).maxEngineTorque;
}
// The type belongs to the World, so no bus is needed and no component lookup can fail.
void SetControlType(engine::World& world, Control_Type type) {
  platform::VehicleController::SetControlType(world, type);
}
Control_Type GetControlType(engine::World& world) {
  return platform::VehicleController::GetControlType(world);
}

void SetCameraThirdPerson(engine::GameObject& cover) {
  Rig(cover).SetView(platform::CameraRig::kThirdPerson);
}
void SetThirdPersonDistanceHeight(engine::GameObject& cover, float distance, float height) {
  platform::CameraRig& rig = Rig(cover);
  rig.tpsDistance = distance;
  rig.tpsHeight = height;
}

void SetRouteDestination(engine::GameObject& routes, engine::GameObject& target) {
  Route(routes).SetDestination(&target);
}
engine::GameObject* RouteDestination(const engine::GameObject& routes) {
  return Route(routes).Destination();
}

void ShowBannerAd_Admob(engine::World& world, int index) {
  if (const Ads_Stand_In* stand_in = Stand_In(world)) {
    if (stand_in->ShowBannerAd_Admob) stand_in->ShowBannerAd_Admob(index);
  } else if (AdsController* ads = Facade()) {
    ads->ShowBannerAd_Admob(index);
  }
}
void ShowInterstitialAd_Admob(engine::World& world) {
  if (const Ads_Stand_In* stand_in = Stand_In(world)) {
    if (stand_in->ShowInterstitialAd_Admob) stand_in->ShowInterstitialAd_Admob();
  } else if (AdsController* ads = Facade()) {
    ads->ShowInterstitialAd_Admob();
  }
}
void ShowRewardedInterstitialAd_Admob(engine::World& world, std::function<void()> reward) {
  if (const Ads_Stand_In* stand_in = Stand_In(world)) {
    if (stand_in->ShowRewardedInterstitialAd_Admob)
      stand_in->ShowRewardedInterstitialAd_Admob(0, std::move(reward), nullptr);
  } else if (AdsController* ads = Facade()) {
    ads->ShowRewardedInterstitialAd_Admob(std::move(reward));
  }
}

}  // namespace level_platform
