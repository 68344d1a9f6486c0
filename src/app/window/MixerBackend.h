#pragma once
// The engine's audio backend in a window: each voice of an AudioSource plays its clip's sound (looked up
// by the clip's key in the mixer's sound registry) on a mixer channel; voices of the live-hum sound drive
// the engine hum instead (pitch = revs); the listener volume is the master volume. Spoken direction cues
// also raise an on-screen caption. A clip whose sound the registry lacks plays the missing-sound blip,
// with one error line per sound name; a clip without a sound is silence. A voice whose sound is still
// being made (or that starts before the device opens) waits and starts when its sound is ready: a
// looping voice however long that takes, a one-shot only while it is fresh (kFreshSeconds), else it is
// skipped without a word.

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
  // Real time, each frame; voices that waited for their sound start here once it is ready.
  void SetClock(double now);

  // How long a one-shot voice may wait for its sound and still be worth hearing.
  static constexpr double kFreshSeconds = 0.5;
  std::size_t WaitingVoices() const { return waiting_.size(); }

 private:
  void UpdateHum();
  // Starts the voice on a channel; false when silent or every channel is busy.
  bool Start(engine::VoiceId voice, const SoundArt& art, int variant, const engine::VoiceParams& params);
  void StartWaiting();

  struct Voice {
    int channel = -1;
    bool hum = false;
    engine::VoiceParams params;
  };
  std::shared_ptr<MixerAudio> mixer_;
  std::map<engine::VoiceId, Voice> voices_;
  struct Waiting {
    const SoundArt* art = nullptr;
    int variant = 0;
    engine::VoiceParams params;
    double since = 0;
  };
  std::map<engine::VoiceId, Waiting> waiting_;  // in the order they were asked for
  std::map<int, engine::VoiceId> channelOwner_;
  std::set<std::string, std::less<>> reported_;  // unknown sound names already logged
  std::string caption_;
  double captionUntil_ = 0;
  double now_ = 0;
};

}  // namespace window
