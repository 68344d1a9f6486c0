#pragma once
// The driving camera rig: it places its camera's object behind, inside or above the bus each frame
// (LateUpdate, after the bus has moved), easing toward the view's pose.
//   view 0  third-person chase: tpsDistance behind and tpsHeight above the bus, looking ahead of it
//   view 1  cockpit: the driver's seat (cockpitOffset), looking forward
//   view 2  far chase: twice the third-person distance and 1.6 × its height
//   view 3  top: high above the bus, looking down, north (bus heading) up
// NextView (the camera button, and the "c" key) cycles them. The camera is the rig's `camera` (the
// level's "RC_Camera"), whose far clip the level sets; when unset, the Camera on the rig's own object.
// The target is `target`, or the active bus (VehicleController::Active) when unset.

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

  int cameraMode = kThirdPerson;  // the current view, 0..kViewCount-1
  float tpsDistance = 12;
  float tpsHeight = 4;
  float followSharpness = 6;  // 1/s; higher follows more tightly
  engine::Vec3 cockpitOffset{-0.7f, 2.3f, 5.2f};
  float topHeight = 45;

  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Camera> camera;

  void NextView();
  void SetView(int mode);
  int ViewMode() const { return cameraMode; }
  // Puts the camera on the view's pose at once (after a teleport or a cut-scene).
  void SnapToTarget();

  void LateUpdate() override;

 private:
  engine::GameObject* Target() const;
  engine::Camera* TheCamera() const;
  void DesiredPose(const engine::GameObject& target, engine::Vec3& position, engine::Quat& rotation) const;
  bool snapped_ = false;
};

}  // namespace platform
