/*
 * Keeps every mesh in one vector whose index is its id, with the primitives in front and height
 * fields appended on first use. Init must come before HeightField, or fields would take the
 * primitives' ids.
 */
#include "app/window/MeshCache.h"

namespace window {

void MeshCache::Init() {
  meshes_.clear();
  // The stored ids would point at meshes just cleared.
  fields_.clear();
  meshes_.emplace_back(MeshBuilder::Box());
  meshes_.emplace_back(MeshBuilder::Cylinder());
  meshes_.emplace_back(MeshBuilder::Sphere());
  meshes_.emplace_back(MeshBuilder::Plane());
  meshes_.emplace_back(MeshBuilder::Cone());
  meshes_.emplace_back(MeshBuilder::Cylinder(8));
  meshes_.emplace_back(MeshBuilder::Sphere(6, 10));
  meshes_.emplace_back(MeshBuilder::Wedge());
}

std::uint32_t MeshCache::HeightField(std::uint64_t key, std::uint64_t revision,
                                     std::span<const float> heights, int columns, int rows, float sizeX,
                                     float sizeZ, std::span<const float> share) {
  auto it = fields_.find(key);
  if (it != fields_.end() && it->second.revision == revision) return it->second.mesh;
  GlMesh mesh(MeshBuilder::HeightField(heights, columns, rows, sizeX, sizeZ, share));
  if (it != fields_.end()) {
    // Replacing in place keeps the id valid for whoever holds it.
    meshes_.at(it->second.mesh) = std::move(mesh);
    it->second.revision = revision;
    return it->second.mesh;
  }
  auto id = static_cast<std::uint32_t>(meshes_.size());
  // Growth can move the vector's storage, so references from At must not be kept across this call.
  meshes_.push_back(std::move(mesh));
  fields_.emplace(key, FieldEntry{id, revision});
  return id;
}

}  // namespace window
