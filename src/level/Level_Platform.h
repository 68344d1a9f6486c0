#pragma once
// The level controllers' one doorway to the platform packages: the bus's rigid body, the vehicle
// controller (engine-sound volume, torque, camera rig, global control type), the minimap route and the
// ad facade. Every call the controllers make on those packages goes through these functions, so the
// controllers read as game code and the packages can change underneath.
//
// ADAPTER: the physics, vehicle, minimap and ad packages are being written alongside the level. Until
// each lands, this file carries a small stand-in component holding exactly the settings the level
// writes (Level_Bus_Standin, Level_Camera_Rig_Standin, Level_Route_Standin) and an ad request port
// (Level_Ad_Port). The skeleton adds the stand-ins; the functions below write them. When a package
// lands, the matching functions switch to it and its stand-in goes away.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class World;
}

namespace level_platform {

// The vehicle controller's process-wide on-screen control type.
enum class Control_Type { Touchscreen_Buttons, Gyro_Tilt, Steering_Wheel };

// ---- bus rigid body and vehicle controller
void SetDrag(engine::GameObject& bus, float drag);
float Drag(const engine::GameObject& bus);
void SetKinematic(engine::GameObject& bus, bool kinematic);
bool IsKinematic(const engine::GameObject& bus);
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

// ---- ad facade requests
void ShowBannerAd_Admob(engine::World& world, int index);
void ShowInterstitialAd_Admob(engine::World& world);
void ShowRewardedInterstitialAd_Admob(engine::World& world, std::function<void()> reward);
void ShowRewardedInterstitialAd_Admob(engine::World& world, int index, std::function<void()> reward,
                                      std::function<void()> failed);

}  // namespace level_platform

// ---- stand-ins (ADAPTER, see the top of this file)

// The settings of a bus that the level writes: drag and kinematic flag of its rigid body, maximum
// engine-sound volume and maximum engine torque of its vehicle controller.
class Level_Bus_Standin : public engine::Component {
 public:
  float drag = 0.05f;
  bool isKinematic = false;
  float maxEngineSoundVolume = 1;
  float maxEngineTorque = 440;
};

// The vehicle camera rig's view mode (0: third-person chase view) and third-person placement.
class Level_Camera_Rig_Standin : public engine::Component {
 public:
  int viewMode = 0;
  float tpsDistance = 10;
  float tpsHeight = 3;
};

// The minimap route's destination.
class Level_Route_Standin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> destination;
};

// The ad requests the level made, and what to do with rewarded requests (a World service). Tests set
// `grantRewards` to decide whether the viewer earns the reward.
struct Level_Ad_Port {
  enum class Kind { Banner, Interstitial, RewardedInterstitial };
  struct Request {
    Kind kind;
    int index;
  };
  std::vector<Request> requests;
  bool grantRewards = false;
  int Count(Kind kind) const;
  int CountBanner(int index) const;
};
