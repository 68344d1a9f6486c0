#include "app/window/MixerBackend.h"

#include <algorithm>

#include "engine/Log.h"

namespace window {

const SoundArt* MixerBackend::ArtOf(const engine::AudioClip& clip) {
  const std::string& sound = clip.key.sound;
  if (sound.empty()) return nullptr;
  if (const SoundArt* art = mixer_->Sounds().Find(sound)) return art;
  // Bad content, not a programmer error: say it once and let the blip be heard.
  if (reported_.emplace(sound).second)
    engine::Log::Errorf("art: no sound \"{}\" (clip \"{}\"): played as the missing-sound blip", sound,
                        clip.name);
  return &SoundRegistry::Missing();
}

void MixerBackend::OnPlay(engine::VoiceId voice, const engine::AudioClipPtr& clip,
                          const engine::VoiceParams& params) {
  const SoundArt* art = clip ? ArtOf(*clip) : nullptr;
  if (!art) return;
  if (!art->caption.empty()) {
    caption_ = art->caption;
    captionUntil_ = now_ + 2.5;
  }
  Voice v;
  v.params = params;
  if (art->liveHum) {
    v.hum = true;
    voices_[voice] = v;
    UpdateHum();
    return;
  }
  if (mixer_->Waiting(*art, clip->key.variant)) {
    waiting_[voice] = {art, clip->key.variant, params, now_};
    return;
  }
  Start(voice, *art, clip->key.variant, params);
}

bool MixerBackend::Start(engine::VoiceId voice, const SoundArt& art, int variant,
                         const engine::VoiceParams& params) {
  Voice v;
  v.params = params;
  v.channel = mixer_->Play(art, variant, params.loop, params.volume);
  if (v.channel < 0) return false;  // silent, or every channel busy: nothing to follow
  // A finished voice's channel may be reused: the newest voice owns it.
  auto previous = channelOwner_.find(v.channel);
  if (previous != channelOwner_.end()) voices_.erase(previous->second);
  channelOwner_[v.channel] = voice;
  voices_[voice] = v;
  return true;
}

void MixerBackend::SetClock(double now) {
  now_ = now;
  if (!waiting_.empty()) StartWaiting();
}

void MixerBackend::StartWaiting() {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    const Waiting& w = it->second;
    if (!w.params.loop && now_ - w.since > kFreshSeconds) {
      it = waiting_.erase(it);  // too late to be heard as it was meant
      continue;
    }
    if (mixer_->Waiting(*w.art, w.variant)) {
      ++it;
      continue;
    }
    const Waiting ready = w;
    const engine::VoiceId voice = it->first;
    it = waiting_.erase(it);
    Start(voice, *ready.art, ready.variant, ready.params);
  }
}

void MixerBackend::OnChange(engine::VoiceId voice, const engine::VoiceParams& params) {
  if (auto w = waiting_.find(voice); w != waiting_.end()) w->second.params = params;
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.params = params;
  if (it->second.hum) {
    UpdateHum();
  } else {
    mixer_->SetChannelVolume(it->second.channel, params.volume);
  }
}

void MixerBackend::OnStop(engine::VoiceId voice) {
  waiting_.erase(voice);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const Voice v = it->second;
  voices_.erase(it);
  if (v.hum) {
    UpdateHum();
    return;
  }
  auto owner = channelOwner_.find(v.channel);
  // The channel may already carry a newer voice: stop it only while it is still ours.
  if (owner != channelOwner_.end() && owner->second == voice) {
    mixer_->Stop(v.channel);
    channelOwner_.erase(owner);
  }
}

void MixerBackend::OnListenerVolume(float volume) {
  mixer_->SetMasterVolume(volume);
}

void MixerBackend::UpdateHum() {
  // The loudest engine voice sets the hum. Its pitch scales the firing rate as it would a recorded
  // clip's playback speed: pitch 1 fires at 45 Hz, and the hum's range runs from 28 Hz to 123 Hz.
  float volume = 0, revs = 0;
  for (const auto& [id, v] : voices_) {
    if (!v.hum || v.params.volume < volume) continue;
    volume = v.params.volume;
    revs = std::clamp((45.0f * v.params.pitch - 28.0f) / 95.0f, 0.0f, 1.0f);
  }
  mixer_->SetEngine(revs, volume);
}

std::string MixerBackend::Caption(double now) const {
  return now < captionUntil_ ? caption_ : std::string();
}

}  // namespace window
