/*
 * Switches the scene between two complete looks: each call rewrites the world's sky and ambient
 * light, the sun's intensity and the active flag of the lamps, so the two can run in either order
 * or repeatedly.
 */
#include "content/Render_Test_Look.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

void Render_Test_Look::Day_Look() {
  auto& settings = engine::RenderSettings::Of(GetWorld());
  settings.skybox = Refs.Sky_Day;
  settings.ambientLight = {1, 1, 1, 1};
  settings.ambientIntensity = 0;
  // Same value the scene builder gives the sun, so day returns to it.
  Refs.Sun.Get().intensity = 1.4f;
  for (auto& lamp : Refs.Lamps) lamp.Get().SetActive(false);
}

void Render_Test_Look::Night_Look() {
  auto& settings = engine::RenderSettings::Of(GetWorld());
  settings.skybox = Refs.Sky_Night;
  settings.ambientLight = {0.4f, 0.4f, 0.4f, 1};
  settings.ambientIntensity = 0;
  Refs.Sun.Get().intensity = 0;
  for (auto& lamp : Refs.Lamps) lamp.Get().SetActive(true);
}
