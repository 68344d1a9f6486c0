#pragma once
// The window's art files: pictures and sounds under the game's assets folder, named by the registries
// with paths relative to that folder ("art/avatar_{variant}.png"). Only relative paths that stay inside
// the folder are read; anything else is refused with an error line, as is a file that cannot be read or
// decoded. Nothing here needs a GL context or an audio device.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

class ArtFiles {
 public:
  // Without a root (or with an empty one) there is no assets folder: every file is refused.
  ArtFiles() = default;
  explicit ArtFiles(std::filesystem::path root) : root_(std::move(root)) {}

  // pattern with "{variant}" replaced by the variant.
  static std::string WithVariant(std::string_view pattern, int variant);

  // root/relative, or nothing (why says why) for an empty or absolute path or one with "..".
  std::optional<std::filesystem::path> Locate(std::string_view relative, std::string* why = nullptr) const;

  struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // width x height pixels, 4 bytes each, top row first
  };
  // A picture (PNG, JPEG, ...); nothing, with one error line, when it cannot be read.
  std::optional<Image> LoadImage(std::string_view relative) const;
  // A WAV file as mono samples in -1..1 at rate; nothing, with one error line, when it cannot be read.
  std::optional<std::vector<float>> LoadSound(std::string_view relative, int rate) const;

 private:
  std::filesystem::path root_;
};

}  // namespace window
