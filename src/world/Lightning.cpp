/*
 * Runs an endless sequence from OnEnable: a dark wait, the lightning object on, thunder after a
 * random delay, a further lit wait, then off again. Awake looks up the audio source first, and
 * without one the flashes still run.
 */
#include "world/Lightning.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"

Lightning::Lightning() {
  lightning.Named("lightning");
}

void Lightning::Awake() {
  source_ = Object().GetComponent<engine::AudioSource>();
  if (!source_)
    engine::Log::Errorf("{}: no audio source on its object; the thunder stays silent", Describe());
}

void Lightning::OnEnable() {
  StartSequence(lighter());
}

float Lightning::Between(float lo, float hi) {
  return GetWorld().random().Range(lo, hi);
}

engine::Task Lightning::lighter() {
  co_await engine::WaitGame(Between(offMin, offMax));
  for (;;) {
    lightning->SetActive(true);
    co_await engine::WaitGame(Between(0.25f, 2.0f));
    if (source_ && !Thunder.empty()) {
      const int pick = GetWorld().random().Range(0, static_cast<int>(Thunder.size()));
      source_->PlayOneShot(Thunder[static_cast<std::size_t>(pick)]);
    }
    // This wait adds to the thunder delay, so the flash outlasts the onMin to onMax draw.
    co_await engine::WaitGame(Between(onMin, onMax));
    lightning->SetActive(false);
    co_await engine::WaitGame(Between(offMin, offMax));
  }
}
