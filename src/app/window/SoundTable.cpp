// The game's sounds, synthesised in code at start-up: the UI's taps, the bus (engine, horn, brakes,
// doors, indicator, reverse beeper, seatbelt), the spoken cues, the weather, the level's fanfare and the
// beds of ambience and music. One synthesiser per sound, and one table at the end that names them.
#include <cmath>
#include <numbers>

#include "app/window/ClipSynth.h"
#include "app/window/SoundRegistry.h"

namespace window {
namespace {

using namespace synth;

// Radians in one cycle, so that sin(kTau * f * t) runs at f cycles per second; RoadLoop and
// Ambience build their waves and swells on it.
constexpr double kTau = 2 * std::numbers::pi;

std::vector<float> Click(int rate, int) {
  std::vector<float> out = Silence(0.07, rate);
  AddChime(out, rate, 0, 1400, 0.012, 0.8f);
  // The envelope repeats the burst's length of 0.01 s as a literal, so the two must change
  // together: with a longer burst alone, 1 - t / 0.01 would go below zero.
  AddNoise(
      out, rate, 0, 0.01, 0.5f, 0.3f, [](double t, double) { return 1 - t / 0.01; }, 11);
  return out;
}

std::vector<float> Typing(int rate, int) {
  std::vector<float> out = Silence(0.045, rate);
  AddNoise(
      out, rate, 0, 0.02, 0.35f, 0.9f, [](double t, double) { return std::exp(-t / 0.003); }, 12);
  AddChime(out, rate, 0, 2600, 0.004, 0.3f);
  return out;
}

std::vector<float> DoorOpen(int rate, int) {
  // Pneumatic hiss, then the leaf landing against its stop.
  std::vector<float> out = Silence(1.2, rate);
  // The hiss swells over the first 0.05 s and then fades in a straight line to zero at its end, so
  // it stands at half strength at 0.45 s. Its last 0.05 s overlaps the thud that starts at 0.85 s.
  AddNoise(
      out, rate, 0, 0.9, 0.25f, 0.7f,
      [](double t, double l) { return std::min(1.0, t / 0.05) * (1 - t / l); }, 13);
  AddChime(out, rate, 0.85, 90, 0.08, 1.0f);
  AddNoise(
      out, rate, 0.85, 0.1, 0.1f, 0.6f, [](double t, double) { return std::exp(-t / 0.02); }, 14);
  return out;
}

std::vector<float> BrakeHiss(int rate, int) {
  std::vector<float> out = Silence(0.8, rate);
  // The decay is tied to the burst's length: l * 0.4 is 0.32 s here, which leaves about 8% of the
  // level at 0.8 s. The 0.02 s rise softens the start.
  AddNoise(
      out, rate, 0, 0.8, 0.6f, 0.8f,
      [](double t, double l) { return std::min(1.0, t / 0.02) * std::exp(-t / (l * 0.4)); }, 15);
  return out;
}

std::vector<float> ReverseBeep(int rate, int) {
  // The buffer outlasts the beep on purpose: 0.45 s of tone and 0.55 s of silence give one beep a
  // second when the clip is repeated end to end.
  std::vector<float> out = Silence(1.0, rate);
  AddTone(out, rate, 0, 0.45, 1050, 0.8f, 0.2);
  return out;
}

std::vector<float> SeatbeltChime(int rate, int) {
  std::vector<float> out = Silence(1.6, rate);
  AddChime(out, rate, 0, 880, 0.35, 0.7f);
  AddChime(out, rate, 0.4, 659, 0.45, 0.7f);
  return out;
}

std::vector<float> SeatbeltClick(int rate, int) {
  std::vector<float> out = Silence(0.2, rate);
  AddNoise(
      out, rate, 0, 0.03, 0.3f, 1.0f, [](double t, double) { return std::exp(-t / 0.006); }, 16);
  AddNoise(
      out, rate, 0.08, 0.03, 0.3f, 0.8f, [](double t, double) { return std::exp(-t / 0.006); }, 17);
  AddChime(out, rate, 0.08, 1800, 0.02, 0.4f);
  return out;
}

std::vector<float> Fanfare(int rate, int) {
  std::vector<float> out = Silence(2.2, rate);
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  // The three rising notes start 0.16 s apart and last 0.15 s, so the third ends at 0.47 s, just
  // before the closing chord at 0.5 s.
  for (int i = 0; i < 3; ++i) AddTone(out, rate, 0.16 * i, 0.15, notes[i], 0.6f, 0.55);
  AddTone(out, rate, 0.5, 1.5, notes[3], 0.7f, 0.55);
  AddTone(out, rate, 0.5, 1.5, notes[2], 0.4f, 0.5);
  AddTone(out, rate, 0.5, 1.5, notes[0], 0.4f, 0.5);
  return out;
}

std::vector<float> Thunder(int rate, int) {
  std::vector<float> out = Silence(4.0, rate);
  AddNoise(
      out, rate, 0, 0.3, 0.2f, 1.0f, [](double t, double) { return std::exp(-t / 0.08); }, 18);
  // The rumble starts under the crack's tail and ends at 3.95 s, inside the 4 s buffer.
  AddNoise(
      out, rate, 0.05, 3.9, 0.015f, 3.0f,
      [](double t, double l) {
        // Three factors shape the rumble: a 0.2 s rise, a decay with a time constant of 3.9 * 0.35
        // = 1.365 s, and a slow roll between 0.4 and 1.0 that repeats about every 0.7 s.
        return std::min(1.0, t / 0.2) * std::exp(-t / (l * 0.35)) * (0.7 + 0.3 * std::sin(t * 9));
      },
      19);
  return out;
}

std::vector<float> TurnLeft(int rate, int) {
  // Spoken cue stand-ins: a falling pair, a rising pair and an even pair of vowel tones.
  std::vector<float> out = Silence(0.9, rate);
  // The arguments after the start and length are the pitch at the beginning and end of the vowel,
  // then its two formants, as Narration's variable names show. Here both vowels glide down, 240 to
  // 230 and 200 to 150.
  AddVowel(out, rate, 0.0, 0.32, 240, 230, 700, 1200, 0.8f);
  AddVowel(out, rate, 0.4, 0.45, 200, 150, 500, 900, 0.8f);
  return out;
}

std::vector<float> TurnRight(int rate, int) {
  std::vector<float> out = Silence(0.9, rate);
  AddVowel(out, rate, 0.0, 0.32, 160, 170, 500, 900, 0.8f);
  AddVowel(out, rate, 0.4, 0.45, 200, 270, 700, 1800, 0.8f);
  return out;
}

std::vector<float> GoStraight(int rate, int) {
  std::vector<float> out = Silence(0.9, rate);
  AddVowel(out, rate, 0.0, 0.3, 210, 210, 400, 2000, 0.8f);
  AddVowel(out, rate, 0.38, 0.45, 210, 205, 650, 1100, 0.8f);
  return out;
}

std::vector<float> ThankYou(int rate, int) {
  std::vector<float> out = Silence(1.0, rate);
  AddVowel(out, rate, 0.0, 0.35, 260, 280, 600, 1700, 0.8f);
  // The second vowel takes up the pitch where the first one ended, 280, and drops to 210.
  AddVowel(out, rate, 0.42, 0.5, 280, 210, 300, 900, 0.8f);
  return out;
}

std::vector<float> Narration(int rate, int) {
  // Read-out instructions: phrases of syllables with a falling sentence melody and pauses
  // between them, varied so it does not sound like a loop.
  std::vector<float> out = Silence(6.0, rate);
  Noise pick{31};
  double at = 0.1;
  for (int phrase = 0; phrase < 4; ++phrase) {
    // A draw of 0 gives 4 + 2 = 6 syllables; the cast drops any fraction. The draws share one
    // generator, so adding, removing or reordering a pick.Next() call changes everything after it.
    const int syllables = 4 + static_cast<int>((pick.Next() + 1) * 2);
    // The limit of 5.6 s keeps late syllables from running past the 6 s buffer. With every draw at
    // 0, each syllable takes 0.21 s with its gap, the fourth phrase starts at 4.93 s, and it is
    // cut after four syllables.
    for (int i = 0; i < syllables && at < 5.6; ++i) {
      const double len = 0.12 + 0.06 * (pick.Next() + 1);
      // The 40.0 makes the division a floating-point one, so the pitch sinks evenly through the
      // phrase: with six syllables and draws of 0 it goes from 205 to about 172.
      const double f0 = 205 - 40.0 * i / syllables + 12 * pick.Next();
      const double f1 = 450 + 200 * (pick.Next() + 1), f2 = 1100 + 500 * (pick.Next() + 1);
      AddVowel(out, rate, at, len, f0, f0 - 8, f1, f2, 0.7f);
      at += len + 0.03;
    }
    at += 0.35;
  }
  return out;
}

std::vector<float> EngineStart(int rate, int) {
  // Starter whine rising, then the engine catching.
  std::vector<float> out = Silence(1.6, rate);
  // The envelope swings between 0 and 1 about 9.5 times a second, which makes the noise throb.
  AddNoise(
      out, rate, 0, 0.8, 0.1f, 0.4f, [](double t, double) { return 0.5 + 0.5 * std::sin(t * 60); }, 20);
  ClipSynth::HumState hum;
  std::vector<float> block(static_cast<std::size_t>(0.8 * rate));
  ClipSynth::EngineHum(block, rate, 0.6f, 1.0f, hum);
  // The hum comes in 0.05 s before the starter noise ends, so there is no gap between them. It
  // ends at 1.55 s, and the loop's second bound guards the buffer if these lengths are changed.
  const auto offset = static_cast<std::size_t>(0.75 * rate);
  for (std::size_t i = 0; i < block.size() && offset + i < out.size(); ++i) {
    // Added to what is already there, so the overlap keeps both sounds. The decay brings the hum
    // down to about a fifth of its level by the end of the block.
    out[offset + i] += block[i] * static_cast<float>(std::exp(-Time(i, rate) / 0.5));
  }
  return out;
}

std::vector<float> EngineIdle(int rate, int) {
  std::vector<float> out(static_cast<std::size_t>(rate), 0.0f);
  ClipSynth::HumState hum;
  // The state begins at the same revs and volume that EngineHum is given below, so the clip does
  // not open with a glide from the default state.
  hum.smoothedRevs = 0.15f;
  hum.smoothedVolume = 1;
  ClipSynth::EngineHum(out, rate, 0.15f, 1.0f, hum);
  return out;
}

std::vector<float> RoadLoop(int rate, int) {
  // A quiet road bed: low rumble that loops without a seam (length is a whole number of cycles).
  std::vector<float> out = Silence(2.0, rate);
  AddNoise(
      out, rate, 0, 2.0, 0.02f, 0.7f, [](double, double) { return 1.0; }, 21);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = Time(i, rate);
    // Over 2 s the tones complete 110 and 220 whole cycles, so each ends at the phase it began
    // with. A new length or pitch must keep the product whole.
    out[i] += static_cast<float>(0.2 * std::sin(kTau * 55 * t) + 0.1 * std::sin(kTau * 110 * t));
  }
  return out;
}

std::vector<float> Horn(int rate, int) {
  std::vector<float> out = Silence(0.8, rate);
  AddTone(out, rate, 0, 0.75, 349, 0.6f, 0.7);
  AddTone(out, rate, 0, 0.75, 440, 0.6f, 0.7);
  return out;
}

std::vector<float> Hit(int rate, int variant) {
  // A knock and a thud; the variants are pitched apart so two hits in a row sound different.
  std::vector<float> out = Silence(0.6, rate);
  AddNoise(
      out, rate, 0, 0.5, 0.2f, 1.0f, [](double t, double) { return std::exp(-t / 0.07); }, 22 + variant);
  AddChime(out, rate, 0, 70 + 22 * variant, 0.12, 0.9f);
  return out;
}

std::vector<float> Coin(int rate, int) {
  std::vector<float> out = Silence(0.5, rate);
  AddChime(out, rate, 0, 988, 0.08, 0.6f);
  AddChime(out, rate, 0.08, 1319, 0.25, 0.6f);
  return out;
}

std::vector<float> Rain(int rate, int) {
  std::vector<float> out = Silence(2.0, rate);
  AddNoise(
      out, rate, 0, 2.0, 0.5f, 0.5f, [](double, double) { return 1.0; }, 23);
  return out;
}

std::vector<float> DoorClose(int rate, int) {
  std::vector<float> out = Silence(0.9, rate);
  // The noise fades to zero at 0.5 s, the moment the thud lands.
  AddNoise(
      out, rate, 0, 0.5, 0.25f, 0.6f, [](double t, double l) { return (1 - t / l); }, 24);
  AddChime(out, rate, 0.5, 75, 0.1, 1.0f);
  AddNoise(
      out, rate, 0.5, 0.12, 0.1f, 0.7f, [](double t, double) { return std::exp(-t / 0.025); }, 25);
  return out;
}

std::vector<float> Indicator(int rate, int) {
  // Relay tick and tock, one blink cycle per clip.
  std::vector<float> out = Silence(0.8, rate);
  AddNoise(
      out, rate, 0, 0.02, 0.4f, 1.0f, [](double t, double) { return std::exp(-t / 0.004); }, 26);
  // Half the clip after the tick, so tick and tock stay evenly spaced across repeats; the lower
  // level tells them apart.
  AddNoise(
      out, rate, 0.4, 0.02, 0.3f, 0.7f, [](double t, double) { return std::exp(-t / 0.004); }, 27);
  return out;
}

std::vector<float> Ambience(int rate, int) {
  std::vector<float> out = Silence(4.0, rate);
  // The swell makes exactly one cycle in the 4 s clip: it starts at 0.8, peaks at 1.0 after 1 s,
  // dips to 0.6 at 3 s and is back at 0.8 at the end.
  AddNoise(
      out, rate, 0, 4.0, 0.03f, 0.6f, [](double t, double) { return 0.8 + 0.2 * std::sin(kTau * t / 4.0); },
      28);
  AddChime(out, rate, 1.1, 2300, 0.05, 0.12f);  // a distant bird
  AddChime(out, rate, 1.25, 2600, 0.05, 0.1f);
  return out;
}

std::vector<float> Music(int rate, int) {
  // A short, gentle tune over a bass, eight beats that loop.
  std::vector<float> out = Silence(4.0, rate);
  const double melody[] = {523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.0, 783.99};
  const double bass[] = {130.81, 130.81, 174.61, 196.0};
  for (int i = 0; i < 8; ++i) AddChime(out, rate, 0.5 * i, melody[i], 0.3, 0.35f);
  // Each bass note spans two melody notes and stops 0.05 s before the next, which sets the beats
  // apart.
  for (int i = 0; i < 4; ++i) AddTone(out, rate, 1.0 * i, 0.95, bass[i], 0.35f, 0.3);
  return out;
}

std::vector<float> Crowd(int rate, int) {
  std::vector<float> out = Silence(3.0, rate);
  for (int i = 0; i < 6; ++i) {
    // The voices take turns, 0.35 s of sound and a 0.1 s gap. Starting pitch cycles through three
    // values and ending pitch through two, so all six glides differ: 180 to 170, 205 to 200, 230
    // to 170 and so on.
    AddVowel(out, rate, 0.45 * i, 0.35, 180 + 25 * (i % 3), 170 + 30 * (i % 2), 500 + 80 * i, 1300 + 90 * i,
             0.15f);
  }
  AddNoise(
      out, rate, 0, 3.0, 0.05f, 0.2f, [](double, double) { return 1.0; }, 29);
  return out;
}

std::vector<float> Whoosh(int rate, int) {
  std::vector<float> out = Silence(0.5, rate);
  // Half a sine wave as the envelope: silent at both ends and loudest at 0.25 s.
  AddNoise(
      out, rate, 0, 0.5, 0.15f, 0.9f, [](double t, double l) { return std::sin(std::numbers::pi * t / l); },
      30);
  return out;
}

std::vector<float> Error(int rate, int) {
  std::vector<float> out = Silence(0.4, rate);
  AddTone(out, rate, 0, 0.35, 110, 0.7f, 0.8);
  return out;
}

// Only function pointers and playback settings are stored here; no samples are made until
// Synthesize calls an entry's function.
SoundRegistry BuildGameSounds() {
  SoundRegistry r;
  r.Add("click", {.synth = Click});
  r.Add("typing", {.synth = Typing});
  r.Add("engine_start", {.synth = EngineStart});
  // The flag is set beside the synthesiser, not in place of it, because Valid() needs exactly one
  // of synth and file. Designated initialisers must also follow the order of SoundArt's members.
  r.Add("engine_idle", {.synth = EngineIdle, .liveHum = true});
  r.Add("horn", {.synth = Horn});
  r.Add("brake_hiss", {.synth = BrakeHiss});
  r.Add("reverse_beep", {.synth = ReverseBeep});
  r.Add("door_open", {.synth = DoorOpen});
  r.Add("door_close", {.synth = DoorClose});
  r.Add("indicator", {.synth = Indicator});
  r.Add("seatbelt_chime", {.synth = SeatbeltChime});
  r.Add("seatbelt_click", {.synth = SeatbeltClick});
  r.Add("hit", {.synth = Hit});
  r.Add("coin", {.synth = Coin});
  r.Add("fanfare", {.synth = Fanfare});
  r.Add("turn_left", {.synth = TurnLeft, .caption = "Turn left"});
  r.Add("turn_right", {.synth = TurnRight, .caption = "Turn right"});
  r.Add("go_straight", {.synth = GoStraight, .caption = "Go straight"});
  r.Add("thank_you", {.synth = ThankYou});
  r.Add("narration", {.synth = Narration});
  r.Add("crowd", {.synth = Crowd});
  r.Add("thunder", {.synth = Thunder});
  // Synthesize normalises each clip to its peak, so the levels inside a synthesiser only balance
  // its layers against each other. A bed is made quieter here: 0.35 against the default of 0.8.
  r.Add("rain", {.synth = Rain, .peak = 0.35f});
  r.Add("road_loop", {.synth = RoadLoop, .peak = 0.35f});
  r.Add("ambience", {.synth = Ambience});
  r.Add("music", {.synth = Music});
  r.Add("whoosh", {.synth = Whoosh});
  r.Add("error", {.synth = Error});
  return r;
}

}  // namespace

const SoundRegistry& SoundRegistry::Game() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers; the language makes this initialisation happen once even with several threads.
  static const SoundRegistry game = BuildGameSounds();
  return game;
}

}  // namespace window
