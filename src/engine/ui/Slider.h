#pragma once
// A value slider between minValue and maxValue. SetValue clamps into the range (rounding to whole numbers
// when wholeNumbers is set) and fires onValueChanged(value) when the value changes; code may set it
// whatever interactable says. Drag() is the player's: it sets the value from a 0..1 position along the
// track, only while interactable, enabled and active. Changing the range re-clamps the value.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Slider : public Selectable {
 public:
  Slider() = default;
  Slider(float min, float max, float value) {
    SetRange(min, max);
    SetValueWithoutNotify(value);
  }

  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }
  bool Drag(float trackPosition);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A range given upside down is put the right way round.
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool whole);

 private:
  float Clamped(float value) const;
  void Set(float value, bool notify);

  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
  float value_ = 0;
};

}  // namespace engine::ui
