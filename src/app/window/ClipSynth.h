#pragma once
// The building blocks the game's sounds are synthesised from (mono float samples in -1..1), and the live
// engine-hum generator whose pitch follows the revs. The sounds themselves are the entries of the sound
// registry (SoundTable.cpp).

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace window {

namespace synth {

// A small xorshift noise source; the same seed gives the same sound every time.
struct Noise {
  std::uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> Silence(double seconds, int rate);
inline double Time(std::size_t i, int rate) {
  return static_cast<double>(i) / rate;
}

// A struck bell-like tone: fundamental plus two partials, exponential decay, added at start.
void AddChime(std::vector<float>& out, int rate, double start, double freq, double decay, float gain);
// A held tone with soft attack/release and a few harmonics (brass-ish when bright is high).
void AddTone(std::vector<float>& out, int rate, double start, double length, double freq, float gain,
             double bright);
// A voice-like vowel: a buzzing source through two formant resonances, gliding in pitch.
void AddVowel(std::vector<float>& out, int rate, double start, double length, double f0From, double f0To,
              double formant1, double formant2, float gain);
// Scales the samples so the loudest one is at peak (silence stays silence).
void Normalize(std::vector<float>& samples, float peak);

// Band of noise shaped by a one-pole low-pass (cut 0..1) and an envelope function env(t, length).
template <class Envelope>
void AddNoise(std::vector<float>& out, int rate, double start, double length, float cut, float gain,
              Envelope env, std::uint32_t seed) {
  Noise noise{seed};
  float low = 0, prev = 0;
  auto first = static_cast<std::size_t>(start * rate);
  auto last = std::min(out.size(), static_cast<std::size_t>((start + length) * rate));
  for (std::size_t i = first; i < last; ++i) {
    double t = Time(i - first, rate);
    float n = noise.Next();
    low += cut * (n - low);
    float high = n - prev;  // a touch of the raw edge keeps hisses crisp
    prev = n;
    out[i] += (low + high * (1 - cut) * 0.2f) * gain * static_cast<float>(env(t, length));
  }
}

}  // namespace synth

class ClipSynth {
 public:
  // Fills out with engine hum: revs 0 (idle) .. 1 (red line), volume 0..1. phase carries on between
  // calls so consecutive blocks join without clicks.
  struct HumState {
    double phase = 0;
    double wobble = 0;
    float smoothedRevs = 0;
    float smoothedVolume = 0;
    std::uint32_t noise = 22222;
  };
  static void EngineHum(std::span<float> out, int sampleRate, float revs, float volume, HumState& state);
};

}  // namespace window
