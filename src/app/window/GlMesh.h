#pragma once
// A mesh uploaded to the GPU (vertex + index buffers) with its own per-instance attribute buffer, so
// every repeat of the mesh in a frame is one instanced draw call.

#include <cstdint>
#include <span>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "app/window/MeshBuilder.h"

namespace window {

// Per-instance attributes, laid out as the lit shader reads them (locations 3..10).
struct InstanceData {
  glm::mat4 model;
  glm::vec4 color;
  glm::vec4 emissivePattern;  // rgb emissive, w pattern index
  glm::vec4 params;           // x tiling, yz texture offset, w unused
  glm::vec4 second;           // rgb the second surface's colour, w its pattern (0: none)
};

class GlMesh {
 public:
  GlMesh() = default;
  explicit GlMesh(const MeshData& data);
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;
  GlMesh(GlMesh&& other) noexcept;
  GlMesh& operator=(GlMesh&& other) noexcept;
  ~GlMesh();

  bool Valid() const { return vao_ != 0; }
  // Uploads the instances and draws them all in one call.
  void DrawInstances(std::span<const InstanceData> instances);
  // The same in two steps, for passes that draw one upload more than once (depth, then lit).
  void UploadInstances(std::span<const InstanceData> instances);
  // Draws the first count instances of the last upload.
  void DrawUploaded(std::size_t count);

 private:
  void Release();

  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
  GLsizei indexCount_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::size_t uploaded_ = 0;
};

}  // namespace window
