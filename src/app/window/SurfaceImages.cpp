#include "app/window/SurfaceImages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "app/window/ArtFiles.h"
#include "engine/Log.h"

namespace window {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// 0..1 from a lattice point, a salt telling the uses apart.
float Hash(int x, int y, std::uint32_t salt) {
  const std::uint32_t h = Mix(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^
                              Mix(static_cast<std::uint32_t>(y) + salt * 0x85ebca6bU));
  return static_cast<float>(h >> 8) / 16777216.0f;
}

int Wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}

// Value noise on a lattice of px × py cells across the tile, so it repeats with the tile. A whole
// number of cells of shear slants the lattice (blades, streaks) and keeps it repeating.
float Noise(float u, float v, int px, int py, int shear, std::uint32_t salt) {
  const float x = u * static_cast<float>(px) + v * static_cast<float>(shear), y = v * static_cast<float>(py);
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const int x0 = Wrap(ix, px), x1 = Wrap(ix + 1, px);
  const int y0 = Wrap(iy, py), y1 = Wrap(iy + 1, py);
  const float a = Hash(x0, y0, salt), b = Hash(x1, y0, salt);
  const float c = Hash(x0, y1, salt), d = Hash(x1, y1, salt);
  return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}
float Noise(float u, float v, int period, std::uint32_t salt) {
  return Noise(u, v, period, period, 0, salt);
}

// Octaves of value noise from `period` cells upwards, 0..1 around 0.5.
float Fbm(float u, float v, int period, int octaves, std::uint32_t salt) {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * Noise(u, v, period << i, salt + static_cast<std::uint32_t>(i) * 131U);
    total += amplitude;
    amplitude *= 0.5f;
  }
  return sum / total;
}

// Distance to the nearest of one random point per cell (cells across the tile), and that point's cell
// hash: pebbles, stones and leaf clusters.
struct Cell {
  float distance;  // in cells
  float id;        // 0..1, the same for every texel of a cell
};
Cell Cells(float u, float v, int period, std::uint32_t salt) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  Cell best{9, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = ix + dx, cy = iy + dy;
      const int wx = Wrap(cx, period), wy = Wrap(cy, period);
      const float px = static_cast<float>(cx) + Hash(wx, wy, salt);
      const float py = static_cast<float>(cy) + Hash(wx, wy, salt + 7);
      const float d = std::hypot(px - x, py - y);
      if (d < best.distance) best = {d, Hash(wx, wy, salt + 13)};
    }
  }
  return best;
}

struct Texel {
  glm::vec3 rgb{0.5f};  // 0.5 is the material's colour unchanged
  float height = 0.5f;
};

using Painter = Texel (*)(float u, float v);

Texel Asphalt(float u, float v) {
  const float broad = Fbm(u, v, 3, 3, 1);
  const float grain = Noise(u, v, 160, 2) * 0.6f + Noise(u, v, 90, 3) * 0.4f;
  const Cell stone = Cells(u, v, 70, 4);
  float l = 0.44f + (broad - 0.5f) * 0.22f + (grain - 0.5f) * 0.16f;
  if (stone.distance < 0.32f) l += (stone.id - 0.45f) * 0.22f;  // aggregate showing through
  // A few hairline cracks: where a slow noise crosses its middle.
  const float crack = std::abs(Fbm(u + 0.37f, v, 4, 3, 5) - 0.5f);
  const float cracked = Noise(u, v, 2, 6) > 0.62f ? 1.0f - std::clamp(crack * 90.0f, 0.0f, 1.0f) : 0.0f;
  l *= 1.0f - 0.45f * cracked;
  return {glm::vec3(l), 0.5f - 0.4f * cracked};
}

Texel Grass(float u, float v) {
  const float patch = Fbm(u, v, 3, 3, 11);
  const float clump = Fbm(u, v, 12, 2, 12);
  // Blades: short strokes, stretched along one axis and sheared so they do not line up.
  const float blade = Noise(u, v, 256, 40, 64, 13);
  const float fine = Noise(u, v, 256, 14);
  const float light = 0.34f + (clump - 0.5f) * 0.3f + (blade - 0.5f) * 0.28f + (fine - 0.5f) * 0.12f;
  // Patches lean yellow (dry) or blue-green (lush).
  const glm::vec3 dry{1.12f, 1.05f, 0.7f}, lush{0.86f, 1.0f, 0.92f};
  const glm::vec3 tone = glm::mix(lush, dry, std::clamp((patch - 0.35f) * 2.2f, 0.0f, 1.0f));
  return {tone * (light + 0.14f), 0.5f + (blade - 0.5f) * 0.6f};
}

Texel Dirt(float u, float v) {
  const float broad = Fbm(u, v, 3, 4, 21);
  const float fine = Noise(u, v, 200, 22);
  const Cell pebble = Cells(u, v, 40, 23);
  float l = 0.47f + (broad - 0.5f) * 0.3f + (fine - 0.5f) * 0.1f;
  float h = 0.4f + broad * 0.2f;
  if (pebble.distance < 0.28f) {
    const float top = 1.0f - pebble.distance / 0.28f;
    l = glm::mix(l, 0.4f + pebble.id * 0.2f, std::min(0.7f, top * 2.0f));
    h = 0.6f + top * 0.4f;
  }
  // Damp hollows are darker and a little redder.
  const glm::vec3 tone =
      glm::mix(glm::vec3(1.0f), glm::vec3(0.9f, 0.84f, 0.8f), std::clamp(0.6f - broad, 0.0f, 1.0f));
  return {tone * l, h};
}

Texel Paving(float u, float v) {
  constexpr int kSlabs = 4;
  const float x = u * kSlabs, y = v * kSlabs;
  const int sx = static_cast<int>(std::floor(x)), sy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(sx), fy = y - static_cast<float>(sy);
  const float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));  // in slabs
  const float slab = Hash(Wrap(sx, kSlabs), Wrap(sy, kSlabs), 31);
  const float grain = Noise(u, v, 128, 32) * 0.5f + Noise(u, v, 48, 33) * 0.5f;
  float l = 0.5f + (slab - 0.5f) * 0.06f + (grain - 0.5f) * 0.1f;
  const float joint = 1.0f - std::clamp((edge - 0.012f) / 0.012f, 0.0f, 1.0f);
  l = glm::mix(l, 0.3f, joint);
  // Worn, slightly darker middles where people walk.
  l *= 1.0f - 0.05f * Fbm(u, v, 2, 2, 34);
  return {glm::vec3(l), 0.5f - 0.4f * joint};
}

Texel Plaster(float u, float v) {
  const float broad = Fbm(u, v, 2, 3, 41);
  const float grain = Noise(u, v, 180, 42);
  // Rain streaks run down the wall.
  const float streak = Noise(u, v, 24, 2, 0, 43);
  float l = 0.5f + (broad - 0.5f) * 0.1f + (grain - 0.5f) * 0.08f - std::max(0.0f, streak - 0.6f) * 0.25f;
  return {glm::vec3(l), 0.5f + (grain - 0.5f) * 0.4f};
}

Texel Brick(float u, float v) {
  constexpr int kCourses = 14, kPerCourse = 4;
  const float y = v * kCourses;
  const int course = static_cast<int>(std::floor(y));
  const float fy = y - static_cast<float>(course);
  const float x = u * kPerCourse + (course % 2 == 0 ? 0.0f : 0.5f);
  const int brick = static_cast<int>(std::floor(x));
  const float fx = x - static_cast<float>(brick);
  const float mortarY = std::min(fy, 1 - fy) * (1.0f / kCourses);  // in tiles (metres)
  const float mortarX = std::min(fx, 1 - fx) * (1.0f / kPerCourse);
  const float mortar = std::min(mortarX, mortarY);
  const float id = Hash(Wrap(brick, kPerCourse), Wrap(course, kCourses), 51);
  const float grain = Noise(u, v, 150, 52);
  glm::vec3 c = glm::vec3(0.5f) * (0.9f + id * 0.2f) * (0.94f + grain * 0.12f);
  c *= glm::vec3(1.0f + (id - 0.5f) * 0.08f, 1.0f, 1.0f - (id - 0.5f) * 0.08f);
  const float joint = 1.0f - std::clamp((mortar - 0.006f) / 0.004f, 0.0f, 1.0f);
  c = glm::mix(c, glm::vec3(0.72f, 0.7f, 0.66f), joint);
  return {c, 0.6f - 0.5f * joint};
}

Texel Bark(float u, float v) {
  // Furrows run up the trunk (v), wavering a little.
  const float waver = Fbm(u, v, 4, 2, 61) * 0.15f;
  const float furrow = Noise(u + waver, v, 18, 2, 0, 62);
  const float fine = Noise(u, v, 128, 63);
  const float l = 0.34f + furrow * 0.3f + (fine - 0.5f) * 0.1f;
  return {glm::vec3(l), furrow};
}

Texel Leaves(float u, float v) {
  const Cell leaf = Cells(u, v, 28, 71);
  const Cell cluster = Cells(u, v, 6, 72);
  const float fine = Noise(u, v, 160, 73);
  float l = 0.36f + leaf.id * 0.22f + (0.5f - cluster.distance) * 0.2f + (fine - 0.5f) * 0.08f;
  l *= 1.0f - 0.35f * std::clamp(leaf.distance - 0.45f, 0.0f, 1.0f) * 2.0f;  // gaps between leaves
  const glm::vec3 tone =
      glm::mix(glm::vec3(0.92f, 1.0f, 0.9f), glm::vec3(1.1f, 1.05f, 0.78f), leaf.id * cluster.id);
  return {tone * l, 1.0f - leaf.distance};
}

Texel Gravel(float u, float v) {
  const Cell stone = Cells(u, v, 60, 81);
  const float fine = Noise(u, v, 220, 82);
  const float broad = Fbm(u, v, 3, 2, 83);
  const float top = std::clamp(1.0f - stone.distance / 0.55f, 0.0f, 1.0f);
  const float l = 0.36f + stone.id * 0.22f * top + top * 0.12f + (fine - 0.5f) * 0.1f + (broad - 0.5f) * 0.1f;
  return {glm::vec3(l), top};
}

// The face of a wheel in the cap's uv square (centre 0.5, 0.5): from the edge in, the tyre's side wall,
// the rim's lip, the dish with its spokes and the dark gaps between them, the hub with five bolts.
Texel Rim(float u, float v) {
  const float dx = u - 0.5f, dy = v - 0.5f;
  const float r = std::hypot(dx, dy) * 2;  // 0 centre .. 1 edge
  const float a = std::atan2(dy, dx);
  if (r > 0.98f) return {glm::vec3(0.1f), 0.2f};
  if (r > 0.66f) {
    // Rubber, with a moulded ring of lettering suggested by a lighter band.
    const float band = (r > 0.8f && r < 0.86f) ? 0.08f : 0.0f;
    return {glm::vec3(0.1f + band + (Noise(u, v, 64, 91) - 0.5f) * 0.03f), 0.5f};
  }
  if (r > 0.6f) return {glm::vec3(0.95f), 0.9f};  // the rim's lip catches the light
  constexpr int kSpokes = 8;
  const float spoke = std::abs(std::sin(a * kSpokes / 2.0f));
  const bool gap = r > 0.27f && r < 0.55f && spoke > 0.55f;
  if (gap) return {glm::vec3(0.06f), 0.0f};  // the brake drum behind, in shadow
  if (r < 0.22f) {
    for (int b = 0; b < 5; ++b) {
      const float ba = 2 * kPi * static_cast<float>(b) / 5.0f;
      if (std::hypot(dx * 2 - 0.15f * std::cos(ba), dy * 2 - 0.15f * std::sin(ba)) < 0.03f)
        return {glm::vec3(0.45f), 1.0f};
    }
    return {glm::vec3(0.78f - r), 0.95f};
  }
  return {glm::vec3(0.7f - (r - 0.22f) * 0.3f), 0.7f};
}

// Tread along u (around the wheel) and v (across it): blocks with grooves between.
Texel Tread(float u, float v) {
  constexpr int kBlocks = 48;
  const float x = u * kBlocks;
  const float fx = x - std::floor(x);
  const float across = std::abs(v - 0.5f) * 2;
  const bool groove = std::abs(fx - 0.5f) > 0.36f || std::abs(across - 0.45f) < 0.05f;
  const float l = groove ? 0.04f : 0.12f + (Noise(u, v, 64, 101) - 0.5f) * 0.04f;
  return {glm::vec3(l), groove ? 0.0f : 1.0f};
}

Texel Stone(float u, float v) {
  const float broad = Fbm(u, v, 3, 4, 111);
  const Cell crack = Cells(u, v, 7, 112);
  const float fine = Noise(u, v, 140, 113);
  float l = 0.42f + (broad - 0.5f) * 0.35f + (fine - 0.5f) * 0.12f + crack.id * 0.08f;
  // Lichen: small pale-green patches.
  const float lichen = std::clamp((Fbm(u, v, 10, 2, 114) - 0.62f) * 6.0f, 0.0f, 1.0f);
  glm::vec3 c = glm::vec3(l);
  c = glm::mix(c, glm::vec3(0.55f, 0.6f, 0.45f), lichen * 0.6f);
  return {c, broad};
}

constexpr std::array<Painter, static_cast<std::size_t>(SurfaceLayer::Count)> kPainters = {
    Asphalt, Grass, Dirt, Paving, Plaster, Brick, Bark, Leaves, Gravel, Rim, Tread, Stone};

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::clamp(value * 255.0f + 0.5f, 0.0f, 255.0f));
}

}  // namespace

SurfaceImage PaintSurface(SurfaceLayer layer, int size) {
  size = std::clamp(size, 16, 1024);
  size = static_cast<int>(std::bit_floor(static_cast<unsigned>(size)));
  SurfaceImage image;
  image.size = size;
  image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const Painter paint =
      kPainters.at(std::min<std::size_t>(static_cast<std::size_t>(layer), kPainters.size() - 1));
  const float step = 1.0f / static_cast<float>(size);
  std::size_t i = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Texel t = paint((static_cast<float>(x) + 0.5f) * step, (static_cast<float>(y) + 0.5f) * step);
      image.rgba[i++] = Byte(t.rgb.x);
      image.rgba[i++] = Byte(t.rgb.y);
      image.rgba[i++] = Byte(t.rgb.z);
      image.rgba[i++] = Byte(t.height);
    }
  }
  return image;
}

std::string_view SurfaceName(SurfaceLayer layer) {
  static constexpr std::array<std::string_view, static_cast<std::size_t>(SurfaceLayer::Count)> kNames = {
      "asphalt", "grass",  "dirt",   "paving", "plaster", "brick",
      "bark",    "leaves", "gravel", "rim",    "tread",   "stone"};
  const auto i = static_cast<std::size_t>(layer);
  return i < kNames.size() ? kNames[i] : std::string_view("flat");
}

std::string SurfaceFile(SurfaceLayer layer) {
  return "textures/" + std::string(SurfaceName(layer)) + ".png";
}

std::vector<SurfaceImage> LoadSurfaceImages(const ArtFiles& files) {
  std::vector<SurfaceImage> images;
  for (int i = 0; i < static_cast<int>(SurfaceLayer::Count); ++i) {
    const auto layer = static_cast<SurfaceLayer>(i);
    SurfaceImage image;
    image.size = kSurfaceSize;
    if (auto read = files.LoadImage(SurfaceFile(layer))) {
      if (read->width == kSurfaceSize && read->height == kSurfaceSize) {
        image.rgba = std::move(read->rgba);
      } else {
        engine::Log::Errorf("textures: {} is {}x{}, not {}x{}; the surface is drawn flat", SurfaceFile(layer),
                            read->width, read->height, kSurfaceSize, kSurfaceSize);
      }
    }
    // LoadImage has already said why a file could not be read.
    if (image.rgba.empty())
      image.rgba.assign(static_cast<std::size_t>(kSurfaceSize) * kSurfaceSize * 4, std::uint8_t{128});
    images.push_back(std::move(image));
  }
  return images;
}

}  // namespace window
