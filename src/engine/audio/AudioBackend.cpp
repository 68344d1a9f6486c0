#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
class SilentBackend final : public AudioBackend {
 public:
  void OnPlay(VoiceId, const AudioClipPtr&, const VoiceParams&) override {}
  void OnChange(VoiceId, const VoiceParams&) override {}
  void OnStop(VoiceId) override {}
  void OnListenerVolume(float) override {}
};

std::shared_ptr<AudioBackend>& Installed() {
  static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentBackend>();
  return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
  return *Installed();
}

void AudioBackend::Install(std::shared_ptr<AudioBackend> backend) {
  Installed() = backend ? std::move(backend) : std::make_shared<SilentBackend>();
}

VoiceId AudioBackend::NextVoice() {
  static VoiceId next = 0;
  return ++next;
}

}  // namespace engine
