/*
 * Turns a registry's relative path into decoded pixels or samples. Both loaders go through Locate
 * first, so the path rules are checked in one place before a file is opened, and every failure is
 * logged and returned as nothing. The results are copied into vectors, and the decoders' own
 * buffers are released on each way out.
 */
#include "app/window/ArtFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <stb_image.h>

#include "engine/Log.h"

namespace window {

// Replaces every slot in the pattern. The search resumes where the number was put in, and digits
// cannot form a new slot, so the loop ends; a pattern without a slot comes back unchanged.
std::string ArtFiles::WithVariant(std::string_view pattern, int variant) {
  std::string path(pattern);
  constexpr std::string_view kSlot = "{variant}";
  for (auto at = path.find(kSlot); at != std::string::npos; at = path.find(kSlot, at))
    path.replace(at, kSlot.size(), std::to_string(variant));
  return path;
}

// Judges the path by its text alone and does not look whether the file exists; a missing file
// shows up in the loaders. why is written only on refusal and may be null.
std::optional<std::filesystem::path> ArtFiles::Locate(std::string_view relative, std::string* why) const {
  const auto refuse = [&](const char* reason) -> std::optional<std::filesystem::path> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (root_.empty()) return refuse("there is no assets folder");
  if (relative.empty()) return refuse("the path is empty");
  const std::filesystem::path path(relative);
  // A registry names files inside the assets folder; a path that could leave it is never opened.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    return refuse("the path is not relative to the assets folder");
  for (const auto& part : path)
    if (part == "..") return refuse("the path climbs out of the assets folder");
  return root_ / path;
}

std::optional<ArtFiles::Image> ArtFiles::LoadImage(std::string_view relative) const {
  std::string why;
  const auto path = Locate(relative, &why);
  if (!path) {
    engine::Log::Errorf("art: picture \"{}\" refused: {}", relative, why);
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds; channels receives the file's own count and is not
  // the layout of the pixels.
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(path->c_str(), &w, &h, &channels, 4),
                                                         stbi_image_free);
  if (!pixels || w <= 0 || h <= 0) {
    engine::Log::Errorf("art: picture {} cannot be read: {}", path->string(),
                        stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  // Widened before multiplying, since the product of large sides would overflow an int.
  const auto bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  image.rgba.assign(pixels.get(), pixels.get() + bytes);
  return image;
}

std::optional<std::vector<float>> ArtFiles::LoadSound(std::string_view relative, int rate) const {
  std::string why;
  const auto path = Locate(relative, &why);
  if (!path) {
    engine::Log::Errorf("art: sound \"{}\" refused: {}", relative, why);
    return std::nullopt;
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path->c_str(), &spec, &buffer, &length)) {
    engine::Log::Errorf("art: sound {} cannot be read: {}", path->string(), SDL_GetError());
    return std::nullopt;
  }
  // From here on SDL's buffer is freed on every return, including the failed conversions below.
  std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, SDL_FreeWAV);
  SDL_AudioCVT cvt;
  // Asks for one channel of floats at the wanted rate. Negative means SDL cannot do it; zero means
  // the file already has that form.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, rate) < 0) {
    engine::Log::Errorf("art: sound {} cannot be converted: {}", path->string(), SDL_GetError());
    return std::nullopt;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate step, len_mult
  // times the input. Sized for the input alone it would be overrun.
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                           static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(bytes.data(), buffer, length);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    engine::Log::Errorf("art: sound {} cannot be converted: {}", path->string(), SDL_GetError());
    return std::nullopt;
  }
  // len_cvt is set by the conversion; when none was needed the input length is the result.
  const auto converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
  // The division drops a trailing part of a sample, and the copy below takes whole floats only.
  std::vector<float> samples(converted / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // Float files and resampling can go past full scale, so the promised range is enforced here.
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  return samples;
}

}  // namespace window
