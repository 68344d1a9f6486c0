#pragma once
// A short clip that plays each time its object becomes active (or on Play): it runs `length` seconds of
// scaled game time and calls its events as their times are reached, in order; an event at time 0 runs
// on the first frame after the object appears. A scene binds an event to a game operation the way it
// binds a button, and the operation's name is kept for automation and dumps. Each event runs under the
// engine's failure rule; an event that hides the clip's object ends the play there.
//
// A clip may also slide its UI object in: from its rest place moved by slideFrom (canvas units) back to
// the rest place, eased, over the clip's length. The rest place is the RectTransform's position when the
// clip first plays; while it slides, the clip owns that position.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Animation : public Component {
 public:
  struct Event {
    double time = 0;
    std::string operation;  // the bound operation's name
    std::function<void()> action;
  };

  double length = 1;
  bool playOnEnable = true;
  Vec2 slideFrom{0, 0};

  // Events are kept in order of time (in order of adding at equal times).
  void AddEvent(double time, std::string operation, std::function<void()> action);
  const std::vector<Event>& Events() const { return events_; }

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the play, and the share of the length (1 once done).
  double Time() const { return time_; }
  float NormalizedTime() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Pose();

  std::vector<Event> events_;
  std::size_t next_ = 0;  // the first event not yet run in this play
  double time_ = 0;
  bool playing_ = false;
  std::uint64_t plays_ = 0;
  bool restKnown_ = false;
  Vec2 rest_{0, 0};
};

}  // namespace engine
