#pragma once
// City: the objects, lights and sky materials that make the sunny, rain and night looks.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

struct Environment_Weather {
  engine::Ref<engine::Light> Env_Light;           // the sun
  engine::Ref<engine::GameObject> Water_In_SSR;   // water of the sunny and rain looks
  engine::Ref<engine::GameObject> Water_In_NS;    // water of the night look
  float skyboxRotationSpeed = 0.5f;               // degrees per second the sky turns
  engine::Ref<engine::GameObject> Environment;    // switched on whenever the controller is enabled
  engine::Ref<engine::GameObject> Cable;          // night only
  engine::Ref<engine::GameObject> Rain_Set;       // rain only
  engine::Ref<engine::GameObject> Day_Env_Road;   // dry road
  engine::Ref<engine::GameObject> Rain_Env_Road;  // wet road
  engine::MaterialPtr World_Material_Night;
  engine::Ref<engine::GameObject> Night_B;  // night marker
  engine::MaterialPtr World_Material_Sunny;
  engine::Ref<engine::GameObject> Sun_B;  // sunny marker
  engine::MaterialPtr World_Material_Rain;
  engine::Ref<engine::GameObject> Rain_B;  // rain marker
};
