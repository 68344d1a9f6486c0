#include "platform/vehicle/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {

// The bus's heading on the ground plane (its forward axis flattened).
engine::Vec3 FlatForward(const engine::GameObject& o) {
  engine::Vec3 f = o.Forward();
  f.y = 0;
  const float len = glm::length(f);
  return len > 1e-4f ? f / len : engine::Vec3(0, 0, 1);
}

}  // namespace

void CameraRig::NextView() {
  SetView(cameraMode + 1);
}

void CameraRig::SetView(int mode) {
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

void CameraRig::DesiredPose(const engine::GameObject& t, engine::Vec3& position,
                            engine::Quat& rotation) const {
  const engine::Vec3 base = t.Position();
  const engine::Vec3 ahead = FlatForward(t);
  switch (cameraMode) {
    case 1: {  // cockpit
      position = t.TransformPoint(cockpitOffset);
      rotation = t.Rotation();
      return;
    }
    case 2: {  // far chase
      position = base - ahead * (tpsDistance * 2) + engine::Vec3(0, tpsHeight * 1.6f, 0);
      rotation = engine::LookRotation(base + ahead * 6.0f - position);
      return;
    }
    case 3: {  // top
      position = base + engine::Vec3(0, topHeight, 0);
      rotation = engine::LookRotation(engine::Vec3(0, -1, 0), ahead);
      return;
    }
    default: {  // third-person chase
      position = base - ahead * tpsDistance + engine::Vec3(0, tpsHeight, 0);
      rotation = engine::LookRotation(base + ahead * 4.0f + engine::Vec3(0, 1.5f, 0) - position);
      return;
    }
  }
}

void CameraRig::SnapToTarget() {
  engine::GameObject* t = Target();
  engine::Camera* cam = TheCamera();
  if (!t || !cam) return;
  engine::Vec3 p;
  engine::Quat q;
  DesiredPose(*t, p, q);
  cam->Object().SetPose(p, q);
  snapped_ = true;
}

void CameraRig::LateUpdate() {
  if (engine::Input::Of(GetWorld()).GetKeyDown("c")) NextView();
  engine::GameObject* t = Target();
  engine::Camera* cam = TheCamera();
  if (!t || !cam) return;
  engine::Vec3 p;
  engine::Quat q;
  DesiredPose(*t, p, q);
  engine::GameObject& camObject = cam->Object();
  const float dt = static_cast<float>(GetWorld().time().deltaTime);
  // The cockpit is fixed to the bus; the outside views ease toward their pose (frame-rate independent).
  const float k = (cameraMode == 1 || !snapped_) ? 1.0f : 1.0f - std::exp(-followSharpness * dt);
  camObject.SetPose(glm::mix(camObject.Position(), p, k), glm::slerp(camObject.Rotation(), q, k));
  snapped_ = true;
}

}  // namespace platform
