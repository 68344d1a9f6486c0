#pragma once
// Sound output through SDL2_mixer: the sounds of a sound registry as chunks on mixer channels, the
// master volume, and the engine hum generated live on the music hook. When the device opens, a worker
// thread starts making every synthesised sound of the registry (its samples, in the device's format),
// so neither the start-up nor a first play waits for the whole set; the chunks are taken on the main
// thread as they are needed. A sound still being made is Waiting(); a file sound and a further variant
// of a sound that has variants are made on their first play. When no audio device opens, every call is
// a no-op (silent fallback).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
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

  // The device opens later (the window opens it after its first frame): until Open() or Close(), every
  // sound is Waiting().
  void ExpectOpen() { expectingOpen_ = true; }
  // Opens the device and starts making the sounds; false (logged once) means silence from here on.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }
  // Whether a play of this sound cannot start yet but will once its sound is made (or the device opens).
  bool Waiting(const SoundArt& art, int variant) const;

  // Starts the variant of art (an entry of Sounds(), or SoundRegistry::Missing()) on a free channel;
  // returns the channel, or -1 when silent or all channels are busy.
  int Play(const SoundArt& art, int variant, bool loop, float volume);
  void Stop(int channel);
  bool Playing(int channel) const;
  void SetChannelVolume(int channel, float volume);
  // The listener volume, 0..1, applied to every channel and the engine hum.
  void SetMasterVolume(float volume);
  // The player's own volume (the settings file), 0..1, on top of the game's.
  void SetPlayerVolume(float volume);
  // The engine hum: revs 0..1, volume 0..1 (0 silences it).
  void SetEngine(float revs, float volume);
  int Channels() const { return channels_; }
  const SoundRegistry& Sounds() const { return sounds_; }

 private:
  using Key = std::pair<const SoundArt*, int>;  // an entry and its variant (0 unless it has variants)
  struct Clip {
    std::vector<std::uint8_t> bytes;  // in the device format; must outlive the chunk
    Mix_Chunk* chunk = nullptr;       // owned; freed in Close()
  };
  // What the worker made: the bytes in the device format, or why they could not be made.
  struct Made {
    std::vector<std::uint8_t> bytes;
    std::string error;
  };
  static void HumHook(void* self, Uint8* stream, int length);
  void FillHum(Uint8* stream, int length);
  static Key KeyOf(const SoundArt& art, int variant) { return {&art, art.variants ? variant : 0}; }
  // The chunk of a sound's variant: made by the worker, or made now; null when it cannot be made or is
  // still being made.
  Mix_Chunk* ChunkFor(const SoundArt& art, int variant);
  Mix_Chunk* Load(Clip& clip, Made made);
  std::vector<float> Samples(const SoundArt& art, int variant) const;
  // The samples in the device format (touches no SDL state but the format: safe on the worker).
  Made DeviceBytes(const std::vector<float>& samples) const;
  void StartMaking();
  void StopMaking();

  bool open_ = false;
  bool expectingOpen_ = false;
  bool audioInitialised_ = false;
  int frequency_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int deviceChannels_ = 2;
  int channels_ = 32;
  const SoundRegistry& sounds_;
  ArtFiles files_;
  std::map<Key, Clip> clips_;  // main thread only
  // The worker's side: what it has left to make and what it made, under the lock.
  std::thread maker_;
  std::atomic<bool> stopMaking_{false};
  mutable std::mutex madeLock_;
  std::set<Key> making_;
  std::map<Key, Made> made_;
  std::atomic<float> master_{1.0f};
  std::atomic<float> player_{1.0f};
  std::atomic<float> engineRevs_{0.0f};
  std::atomic<float> engineVolume_{0.0f};
  ClipSynth::HumState hum_;  // audio thread only
  std::vector<float> humBlock_;
};

}  // namespace window
