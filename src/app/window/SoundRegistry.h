#pragma once
// The window's sounds by name: each entry synthesises a clip's sound in code (or reads a WAV file under
// the assets folder) and says how it plays. A clip names its sound by key (engine::ClipKey); a sound name
// that no entry has plays as the missing-sound blip, so a typo in the content is heard and logged
// instead of crashing or passing in silence.
//
// Adding a sound is one entry in the game's table (SoundTable.cpp):
//   {"horn", {.synth = Horn}}
//   {"crash", {.file = "sounds/crash.wav"}}

#include <string>
#include <vector>

#include "app/window/ArtTable.h"

namespace window {

// The samples of a sound at rate (mono, -1..1); variant picks among the clips of one sound.
using SoundSynth = std::vector<float> (*)(int rate, int variant);

struct SoundArt {
  SoundSynth synth = nullptr;
  // A WAV file under the assets folder instead of a synthesiser ("sounds/horn.wav").
  std::string file;
  // Played as the live engine hum (its pitch follows the revs), not as a clip.
  bool liveHum = false;
  // The synthesiser makes a different sound for each variant; otherwise the variant is not heard.
  bool variants = false;
  // The loudest sample after synthesis.
  float peak = 0.8f;
  // Spoken direction cues are shown as a caption while they play ("Turn left").
  std::string caption;

  bool Valid() const { return (synth != nullptr) != !file.empty(); }
};

class SoundRegistry : public ArtTable<SoundArt> {
 public:
  // The game's sounds.
  static const SoundRegistry& Game();
  // The blip played for a sound name no entry has: two short falling beeps.
  static const SoundArt& Missing();
  // The samples of an entry's synthesiser, normalised to its peak (empty for a file entry).
  static std::vector<float> Synthesize(const SoundArt& art, int rate, int variant);
};

}  // namespace window
