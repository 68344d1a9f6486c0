// busline-texgen: paints every surface picture of the lit shader and writes it to
// ASSETS/textures/<name>.png (ASSETS: the first argument, by default the build's assets folder). The
// pictures are committed; run this after changing a painter in src/app/window/SurfaceImages.cpp and
// commit both.
#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "app/window/SurfaceImages.h"

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : BUSLINE_ASSETS_DIR;
  std::error_code error;
  std::filesystem::create_directories(root / "textures", error);
  if (error) {
    std::fprintf(stderr, "busline-texgen: cannot make %s: %s\n", (root / "textures").c_str(),
                 error.message().c_str());
    return 1;
  }
  for (int i = 0; i < static_cast<int>(window::SurfaceLayer::Count); ++i) {
    const auto layer = static_cast<window::SurfaceLayer>(i);
    const window::SurfaceImage image = window::PaintSurface(layer, window::kSurfaceSize);
    const std::filesystem::path file = root / window::SurfaceFile(layer);
    if (!stbi_write_png(file.c_str(), image.size, image.size, 4, image.rgba.data(), image.size * 4)) {
      std::fprintf(stderr, "busline-texgen: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
