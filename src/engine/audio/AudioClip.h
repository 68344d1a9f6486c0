#pragma once
// A sound as data: a name (clip conditions compare it), the key of the sound the window plays for it
// and its length in seconds. The key is the sound's name in the window's sound registry and a variant
// that tells apart clips of one sound (the different spoken hints); the engine never reads it, and the
// window plays an unknown one as a clear missing-sound blip. An empty sound is silence. `loopable` says
// the sound is made to repeat seamlessly (engine hum, rain); whether a source actually repeats it is the
// source's `loop`. Clips are shared, immutable once made.

#include <memory>
#include <string>

namespace engine {

struct ClipKey {
  std::string sound;  // the registry name; empty: silence
  int variant = 0;

  bool operator==(const ClipKey&) const = default;
};

struct AudioClip {
  std::string name;
  ClipKey key;
  double length = 1;  // seconds, at pitch 1
  bool loopable = false;

  static std::shared_ptr<const AudioClip> Make(std::string name, std::string sound, double length,
                                               bool loopable = false, int variant = 0) {
    return std::make_shared<const AudioClip>(
        AudioClip{std::move(name), ClipKey{std::move(sound), variant}, length, loopable});
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
