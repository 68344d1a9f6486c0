#pragma once
// The level part of the built-in player: it plays the level scene that is running from its opening to
// the completion panel as a player would (sunny weather, engine start, seatbelt, the built-in driver to
// the middle stop, the door button, the drive on to the end stop, the end door button). Level_Tour
// strings the levels together: every City level, then every Off-road level.

#include <string>

#include "app/AutoPlay.h"
#include "engine/Ref.h"

namespace engine {
class World;
}
namespace platform::driver {
class Built_In_Driver;
}

namespace app {

class Level_Auto_Play {
 public:
  static constexpr double kTimeLimit = 900;  // real seconds for one level

  // Called before every frame; Done once the completion panel shows.
  PlayStatus Step(engine::World& world, std::string* detail);

 private:
  enum class Stage { Opening, Engine, First_Leg, Middle_Door, Controls, Second_Leg, End_Door, Closing };
  PlayStatus Fail(std::string* detail, std::string why);

  // The drive of the leg under way, held from its start (nothing searched for while it drives).
  bool Begin_Drive(engine::World& world);
  PlayStatus Drive_Status_Of(std::string* detail);

  engine::Ref<platform::driver::Built_In_Driver> driver_;
  Stage stage_ = Stage::Opening;
  double startedAt_ = -1;
  double waitUntil_ = 0;
};

// Every City level, then every Off-road level, each started by the previous one's next-level button.
AutoPlayer MakeLevelTour();

}  // namespace app
