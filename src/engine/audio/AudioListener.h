#pragma once
// The global listener volume, 0..1, for the whole process (the game mutes on pause and at the end of a
// level, and restores it on resume). Every change is passed to the audio backend.

namespace engine {

class AudioListener {
 public:
  static float Volume();
  // Clamped to [0, 1].
  static void SetVolume(float volume);
};

}  // namespace engine
