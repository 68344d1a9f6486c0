#pragma once
// A sound emitter on an object. Play starts its clip from the beginning (replacing what it played),
// PlayOneShot layers a clip on top without touching the main playback, Stop silences both. Playback runs
// in real time (it does not stretch with the time scale): a non-looping clip stops playing once its
// length / pitch of real time has passed, whether or not a window is there to hear it, so isPlaying is
// the same headless and windowed. A source on an inactive object, or a disabled source, cannot start
// playing, and stops when it is deactivated or disabled. Volume is clamped to [0, 1], pitch to
// [0.05, 3]. A source sounds at its volume × its group's volume in the World's mix (AudioMix.h).

#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMix.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipPtr clip, bool loop = false) : clip(std::move(clip)), loop_(loop) {}

  AudioClipPtr clip;
  bool playOnAwake = false;  // plays each time the source becomes active and enabled
  AudioGroup group = AudioGroup::Effects;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // The main playback or any one-shot is still sounding.
  bool isPlaying() const;
  // Seconds into the main clip (0 when not playing).
  double PlaybackTime() const;

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Its group's volume changed: the main playback takes it up (one-shots keep the volume they began with).
  void RefreshMix() { NotifyChange(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    double endTime;  // real time
  };
  double Now() const;
  float Audible(float volume) const;
  bool MainPlaying() const;
  VoiceParams MainParams() const;
  void NotifyChange();
  void StopMain();
  void PruneOneShots();

  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;

  VoiceId mainVoice_ = 0;  // 0: not started
  AudioClipPtr playingClip_;
  double position_ = 0;    // clip seconds reached at positionAt_
  double positionAt_ = 0;  // real time of that reading
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
