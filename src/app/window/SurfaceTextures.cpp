#include "app/window/SurfaceTextures.h"

#include <cassert>

namespace window {

SurfaceTextures::~SurfaceTextures() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void SurfaceTextures::Upload(std::span<const SurfaceImage> layers) {
  if (layers.empty()) return;
  const int size = layers.front().size;
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, static_cast<GLsizei>(layers.size()), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    assert(layers[i].size == size && layers[i].rgba.size() == static_cast<std::size_t>(size * size * 4));
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), size, size, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, layers[i].rgba.data());
  }
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  // The nearest mip level, filtered within it: a software rasteriser pays for every texel it blends,
  // and blending two levels doubles that for a difference nobody sees on a moving road.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void SurfaceTextures::Bind(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
}

}  // namespace window
