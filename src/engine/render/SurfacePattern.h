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
  Paint,     // a glossy painted body
  Concrete,  // smooth concrete: paving slabs on top, a rendered wall on the sides
  Lamp,
  Brick,    // a brick wall with rows of windows (a facade in brick)
  Paving,   // square paving slabs
  Stone,    // weathered rock
  Beam,     // a beam of light in the air (a headlight's cone), seen only in the dark
  Chequer,  // squares of the colour and white (a checkpoint's banner and line)
};

}  // namespace engine
