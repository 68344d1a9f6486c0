#pragma once
// The music and sound volumes the player sets with the menu's two sliders. They live in the World's
// audio mix (music: the sources of the music group; sound: every other source) and in the store, in
// percent under keys of our own ("Music_Volume", "Sound_Volume"; absent: full volume). A slider writes
// the store without a flush: the value reaches the disk with the game's next flush or at quit.

#include "engine/Component.h"

namespace engine {
class World;
}

namespace Sound_Volumes {

// 0..1 from the store. A stored value outside 0-100 is logged and read as the nearest end.
float Stored_Music(engine::World& world);
float Stored_Sound(engine::World& world);

// Sets the mix from the store (at launch).
void Apply_Stored(engine::World& world);

// A slider moved (0..1): the mix follows at once and the store holds the value in percent.
void Set_Music(engine::World& world, float volume);
void Set_Sound(engine::World& world, float volume);

}  // namespace Sound_Volumes

// On the boot scene's kept services: the stored volumes apply from the first sound of the process.
class Stored_Sound_Volumes : public engine::Component {
 public:
  void Awake() override;
};
