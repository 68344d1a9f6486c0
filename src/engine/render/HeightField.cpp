/*
 * Stores a grid of heights in one array and reads it by sample or by interpolated position. The
 * constructor forces at least two samples each way, so MinHeight and MaxHeight have a range to
 * search and HeightAt has a cell to work in. Access to single samples goes through IndexOf, which
 * checks the indices.
 */
#include "engine/render/HeightField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {

namespace {
int CheckedSamples(int n, const char* axis) {
  const int kept = std::clamp(n, 2, HeightField::kMaxSamples);
  if (kept != n)
    Log::Errorf("HeightField: {} {} samples is outside [2, {}], using {}", n, axis, HeightField::kMaxSamples,
                kept);
  return kept;
}
}  // namespace

// The array is sized from the clamped width_ and depth_, which works because they are declared
// before heights_.
HeightField::HeightField(int width, int depth, float cellSize)
    : width_(CheckedSamples(width, "x")),
      depth_(CheckedSamples(depth, "z")),
      cellSize_(cellSize > 0 && std::isfinite(cellSize) ? cellSize : 1.0f),
      heights_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_), 0.0f) {
  // NaN and infinity are reported too, since both differ from the 1 that replaced them.
  if (cellSize_ != cellSize)
    Log::Errorf("HeightField: cell size {} is not a positive number, using 1", cellSize);
}

float HeightField::MinHeight() const {
  return *std::min_element(heights_.begin(), heights_.end());
}
float HeightField::MaxHeight() const {
  return *std::max_element(heights_.begin(), heights_.end());
}

std::size_t HeightField::IndexOf(int ix, int iz) const {
  // Each index is checked by itself: on a grid 4 wide, (5, 0) would otherwise silently read sample
  // (1, 1).
  if (ix < 0 || ix >= width_ || iz < 0 || iz >= depth_)
    throw IndexOutOfRange("height sample (" + std::to_string(ix) + ", " + std::to_string(iz) +
                          ") is outside the " + std::to_string(width_) + "x" + std::to_string(depth_) +
                          " grid");
  return static_cast<std::size_t>(iz) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(ix);
}

float HeightField::Sample(int ix, int iz) const {
  return heights_[IndexOf(ix, iz)];
}

void HeightField::SetSample(int ix, int iz, float height) {
  heights_[IndexOf(ix, iz)] = height;
}

bool HeightField::SetHeights(std::span<const float> heights) {
  // Checked before any write, so a refused call leaves the grid untouched.
  if (heights.size() != heights_.size()) {
    Log::Errorf("HeightField: {} heights given for a {}x{} grid; keeping the old samples", heights.size(),
                width_, depth_);
    return false;
  }
  std::size_t bad = 0;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const bool finite = std::isfinite(heights[i]);
    heights_[i] = finite ? heights[i] : 0.0f;
    if (!finite) ++bad;
  }
  if (bad > 0) Log::Errorf("HeightField: {} height samples were not numbers, read as 0", bad);
  return true;
}

float HeightField::HeightAt(float x, float z) const {
  // Grid coordinates, clamped so that points off the edge read the edge.
  const float gx = std::clamp(x / cellSize_, 0.0f, static_cast<float>(width_ - 1));
  const float gz = std::clamp(z / cellSize_, 0.0f, static_cast<float>(depth_ - 1));
  // Stopping at width - 2 keeps x0 + 1 on the grid. With width 5 and gx = 4, x0 is 3 and fx is 1,
  // which reads the edge sample itself.
  const int x0 = std::min(static_cast<int>(std::floor(gx)), width_ - 2);
  const int z0 = std::min(static_cast<int>(std::floor(gz)), depth_ - 2);
  const float fx = gx - static_cast<float>(x0);
  const float fz = gz - static_cast<float>(z0);
  const float h00 = Sample(x0, z0), h10 = Sample(x0 + 1, z0);
  const float h01 = Sample(x0, z0 + 1), h11 = Sample(x0 + 1, z0 + 1);
  // Blends along x on both rows, then along z: rows (0, 2) and (4, 6) at fx 0.5, fz 0.25 give 1
  // and 5, then 2.
  const float near = h00 + (h10 - h00) * fx;
  const float far = h01 + (h11 - h01) * fx;
  return near + (far - near) * fz;
}

}  // namespace engine
