/*
 * Plays registry sounds as SDL_mixer chunks and generates the engine hum inside the audio
 * callback. Open starts the device, then a worker that turns synthesised sounds into device-format
 * bytes. Play fetches a chunk through ChunkFor, which takes the worker's bytes or makes them on
 * the spot, and clips_ keeps the result until Close. The worker shares making_ and made_ under
 * madeLock_, while volumes and revs reach the audio thread as atomics. The device's rate, format
 * and channel count are read without a lock, so they must be settled before the worker and the
 * hook start.
 */
#include "app/window/MixerAudio.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <fmt/format.h>

#include <SDL.h>

#include "engine/Log.h"

namespace window {
namespace {

int ToMixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

MixerAudio::~MixerAudio() {
  Close();
}

bool MixerAudio::Open() {
  if (open_) return true;
  // Cleared before anything can fail, so that after a failed open Waiting answers false and no
  // voice is held back for a device that is not coming.
  expectingOpen_ = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Infof("audio: no audio system ({}); playing silently", SDL_GetError());
    return false;
  }
  audioInitialised_ = true;
  // Only the rate may differ from what we ask; SDL converts format and channel count for us.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    engine::Log::Infof("audio: no audio device ({}); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The flag goes with the subsystem, otherwise Close would quit it a second time.
    audioInitialised_ = false;
    return false;
  }
  Mix_QuerySpec(&frequency_, &format_, &deviceChannels_);
  open_ = true;
  expectingOpen_ = false;
  channels_ = Mix_AllocateChannels(32);
  StartMaking();
  Mix_HookMusic(&MixerAudio::HumHook, this);
  Mix_MasterVolume(ToMixVolume(master_.load() * player_.load()));
  engine::Log::Infof("audio: {} Hz, {} channels out, {} mixer channels", frequency_, deviceChannels_,
                     channels_);
  return true;
}

void MixerAudio::Close() {
  expectingOpen_ = false;
  // The worker is joined first because it still reads the device format and writes made_. This
  // also works when no thread was started.
  StopMaking();
  if (open_) {
    // The order matters: the hook goes so the callback stops using this object, the channels halt
    // so nothing plays a chunk, and the chunks are freed before clear() releases the bytes they
    // point into.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, clip] : clips_) {
      if (clip.chunk) Mix_FreeChunk(clip.chunk);
      clip.chunk = nullptr;
    }
    clips_.clear();
    Mix_CloseAudio();
    open_ = false;
  }
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioInitialised_ = false;
}

std::vector<float> MixerAudio::Samples(const SoundArt& art, int variant) const {
  if (art.file.empty()) return SoundRegistry::Synthesize(art, frequency_, variant);
  // A sound file that cannot be read is reported once (it is made once) and heard as the blip.
  if (auto samples = files_.LoadSound(ArtFiles::WithVariant(art.file, variant), frequency_)) return *samples;
  return SoundRegistry::Synthesize(SoundRegistry::Missing(), frequency_, 0);
}

void MixerAudio::StartMaking() {
  // Every synthesised sound, in name order, and the blip; files are read when first played.
  std::vector<Key> keys;
  for (const std::string& name : sounds_.Names())
    if (const SoundArt* art = sounds_.Find(name); art->synth) keys.push_back(KeyOf(*art, 0));
  keys.push_back(KeyOf(SoundRegistry::Missing(), 0));
  {
    // Filled before the thread starts, so Waiting and ChunkFor see these sounds as pending from
    // the beginning.
    std::lock_guard lock(madeLock_);
    making_.insert(keys.begin(), keys.end());
  }
  stopMaking_ = false;
  maker_ = std::thread([this, keys = std::move(keys)] {
    for (const Key& key : keys) {
      // Checked between sounds, so StopMaking waits for at most the one in progress.
      if (stopMaking_) return;
      Made made = DeviceBytes(SoundRegistry::Synthesize(*key.first, frequency_, key.second));
      // The slow work is done before taking the lock. Storing the result and dropping the key
      // share one lock, so ChunkFor cannot find the key in neither container and make the sound
      // twice.
      std::lock_guard lock(madeLock_);
      made_[key] = std::move(made);
      making_.erase(key);
    }
  });
}

void MixerAudio::StopMaking() {
  stopMaking_ = true;
  if (maker_.joinable()) maker_.join();
  std::lock_guard lock(madeLock_);
  making_.clear();
  made_.clear();
}

bool MixerAudio::Waiting(const SoundArt& art, int variant) const {
  if (expectingOpen_) return true;
  if (!open_) return false;
  std::lock_guard lock(madeLock_);
  return making_.count(KeyOf(art, variant)) > 0;
}

MixerAudio::Made MixerAudio::DeviceBytes(const std::vector<float>& samples) const {
  Made made;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, frequency_, format_, static_cast<Uint8>(deviceChannels_),
                        frequency_) < 0) {
    made.error = fmt::format("cannot convert clips to the device format: {}", SDL_GetError());
    return made;
  }
  const auto inBytes = samples.size() * sizeof(float);
  // SDL converts in place, so the buffer needs len_mult times the input size for the intermediate
  // steps. 1000 mono floats are 4000 bytes going in; as 16-bit stereo they come out as 1000 * 2 *
  // 2 = 4000, and the final resize trims the rest.
  made.bytes.resize(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(made.bytes.data(), samples.data(), inBytes);
  cvt.buf = made.bytes.data();
  cvt.len = static_cast<int>(inBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    made.error = fmt::format("clip conversion failed: {}", SDL_GetError());
    made.bytes.clear();
    return made;
  }
  made.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  return made;
}

Mix_Chunk* MixerAudio::ChunkFor(const SoundArt& art, int variant) {
  const Key key = KeyOf(art, variant);
  // A clip that failed earlier is found here too, with a null chunk, so it is not tried again.
  if (const auto it = clips_.find(key); it != clips_.end()) return it->second.chunk;
  std::optional<Made> made;
  {
    std::lock_guard lock(madeLock_);
    if (making_.count(key)) return nullptr;  // the worker has not come to it yet
    if (auto it = made_.find(key); it != made_.end()) {
      // Moved out rather than copied: from here on clips_ holds the only copy of the bytes.
      made = std::move(it->second);
      made_.erase(it);
    }
  }
  if (!made) made = DeviceBytes(Samples(art, key.second));
  // Kept even when it fails, so a failure is reported only once.
  return Load(clips_[key], std::move(*made));
}

Mix_Chunk* MixerAudio::Load(Clip& clip, Made made) {
  if (!made.error.empty()) {
    engine::Log::Errorf("audio: {}", made.error);
    return nullptr;
  }
  // The chunk points into clip.bytes without copying, so the bytes must reach their final place in
  // the map entry first and must not be resized while the chunk lives.
  clip.bytes = std::move(made.bytes);
  clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
  return clip.chunk;
}

int MixerAudio::Play(const SoundArt& art, int variant, bool loop, float volume) {
  if (!open_) return -1;
  Mix_Chunk* chunk = ChunkFor(art, variant);
  if (!chunk) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // A channel keeps its volume from the previous sound, so it is set on each play. The check
  // matters because Mix_Volume takes -1 to mean every channel.
  if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
  return channel;
}

void MixerAudio::Stop(int channel) {
  // Mix_HaltChannel(-1) would silence all channels, so the -1 of a failed Play must not get
  // through.
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudio::Playing(int channel) const {
  return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudio::SetChannelVolume(int channel, float volume) {
  if (open_ && channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

void MixerAudio::SetMasterVolume(float volume) {
  // Stored even while closed; Open applies it. The two volumes multiply: 0.5 and 0.5 give 0.25,
  // which is mixer volume 32.
  master_.store(std::clamp(volume, 0.0f, 1.0f));
  if (open_) Mix_MasterVolume(ToMixVolume(master_.load() * player_.load()));
}

void MixerAudio::SetPlayerVolume(float volume) {
  player_.store(std::clamp(volume, 0.0f, 1.0f));
  if (open_) Mix_MasterVolume(ToMixVolume(master_.load() * player_.load()));
}

void MixerAudio::SetEngine(float revs, float volume) {
  engineRevs_.store(revs);
  engineVolume_.store(volume);
}

void MixerAudio::HumHook(void* self, Uint8* stream, int length) {
  static_cast<MixerAudio*>(self)->FillHum(stream, length);
}

// Runs on the audio thread: the device format here is S16 (asked for at open).
void MixerAudio::FillHum(Uint8* stream, int length) {
  // 16-bit stereo takes 2 * 2 = 4 bytes a frame, so a 4096-byte block holds 1024 frames.
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8) * deviceChannels_;
  if (bytesPerFrame <= 0) return;
  const auto frames = static_cast<std::size_t>(length / bytesPerFrame);
  humBlock_.resize(frames);
  // Mix_MasterVolume acts on channels, not on the music hook, so both volumes are multiplied in
  // here. hum_ carries the generator's state from one block to the next.
  ClipSynth::EngineHum(humBlock_, frequency_, engineRevs_.load(),
                       engineVolume_.load() * master_.load() * player_.load(), hum_);
  if (format_ == AUDIO_S16SYS) {
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (std::size_t i = 0; i < frames; ++i) {
      auto v = static_cast<Sint16>(std::clamp(humBlock_[i], -1.0f, 1.0f) * 32000.0f);
      for (int c = 0; c < deviceChannels_; ++c)
        out[i * static_cast<std::size_t>(deviceChannels_) + static_cast<std::size_t>(c)] = v;
    }
  } else if (format_ == AUDIO_F32SYS) {
    auto* out = reinterpret_cast<float*>(stream);
    for (std::size_t i = 0; i < frames; ++i) {
      for (int c = 0; c < deviceChannels_; ++c)
        out[i * static_cast<std::size_t>(deviceChannels_) + static_cast<std::size_t>(c)] = humBlock_[i];
    }
  } else {
    // A format with no writer above gets zeroed, so the stream does not keep whatever the buffer
    // held.
    std::memset(stream, 0, static_cast<std::size_t>(length));
  }
}

}  // namespace window
