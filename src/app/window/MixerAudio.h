#pragma once
// Sound output through SDL2_mixer: the synthesized clips as chunks on mixer channels, the master
// volume, and the engine hum generated live on the music hook. When no audio device opens, every
// call is a no-op (silent fallback).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL_mixer.h>

#include "app/window/ClipSynth.h"

namespace window {

class MixerAudio {
 public:
  MixerAudio() = default;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;
  ~MixerAudio();

  // Opens the device and synthesizes every clip; false (logged once) means silence from here on.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // Starts kind on a free channel; returns the channel, or -1 when silent or all channels are busy.
  int Play(SynthKind kind, bool loop, float volume);
  void Stop(int channel);
  bool Playing(int channel) const;
  void SetChannelVolume(int channel, float volume);
  // The listener volume, 0..1, applied to every channel and the engine hum.
  void SetMasterVolume(float volume);
  // The engine hum: revs 0..1, volume 0..1 (0 silences it).
  void SetEngine(float revs, float volume);
  int Channels() const { return channels_; }

 private:
  struct Clip {
    std::vector<std::uint8_t> bytes;  // in the device format; must outlive the chunk
    Mix_Chunk* chunk = nullptr;       // owned; freed in Close()
  };
  static void HumHook(void* self, Uint8* stream, int length);
  void FillHum(Uint8* stream, int length);
  bool BuildClip(SynthKind kind);

  bool open_ = false;
  bool audioInitialised_ = false;
  int frequency_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int deviceChannels_ = 2;
  int channels_ = 32;
  std::map<SynthKind, Clip> clips_;
  std::atomic<float> master_{1.0f};
  std::atomic<float> engineRevs_{0.0f};
  std::atomic<float> engineVolume_{0.0f};
  ClipSynth::HumState hum_;  // audio thread only
  std::vector<float> humBlock_;
};

}  // namespace window
