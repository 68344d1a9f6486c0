#include "level/Level_Platform.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/vehicle/CameraRig.h"
#include "platform/vehicle/VehicleController.h"

namespace level_platform {
namespace {

// The stand-in on the bus; the skeleton adds one to every bus, so a missing one is a scene fault.
template <class T>
T& Standin(engine::GameObject& object) {
  T* standin = object.GetComponent<T>();
  if (!standin) throw engine::MissingReference(object.Name() + " has no " + typeid(T).name());
  return *standin;
}
template <class T>
const T& Standin(const engine::GameObject& object) {
  return Standin<T>(const_cast<engine::GameObject&>(object));
}

// The real package component on the object, when the scene gave it one. Writes go to it and to the
// stand-in alike (tests read the stand-in); reads prefer the package.
template <class T>
T* Real(const engine::GameObject& object) {
  return object.GetComponent<T>();
}

struct Control_Type_Setting {
  Control_Type type = Control_Type::Touchscreen_Buttons;
};

Level_Ad_Port& Port(engine::World& world) {
  return world.GetOrCreateService<Level_Ad_Port>();
}

}  // namespace

void SetDrag(engine::GameObject& bus, float drag) {
  if (auto* body = Real<engine::Rigidbody>(bus)) body->drag = drag;
  Standin<Level_Bus_Standin>(bus).drag = drag;
}
float Drag(const engine::GameObject& bus) {
  if (auto* body = Real<engine::Rigidbody>(bus)) return body->drag;
  return Standin<Level_Bus_Standin>(bus).drag;
}
void SetKinematic(engine::GameObject& bus, bool kinematic) {
  if (auto* body = Real<engine::Rigidbody>(bus)) body->isKinematic = kinematic;
  Standin<Level_Bus_Standin>(bus).isKinematic = kinematic;
}
bool IsKinematic(const engine::GameObject& bus) {
  if (auto* body = Real<engine::Rigidbody>(bus)) return body->isKinematic;
  return Standin<Level_Bus_Standin>(bus).isKinematic;
}
void SetMaxEngineSoundVolume(engine::GameObject& bus, float volume) {
  if (auto* vehicle = Real<platform::VehicleController>(bus)) vehicle->maxEngineSoundVolume = volume;
  Standin<Level_Bus_Standin>(bus).maxEngineSoundVolume = volume;
}
float MaxEngineSoundVolume(const engine::GameObject& bus) {
  if (auto* vehicle = Real<platform::VehicleController>(bus)) return vehicle->maxEngineSoundVolume;
  return Standin<Level_Bus_Standin>(bus).maxEngineSoundVolume;
}
void SetMaxEngineTorque(engine::GameObject& bus, float torque) {
  if (auto* vehicle = Real<platform::VehicleController>(bus)) vehicle->maxEngineTorque = torque;
  Standin<Level_Bus_Standin>(bus).maxEngineTorque = torque;
}
float MaxEngineTorque(const engine::GameObject& bus) {
  if (auto* vehicle = Real<platform::VehicleController>(bus)) return vehicle->maxEngineTorque;
  return Standin<Level_Bus_Standin>(bus).maxEngineTorque;
}
void SetControlType(engine::World& world, Control_Type type) {
  world.GetOrCreateService<Control_Type_Setting>().type = type;
}
Control_Type GetControlType(engine::World& world) {
  return world.GetOrCreateService<Control_Type_Setting>().type;
}

void SetCameraThirdPerson(engine::GameObject& cover) {
  if (auto* rig = Real<platform::CameraRig>(cover)) rig->SetView(platform::CameraRig::kThirdPerson);
  Standin<Level_Camera_Rig_Standin>(cover).viewMode = 0;
}
void SetThirdPersonDistanceHeight(engine::GameObject& cover, float distance, float height) {
  if (auto* real = Real<platform::CameraRig>(cover)) {
    real->tpsDistance = distance;
    real->tpsHeight = height;
  }
  auto& rig = Standin<Level_Camera_Rig_Standin>(cover);
  rig.tpsDistance = distance;
  rig.tpsHeight = height;
}

void SetRouteDestination(engine::GameObject& routes, engine::GameObject& target) {
  if (auto* route = Real<platform::MinimapRoute>(routes)) route->SetDestination(&target);
  Standin<Level_Route_Standin>(routes).destination.Set(&target);
}
engine::GameObject* RouteDestination(const engine::GameObject& routes) {
  return Standin<Level_Route_Standin>(routes).destination.TryGet();
}

void ShowBannerAd_Admob(engine::World& world, int index) {
  Port(world).requests.push_back({Level_Ad_Port::Kind::Banner, index});
}
void ShowInterstitialAd_Admob(engine::World& world) {
  Port(world).requests.push_back({Level_Ad_Port::Kind::Interstitial, 0});
}
void ShowRewardedInterstitialAd_Admob(engine::World& world, std::function<void()> reward) {
  ShowRewardedInterstitialAd_Admob(world, 0, std::move(reward), {});
}
void ShowRewardedInterstitialAd_Admob(engine::World& world, int index, std::function<void()> reward,
                                      std::function<void()> failed) {
  Level_Ad_Port& port = Port(world);
  port.requests.push_back({Level_Ad_Port::Kind::RewardedInterstitial, index});
  // The reward is an event that comes later, between frames, as the facade delivers it.
  if (port.grantRewards && reward) world.Post(std::move(reward));
  (void)failed;  // the stand-in always has an ad "ready"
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
