#pragma once
// The engine's audio backend in a window: each voice of an AudioSource plays its synthesized clip on a
// mixer channel; engine-idle voices drive the live engine hum instead (pitch = revs); the listener volume
// is the master volume. Spoken direction cues also raise an on-screen caption.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/ClipSynth.h"
#include "app/window/MixerAudio.h"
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

  // The sound a clip is synthesized as.
  static SynthKind KindOf(const engine::AudioClip& clip);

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
  std::string caption_;
  double captionUntil_ = 0;
  double now_ = 0;
};

}  // namespace window
