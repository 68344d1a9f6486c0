#pragma once
// Off-road: day and night environments take the place of the City's two water objects.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace offroad {

struct Environment_Weather {
  engine::Ref<engine::GameObject> Day_Time_Environment;  // sunny and rain looks
  engine::Ref<engine::Light> Env_Light;
  engine::Ref<engine::GameObject> Environment;
  engine::Ref<engine::GameObject> Rain_Env_Road;
  engine::Ref<engine::GameObject> Rain_Set;
  float skyboxRotationSpeed = 0.5f;
  engine::Ref<engine::GameObject> Night_Time_Environment;  // night look
  engine::Ref<engine::GameObject> Day_Env_Road;
  engine::Ref<engine::GameObject> Cable;
  engine::MaterialPtr World_Material_Night;
  engine::Ref<engine::GameObject> Night_B;
  engine::MaterialPtr World_Material_Sunny;
  engine::Ref<engine::GameObject> Sun_B;
  engine::MaterialPtr World_Material_Rain;
  engine::Ref<engine::GameObject> Rain_B;
};

}  // namespace offroad
