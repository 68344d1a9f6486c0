#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/Log.h"

namespace engine {

namespace {
// The arrays Bullet's mesh interface points into, kept alive with the shape.
struct MeshData {
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
};
}  // namespace

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<std::array<std::uint32_t, 3>> triangles)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)) {}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::array<std::uint32_t, 3>> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

ColliderShape MeshCollider::BuildShape(const Vec3& scale) const {
  ColliderShape s;
  auto data = std::make_shared<MeshData>();
  data->vertices.reserve(vertices_.size() * 3);
  for (const Vec3& v : vertices_) {
    const Vec3 p = v * scale;
    data->vertices.insert(data->vertices.end(), {p.x, p.y, p.z});
  }
  for (const auto& t : triangles_) {
    if (t[0] >= vertices_.size() || t[1] >= vertices_.size() || t[2] >= vertices_.size()) {
      Log::Errorf("{}: a triangle indexes past the {} vertices; skipped", Describe(), vertices_.size());
      continue;
    }
    data->indices.insert(data->indices.end(),
                         {static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2])});
  }
  if (data->indices.empty()) {
    Log::Errorf("{}: mesh has no triangles", Describe());
    return s;
  }
  data->mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(data->vertices.size() / 3), data->vertices.data(),
      static_cast<int>(3 * sizeof(float)));
  s.shape = std::make_unique<btBvhTriangleMeshShape>(data->mesh.get(), true);
  s.data = std::move(data);
  return s;
}

}  // namespace engine
