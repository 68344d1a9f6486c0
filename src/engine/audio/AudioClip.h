#pragma once
// A sound as data: a name (clip conditions compare it), how the window synthesises it (a recipe and a
// variant that tells apart clips of one recipe, e.g. the different spoken hints), and its length in
// seconds. `loopable` says the recipe is made to repeat seamlessly (engine hum, rain); whether a source
// actually repeats it is the source's `loop`. Clips are shared, immutable once made.

#include <memory>
#include <string>

namespace engine {

enum class SynthRecipe {
  Silence,
  Click,        // a UI tap
  EngineStart,  // starter whirr into idle
  EngineIdle,   // a low hum, loopable
  Horn,
  Brake,        // air-brake hiss
  ReverseBeep,  // repeated warning beep, loopable
  DoorOpen,     // pneumatic door
  DoorClose,
  Indicator,      // indicator tick, loopable
  Coin,           // bright chime
  Fanfare,        // rising arpeggio
  Thunder,        // low rumble
  Rain,           // filtered noise, loopable
  Ambience,       // city or forest bed, loopable
  Music,          // a simple menu tune, loopable
  Typing,         // typewriter clicks
  Voice,          // a spoken line, rendered as a voiced chirp pattern picked by variant
  Crowd,          // passengers murmuring
  Whoosh,         // transitions, swipes
  Error,          // a low buzz
  SeatbeltChime,  // the repeating two-tone reminder to buckle up, loopable
  SeatbeltClick,  // the buckle latching
};

struct AudioClip {
  std::string name;
  SynthRecipe recipe = SynthRecipe::Silence;
  double length = 1;  // seconds, at pitch 1
  bool loopable = false;
  int variant = 0;

  static std::shared_ptr<const AudioClip> Make(std::string name, SynthRecipe recipe, double length,
                                               bool loopable = false, int variant = 0) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), recipe, length, loopable, variant});
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
