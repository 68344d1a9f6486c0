#pragma once
// A text label. With horizontalOverflow Wrap the text breaks into lines at spaces to fit its rectangle's
// width (a word longer than the width breaks between characters; "\n" always breaks); with Overflow each
// paragraph stays on one line. With verticalOverflow Truncate only the lines that fit the rectangle's
// height are drawn; with Overflow all of them are. Preferred sizes are measured through FontMetrics:
// preferredHeight is the number of laid-out lines × the line height (0 for empty text). The label's on/off
// switch is the component's enabled flag.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text, int fontSize = 14) : text(std::move(text)), fontSize(fontSize) {}

  std::string text;
  int fontSize = 14;
  Color color{0.196f, 0.196f, 0.196f, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool bold = false;
  bool raycastTarget = false;  // labels let taps through to the button under them

  // The lines as drawn in a box of this width (canvas units).
  std::vector<std::string> Lines(float width) const;
  // The lines for the label's own rectangle (unwrapped without a RectTransform).
  std::vector<std::string> Lines() const;
  float LineHeight() const;
  // Height of the wrapped text at the label's own width, and at any width.
  float preferredHeight() const;
  float PreferredHeightForWidth(float width) const;
  // Width of the widest paragraph on one line.
  float preferredWidth() const;
  // How many lines a box of this height shows (all with vertical Overflow).
  std::size_t VisibleLineCount(float height, std::size_t lineCount) const;

 private:
  float OwnWidth() const;
};

}  // namespace engine::ui
