/*
 * Breaks label text into lines and derives its measurements from them. Text is cut into paragraphs
 * at newlines, and LineBreaker fills each line greedily using widths from FontMetrics. Heights
 * come from the resulting line count, and the layout is redone on each call.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Gives at least one part, even for empty text, and keeps empty parts: "a\n\nb" split at newlines
// gives "a", "" and "b", so blank lines survive. The parts are views into the text, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Collects finished lines in the caller's vector, while line_ holds the one still being filled.
// Paragraph pushes that last line even when it is empty, which is how a blank paragraph takes up a
// line.
class LineBreaker {
 public:
  LineBreaker(const FontMetrics& metrics, float size, float width, std::vector<std::string>& out)
      : metrics_(metrics), size_(size), width_(width), out_(out) {}

  void Paragraph(std::string_view paragraph) {
    line_.clear();
    for (std::string_view word : Split(paragraph, ' ')) AddWord(word);
    out_.push_back(line_);
  }

 private:
  // The small tolerance keeps float rounding from wrapping text in a box exactly as wide as its
  // measured width.
  bool Fits(std::string_view s) const { return metrics_.TextWidth(s, size_) <= width_ + 1e-4f; }

  void AddWord(std::string_view word) {
    std::string candidate = line_.empty() ? std::string(word) : line_ + " " + std::string(word);
    if (Fits(candidate)) {
      line_ = std::move(candidate);
      return;
    }
    if (!line_.empty()) {
      out_.push_back(line_);
      line_.clear();
    }
    // A word wider than the box breaks between characters, at least one per line.
    while (!word.empty() && !Fits(word)) {
      // Starting at one character guarantees that each pass shortens the word, so the loop ends
      // even when a single glyph is wider than the box. Counting code points rather than bytes
      // avoids cutting inside a UTF-8 sequence.
      std::size_t n = 1;
      const std::size_t count = CodePointCount(word);
      while (n < count && Fits(word.substr(0, CodePointPrefixBytes(word, n + 1)))) ++n;
      const std::size_t bytes = CodePointPrefixBytes(word, n);
      out_.emplace_back(word.substr(0, bytes));
      word.remove_prefix(bytes);
    }
    // The remainder stays open, so the next word can still join it on the same line.
    line_ = std::string(word);
  }

  const FontMetrics& metrics_;
  float size_;
  float width_;
  std::vector<std::string>& out_;
  std::string line_;
};

}  // namespace

std::vector<std::string> Text::Lines(float width) const {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  // A width of 0, which OwnWidth gives without a RectTransform, turns wrapping off. Unwrapped text
  // then runs through the same breaker with an infinite width.
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
  LineBreaker breaker(FontMetrics::Of(GetWorld()), static_cast<float>(fontSize),
                      wrap ? width : std::numeric_limits<float>::infinity(), lines);
  for (std::string_view paragraph : Split(text, '\n')) breaker.Paragraph(paragraph);
  return lines;
}

float Text::OwnWidth() const {
  const RectTransform* rt = Object().GetComponent<RectTransform>();
  return rt ? rt->Rect().width : 0.0f;
}

std::vector<std::string> Text::Lines() const {
  return Lines(OwnWidth());
}

float Text::LineHeight() const {
  return FontMetrics::Of(GetWorld()).LineHeight(static_cast<float>(fontSize)) * lineSpacing;
}

float Text::PreferredHeightForWidth(float width) const {
  return static_cast<float>(Lines(width).size()) * LineHeight();
}

float Text::preferredHeight() const {
  return PreferredHeightForWidth(OwnWidth());
}

float Text::preferredWidth() const {
  float widest = 0;
  for (std::string_view paragraph : Split(text, '\n'))
    widest = std::max(widest, FontMetrics::Of(GetWorld()).TextWidth(paragraph, static_cast<float>(fontSize)));
  return widest;
}

std::size_t Text::VisibleLineCount(float height, std::size_t lineCount) const {
  if (verticalOverflow == VerticalWrapMode::Overflow) return lineCount;
  const float line = LineHeight();
  // A line height of zero or less cannot be divided by, so no line is cut off.
  if (line <= 0) return lineCount;
  // Only whole lines count: a height of 50 with lines of 20 shows 2.
  const auto fit = static_cast<std::size_t>(std::floor((height + 1e-4f) / line));
  return std::min(fit, lineCount);
}

}  // namespace engine::ui
