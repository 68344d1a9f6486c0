/*
 * Copies the back buffer into tightly packed RGB bytes, turns the rows over and writes the PNG. It
 * needs a current GL context and must run before the swap, after which the back buffer's content
 * is undefined.
 */
#include "app/window/Screenshot.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/Log.h"

namespace window {

bool Screenshot::SaveBackBuffer(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    engine::Log::Errorf("window: screenshot {} skipped: the window has no size", path);
    return false;
  }
  const auto stride = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
  // GL pads rows to 4 bytes by default: a width of 5 would take 16 bytes a row instead of 15 and
  // run past the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<std::uint8_t> row(stride);
  // Swaps rows in pairs from the outside in; with 5 rows, row 2 stays where it is.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = pixels.data() + stride * static_cast<std::size_t>(y);
    std::uint8_t* bottom = pixels.data() + stride * static_cast<std::size_t>(height - 1 - y);
    std::memcpy(row.data(), top, stride);
    std::memcpy(top, bottom, stride);
    std::memcpy(bottom, row.data(), stride);
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), static_cast<int>(stride))) {
    engine::Log::Errorf("window: could not write the screenshot {}", path);
    return false;
  }
  engine::Log::Infof("window: screenshot saved to {}", path);
  return true;
}

}  // namespace window
