/*
 * Places a camera relative to a target for one of four views. LateUpdate runs Place, which takes
 * the view's pose from DesiredPose; the cab uses it directly, while the outside views ease
 * `follow_` toward it and then shorten the boom in Clear. The eased position is stored before that
 * shortening, so obstacles do not disturb the easing. SnapToTarget takes the same path with no
 * easing.
 */
#include "platform/vehicle/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {

// The bus's heading on the ground plane (its forward axis flattened).
engine::Vec3 FlatForward(const engine::GameObject& o) {
  engine::Vec3 f = o.Forward();
  f.y = 0;
  const float len = glm::length(f);
  // A target pointing straight up or down has no heading; +z stands in to avoid a division by
  // zero.
  return len > 1e-4f ? f / len : engine::Vec3(0, 0, 1);
}

// The camera stays this much short of what the sphere met.
constexpr float kMargin = 0.1f;

}  // namespace

void CameraRig::NextView() {
  SetView(cameraMode + 1);
}

void CameraRig::SetView(int mode) {
  // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 3,
  // and 4 becomes 0.
  cameraMode = ((mode % kViewCount) + kViewCount) % kViewCount;
}

engine::GameObject* CameraRig::Target() const {
  if (engine::GameObject* t = target.TryGet()) return t;
  if (VehicleController* bus = VehicleController::Active(GetWorld())) return &bus->Object();
  return nullptr;
}

engine::Camera* CameraRig::TheCamera() const {
  if (engine::Camera* c = camera.TryGet()) return c;
  return Object().GetComponent<engine::Camera>();
}

engine::Vec3 CameraRig::LookPoint(const engine::GameObject& t) const {
  const engine::Vec3 base = t.Position();
  const engine::Vec3 ahead = FlatForward(t);
  switch (cameraMode) {
    case 2:
      return base + ahead * 6.0f;
    case 3:
      return base;
    default:
      return base + ahead * 4.0f + engine::Vec3(0, 1.5f, 0);
  }
}

void CameraRig::DesiredPose(const engine::GameObject& t, engine::Vec3& position,
                            engine::Quat& rotation) const {
  const engine::Vec3 base = t.Position();
  const engine::Vec3 ahead = FlatForward(t);
  switch (cameraMode) {
    case kCab: {
      const VehicleController* bus = t.GetComponent<VehicleController>();
      if (const engine::GameObject* eye = bus ? bus->driverEye.TryGet() : nullptr) {
        position = eye->Position();
        rotation = eye->Rotation();
      } else {
        position = t.TransformPoint(cockpitOffset);
        rotation = t.Rotation();
      }
      return;
    }
    case 2: {  // far chase
      position = base - ahead * (tpsDistance * 2) + engine::Vec3(0, tpsHeight * 1.6f, 0);
      rotation = engine::LookRotation(LookPoint(t) - position);
      return;
    }
    case 3: {  // top
      position = base + engine::Vec3(0, topHeight, 0);
      // The view direction is vertical, so the heading serves as the up vector; world up would be
      // parallel to the view and fix no roll.
      rotation = engine::LookRotation(engine::Vec3(0, -1, 0), ahead);
      return;
    }
    default: {  // third-person chase
      position = base - ahead * tpsDistance + engine::Vec3(0, tpsHeight, 0);
      rotation = engine::LookRotation(LookPoint(t) - position);
      return;
    }
  }
}

engine::Vec3 CameraRig::Clear(const engine::GameObject& t, const engine::Vec3& wanted, float dt) {
  // The focus follows the target's own up axis, so it stays over the roof when the bus leans.
  const engine::Vec3 focus = t.Position() + t.Up() * focusHeight;
  const engine::Vec3 boom = wanted - focus;
  const float length = glm::length(boom);
  // With the focus and the wanted position together there is no direction to cast along.
  if (length < 1e-3f) {
    boom_ = length;
    return wanted;
  }
  const engine::Vec3 dir = boom / length;
  float allowed = length;
  if (engine::Physics* physics = engine::Physics::Find(GetWorld())) {
    const auto* body = t.GetComponent<engine::Rigidbody>();
    // A hit at 5 m allows 4.9 m and one at 1.2 m allows the default minimum of 2 m, though never
    // more than the wanted length. Without physics or a hit the full length stands.
    if (const auto hit =
            physics->SphereCast(focus, collisionRadius, dir, length, engine::kDefaultRaycastLayers, body))
      allowed = std::max(std::min(minBoom, length), hit->distance - kMargin);
  }
  // In at once, out gently: a wall never shows, and the view does not pump past a row of trees.
  if (dt <= 0 || allowed <= boom_)
    boom_ = allowed;
  else
    boom_ = std::min(allowed, boom_ + easeOutSpeed * dt);
  // When easing out from 4 m at 8 m/s, a 0.1 s frame gives at most 4.8 m.
  return focus + dir * boom_;
}

void CameraRig::Place(engine::GameObject& t, engine::Camera& cam, float dt, bool snap) {
  engine::Vec3 p;
  engine::Quat q;
  DesiredPose(t, p, q);
  engine::GameObject& camObject = cam.Object();
  // The camera's own near clip must be saved before the cab view first overwrites it.
  if (farNearClip_ < 0) farNearClip_ = cam.nearClip;
  if (cameraMode == kCab) {
    // The cab is fixed to the bus; the dashboard sits close in front of the eye.
    cam.nearClip = cabNearClip;
    // Leaving the cab, the outside view starts from the eye with a boom of 0 and eases out from
    // there.
    follow_ = p;
    boom_ = 0;
    camObject.SetPose(p, q);
    return;
  }
  cam.nearClip = farNearClip_;
  // The outside views ease toward their pose (frame-rate independent), then keep out of the scenery.
  const float k = snap ? 1.0f : 1.0f - std::exp(-followSharpness * dt);
  // At sharpness 6 and 60 frames a second, k is 1 - e^-0.1, about 0.095 of the remaining way per
  // frame; a snap uses the whole way.
  follow_ = glm::mix(follow_, p, k);
  const engine::Vec3 at = Clear(t, follow_, snap ? 0.0f : dt);
  const engine::Vec3 look = LookPoint(t) - at;
  // The top view keeps its straight-down rotation even while its position lags; aiming at the bus
  // would tilt it. A look vector near zero has no direction to aim along.
  const engine::Quat facing = cameraMode == 3 || glm::length(look) < 1e-3f ? q : engine::LookRotation(look);
  camObject.SetPose(at, snap ? facing : glm::slerp(camObject.Rotation(), facing, k));
}

void CameraRig::SnapToTarget() {
  engine::GameObject* t = Target();
  engine::Camera* cam = TheCamera();
  if (!t || !cam) return;
  Place(*t, *cam, 0, true);
  snapped_ = true;
}

void CameraRig::LateUpdate() {
  // The key is read before placing, so the new view applies in the same frame.
  if (engine::Input::Of(GetWorld()).GetKeyDown("c")) NextView();
  engine::GameObject* t = Target();
  engine::Camera* cam = TheCamera();
  if (!t || !cam) return;
  // The first placement snaps, because `follow_` starts at the world origin and easing would sweep
  // the camera in from there.
  Place(*t, *cam, static_cast<float>(GetWorld().time().deltaTime), !snapped_);
  snapped_ = true;
}

}  // namespace platform
