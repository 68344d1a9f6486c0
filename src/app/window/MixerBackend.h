#pragma once
// The engine's audio backend in a window: each voice of an AudioSource plays its clip's sound (looked up
// by the clip's key in the mixer's sound registry) on a mixer channel; voices of the live-hum sound drive
// the engine hum instead (pitch = revs); the listener volume is the master volume. Spoken direction cues
// also raise an on-screen caption. A clip whose sound the registry lacks plays the missing-sound blip,
// with one error line per sound name; a clip without a sound is silence.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/window/MixerAudio.h"
#include "app/window/SoundRegistry.h"
#include "engine/audio/AudioBackend.h"

namespace window {

class MixerBackend final : public engine::AudioBackend {
 public:
  explicit MixerBackend(std::shared_ptr<MixerAudio> mixer) : mixer_(std::move(mixer)) {}

  void OnPlay(engine::VoiceId voice, const engine::AudioClipPtr& clip,
              const engine::VoiceParams& params) override;
  void OnChange(engine::VoiceId voice, const engine::VoiceParams& params) override;
  void OnStop(engine::VoiceId voice) override;
  void OnListenerVolume(float volume) override;

  // The entry a clip plays: its sound, or the missing-sound blip (reported once per name); null for a
  // clip without a sound.
  const SoundArt* ArtOf(const engine::AudioClip& clip);

  // The caption of the last spoken cue, while it is fresh (empty otherwise); now is real time.
  std::string Caption(double now) const;
  void SetClock(double now) { now_ = now; }

 private:
  void UpdateHum();

  struct Voice {
    int channel = -1;
    bool hum = false;
    engine::VoiceParams params;
  };
  std::shared_ptr<MixerAudio> mixer_;
  std::map<engine::VoiceId, Voice> voices_;
  std::map<int, engine::VoiceId> channelOwner_;
  std::set<std::string, std::less<>> reported_;  // unknown sound names already logged
  std::string caption_;
  double captionUntil_ = 0;
  double now_ = 0;
};

}  // namespace window
