#pragma once
// The pictures the lit shader lays on surfaces, painted on the CPU from tileable noise. The generator
// (`busline-texgen`, tools/texgen.cpp) writes them to the assets folder as textures/<name>.png; the window
// reads those files at start-up, which is much quicker than painting. Each layer is a square RGBA image whose
// colours are relative to the material's own: a texel of 128 leaves the material colour as it is, brighter
// texels lighten it, darker ones darken it. The alpha channel carries a height (0 low .. 255 high) that
// patterns may read for a relief (joints, mortar, cracks).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// One entry per picture; the lit shader reads them by these numbers (keep Shaders.cpp in step).
enum class SurfaceLayer : std::uint8_t {
  Asphalt,  // aggregate grain, tar patches, hairline cracks; 4 m a tile
  Grass,    // blades and clumps; 4 m
  Dirt,     // earth with pebbles; 4 m
  Paving,   // square slabs with joints; 2 m, four slabs a side
  Plaster,  // rendered wall; 4 m
  Brick,    // stretcher bond with mortar; 1 m
  Bark,     // furrows along the trunk; 1 m round, 2 m high
  Leaves,   // leaf clusters; 2 m
  Gravel,   // fine stones and sand; 2 m
  Rim,      // a wheel seen face on: tyre wall, rim with spokes, hub and bolts; the whole disc
  Tread,    // tyre tread blocks across the width; one turn of the wheel
  Stone,    // weathered rock; 2 m
  Count
};

struct SurfaceImage {
  int size = 0;                    // width and height in texels
  std::vector<std::uint8_t> rgba;  // size × size × 4, rows from v = 0
};

constexpr int kSurfaceSize = 256;  // the texels a side of every layer file

// Paints one layer. Sizes are powers of two from 16 to 1024 (others are rounded down into that range).
SurfaceImage PaintSurface(SurfaceLayer layer, int size);

// "asphalt", "grass", ...: the layer's file is textures/<name>.png under the assets folder.
std::string_view SurfaceName(SurfaceLayer layer);
std::string SurfaceFile(SurfaceLayer layer);

class ArtFiles;
// Every layer read from its file. A file that is missing, unreadable or not kSurfaceSize square is one
// error line, and its layer is flat (the material's colour alone), so a broken install still draws.
std::vector<SurfaceImage> LoadSurfaceImages(const ArtFiles& files);

}  // namespace window
