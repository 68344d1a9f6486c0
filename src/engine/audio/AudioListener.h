#pragma once
// The listener volume, 0..1, of the World's sound (the game mutes on pause and at the end of a level,
// and restores it on resume). It is the World's, so a new World starts at full volume. Every change is
// passed to the World's audio backend.

namespace engine {

class World;

class AudioListener {
 public:
  static float Volume(World& world);
  // Clamped to [0, 1].
  static void SetVolume(World& world, float volume);

  // The game's global listener volume: that of the World that runs (World::Current()).
  static float Volume();
  static void SetVolume(float volume);
};

}  // namespace engine
