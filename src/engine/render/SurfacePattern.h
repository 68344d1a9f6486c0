#pragma once
// The procedural surface looks the renderer knows, set on a material by the content that makes it. The
// renderer draws each one in its shader (no texture files); Plain is the colour alone.

#include <cstdint>

namespace engine {

enum class SurfacePattern : std::uint8_t {
  Plain,
  Road,     // asphalt with lane markings
  Asphalt,  // asphalt without markings
  Grass,
  Dirt,
  Sand,
  Glass,
  Facade,  // a wall with rows of windows
  Water,
  Tyre,
  Bark,
  Foliage,
  Stripes,
  Paint,  // a glossy painted body
  Concrete,
  Lamp,
};

}  // namespace engine
