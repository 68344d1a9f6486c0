/*
 * Keeps one mesh's vertices and indices in GPU buffers and draws many copies of it from a third
 * buffer of per-instance data. The constructor records the whole attribute layout in a vertex
 * array object, so a draw only has to bind that object. Each frame's data goes through
 * UploadInstances, which notes how many instances it stored, and DrawUploaded draws at most that
 * many. The object owns its GL names, so creating, using and destroying it all need the GL context
 * current.
 */
#include "app/window/GlMesh.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace window {

GlMesh::GlMesh(const MeshData& data) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vao_);

  // glVertexAttribPointer captures whichever buffer is bound to GL_ARRAY_BUFFER at the time of the
  // call, so this bind must come before the three vertex attributes.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));

  // The index buffer binding is part of the vertex array's state, so it must be made while vao_ is
  // bound; DrawUploaded relies on it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  indexCount_ = static_cast<GLsizei>(data.indices.size());

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // An attribute holds at most four floats, so the matrix takes four locations, one per column.
  // Column 2, for example, is location 5 at 32 bytes into model.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(
        3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
        reinterpret_cast<const void*>(offsetof(InstanceData, model) + sizeof(glm::vec4) * column));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(3 + column, 1);
  }
  // The order here fixes the shader locations: color is 7 and second is 10.
  const std::size_t tail[] = {offsetof(InstanceData, color), offsetof(InstanceData, emissivePattern),
                              offsetof(InstanceData, params), offsetof(InstanceData, second)};
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(7 + i);
    glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(tail[i]));
    glVertexAttribDivisor(7 + i, 1);
  }
  glBindVertexArray(0);
}

// Zeroing the source's names leaves it invalid, so its destructor deletes nothing that now belongs
// to this object.
GlMesh::GlMesh(GlMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vertexBuffer_(std::exchange(other.vertexBuffer_, 0)),
      indexBuffer_(std::exchange(other.indexBuffer_, 0)),
      instanceBuffer_(std::exchange(other.instanceBuffer_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)),
      instanceCapacity_(std::exchange(other.instanceCapacity_, 0)) {}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
  if (this != &other) {
    // The names held so far must be deleted before they are overwritten, or their GPU memory would
    // leak.
    Release();
    vao_ = std::exchange(other.vao_, 0);
    vertexBuffer_ = std::exchange(other.vertexBuffer_, 0);
    indexBuffer_ = std::exchange(other.indexBuffer_, 0);
    instanceBuffer_ = std::exchange(other.instanceBuffer_, 0);
    indexCount_ = std::exchange(other.indexCount_, 0);
    instanceCapacity_ = std::exchange(other.instanceCapacity_, 0);
  }
  return *this;
}

GlMesh::~GlMesh() {
  Release();
}

void GlMesh::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  GLuint buffers[] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
  // The three buffers are generated together, so one name stands for all of them.
  if (vertexBuffer_) glDeleteBuffers(3, buffers);
  vao_ = vertexBuffer_ = indexBuffer_ = instanceBuffer_ = 0;
}

void GlMesh::DrawInstances(std::span<const InstanceData> instances) {
  UploadInstances(instances);
  DrawUploaded(instances.size());
}

// Every upload takes fresh storage: writing into the storage a queued draw still reads would make the
// driver finish that draw first, and a frame uploads the same meshes for several passes.
void GlMesh::UploadInstances(std::span<const InstanceData> instances) {
  // Reset first, so that an empty upload leaves nothing for DrawUploaded to draw.
  uploaded_ = 0;
  if (!vao_ || instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // The capacity only grows: after 100 instances, an upload of 40 still allocates room for 100 and
  // fills the first 40.
  instanceCapacity_ = std::max(instanceCapacity_, instances.size());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data());
  uploaded_ = instances.size();
}

void GlMesh::DrawUploaded(std::size_t count) {
  // Instances past the last upload have undefined contents, so a larger count is cut down.
  count = std::min(count, uploaded_);
  if (!vao_ || count == 0) return;
  glBindVertexArray(vao_);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  glBindVertexArray(0);
}

}  // namespace window
