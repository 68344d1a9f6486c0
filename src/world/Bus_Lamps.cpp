/*
 * Turns the pictures shown on the dashboard buttons into lamp states once a frame. Update switches
 * the head lamps, aims the beams and then blinks both indicators from one shared clock, so two lit
 * sides flash together. SetActive is called only when a state changes.
 */
#include "world/Bus_Lamps.h"

#include <cmath>

#include "engine/World.h"

int Bus_Lamps::Switch::Shown() const {
  const engine::ui::Image* shown = image.TryGet();
  if (!shown || !shown->sprite) return 0;
  for (std::size_t i = 0; i < sprites.size(); ++i)
    if (sprites[i] == shown->sprite) return static_cast<int>(i);
  return 0;
}

Bus_Lamps::Beam Bus_Lamps::Head_Beam() const {
  const int shown = headlight.Shown();
  return shown == 0 ? Beam::Off : shown == 1 ? Beam::Dipped : Beam::Full;
}

void Bus_Lamps::Update() {
  clock_ += GetWorld().time().deltaTime;
  const Beam beam = Head_Beam();
  if (engine::GameObject* lamps = headLamps.TryGet()) {
    if (lamps->ActiveSelf() != (beam != Beam::Off)) lamps->SetActive(beam != Beam::Off);
  }
  if (rest_.size() != beams.size()) {
    // The lamps as the model set them up are the dipped beam.
    rest_.clear();
    for (std::size_t i = 0; i < beams.size(); ++i) {
      engine::Light* light = beams.try_at(static_cast<long long>(i));
      rest_.push_back(light ? light->Object().LocalRotation() : engine::IdentityQuat());
    }
  }
  if (beam != Beam::Off) {
    const bool full = beam == Beam::Full;
    // Full beam lifts each lamp about its own cross axis, keeping its outward toe.
    const engine::Quat lift = engine::QuatFromEulerDegrees({full ? fullPitch - dippedPitch : 0.0f, 0, 0});
    for (std::size_t i = 0; i < beams.size(); ++i) {
      engine::Light* light = beams.try_at(static_cast<long long>(i));
      if (!light) continue;
      light->range = full ? fullRange : dippedRange;
      // Starts from the rest aim each frame, so the lift does not build up; with the defaults it
      // is 1.5 - 6 = -4.5 degrees on full beam.
      light->Object().SetLocalRotation(rest_[i] * lift);
    }
  }
  // Lit for the first half of each period: at 0.8, a clock of 1.9 leaves 0.3 and is lit, while 2.2
  // leaves 0.6 and is dark.
  const bool lit = std::fmod(clock_, static_cast<double>(blinkPeriod)) < blinkPeriod / 2.0;
  const auto blink = [lit](engine::Ref<engine::GameObject>& side, const Switch& button) {
    engine::GameObject* lamps = side.TryGet();
    if (!lamps) return;
    const bool on = button.Shown() != 0 && lit;
    if (lamps->ActiveSelf() != on) lamps->SetActive(on);
  };
  blink(leftLamps, leftIndicator);
  blink(rightLamps, rightIndicator);
}
