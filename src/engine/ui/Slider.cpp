/*
 * Funnels value changes through Set, which clamps first and compares afterwards, so a request that
 * clamps to the current value fires nothing.
 */
#include "engine/ui/Slider.h"

#include "engine/Input_Journal.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::ui {

float Slider::Clamped(float value) const {
  // std::clamp would hand NaN straight back, so it is replaced by the minimum here.
  if (std::isnan(value)) return min_;
  float v = std::clamp(value, min_, max_);
  if (whole_) {
    // The nearest whole number inside the range; a range holding none keeps the clamped value's rounding
    // clamped back into the range.
    const float low = std::ceil(min_), high = std::floor(max_);
    // Range 0.5 to 3.5 allows 1 to 3, so 3.5 rounds to 4 and ends at 3. Range 0.2 to 0.8 holds no
    // whole number, so 0.4 rounds to 0 and ends at 0.2.
    v = low <= high ? std::clamp(std::round(v), low, high) : std::clamp(std::round(v), min_, max_);
  }
  return v;
}

void Slider::Set(float value, bool notify) {
  const Input_Journal::Action noted(*this, notify ? "slide" : "slide-quiet", {}, {value});
  const float next = Clamped(value);
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.Invoke(*this, "OnValueChanged", value_);
}

// An empty range reports 0 instead of dividing by zero.
float Slider::normalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

bool Slider::Drag(float trackPosition) {
  if (!IsInteractable()) return false;
  SetNormalizedValue(std::clamp(trackPosition, 0.0f, 1.0f));
  return true;
}

void Slider::SetRange(float min, float max) {
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  // Listeners hear about it when the new range moves the value.
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  SetValue(value_);
}

}  // namespace engine::ui
