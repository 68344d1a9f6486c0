#pragma once
// Saves the current back buffer as a PNG (rows flipped from OpenGL's bottom-up order).

#include <string>

namespace window {

class Screenshot {
 public:
  // Reads width x height pixels of the bound framebuffer; false (and a logged error) on failure.
  static bool SaveBackBuffer(const std::string& path, int width, int height);
};

}  // namespace window
