/*
 * Measures text for layout through a metrics object held per World, with a fixed-ratio default in
 * place until another is installed. The UTF-8 helpers count and cut by skipping continuation
 * bytes, without decoding characters.
 */
#include "engine/ui/FontMetrics.h"

#include <cstddef>

#include "engine/World.h"

namespace engine::ui {

namespace {
bool IsContinuation(char c) {
  // The top two bits of a continuation byte are 10: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3
  // gives 0xC0.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

class DefaultFontMetrics final : public FontMetrics {
 public:
  float TextWidth(std::string_view utf8, float fontSize) const override {
    return 0.55f * fontSize * static_cast<float>(CodePointCount(utf8));
  }
  float LineHeight(float fontSize) const override { return 1.2f * fontSize; }
};

// The World's metrics.
struct Installed_Metrics {
  std::shared_ptr<const FontMetrics> metrics = std::make_shared<DefaultFontMetrics>();
};
}  // namespace

const FontMetrics& FontMetrics::Of(World& world) {
  return *world.GetOrCreateService<Installed_Metrics>().metrics;
}

void FontMetrics::Install(World& world, std::shared_ptr<const FontMetrics> metrics) {
  // This can free the previous metrics, so a reference from Of must not be kept across an install.
  world.GetOrCreateService<Installed_Metrics>().metrics =
      metrics ? std::move(metrics) : std::make_shared<DefaultFontMetrics>();
}

const FontMetrics& FontMetrics::Current() {
  return Of(World::Running());
}

void FontMetrics::Install(std::shared_ptr<const FontMetrics> metrics) {
  Install(World::Running(), std::move(metrics));
}

std::size_t CodePointCount(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::size_t CodePointPrefixBytes(std::string_view utf8, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (IsContinuation(utf8[i])) continue;
    // Stops at the first byte of character n: "aéb" has characters starting at bytes 0, 1 and 3,
    // so n = 2 returns 3.
    if (seen == n) return i;
    ++seen;
  }
  return utf8.size();
}

}  // namespace engine::ui
