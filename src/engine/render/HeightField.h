#pragma once
// A terrain's height samples, shared by the renderer (it draws the grid) and physics (a Bullet height
// field built over the same data). Samples lie on a regular grid in the terrain object's local space:
// sample (ix, iz) sits at x = ix * cellSize, z = iz * cellSize, so the grid spans
// [0, (width-1)*cellSize] × [0, (depth-1)*cellSize] with its corner at the object's origin.
// Heights are stored row by row: heights[iz * width + ix].

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class HeightField {
 public:
  HeightField() = default;
  // A flat field of width × depth samples at height 0. Sizes are kept within [2, kMaxSamples] (a grid
  // needs a cell; a corrupt level must not ask for gigabytes), a cell size that is not positive becomes 1;
  // both are logged.
  HeightField(int width, int depth, float cellSize);

  static constexpr int kMaxSamples = 4097;

  int Width() const { return width_; }
  int Depth() const { return depth_; }
  float CellSize() const { return cellSize_; }
  float SizeX() const { return static_cast<float>(width_ - 1) * cellSize_; }
  float SizeZ() const { return static_cast<float>(depth_ - 1) * cellSize_; }
  std::span<const float> Heights() const { return heights_; }
  float MinHeight() const;
  float MaxHeight() const;

  // Checked sample access: throws IndexOutOfRange outside the grid.
  float Sample(int ix, int iz) const;
  void SetSample(int ix, int iz, float height);
  // Replaces every sample; the count must equal width × depth (logged and ignored otherwise). Samples
  // that are not finite read 0 (logged).
  bool SetHeights(std::span<const float> heights);

  // Bilinear height at local (x, z); points outside the grid take the nearest edge height.
  float HeightAt(float x, float z) const;

 private:
  std::size_t IndexOf(int ix, int iz) const;

  int width_ = 2;
  int depth_ = 2;
  float cellSize_ = 1;
  std::vector<float> heights_ = std::vector<float>(4, 0.0f);
};

}  // namespace engine
