#pragma once
// The scene-wide look the window draws with: flat ambient light (colour and intensity), the sky material
// (its name answers "sky" conditions, its "_Rotation" float turns the sky in degrees), and fog. One per
// World; a scene load leaves it as the last scene set it, so scene builders set it when they build.

#include "engine/Math.h"
#include "engine/render/Material.h"

namespace engine {

class World;

struct RenderSettings {
  // The settings of this World (created on first use).
  static RenderSettings& Of(World& world);

  Color ambientLight{1, 1, 1, 1};
  float ambientIntensity = 1;
  MaterialPtr skybox;  // may be empty: the window clears to fogColor

  bool fog = false;
  Color fogColor{0.6f, 0.65f, 0.7f, 1};
  float fogDensity = 0.01f;  // exponential fog, per metre

  // What stands on the horizon beyond the far clip, drawn with the sky in the haze's colour: nothing,
  // a skyline of towers, or a line of hills. It hides where the drawn ground ends.
  enum class Horizon { Open, Towers, Hills };
  Horizon horizon = Horizon::Open;

  // The sky's name, or "" without one.
  const std::string& SkyName() const;
};

}  // namespace engine
