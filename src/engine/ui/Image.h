#pragma once
// A UI picture: a sprite (or a plain rectangle without one) tinted by colour, filling its object's
// rectangle. A filled image shows only fillAmount (0..1) of itself, from the left (Horizontal), the bottom
// (Vertical) or clockwise from the top (Radial360). A panel is an object with a RectTransform and an
// Image. raycastTarget images catch taps, so a panel over buttons blocks them (as a full-screen cover
// should); a decoration that must let taps through sets it false. The image's on/off switch is the
// component's enabled flag.

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Image() = default;
  explicit Image(SpritePtr sprite, Color color = {}) : sprite(std::move(sprite)), color(color) {}

  SpritePtr sprite;
  Color color;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool preserveAspect = false;
  bool raycastTarget = true;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f; }

  // The sprite's name, or "" without a sprite.
  const std::string& SpriteName() const {
    static const std::string none;
    return sprite ? sprite->name : none;
  }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine::ui
