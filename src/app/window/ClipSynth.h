#pragma once
// Every sound of the game, synthesized in code at start-up as mono float samples in -1..1, plus the
// live engine-hum generator whose pitch follows the revs.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace window {

enum class SynthKind {
  ButtonClick,
  TypingClick,
  Door,
  BrakeHiss,
  ReverseBeeper,
  SeatbeltChime,
  SeatbeltClick,
  Fanfare,
  Thunder,
  TurnLeft,
  TurnRight,
  GoStraight,
  ThankYou,
  Narration,  // a longer spoken line: instructions read out, no caption
  EngineStart,
  EngineHum,
  DrivingLoop,
  Horn,
  Hit,
  Coin,
  Rain,
  DoorClose,
  Indicator,
  Ambience,
  Music,
  Crowd,
  Whoosh,
  Error,
};

class ClipSynth {
 public:
  // The synthesized sound that a clip name stands for (names are matched by their words).
  static SynthKind KindForName(std::string_view clipName);
  // Whether the sound is meant to loop seamlessly (beeper, hum, rain).
  static bool Loops(SynthKind kind);
  // Spoken direction cues are shown as captions too; empty for every other sound.
  static std::string_view Caption(SynthKind kind);

  static std::vector<float> Synthesize(SynthKind kind, int sampleRate);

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
