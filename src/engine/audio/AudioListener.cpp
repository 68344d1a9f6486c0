#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
float g_volume = 1;
}

float AudioListener::Volume() {
  return g_volume;
}

void AudioListener::SetVolume(float volume) {
  // A NaN (a bad division upstream) mutes rather than poisoning the mix.
  g_volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
  AudioBackend::Current().OnListenerVolume(g_volume);
}

}  // namespace engine
