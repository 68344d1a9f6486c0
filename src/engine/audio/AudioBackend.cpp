/*
 * Keeps one sound output per World, made on first use with a backend that ignores every call, so
 * callers can report voices without checking whether anything listens.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/World.h"

namespace engine {

namespace {
class SilentBackend final : public AudioBackend {
 public:
  void OnPlay(VoiceId, const AudioClipPtr&, const VoiceParams&) override {}
  void OnChange(VoiceId, const VoiceParams&) override {}
  void OnStop(VoiceId) override {}
  void OnListenerVolume(float) override {}
};

// The World's sound output.
struct Audio_Output {
  std::shared_ptr<AudioBackend> backend = std::make_shared<SilentBackend>();
  VoiceId lastVoice = 0;
};

Audio_Output& Output(World& world) {
  return world.GetOrCreateService<Audio_Output>();
}
}  // namespace

AudioBackend& AudioBackend::Of(World& world) {
  return *Output(world).backend;
}

void AudioBackend::Install(World& world, std::shared_ptr<AudioBackend> backend) {
  // The stored pointer is never left null, which is what lets Of dereference it unchecked.
  Output(world).backend = backend ? std::move(backend) : std::make_shared<SilentBackend>();
}

VoiceId AudioBackend::NextVoice(World& world) {
  // Increments before returning, so the first id is 1 and 0 stays free to mean no voice.
  return ++Output(world).lastVoice;
}

AudioBackend& AudioBackend::Current() {
  return Of(World::Running());
}

void AudioBackend::Install(std::shared_ptr<AudioBackend> backend) {
  Install(World::Running(), std::move(backend));
}

}  // namespace engine
