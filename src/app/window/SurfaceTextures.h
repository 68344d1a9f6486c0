#pragma once
// The surface pictures as one GL texture array (a layer per SurfaceLayer, mipmapped, repeating), bound
// for the lit shader's `uSurfaces`. Needs a current GL context for its whole life.

#include <span>

#include <epoxy/gl.h>

#include "app/window/SurfaceImages.h"

namespace window {

class SurfaceTextures {
 public:
  SurfaceTextures() = default;
  SurfaceTextures(const SurfaceTextures&) = delete;
  SurfaceTextures& operator=(const SurfaceTextures&) = delete;
  ~SurfaceTextures();

  // Uploads the layers (all of one size, in SurfaceLayer order).
  void Upload(std::span<const SurfaceImage> layers);
  void Bind(GLenum unit) const;

 private:
  GLuint texture_ = 0;
};

}  // namespace window
