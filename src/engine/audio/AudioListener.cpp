#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
struct Listener_Volume {
  float volume = 1;
};
}  // namespace

float AudioListener::Volume(World& world) {
  return world.GetOrCreateService<Listener_Volume>().volume;
}

void AudioListener::SetVolume(World& world, float volume) {
  // A NaN (a bad division upstream) mutes rather than poisoning the mix.
  const float clamped = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
  world.GetOrCreateService<Listener_Volume>().volume = clamped;
  AudioBackend::Of(world).OnListenerVolume(clamped);
}

float AudioListener::Volume() {
  return Volume(World::Running());
}

void AudioListener::SetVolume(float volume) {
  SetVolume(World::Running(), volume);
}

}  // namespace engine
