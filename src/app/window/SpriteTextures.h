#pragma once
// The picture files of file-backed sprite arts as GL textures: each read and uploaded on first use and
// kept until the window closes. A file that cannot be shown is reported once and then drawn as the
// missing-art mark. Needs the window's GL context current.

#include <map>
#include <string>
#include <string_view>

#include <imgui.h>

#include "app/window/ArtFiles.h"

namespace window {

class SpriteTextures {
 public:
  explicit SpriteTextures(ArtFiles files) : files_(std::move(files)) {}
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  struct Picture {
    ImTextureID texture = nullptr;
    int width = 0, height = 0;
  };
  // The picture at relative, or null when it cannot be shown.
  const Picture* Find(const std::string& relative);

  // The file of an art's pattern for a variant.
  static std::string PathFor(std::string_view pattern, int variant) {
    return ArtFiles::WithVariant(pattern, variant);
  }

 private:
  ArtFiles files_;
  std::map<std::string, Picture, std::less<>> pictures_;  // a failed file is kept with no texture
};

}  // namespace window
