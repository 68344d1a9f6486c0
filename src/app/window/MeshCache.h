#pragma once
// GPU meshes by id: the primitives first (ids = Primitive values), then height fields uploaded once per
// key and replaced when their content changes.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "app/window/GlMesh.h"
#include "app/window/RenderTypes.h"

namespace window {

class MeshCache {
 public:
  // Builds the primitive meshes; needs a current GL context.
  void Init();
  static constexpr std::uint32_t Id(Primitive primitive) { return static_cast<std::uint32_t>(primitive); }

  // The mesh of a height field; key identifies the source (e.g. the component) and revision its content.
  std::uint32_t HeightField(std::uint64_t key, std::uint64_t revision, std::span<const float> heights,
                            int columns, int rows, float sizeX, float sizeZ,
                            std::span<const float> share = {});
  std::size_t Count() const { return meshes_.size(); }
  GlMesh& At(std::uint32_t id) { return meshes_.at(id); }

 private:
  struct FieldEntry {
    std::uint32_t mesh;
    std::uint64_t revision;
  };
  std::vector<GlMesh> meshes_;
  std::map<std::uint64_t, FieldEntry> fields_;
};

}  // namespace window
