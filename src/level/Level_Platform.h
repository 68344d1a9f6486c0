#pragma once
// The level controllers' one doorway to the platform packages: the bus's rigid body, the vehicle
// controller (engine-sound volume, torque, camera rig, global control type), the minimap route and the
// ad facade. Every call the level and the route handlers make on those packages goes through these
// functions, so the game code reads as game code and the packages can change underneath.

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {
class World;
}

namespace level_platform {

// The vehicle controller's on-screen control type (the World's, kept across scene loads).
using Control_Type = platform::ControlType;

// ---- bus rigid body and vehicle controller
void SetDrag(engine::GameObject& bus, float drag);
float Drag(const engine::GameObject& bus);
void SetKinematic(engine::GameObject& bus, bool kinematic);
bool IsKinematic(const engine::GameObject& bus);
// Places the bus on a stop pose: through its rigid body when it has one, so the body lands there at rest.
void SetPose(engine::GameObject& bus, const engine::GameObject& pose);
void SetMaxEngineSoundVolume(engine::GameObject& bus, float volume);
float MaxEngineSoundVolume(const engine::GameObject& bus);
void SetMaxEngineTorque(engine::GameObject& bus, float torque);
float MaxEngineTorque(const engine::GameObject& bus);
void SetControlType(engine::World& world, Control_Type type);
Control_Type GetControlType(engine::World& world);

// ---- the vehicle camera rig on RC_Camera_Cover
void SetCameraThirdPerson(engine::GameObject& cover);
void SetThirdPersonDistanceHeight(engine::GameObject& cover, float distance, float height);

// ---- minimap route: its destination is the target's transform
void SetRouteDestination(engine::GameObject& routes, engine::GameObject& target);
engine::GameObject* RouteDestination(const engine::GameObject& routes);

// ---- ad facade requests: to AdsController::Instance, or to the World's Ads_Stand_In when it has one
void ShowBannerAd_Admob(engine::World& world, int index);
void ShowInterstitialAd_Admob(engine::World& world);
// Both modes ask the same: a rewarded interstitial of index 0 with no failure callback.
void ShowRewardedInterstitialAd_Admob(engine::World& world, std::function<void()> reward);

// What takes the level's ad requests in place of the facade, as a World service: a level built
// without the boot scene's services (a test building the level alone) has no AdsController, and a
// stand-in put on its World answers instead. An empty function drops that request.
struct Ads_Stand_In {
  std::function<void(int index)> ShowBannerAd_Admob;
  std::function<void()> ShowInterstitialAd_Admob;
  // The request without an index asks for unit 0 with no failure callback, as the facade's does.
  std::function<void(int index, std::function<void()> reward, std::function<void()> failed)>
      ShowRewardedInterstitialAd_Admob;
};

}  // namespace level_platform
