/*
 * Moves the two volumes between the store, as whole percents, and the audio mix, as fractions from
 * 0 to 1. Reading clamps what the store holds, and setting clamps the slider value before it
 * reaches both places. Stored_Sound_Volumes applies the stored pair in Awake, so the mix matches
 * the store before a slider moves.
 */
#include "state/Sound_Volumes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioMix.h"
#include "state/Stored_Keys.h"

namespace Sound_Volumes {
namespace {

constexpr int kFull = 100;

float Stored(engine::World& world, std::string_view key) {
  const std::int32_t percent = world.store().GetInt(key, kFull);
  if (percent < 0 || percent > kFull)
    engine::Log::Errorf("stored {} is {}, outside 0-{}: read as {}", key, percent, kFull,
                        std::clamp(percent, 0, kFull));
  // The clamped percent is cast before the division, which keeps the fraction: 45 gives 0.45,
  // where integer division would give 0.
  return static_cast<float>(std::clamp(percent, 0, kFull)) / kFull;
}

void Set(engine::World& world, engine::AudioGroup group, std::string_view key, float volume) {
  // A NaN from a bad slider is silence rather than a poisoned mix.
  const float clamped = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
  engine::AudioMix::Of(world).SetVolume(world, group, clamped);
  // Rounds to the nearest percent instead of cutting off the fraction: 0.456 is stored as 46.
  world.store().SetInt(key, static_cast<std::int32_t>(std::lround(clamped * kFull)));
}

}  // namespace

float Stored_Music(engine::World& world) {
  return Stored(world, Stored_Keys::Music_Volume);
}

float Stored_Sound(engine::World& world) {
  return Stored(world, Stored_Keys::Sound_Volume);
}

void Apply_Stored(engine::World& world) {
  engine::AudioMix& mix = engine::AudioMix::Of(world);
  mix.SetVolume(world, engine::AudioGroup::Music, Stored_Music(world));
  mix.SetVolume(world, engine::AudioGroup::Effects, Stored_Sound(world));
}

void Set_Music(engine::World& world, float volume) {
  Set(world, engine::AudioGroup::Music, Stored_Keys::Music_Volume, volume);
}

void Set_Sound(engine::World& world, float volume) {
  Set(world, engine::AudioGroup::Effects, Stored_Keys::Sound_Volume, volume);
}

}  // namespace Sound_Volumes

void Stored_Sound_Volumes::Awake() {
  Sound_Volumes::Apply_Stored(GetWorld());
}
