#pragma once
// Procedural geometry on the CPU: unit primitives centred on the origin and height-field grids.
// Triangles wind so that their cross-product normal points outwards.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace window {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

class MeshBuilder {
 public:
  // 1 m cube, faces with their own normals and 0..1 uvs.
  static MeshData Box();
  // Radius 0.5, height 1 along Y, capped.
  static MeshData Cylinder(int segments = 24);
  // Diameter 1.
  static MeshData Sphere(int rings = 12, int segments = 20);
  // 1 m square in XZ facing +Y.
  static MeshData Plane();
  // Base radius 0.5 at y = -0.5, tip at y = 0.5.
  static MeshData Cone(int segments = 20);
  // The unit box with its top sloping from y = 0.5 at z = -0.5 down to y = -0.5 at z = 0.5.
  static MeshData Wedge();
  // Grid of columns x rows heights (row-major, rows along Z) spanning sizeX x sizeZ metres, centred
  // on the origin in XZ; heights are metres above y = 0. Each vertex's uv.x carries the share of the
  // field's second surface at its sample (0 when `share` does not hold one per sample).
  static MeshData HeightField(std::span<const float> heights, int columns, int rows, float sizeX, float sizeZ,
                              std::span<const float> share = {});
};

}  // namespace window
