/*
 * Holds one frame's lines, stamped with the World's frame count; the first Add under another count
 * clears the old ones.
 */
#include "engine/render/DebugLines.h"

#include "engine/World.h"

namespace engine {

DebugLines& DebugLines::Of(World& world) {
  DebugLines& lines = world.GetOrCreateService<DebugLines>();
  lines.world_ = &world;
  return lines;
}

void DebugLines::Add(const Vec3& from, const Vec3& to, Color color) {
  if (!enabled || !world_) return;
  const std::uint64_t frame = world_->time().frameCount;
  if (frame != frame_) {
    lines_.clear();
    frame_ = frame;
  }
  lines_.push_back({from, to, color});
}

std::span<const DebugLines::Line> DebugLines::Lines() const {
  // Old lines may still be stored here, so a stale stamp reads as empty.
  if (!world_ || world_->time().frameCount != frame_) return {};
  return lines_;
}

}  // namespace engine
