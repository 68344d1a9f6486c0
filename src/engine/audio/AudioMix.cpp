/*
 * Holds the music and effects volumes of a World and pushes a changed one to the sources of that
 * group.
 */
#include "engine/audio/AudioMix.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioMix& AudioMix::Of(World& world) {
  return world.GetOrCreateService<AudioMix>();
}

float AudioMix::Volume(AudioGroup group) const {
  return group == AudioGroup::Music ? music_ : effects_;
}

void AudioMix::SetVolume(World& world, AudioGroup group, float volume) {
  const float clamped = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
  (group == AudioGroup::Music ? music_ : effects_) = clamped;
  // The new volume is stored first because RefreshMix makes a playing source read it back from the
  // mix.
  for (AudioSource* source : world.FindComponents<AudioSource>(true))
    if (source->group == group) source->RefreshMix();
}

}  // namespace engine
