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
  // Grid of columns x rows heights (row-major, rows along Z) spanning sizeX x sizeZ metres, centred
  // on the origin in XZ; heights are metres above y = 0.
  static MeshData HeightField(std::span<const float> heights, int columns, int rows, float sizeX,
                              float sizeZ);
};

}  // namespace window
