#pragma once
// A static triangle-mesh collider (for content that a few primitives cannot approximate: ramps, bridges,
// kerbs). Vertices are in the object's local frame, scaled by the object's scale; triangles index them.
// Rays hit both faces of a triangle.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vec3> vertices, std::vector<std::array<std::uint32_t, 3>> triangles);

  void SetMesh(std::vector<Vec3> vertices, std::vector<std::array<std::uint32_t, 3>> triangles);
  std::size_t TriangleCount() const { return triangles_.size(); }

  ColliderShape BuildShape(const Vec3& scale) const override;
  bool ContainsLocalPoint(const Vec3&, const Vec3&) const override { return false; }
  bool IsStaticOnly() const override { return true; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<std::array<std::uint32_t, 3>> triangles_;
};

}  // namespace engine
