#pragma once
// The garage's orbit camera, on the camera rig: while the pointer is held (a touch counts), a drag turns
// the rig about the world vertical through `vehicleRoot`, by an eased amount per frame that follows the
// pointer's "Mouse X" movement (at most 2 × cameraRotateSpeed degrees a frame). After release the
// easing settles toward cameraRotateSpeed × 0.01 without turning, which is where the next drag starts.
// The menu enables it on entering the garage and disables it on leaving (putting the rig back itself).

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Bus_Offline_Camera_Moving : public engine::Component {
 public:
  Bus_Offline_Camera_Moving();

  float cameraRotateSpeed = 5;
  engine::Ref<engine::GameObject> vehicleRoot;  // the orbit centre

  void Update() override;

  // The eased turn of the last frame, in degrees.
  float Turn() const { return x; }

 private:
  float x = 0;
};
