#pragma once
// The driving camera rig: it places its camera's object behind, inside or above the bus each frame
// (LateUpdate, after the bus has moved), easing toward the view's pose.
//   view 0  third-person chase: tpsDistance behind and tpsHeight above the bus, looking ahead of it
//   view 1  in the cab: at the bus's driver's eye (VehicleController::driverEye, else cockpitOffset),
//           looking along it, with a near clip close enough for the dashboard
//   view 2  far chase: twice the third-person distance and 1.6 × its height
//   view 3  top: high above the bus, looking down, north (bus heading) up
// NextView (the camera button, and the "c" key) cycles them. The camera is the rig's `camera` (the
// level's "RC_Camera"), whose far clip the level sets; when unset, the Camera on the rig's own object.
// The target is `target`, or the active bus (VehicleController::Active) when unset.
//
// The outside views never put the camera inside a wall, a tree or a hill: a sphere of
// collisionRadius is cast from over the bus's roof to where the view wants the camera, the bus itself
// left out, and the camera comes in to just short of the first thing it meets, at once; once the way is
// clear it eases back out at easeOutSpeed. The camera still looks at the bus from there.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace platform {

class CameraRig : public engine::Component {
 public:
  static constexpr int kViewCount = 4;
  static constexpr int kThirdPerson = 0;
  static constexpr int kCab = 1;

  int cameraMode = kThirdPerson;  // the current view, 0..kViewCount-1
  float tpsDistance = 12;
  float tpsHeight = 4;
  float followSharpness = 6;  // 1/s; higher follows more tightly
  engine::Vec3 cockpitOffset{-0.7f, 2.3f, 5.2f};
  float cabNearClip = 0.05f;
  float topHeight = 45;
  // Keeping the camera out of the scenery.
  float collisionRadius = 0.45f;
  float focusHeight = 2.6f;   // the cast starts this far over the bus's origin (its roof)
  float minBoom = 2.0f;       // the camera never comes closer to the focus than this
  float easeOutSpeed = 8.0f;  // m/s: how fast the camera backs out once the way is clear

  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Camera> camera;

  void NextView();
  void SetView(int mode);
  int ViewMode() const { return cameraMode; }
  // Puts the camera on the view's pose at once (after a teleport or a cut-scene).
  void SnapToTarget();
  // How far the camera stands from the focus over the bus now, and how far the view wants it (m).
  float Boom() const { return boom_; }

  void LateUpdate() override;

 private:
  engine::GameObject* Target() const;
  engine::Camera* TheCamera() const;
  void DesiredPose(const engine::GameObject& target, engine::Vec3& position, engine::Quat& rotation) const;
  engine::Vec3 LookPoint(const engine::GameObject& target) const;
  // Where the camera may stand on the way from the focus to `wanted`; dt 0 snaps.
  engine::Vec3 Clear(const engine::GameObject& target, const engine::Vec3& wanted, float dt);
  void Place(engine::GameObject& target, engine::Camera& camera, float dt, bool snap);

  bool snapped_ = false;
  engine::Vec3 follow_{0, 0, 0};  // the eased pose's position, before it is kept out of the scenery
  float boom_ = 0;
  float farNearClip_ = -1;  // the camera's own near clip, restored outside the cab
};

}  // namespace platform
