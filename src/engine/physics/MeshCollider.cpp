#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {
// The arrays Bullet's mesh interface points into and the tree built over them, shared by every shape
// made from the same triangles and kept alive with them.
struct MeshData {
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btOptimizedBvh> bvh;
};

// The meshes built lately in this World, by their scaled triangles. Building a mesh's tree is most of
// what a large ground or pavement costs at a scene load, and the next load of the same scene makes the
// same triangles: they get the tree already built. The few most recent are kept, so a World that goes
// from scene to scene holds no more than those.
class Mesh_Shape_Cache {
 public:
  std::shared_ptr<MeshData> Find(const std::vector<float>& vertices, const std::vector<int>& indices) {
    for (auto it = recent_.begin(); it != recent_.end(); ++it)
      if ((*it)->vertices == vertices && (*it)->indices == indices) {
        std::shared_ptr<MeshData> found = *it;
        recent_.erase(it);
        recent_.insert(recent_.begin(), found);
        return found;
      }
    return nullptr;
  }
  void Keep(std::shared_ptr<MeshData> data) {
    recent_.insert(recent_.begin(), std::move(data));
    if (recent_.size() > kKept) recent_.pop_back();
  }

 private:
  static constexpr std::size_t kKept = 4;
  std::vector<std::shared_ptr<MeshData>> recent_;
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
  Mesh_Shape_Cache& cache = GetWorld().GetOrCreateService<Mesh_Shape_Cache>();
  const std::shared_ptr<MeshData> built = cache.Find(data->vertices, data->indices);
  if (built) {
    data = built;
  } else {
    data->mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(data->vertices.size() / 3), data->vertices.data(),
        static_cast<int>(3 * sizeof(float)));
  }
  auto shape = std::make_unique<btBvhTriangleMeshShape>(data->mesh.get(), true, false);
  if (!built) {
    // The tree the shape would build for itself, over the same bounds, made the data's to share.
    data->bvh = std::make_unique<btOptimizedBvh>();
    data->bvh->build(data->mesh.get(), true, shape->getLocalAabbMin(), shape->getLocalAabbMax());
    cache.Keep(data);
  }
  shape->setOptimizedBvh(data->bvh.get());
  s.shape = std::move(shape);
  s.data = std::move(data);
  return s;
}

}  // namespace engine
