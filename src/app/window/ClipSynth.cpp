#include "app/window/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace window {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

struct Noise {
  std::uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> Silence(double seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

double Time(std::size_t i, int rate) {
  return static_cast<double>(i) / rate;
}

// A struck bell-like tone: fundamental plus two partials, exponential decay, added at start.
void AddChime(std::vector<float>& out, int rate, double start, double freq, double decay, float gain) {
  auto first = static_cast<std::size_t>(start * rate);
  for (std::size_t i = first; i < out.size(); ++i) {
    double t = Time(i - first, rate);
    double env = std::exp(-t / decay) * std::min(1.0, t * 400);
    double s = std::sin(kTau * freq * t) + 0.4 * std::sin(kTau * freq * 2.01 * t) +
               0.15 * std::sin(kTau * freq * 3.98 * t);
    out[i] += static_cast<float>(s * env * gain / 1.55);
  }
}

// A held tone with soft attack/release and a few harmonics (brass-ish when bright is high).
void AddTone(std::vector<float>& out, int rate, double start, double length, double freq, float gain,
             double bright) {
  auto first = static_cast<std::size_t>(start * rate);
  auto last = std::min(out.size(), static_cast<std::size_t>((start + length) * rate));
  for (std::size_t i = first; i < last; ++i) {
    double t = Time(i - first, rate);
    double env = std::min({1.0, t / 0.02, (length - t) / 0.05});
    double s = 0;
    for (int h = 1; h <= 6; ++h) s += std::sin(kTau * freq * h * t) * std::pow(bright, h - 1) / h;
    out[i] += static_cast<float>(s * env * gain * 0.6);
  }
}

// Band of noise shaped by a one-pole low-pass (cut 0..1) and an envelope function.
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

// A voice-like vowel: a buzzing source through two formant resonances, gliding in pitch.
void AddVowel(std::vector<float>& out, int rate, double start, double length, double f0From, double f0To,
              double formant1, double formant2, float gain) {
  auto first = static_cast<std::size_t>(start * rate);
  auto last = std::min(out.size(), static_cast<std::size_t>((start + length) * rate));
  double phase = 0;
  for (std::size_t i = first; i < last; ++i) {
    double t = Time(i - first, rate);
    double f0 = f0From + (f0To - f0From) * (t / length);
    phase += f0 / rate;
    double s = 0;
    for (int h = 1; h <= 24; ++h) {
      double f = f0 * h;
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
  if (high < 1e-6f) return;
  for (float& s : samples) s *= peak / high;
}

bool Has(const std::string& name, std::string_view word) {
  return name.find(word) != std::string::npos;
}

}  // namespace

SynthKind ClipSynth::KindForName(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (Has(name, "left")) return SynthKind::TurnLeft;
  if (Has(name, "right")) return SynthKind::TurnRight;
  if (Has(name, "straight")) return SynthKind::GoStraight;
  if (Has(name, "thank")) return SynthKind::ThankYou;
  if (Has(name, "fanfare") || Has(name, "funfare") || Has(name, "complete") || Has(name, "win"))
    return SynthKind::Fanfare;
  if (Has(name, "thunder")) return SynthKind::Thunder;
  if (Has(name, "typ")) return SynthKind::TypingClick;
  if (Has(name, "seatbelt") || Has(name, "belt")) {
    return Has(name, "lock") || Has(name, "fasten") || Has(name, "on") ? SynthKind::SeatbeltClick
                                                                       : SynthKind::SeatbeltChime;
  }
  if (Has(name, "door")) return SynthKind::Door;
  if (Has(name, "brake")) return SynthKind::BrakeHiss;
  if (Has(name, "reverse") || Has(name, "beep")) return SynthKind::ReverseBeeper;
  if (Has(name, "engine_start") || Has(name, "enginestart") || Has(name, "ignition") || Has(name, "start"))
    return SynthKind::EngineStart;
  if (Has(name, "engine") || Has(name, "hum") || Has(name, "idle")) return SynthKind::EngineHum;
  if (Has(name, "horn")) return SynthKind::Horn;
  if (Has(name, "hit") || Has(name, "crash") || Has(name, "bump")) return SynthKind::Hit;
  if (Has(name, "coin") || Has(name, "reward") || Has(name, "money")) return SynthKind::Coin;
  if (Has(name, "rain")) return SynthKind::Rain;
  if (Has(name, "loop") || Has(name, "driv") || Has(name, "music") || Has(name, "bg"))
    return SynthKind::DrivingLoop;
  return SynthKind::ButtonClick;
}

bool ClipSynth::Loops(SynthKind kind) {
  return kind == SynthKind::ReverseBeeper || kind == SynthKind::EngineHum || kind == SynthKind::Rain ||
         kind == SynthKind::DrivingLoop || kind == SynthKind::SeatbeltChime || kind == SynthKind::Indicator ||
         kind == SynthKind::Ambience || kind == SynthKind::Music || kind == SynthKind::Crowd;
}

std::string_view ClipSynth::Caption(SynthKind kind) {
  switch (kind) {
    case SynthKind::TurnLeft:
      return "Turn left";
    case SynthKind::TurnRight:
      return "Turn right";
    case SynthKind::GoStraight:
      return "Go straight";
    default:
      return {};
  }
}

std::vector<float> ClipSynth::Synthesize(SynthKind kind, int rate) {
  std::vector<float> out;
  switch (kind) {
    case SynthKind::ButtonClick:
      out = Silence(0.07, rate);
      AddChime(out, rate, 0, 1400, 0.012, 0.8f);
      AddNoise(
          out, rate, 0, 0.01, 0.5f, 0.3f, [](double t, double) { return 1 - t / 0.01; }, 11);
      break;
    case SynthKind::TypingClick:
      out = Silence(0.045, rate);
      AddNoise(
          out, rate, 0, 0.02, 0.35f, 0.9f, [](double t, double) { return std::exp(-t / 0.003); }, 12);
      AddChime(out, rate, 0, 2600, 0.004, 0.3f);
      break;
    case SynthKind::Door:
      // Pneumatic hiss, then the leaf landing against its stop.
      out = Silence(1.2, rate);
      AddNoise(
          out, rate, 0, 0.9, 0.25f, 0.7f,
          [](double t, double l) { return std::min(1.0, t / 0.05) * (1 - t / l); }, 13);
      AddChime(out, rate, 0.85, 90, 0.08, 1.0f);
      AddNoise(
          out, rate, 0.85, 0.1, 0.1f, 0.6f, [](double t, double) { return std::exp(-t / 0.02); }, 14);
      break;
    case SynthKind::BrakeHiss:
      out = Silence(0.8, rate);
      AddNoise(
          out, rate, 0, 0.8, 0.6f, 0.8f,
          [](double t, double l) { return std::min(1.0, t / 0.02) * std::exp(-t / (l * 0.4)); }, 15);
      break;
    case SynthKind::ReverseBeeper:
      out = Silence(1.0, rate);
      AddTone(out, rate, 0, 0.45, 1050, 0.8f, 0.2);
      break;
    case SynthKind::SeatbeltChime:
      out = Silence(1.6, rate);
      AddChime(out, rate, 0, 880, 0.35, 0.7f);
      AddChime(out, rate, 0.4, 659, 0.45, 0.7f);
      break;
    case SynthKind::SeatbeltClick:
      out = Silence(0.2, rate);
      AddNoise(
          out, rate, 0, 0.03, 0.3f, 1.0f, [](double t, double) { return std::exp(-t / 0.006); }, 16);
      AddNoise(
          out, rate, 0.08, 0.03, 0.3f, 0.8f, [](double t, double) { return std::exp(-t / 0.006); }, 17);
      AddChime(out, rate, 0.08, 1800, 0.02, 0.4f);
      break;
    case SynthKind::Fanfare: {
      out = Silence(2.2, rate);
      const double notes[] = {523.25, 659.25, 783.99, 1046.5};
      for (int i = 0; i < 3; ++i) AddTone(out, rate, 0.16 * i, 0.15, notes[i], 0.6f, 0.55);
      AddTone(out, rate, 0.5, 1.5, notes[3], 0.7f, 0.55);
      AddTone(out, rate, 0.5, 1.5, notes[2], 0.4f, 0.5);
      AddTone(out, rate, 0.5, 1.5, notes[0], 0.4f, 0.5);
      break;
    }
    case SynthKind::Thunder:
      out = Silence(4.0, rate);
      AddNoise(
          out, rate, 0, 0.3, 0.2f, 1.0f, [](double t, double) { return std::exp(-t / 0.08); }, 18);
      AddNoise(
          out, rate, 0.05, 3.9, 0.015f, 3.0f,
          [](double t, double l) {
            return std::min(1.0, t / 0.2) * std::exp(-t / (l * 0.35)) * (0.7 + 0.3 * std::sin(t * 9));
          },
          19);
      break;
    case SynthKind::TurnLeft:
      // Spoken cue stand-ins: a falling pair, a rising pair and an even pair of vowel tones.
      out = Silence(0.9, rate);
      AddVowel(out, rate, 0.0, 0.32, 240, 230, 700, 1200, 0.8f);
      AddVowel(out, rate, 0.4, 0.45, 200, 150, 500, 900, 0.8f);
      break;
    case SynthKind::TurnRight:
      out = Silence(0.9, rate);
      AddVowel(out, rate, 0.0, 0.32, 160, 170, 500, 900, 0.8f);
      AddVowel(out, rate, 0.4, 0.45, 200, 270, 700, 1800, 0.8f);
      break;
    case SynthKind::GoStraight:
      out = Silence(0.9, rate);
      AddVowel(out, rate, 0.0, 0.3, 210, 210, 400, 2000, 0.8f);
      AddVowel(out, rate, 0.38, 0.45, 210, 205, 650, 1100, 0.8f);
      break;
    case SynthKind::ThankYou:
      out = Silence(1.0, rate);
      AddVowel(out, rate, 0.0, 0.35, 260, 280, 600, 1700, 0.8f);
      AddVowel(out, rate, 0.42, 0.5, 280, 210, 300, 900, 0.8f);
      break;
    case SynthKind::Narration: {
      // Read-out instructions: phrases of syllables with a falling sentence melody and pauses
      // between them, varied so it does not sound like a loop.
      out = Silence(6.0, rate);
      Noise pick{31};
      double at = 0.1;
      for (int phrase = 0; phrase < 4; ++phrase) {
        const int syllables = 4 + static_cast<int>((pick.Next() + 1) * 2);
        for (int i = 0; i < syllables && at < 5.6; ++i) {
          const double len = 0.12 + 0.06 * (pick.Next() + 1);
          const double f0 = 205 - 40.0 * i / syllables + 12 * pick.Next();
          const double f1 = 450 + 200 * (pick.Next() + 1), f2 = 1100 + 500 * (pick.Next() + 1);
          AddVowel(out, rate, at, len, f0, f0 - 8, f1, f2, 0.7f);
          at += len + 0.03;
        }
        at += 0.35;
      }
      break;
    }
    case SynthKind::EngineStart: {
      // Starter whine rising, then the engine catching.
      out = Silence(1.6, rate);
      AddNoise(
          out, rate, 0, 0.8, 0.1f, 0.4f, [](double t, double) { return 0.5 + 0.5 * std::sin(t * 60); }, 20);
      ClipSynth::HumState hum;
      std::vector<float> block(static_cast<std::size_t>(0.8 * rate));
      EngineHum(block, rate, 0.6f, 1.0f, hum);
      const auto offset = static_cast<std::size_t>(0.75 * rate);
      for (std::size_t i = 0; i < block.size() && offset + i < out.size(); ++i) {
        out[offset + i] += block[i] * static_cast<float>(std::exp(-Time(i, rate) / 0.5));
      }
      break;
    }
    case SynthKind::EngineHum: {
      out = std::vector<float>(static_cast<std::size_t>(rate), 0.0f);
      ClipSynth::HumState hum;
      hum.smoothedRevs = 0.15f;
      hum.smoothedVolume = 1;
      EngineHum(out, rate, 0.15f, 1.0f, hum);
      break;
    }
    case SynthKind::DrivingLoop: {
      // A quiet road bed: low rumble that loops without a seam (length is a whole number of cycles).
      out = Silence(2.0, rate);
      AddNoise(
          out, rate, 0, 2.0, 0.02f, 0.7f, [](double, double) { return 1.0; }, 21);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = Time(i, rate);
        out[i] += static_cast<float>(0.2 * std::sin(kTau * 55 * t) + 0.1 * std::sin(kTau * 110 * t));
      }
      break;
    }
    case SynthKind::Horn:
      out = Silence(0.8, rate);
      AddTone(out, rate, 0, 0.75, 349, 0.6f, 0.7);
      AddTone(out, rate, 0, 0.75, 440, 0.6f, 0.7);
      break;
    case SynthKind::Hit:
      out = Silence(0.6, rate);
      AddNoise(
          out, rate, 0, 0.5, 0.2f, 1.0f, [](double t, double) { return std::exp(-t / 0.07); }, 22);
      AddChime(out, rate, 0, 70, 0.12, 0.9f);
      break;
    case SynthKind::Coin:
      out = Silence(0.5, rate);
      AddChime(out, rate, 0, 988, 0.08, 0.6f);
      AddChime(out, rate, 0.08, 1319, 0.25, 0.6f);
      break;
    case SynthKind::Rain:
      out = Silence(2.0, rate);
      AddNoise(
          out, rate, 0, 2.0, 0.5f, 0.5f, [](double, double) { return 1.0; }, 23);
      break;
    case SynthKind::DoorClose:
      out = Silence(0.9, rate);
      AddNoise(
          out, rate, 0, 0.5, 0.25f, 0.6f, [](double t, double l) { return (1 - t / l); }, 24);
      AddChime(out, rate, 0.5, 75, 0.1, 1.0f);
      AddNoise(
          out, rate, 0.5, 0.12, 0.1f, 0.7f, [](double t, double) { return std::exp(-t / 0.025); }, 25);
      break;
    case SynthKind::Indicator:
      // Relay tick and tock, one blink cycle per clip.
      out = Silence(0.8, rate);
      AddNoise(
          out, rate, 0, 0.02, 0.4f, 1.0f, [](double t, double) { return std::exp(-t / 0.004); }, 26);
      AddNoise(
          out, rate, 0.4, 0.02, 0.3f, 0.7f, [](double t, double) { return std::exp(-t / 0.004); }, 27);
      break;
    case SynthKind::Ambience:
      out = Silence(4.0, rate);
      AddNoise(
          out, rate, 0, 4.0, 0.03f, 0.6f,
          [](double t, double) { return 0.8 + 0.2 * std::sin(kTau * t / 4.0); }, 28);
      AddChime(out, rate, 1.1, 2300, 0.05, 0.12f);  // a distant bird
      AddChime(out, rate, 1.25, 2600, 0.05, 0.1f);
      break;
    case SynthKind::Music: {
      // A short, gentle tune over a bass, eight beats that loop.
      out = Silence(4.0, rate);
      const double melody[] = {523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.0, 783.99};
      const double bass[] = {130.81, 130.81, 174.61, 196.0};
      for (int i = 0; i < 8; ++i) AddChime(out, rate, 0.5 * i, melody[i], 0.3, 0.35f);
      for (int i = 0; i < 4; ++i) AddTone(out, rate, 1.0 * i, 0.95, bass[i], 0.35f, 0.3);
      break;
    }
    case SynthKind::Crowd:
      out = Silence(3.0, rate);
      for (int i = 0; i < 6; ++i) {
        AddVowel(out, rate, 0.45 * i, 0.35, 180 + 25 * (i % 3), 170 + 30 * (i % 2), 500 + 80 * i,
                 1300 + 90 * i, 0.15f);
      }
      AddNoise(
          out, rate, 0, 3.0, 0.05f, 0.2f, [](double, double) { return 1.0; }, 29);
      break;
    case SynthKind::Whoosh:
      out = Silence(0.5, rate);
      AddNoise(
          out, rate, 0, 0.5, 0.15f, 0.9f,
          [](double t, double l) { return std::sin(std::numbers::pi * t / l); }, 30);
      break;
    case SynthKind::Error:
      out = Silence(0.4, rate);
      AddTone(out, rate, 0, 0.35, 110, 0.7f, 0.8);
      break;
  }
  Normalize(out, kind == SynthKind::DrivingLoop || kind == SynthKind::Rain ? 0.35f : 0.8f);
  return out;
}

void ClipSynth::EngineHum(std::span<float> out, int rate, float revs, float volume, HumState& state) {
  Noise noise{state.noise};
  const float revTarget = std::clamp(revs, 0.0f, 1.0f);
  const float volumeTarget = std::clamp(volume, 0.0f, 1.0f);
  for (float& sample : out) {
    // Glide towards the targets so throttle changes sound like an engine, not a switch.
    state.smoothedRevs += (revTarget - state.smoothedRevs) * 0.0005f;
    state.smoothedVolume += (volumeTarget - state.smoothedVolume) * 0.001f;
    double firing = 28 + 95 * state.smoothedRevs;  // Hz: a diesel's firing rate from idle to red line
    state.phase += firing / rate;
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
  state.noise = noise.state;
}

}  // namespace window
