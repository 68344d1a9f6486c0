/*
 * Runs a clip from a clock and an index into time-sorted events. Play resets both and poses at
 * once; Update then advances the clock, runs the due events and poses the slide. Each Play also
 * raises plays_, which lets Update notice a restart made by an event.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Ten steps of 0.1 sum to 0.9999999999999999, so without this slack an event at 1 would wait
// another frame.
constexpr double kTimeEpsilon = 1e-9;
}

void Animation::AddEvent(double time, std::string operation, std::function<void()> action) {
  const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                   [](double t, const Event& e) { return t < e.time; });
  events_.insert(at, Event{time, std::move(operation), std::move(action)});
}

float Animation::NormalizedTime() const {
  if (length <= 0) return 1;
  return static_cast<float>(std::clamp(time_ / length, 0.0, 1.0));
}

void Animation::Play() {
  time_ = 0;
  next_ = 0;
  playing_ = true;
  ++plays_;
  // Taken once only: a replay in mid-slide would otherwise record the shifted position as the rest
  // place.
  if (!restKnown_ && slideFrom != Vec2(0, 0))
    if (const auto* rt = Object().GetComponent<ui::RectTransform>()) {
      rest_ = rt->anchoredPosition;
      restKnown_ = true;
    }
  Pose();
}

void Animation::Stop() {
  playing_ = false;
}

void Animation::OnEnable() {
  if (playOnEnable) Play();
}

void Animation::OnDisable() {
  playing_ = false;
}

void Animation::Update() {
  if (!playing_) return;
  time_ += GetWorld().time().deltaTime;
  const std::uint64_t play = plays_;
  while (next_ < events_.size() && events_[next_].time <= time_ + kTimeEpsilon) {
    // A copy: the event may add events to this clip.
    const std::function<void()> action = events_[next_++].action;
    if (action) World::Guarded(*this, "AnimationEvent", action);
    // The event stopped or hid the clip, or played it again: this run is over.
    if (!playing_ || plays_ != play || !IsActiveAndEnabled()) return;
  }
  Pose();
  // An event later than the length keeps the clip playing until it has run.
  if (time_ + kTimeEpsilon >= length && next_ >= events_.size()) playing_ = false;
}

void Animation::Pose() {
  if (!restKnown_) return;
  auto* rt = Object().GetComponent<ui::RectTransform>();
  if (!rt) return;
  const float t = NormalizedTime();
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // fast in, gentle landing
  // Halfway through, eased is 0.875, so an eighth of slideFrom remains.
  rt->anchoredPosition = rest_ + slideFrom * (1 - eased);
}

}  // namespace engine
