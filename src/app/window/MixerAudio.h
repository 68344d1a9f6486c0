#pragma once
// Sound output through SDL2_mixer: the sounds of a sound registry as chunks on mixer channels, the
// master volume, and the engine hum generated live on the music hook. Every sound of the registry is
// made when the device opens (a variant of a sound that has variants on its first play). When no audio
// device opens, every call is a no-op (silent fallback).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL_mixer.h>

#include "app/window/ArtFiles.h"
#include "app/window/ClipSynth.h"
#include "app/window/SoundRegistry.h"

namespace window {

class MixerAudio {
 public:
  // files is where file sounds are read from.
  explicit MixerAudio(const SoundRegistry& sounds = SoundRegistry::Game(), ArtFiles files = {})
      : sounds_(sounds), files_(std::move(files)) {}
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;
  ~MixerAudio();

  // Opens the device and makes every sound; false (logged once) means silence from here on.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // Starts the variant of art (an entry of Sounds(), or SoundRegistry::Missing()) on a free channel;
  // returns the channel, or -1 when silent or all channels are busy.
  int Play(const SoundArt& art, int variant, bool loop, float volume);
  void Stop(int channel);
  bool Playing(int channel) const;
  void SetChannelVolume(int channel, float volume);
  // The listener volume, 0..1, applied to every channel and the engine hum.
  void SetMasterVolume(float volume);
  // The engine hum: revs 0..1, volume 0..1 (0 silences it).
  void SetEngine(float revs, float volume);
  int Channels() const { return channels_; }
  const SoundRegistry& Sounds() const { return sounds_; }

 private:
  struct Clip {
    std::vector<std::uint8_t> bytes;  // in the device format; must outlive the chunk
    Mix_Chunk* chunk = nullptr;       // owned; freed in Close()
  };
  static void HumHook(void* self, Uint8* stream, int length);
  void FillHum(Uint8* stream, int length);
  // The chunk of a sound's variant, made on first use; null when it cannot be made.
  Mix_Chunk* ChunkFor(const SoundArt& art, int variant);
  std::vector<float> Samples(const SoundArt& art, int variant) const;

  bool open_ = false;
  bool audioInitialised_ = false;
  int frequency_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int deviceChannels_ = 2;
  int channels_ = 32;
  const SoundRegistry& sounds_;
  ArtFiles files_;
  std::map<std::pair<const SoundArt*, int>, Clip> clips_;  // by entry and variant
  std::atomic<float> master_{1.0f};
  std::atomic<float> engineRevs_{0.0f};
  std::atomic<float> engineVolume_{0.0f};
  ClipSynth::HumState hum_;  // audio thread only
  std::vector<float> humBlock_;
};

}  // namespace window
