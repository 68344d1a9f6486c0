#include "app/window/MixerBackend.h"

#include <algorithm>

namespace window {

SynthKind MixerBackend::KindOf(const engine::AudioClip& clip) {
  using engine::SynthRecipe;
  switch (clip.recipe) {
    case SynthRecipe::Silence:
      return SynthKind::ButtonClick;
    case SynthRecipe::Click:
      return SynthKind::ButtonClick;
    case SynthRecipe::EngineStart:
      return SynthKind::EngineStart;
    case SynthRecipe::EngineIdle:
      return SynthKind::EngineHum;
    case SynthRecipe::Horn:
      return SynthKind::Horn;
    case SynthRecipe::Brake:
      return SynthKind::BrakeHiss;
    case SynthRecipe::ReverseBeep:
      return SynthKind::ReverseBeeper;
    case SynthRecipe::DoorOpen:
      return SynthKind::Door;
    case SynthRecipe::DoorClose:
      return SynthKind::DoorClose;
    case SynthRecipe::Indicator:
      return SynthKind::Indicator;
    case SynthRecipe::Coin:
      return SynthKind::Coin;
    case SynthRecipe::Fanfare:
      return SynthKind::Fanfare;
    case SynthRecipe::Thunder:
      return SynthKind::Thunder;
    case SynthRecipe::Rain:
      return SynthKind::Rain;
    case SynthRecipe::Ambience:
      return SynthKind::Ambience;
    case SynthRecipe::Music:
      return SynthKind::Music;
    case SynthRecipe::Typing:
      return SynthKind::TypingClick;
    case SynthRecipe::Crowd:
      return SynthKind::Crowd;
    case SynthRecipe::Whoosh:
      return SynthKind::Whoosh;
    case SynthRecipe::Error:
      return SynthKind::Error;
    case SynthRecipe::SeatbeltChime:
      return SynthKind::SeatbeltChime;
    case SynthRecipe::SeatbeltClick:
      return SynthKind::SeatbeltClick;
    case SynthRecipe::Voice: {
      // Only a line whose clip name says a direction is a direction cue (and gets its caption);
      // every other spoken line (the level's instructions, a passenger) is told as plain speech.
      const SynthKind byName = ClipSynth::KindForName(clip.name);
      if (byName == SynthKind::TurnLeft || byName == SynthKind::TurnRight ||
          byName == SynthKind::GoStraight || byName == SynthKind::ThankYou)
        return byName;
      return SynthKind::Narration;
    }
  }
  return SynthKind::ButtonClick;
}

void MixerBackend::OnPlay(engine::VoiceId voice, const engine::AudioClipPtr& clip,
                          const engine::VoiceParams& params) {
  if (!clip || clip->recipe == engine::SynthRecipe::Silence) return;
  SynthKind kind = KindOf(*clip);
  std::string_view caption = ClipSynth::Caption(kind);
  if (!caption.empty()) {
    caption_ = caption;
    captionUntil_ = now_ + 2.5;
  }
  Voice v;
  v.params = params;
  if (kind == SynthKind::EngineHum) {
    v.hum = true;
    voices_[voice] = v;
    UpdateHum();
    return;
  }
  v.channel = mixer_->Play(kind, params.loop, params.volume);
  if (v.channel < 0) return;  // silent, or every channel busy: nothing to follow
  // A finished voice's channel may be reused: the newest voice owns it.
  auto previous = channelOwner_.find(v.channel);
  if (previous != channelOwner_.end()) voices_.erase(previous->second);
  channelOwner_[v.channel] = voice;
  voices_[voice] = v;
}

void MixerBackend::OnChange(engine::VoiceId voice, const engine::VoiceParams& params) {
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
