#pragma once
// A bus's lamps as its dashboard shows them. The headlight button's picture says how the head lamps
// burn: the first picture of its cycle is off, the second dipped (the beams aimed low and short), any
// later one full beam (level and far). An indicator's lamps blink while its button shows anything but
// the first picture of its cycle. The dashboard's handlers change only the pictures; this reads them
// each frame, so the lamps follow every press and every reset of the dashboard. A button or a part that
// is not set is left out.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class Bus_Lamps : public engine::Component {
 public:
  enum class Beam { Off, Dipped, Full };

  // A dashboard button: its picture and the cycle of pictures it shows ([0] off).
  struct Switch {
    engine::Ref<engine::ui::Image> image;
    std::vector<engine::ui::SpritePtr> sprites;
    // The place of the shown picture in the cycle; 0 when it is not one of them.
    int Shown() const;
  };

  Switch headlight, leftIndicator, rightIndicator;
  engine::Ref<engine::GameObject> headLamps;  // the lit lamps, their beams and spot lights
  engine::RefArray<engine::Light> beams;      // aimed and reaching by the beam
  engine::Ref<engine::GameObject> leftLamps, rightLamps;
  float blinkPeriod = 0.8f;  // seconds of game time, on and off

  // Dipped and full beams: how far down the spot lights aim (degrees) and how far they reach (metres).
  // The lamps stand at the dipped aim when the bus is built.
  float dippedPitch = 6, dippedRange = 42;
  float fullPitch = 1.5f, fullRange = 70;

  Beam Head_Beam() const;
  void Update() override;

 private:
  double clock_ = 0;
  std::vector<engine::Quat> rest_;  // each beam's dipped aim
};
