/*
 * Tracks what a source is playing by clock arithmetic and reports each start, change and stop to
 * the World's backend. The main playback is a voice id, a clip and a position read at a known real
 * time; one-shots are a list of voices with end times. Nothing is advanced per frame: whether a
 * voice still sounds is worked out when asked. The setters store their value and then call
 * NotifyChange, which reaches the main voice only.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 3.0f;
float Clamp01(float v) {
  return v >= 0 ? std::min(v, 1.0f) : 0.0f;
}
}  // namespace

double AudioSource::Now() const {
  return GetWorld().time().unscaledTime;
}

bool AudioSource::MainPlaying() const {
  if (mainVoice_ == 0 || !playingClip_) return false;
  if (loop_) return true;
  // At pitch 2, a 3 second clip read at position 1 reaches 1 + 0.5 * 2 = 2 half a second later,
  // and is over after a full second.
  const double reached = position_ + (Now() - positionAt_) * pitch_;
  return reached < playingClip_->length;
}

bool AudioSource::isPlaying() const {
  if (MainPlaying()) return true;
  const double now = Now();
  return std::any_of(oneShots_.begin(), oneShots_.end(), [now](const OneShot& s) { return s.endTime > now; });
}

double AudioSource::PlaybackTime() const {
  if (!MainPlaying()) return 0;
  const double reached = position_ + (Now() - positionAt_) * pitch_;
  return loop_ && playingClip_->length > 0 ? std::fmod(reached, playingClip_->length) : reached;
}

float AudioSource::Audible(float volume) const {
  return mute_ ? 0.0f : volume * AudioMix::Of(GetWorld()).Volume(group);
}

VoiceParams AudioSource::MainParams() const {
  return VoiceParams{Audible(volume_), pitch_, loop_};
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Infof("{}: cannot play while inactive or disabled", Describe());
    return;
  }
  // Comes before the clip check, so Play on a source whose clip is null still ends the old main
  // playback.
  StopMain();
  if (!clip) return;
  // A separate reference, so assigning clip during playback changes neither the length nor the
  // sound until the next Play.
  playingClip_ = clip;
  position_ = 0;
  positionAt_ = Now();
  mainVoice_ = AudioBackend::NextVoice(GetWorld());
  AudioBackend::Of(GetWorld()).OnPlay(mainVoice_, playingClip_, MainParams());
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!IsActiveAndEnabled()) {
    Log::Infof("{}: cannot play a one-shot while inactive or disabled", Describe());
    return;
  }
  // Finished one-shots are dropped here, which keeps the list from growing on a source that is
  // never stopped.
  PruneOneShots();
  const VoiceId voice = AudioBackend::NextVoice(GetWorld());
  // The end is fixed with the pitch of this moment: 3 seconds at pitch 1.5 end 2 seconds from now,
  // whatever SetPitch does later.
  oneShots_.push_back({voice, Now() + oneShot->length / pitch_});
  AudioBackend::Of(GetWorld())
      .OnPlay(voice, oneShot, {Audible(volume_ * Clamp01(volumeScale)), pitch_, false});
}

void AudioSource::StopMain() {
  // The id outlives a clip that ran out, so the backend can be told to stop a voice that has
  // already ended.
  if (mainVoice_ != 0) AudioBackend::Of(GetWorld()).OnStop(mainVoice_);
  mainVoice_ = 0;
  playingClip_.reset();
  position_ = 0;
}

void AudioSource::Stop() {
  StopMain();
  for (const OneShot& s : oneShots_) AudioBackend::Of(GetWorld()).OnStop(s.voice);
  oneShots_.clear();
}

void AudioSource::PruneOneShots() {
  const double now = Now();
  std::erase_if(oneShots_, [now](const OneShot& s) { return s.endTime <= now; });
}

void AudioSource::NotifyChange() {
  if (MainPlaying()) AudioBackend::Of(GetWorld()).OnChange(mainVoice_, MainParams());
}

void AudioSource::SetLoop(bool loop) {
  if (loop_ == loop) return;
  // A playback that already ran out stays over: looping from now on must not revive it.
  if (mainVoice_ != 0 && !MainPlaying()) StopMain();
  // Keep the clip position continuous: a loop switched off mid-way ends at the end of the current pass.
  if (mainVoice_ != 0 && playingClip_) {
    const double now = Now();
    double reached = position_ + (now - positionAt_) * pitch_;
    // At pitch 1, a 4 second clip looped up to 10 would otherwise count as finished at once; the
    // remainder 2 leaves it 2 seconds to play.
    if (loop_ && playingClip_->length > 0) reached = std::fmod(reached, playingClip_->length);
    position_ = reached;
    positionAt_ = now;
  }
  loop_ = loop;
  NotifyChange();
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  NotifyChange();
}

void AudioSource::SetPitch(float pitch) {
  const float clamped = pitch >= kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
  if (mainVoice_ != 0) {
    // Re-base the position so that a pitch change only affects the rest of the clip.
    const double now = Now();
    position_ += (now - positionAt_) * pitch_;
    positionAt_ = now;
  }
  pitch_ = clamped;
  NotifyChange();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  NotifyChange();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
