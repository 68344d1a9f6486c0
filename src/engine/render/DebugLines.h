#pragma once
// Lines drawn for one frame as a development aid (sensor rays and the like), for a window to overlay.
// Recording is off unless `enabled` is set, so play pays nothing for it; the lines of a new frame replace
// those of the frame before.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {

class World;

class DebugLines {
 public:
  struct Line {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    Color color;
  };

  // The lines of this World (created on first use).
  static DebugLines& Of(World& world);

  bool enabled = false;

  void Add(const Vec3& from, const Vec3& to, Color color);
  // The lines added in the frame now running (or, between frames, in the last one).
  std::span<const Line> Lines() const;

 private:
  World* world_ = nullptr;
  std::uint64_t frame_ = 0;
  std::vector<Line> lines_;
};

}  // namespace engine
