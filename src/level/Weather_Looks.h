#pragma once
// The weather looks of both level controllers (sunny at the opening, sunny, rain, night): each look
// switches the day/night and dry/wet objects, replaces the sky, sets the ambient light and the sun,
// marks the look on the weather panel and, except the opening's, enables the driving camera and closes
// the panel, all in one frame. The look's values are the same in both modes; the mode's ambient greys
// come from its values table (C::kValues), and the Off-road day and night environments take the place
// of the City's two water objects. The sky also turns slowly while the level runs.

#include <cmath>

#include "engine/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "level/Environment_Weather.h"
#include "level/Level_Scene.h"
#include "level/offroad/Environment_Weather.h"

namespace level::looks {

enum class Look { Opening_Sunny, Sunny, Rain, Night };

enum class Sky { Sunny, Rain, Night };  // also the marker shown

struct Look_Values {
  bool dayWater;      // the day object (the night one is the opposite)
  bool touchesPanel;  // closes Season_Panel and enables the driving camera
  bool cable;
  Sky sky;
  bool nightAmbient;  // the mode's night grey instead of its day grey
  float ambientIntensity;
  float sunIntensity;
  bool rainSet;
  bool dayRoad;
  bool rainRoad;
};

Look_Values Values_Of(Look look);

// The objects shown in the day looks and at night.
inline const engine::Ref<engine::GameObject>& Day_Object(const Environment_Weather& env) {
  return env.Water_In_SSR;
}
inline const engine::Ref<engine::GameObject>& Night_Object(const Environment_Weather& env) {
  return env.Water_In_NS;
}
inline const engine::Ref<engine::GameObject>& Day_Object(const offroad::Environment_Weather& env) {
  return env.Day_Time_Environment;
}
inline const engine::Ref<engine::GameObject>& Night_Object(const offroad::Environment_Weather& env) {
  return env.Night_Time_Environment;
}

template <class C>
void Apply_Look(C& c, Look look) {
  const Look_Values v = Values_Of(look);
  auto& env = c.HA.Env;
  SetActive(Day_Object(env), v.dayWater);
  SetActive(Night_Object(env), !v.dayWater);
  env.Env_Light->SetEnabled(true);  // at night too, with intensity 0
  if (v.touchesPanel) CameraOn(*c.HA.BRUC.RC_Camera).SetEnabled(true);
  SetActive(env.Cable, v.cable);

  engine::RenderSettings& render = engine::RenderSettings::Of(c.GetWorld());
  const engine::MaterialPtr& sky = v.sky == Sky::Sunny  ? env.World_Material_Sunny
                                   : v.sky == Sky::Rain ? env.World_Material_Rain
                                                        : env.World_Material_Night;
  if (!sky) throw engine::MissingReference("sky material of the look is not set");
  render.skybox = sky;
  const float grey = v.nightAmbient ? C::kValues.nightAmbient : C::kValues.dayAmbient;
  render.ambientLight = engine::Color{grey, grey, grey, 1};
  render.ambientIntensity = v.ambientIntensity;
  env.Env_Light->intensity = v.sunIntensity;

  SetActive(env.Sun_B, v.sky == Sky::Sunny);
  SetActive(env.Rain_B, v.sky == Sky::Rain);
  SetActive(env.Night_B, v.sky == Sky::Night);
  SetActive(env.Rain_Set, v.rainSet);
  SetActive(env.Day_Env_Road, v.dayRoad);
  SetActive(env.Rain_Env_Road, v.rainRoad);
  if (v.touchesPanel) SetActive(c.HA.SILO.Season_Panel, false);
}

// The sky turns slowly while the level runs (degrees per second of game time).
template <class C>
void Turn_Sky(C& c) {
  engine::RenderSettings& render = engine::RenderSettings::Of(c.GetWorld());
  if (!render.skybox) return;
  const float step = c.HA.Env.skyboxRotationSpeed * static_cast<float>(c.GetWorld().time().deltaTime);
  render.skybox->SetFloat("_Rotation", std::fmod(render.skybox->GetFloat("_Rotation") + step, 360.0f));
}

}  // namespace level::looks
