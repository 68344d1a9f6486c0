#pragma once
// Where sound goes. The engine tells the installed backend when a voice starts, changes or stops and
// when the listener volume changes; the window installs one that synthesises and mixes the clips.
// Headless runs keep the default, which is silent. A voice is one playback of a clip: a source's Play
// starts one (replacing its previous), each PlayOneShot starts another. A non-looping voice ends by
// itself after its length; the engine sends no stop for that (the mixer knows the length too), but Stop
// on the source stops every voice it has running.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

struct VoiceParams {
  float volume = 1;  // source volume × one-shot scale × group volume, 0 when muted; listener apart
  float pitch = 1;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void OnPlay(VoiceId voice, const AudioClipPtr& clip, const VoiceParams& params) = 0;
  virtual void OnChange(VoiceId voice, const VoiceParams& params) = 0;
  virtual void OnStop(VoiceId voice) = 0;
  virtual void OnListenerVolume(float volume) = 0;

  // The backend in use (the silent one unless the window installed its own).
  static AudioBackend& Current();
  // Installs a backend for the whole process; nullptr goes back to silence.
  static void Install(std::shared_ptr<AudioBackend> backend);
  // A fresh voice id, unique in the process.
  static VoiceId NextVoice();
};

}  // namespace engine
