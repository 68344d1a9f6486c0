/*
 * Looks pictures up by path in a map that records failures as well as textures, so a path costs at
 * most one load; the destructor frees what Find created.
 */
#include "app/window/SpriteTextures.h"

#include <cstdint>

#include <epoxy/gl.h>

namespace window {
namespace {

GLuint Name(ImTextureID texture) {
  return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(texture));
}

}  // namespace

SpriteTextures::~SpriteTextures() {
  for (auto& [path, picture] : pictures_) {
    const GLuint name = Name(picture.texture);
    if (name != 0) glDeleteTextures(1, &name);
  }
}

const SpriteTextures::Picture* SpriteTextures::Find(const std::string& relative) {
  // An entry without a texture marks an earlier failure: null comes back with no second read.
  if (const auto it = pictures_.find(relative); it != pictures_.end())
    return it->second.texture ? &it->second : nullptr;
  Picture& picture = pictures_[relative];  // kept even when it fails, so it is reported only once
  const auto image = files_.LoadImage(relative);
  if (!image) return nullptr;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are packed: at an alignment of 8, a 3-texel row of 12 bytes would be read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image->rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  picture.texture = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name));
  picture.width = image->width;
  picture.height = image->height;
  // Map nodes stay put, so this pointer survives later insertions.
  return &picture;
}

}  // namespace window
