#pragma once
// The two volumes the player sets: music and effects. Every audio source belongs to one group (effects
// unless its scene says music) and plays at its own volume × its group's volume; the listener volume
// (pause and mute) comes on top of both. The mix belongs to the World, so it holds across scene loads
// and a new World starts at full volume. Changing a group's volume reaches the sources already playing.

namespace engine {

class World;

enum class AudioGroup { Effects = 0, Music = 1 };

class AudioMix {
 public:
  // The mix of this World (created on first use).
  static AudioMix& Of(World& world);

  float Volume(AudioGroup group) const;
  // Clamped to [0, 1] (a NaN mutes); every source of the group in the World hears the change.
  void SetVolume(World& world, AudioGroup group, float volume);

 private:
  float effects_ = 1;
  float music_ = 1;
};

}  // namespace engine
