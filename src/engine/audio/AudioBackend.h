#pragma once
// Where sound goes. The engine tells the World's backend when a voice starts, changes or stops and
// when the listener volume changes; the window installs one that synthesises and mixes the clips.
// Headless runs keep the default, which is silent. The backend is the World's (a service): a World
// starts silent, and what one World installed never plays another's voices. A voice is one playback of a
// clip: a source's Play starts one (replacing its previous), each PlayOneShot starts another. A non-looping
// voice ends by itself after its length; the engine sends no stop for that (the mixer knows the length too),
// but Stop on the source stops every voice it has running.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class World;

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

  // The World's backend (the silent one unless the window installed its own).
  static AudioBackend& Of(World& world);
  // Installs the World's backend; nullptr goes back to silence.
  static void Install(World& world, std::shared_ptr<AudioBackend> backend);
  // A fresh voice id, unique in the World.
  static VoiceId NextVoice(World& world);

  // The same for the World that runs (World::Current()): the window opens and closes its sound for
  // the World it runs with.
  static AudioBackend& Current();
  static void Install(std::shared_ptr<AudioBackend> backend);
};

}  // namespace engine
