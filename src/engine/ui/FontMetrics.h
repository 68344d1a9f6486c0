#pragma once
// How wide text is and how tall its lines are, in the same units as the font size (canvas units). Text
// layout (wrapping, preferred sizes) asks the World's metrics, so headless layout and the window's
// drawing agree once the window installs metrics measured from its real font. The default is
// deterministic: every character (UTF-8 code point) is 0.55 × size wide, a line is 1.2 × size tall.
// The metrics are the World's (a service): a World starts with the default.

#include <memory>
#include <string_view>

namespace engine {
class World;
}

namespace engine::ui {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float TextWidth(std::string_view utf8, float fontSize) const = 0;
  virtual float LineHeight(float fontSize) const = 0;

  // The World's metrics.
  static const FontMetrics& Of(World& world);
  // nullptr restores the default.
  static void Install(World& world, std::shared_ptr<const FontMetrics> metrics);

  // The same for the World that runs (World::Current()): the window measures its font for the World
  // it runs with.
  static const FontMetrics& Current();
  static void Install(std::shared_ptr<const FontMetrics> metrics);
};

// The number of code points in UTF-8 text (continuation bytes are not counted).
std::size_t CodePointCount(std::string_view utf8);
// The byte length of the first n code points.
std::size_t CodePointPrefixBytes(std::string_view utf8, std::size_t n);

}  // namespace engine::ui
