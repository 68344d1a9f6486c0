#pragma once
// "Back on the road": the bus being driven is set on the nearest point of the leg of the level's route
// that is being driven, facing along it and standing on the ground there, behind a short fade to black
// and back. The player asks with a key (R) or a button (Return); the scene says when a return is
// allowed (`allowed`: not at a stop, not in a cut-scene, not paused) and which leg is being driven
// (`leg`: 0 up to the middle stop, 1 after it). A return under way takes no second request. A car standing
// on the lane there moves the place on along the leg until the bus's length is clear of traffic.
//
// The fade is the scene's full-screen cover: its image's alpha goes 0 → 1 in fadeIn seconds of real time,
// the bus is moved, then 1 → 0 in fadeOut. It is switched off when the return ends, and when the
// component is switched off half-way (a cut-scene that takes the controls): the bus then stays where it
// was or where it was put.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace platform::driver {

class Route_Return : public engine::Component {
 public:
  std::string key = "r";
  engine::Ref<engine::GameObject> fade;
  engine::Ref<engine::ui::Button> button;  // the on-screen button: it takes taps only when a return would
  std::function<bool()> allowed;           // unset: always
  std::function<int()> leg;                // unset: the whole route
  double fadeIn = 0.25, fadeOut = 0.35;

  // Whether a request now would be taken.
  bool Can_Return() const;
  // The request (the button's operation); false when it was refused.
  bool Return();
  bool Returning() const { return returning_; }
  // Where a return now would put the bus: a point on the ground and the heading (yaw, degrees); false
  // when there is no bus or no route.
  bool Target(engine::Vec3& position, float& yawDegrees) const;

  void Update() override;
  void OnDisable() override;

 private:
  engine::Task Run();
  engine::Task Ramp(double length, bool in);  // the fade, in real time
  void SetFade(float alpha);

  bool returning_ = false;
};

}  // namespace platform::driver
