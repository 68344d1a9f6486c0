/*
 * Builds sounds by adding voices into a mono buffer, and generates the engine hum block by block.
 * Silence sets the clip's length first; the Add functions mix on top of what is there and never
 * grow the buffer, so a voice that runs past the end is cut off. Sums may exceed 1 until Normalize
 * scales them. EngineHum works differently: it overwrites its output and carries its state from
 * one block to the next.
 */
#include "app/window/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace window {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

}  // namespace

namespace synth {

std::vector<float> Silence(double seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

// Rings until the end of the buffer, with no length of its own; a start past the end adds nothing.
void AddChime(std::vector<float>& out, int rate, double start, double freq, double decay, float gain) {
  auto first = static_cast<std::size_t>(start * rate);
  for (std::size_t i = first; i < out.size(); ++i) {
    double t = Time(i - first, rate);
    // The second factor rises to 1 within 2.5 ms. Starting at full level would click.
    double env = std::exp(-t / decay) * std::min(1.0, t * 400);
    // The partials lie slightly off whole multiples, which gives the metallic beating of a bell.
    // The division by 1.55 below is the sum of their weights, 1 + 0.4 + 0.15, and keeps the peak
    // within gain.
    double s = std::sin(kTau * freq * t) + 0.4 * std::sin(kTau * freq * 2.01 * t) +
               0.15 * std::sin(kTau * freq * 3.98 * t);
    out[i] += static_cast<float>(s * env * gain / 1.55);
  }
}

void AddTone(std::vector<float>& out, int rate, double start, double length, double freq, float gain,
             double bright) {
  auto first = static_cast<std::size_t>(start * rate);
  auto last = std::min(out.size(), static_cast<std::size_t>((start + length) * rate));
  for (std::size_t i = first; i < last; ++i) {
    double t = Time(i - first, rate);
    // The smallest of the three wins: a 20 ms rise, a flat middle and a 50 ms fall to zero at the
    // end. A tone shorter than 70 ms never reaches full level.
    double env = std::min({1.0, t / 0.02, (length - t) / 0.05});
    double s = 0;
    for (int h = 1; h <= 6; ++h) s += std::sin(kTau * freq * h * t) * std::pow(bright, h - 1) / h;
    out[i] += static_cast<float>(s * env * gain * 0.6);
  }
}

void AddVowel(std::vector<float>& out, int rate, double start, double length, double f0From, double f0To,
              double formant1, double formant2, float gain) {
  auto first = static_cast<std::size_t>(start * rate);
  auto last = std::min(out.size(), static_cast<std::size_t>((start + length) * rate));
  double phase = 0;
  for (std::size_t i = first; i < last; ++i) {
    double t = Time(i - first, rate);
    double f0 = f0From + (f0To - f0From) * (t / length);
    // The phase is summed sample by sample because the pitch glides; f0 times t would make the
    // pitch move twice as far as asked.
    phase += f0 / rate;
    double s = 0;
    for (int h = 1; h <= 24; ++h) {
      double f = f0 * h;
      // Each harmonic is weighted by how near it lies to a formant, so the resonances stay put
      // while the pitch moves through them.
      double a =
          std::exp(-std::pow((f - formant1) / 120, 2)) + 0.6 * std::exp(-std::pow((f - formant2) / 200, 2));
      s += std::sin(kTau * phase * h) * a;
    }
    double env = std::min({1.0, t / 0.03, (length - t) / 0.06});
    out[i] += static_cast<float>(s * env * gain * 0.5);
  }
}

void Normalize(std::vector<float>& samples, float peak) {
  float high = 0;
  for (float s : samples) high = std::max(high, std::abs(s));
  // Near silence is left alone: dividing by it would blow rounding noise up to full level, or
  // divide by zero.
  if (high < 1e-6f) return;
  for (float& s : samples) s *= peak / high;
}

}  // namespace synth

void ClipSynth::EngineHum(std::span<float> out, int rate, float revs, float volume, HumState& state) {
  synth::Noise noise{state.noise};
  const float revTarget = std::clamp(revs, 0.0f, 1.0f);
  const float volumeTarget = std::clamp(volume, 0.0f, 1.0f);
  for (float& sample : out) {
    // Glide towards the targets so throttle changes sound like an engine, not a switch.
    state.smoothedRevs += (revTarget - state.smoothedRevs) * 0.0005f;
    // Volume closes in over about 1000 samples and revs over about 2000, some 21 and 42 ms at
    // 48000 Hz. The steps are per sample, so another rate changes the timing.
    state.smoothedVolume += (volumeTarget - state.smoothedVolume) * 0.001f;
    double firing = 28 + 95 * state.smoothedRevs;  // Hz: a diesel's firing rate from idle to red line
    state.phase += firing / rate;
    // Keeps the phase small enough for precision. A million whole turns is also a whole number of
    // turns for the half and 4.5 multiples used below, so the wrap is not heard.
    if (state.phase > 1e6) state.phase -= 1e6;
    state.wobble += 3.0 / rate;
    double p = kTau * state.phase;
    double tone = 0.55 * std::sin(p) + 0.3 * std::sin(2 * p + 0.5) + 0.18 * std::sin(3 * p + 1.3) +
                  0.1 * std::sin(4.5 * p) * (0.4 + state.smoothedRevs);
    // Combustion pulses: a rectified sine with a touch of noise.
    double pulse = std::pow(std::max(0.0, std::sin(p * 0.5)), 6) * 0.35;
    double grit = noise.Next() * (0.04 + 0.08 * state.smoothedRevs);
    double s = (tone + pulse + grit) * (0.9 + 0.1 * std::sin(kTau * state.wobble));
    sample = static_cast<float>(s * 0.5 * state.smoothedVolume);
  }
  // Stores the generator's place, so the next block continues the noise and does not repeat it.
  state.noise = noise.state;
}

}  // namespace window
