#include "level/Level_Platform.h"

#include <algorithm>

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

Level_Ad_Port& Port(engine::World& world) {
  return world.GetOrCreateService<Level_Ad_Port>();
}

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
  Port(world).requests.push_back({Level_Ad_Port::Kind::Banner, index});
  if (AdsController* ads = Facade()) ads->ShowBannerAd_Admob(index);
}
void ShowInterstitialAd_Admob(engine::World& world) {
  Port(world).requests.push_back({Level_Ad_Port::Kind::Interstitial, 0});
  if (AdsController* ads = Facade()) ads->ShowInterstitialAd_Admob();
}
void ShowRewardedInterstitialAd_Admob(engine::World& world, std::function<void()> reward) {
  Port(world).requests.push_back({Level_Ad_Port::Kind::RewardedInterstitial, 0});
  if (AdsController* ads = Facade())
    ads->ShowRewardedInterstitialAd_Admob(std::move(reward));
  else if (Port(world).grantRewards && reward)
    world.Post(std::move(reward));
}
void ShowRewardedInterstitialAd_Admob(engine::World& world, int index, std::function<void()> reward,
                                      std::function<void()> failed) {
  Port(world).requests.push_back({Level_Ad_Port::Kind::RewardedInterstitial, index});
  if (AdsController* ads = Facade())
    ads->ShowRewardedInterstitialAd_Admob(index, std::move(reward), std::move(failed));
  else if (Port(world).grantRewards && reward)
    world.Post(std::move(reward));
}

}  // namespace level_platform

int Level_Ad_Port::Count(Kind kind) const {
  return static_cast<int>(
      std::count_if(requests.begin(), requests.end(), [kind](const Request& r) { return r.kind == kind; }));
}
int Level_Ad_Port::CountBanner(int index) const {
  return static_cast<int>(std::count_if(requests.begin(), requests.end(), [index](const Request& r) {
    return r.kind == Kind::Banner && r.index == index;
  }));
}
