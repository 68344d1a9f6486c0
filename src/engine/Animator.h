#pragma once
// An animator: named bool parameters that the game sets ("Door_Open", "Guard", "Start_Up", "Arrive",
// "Depart") and, for each, a blend in [0, 1] that eases toward the bool (0 = false pose, 1 = true pose)
// so the window can pose doors, barriers and buses. Unknown parameters read false and blend 0; setting
// one creates it. A state names the parameter it follows and the length of its clip; a parameter with
// no state blends over defaultBlendTime. Blends advance in scaled game time, in Update, only while one is
// moving (a time scale of 0 holds every pose).
//
// A state may also carry a pose, so a door panel or a barrier really moves: at blend b its target (the
// animator's own object unless set) sits at its rest local pose moved by b × moveBy and turned by
// b × turnDegrees (Euler degrees). The rest pose is the target's local pose when its first state was
// added; the poses of several states on one target add up. While a posed state blends, the animator owns
// its target's local position and rotation.
//
// A state may also fill a UI picture: at blend b its `fill` image shows fillAmount b (a ring or a gauge
// that follows the parameter, like the splash's engine start-up).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

namespace ui {
class Image;
}

class Animator : public Component {
 public:
  struct State {
    std::string name;       // e.g. "Open"
    std::string parameter;  // the bool it follows, e.g. "Door_Open"
    float length = 1;       // seconds from one pose to the other
    Vec3 moveBy{0, 0, 0};   // local offset at blend 1
    Vec3 turnDegrees{0, 0, 0};
    Ref<GameObject> target;  // unset: the animator's own object
    Ref<ui::Image> fill;     // a filled picture that follows the blend
    bool HasPose() const { return moveBy != Vec3(0, 0, 0) || turnDegrees != Vec3(0, 0, 0); }
  };

  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;
  bool HasParameter(std::string_view parameter) const;
  // Declares a parameter with its starting value, its blend snapped to it.
  void AddParameter(std::string_view parameter, bool value = false);
  // 0..1, eased (smoothstep) from the linear progress.
  float Blend(std::string_view parameter) const;
  // The linear progress 0..1 behind Blend.
  float Progress(std::string_view parameter) const;
  bool IsBlending() const { return moving_ > 0; }

  void AddState(State state);
  const std::vector<State>& States() const { return states_; }
  // Names of the parameters in order of name (for dumps and the window).
  std::vector<std::string> ParameterNames() const;

  float defaultBlendTime = 1;

  void Update() override;

 private:
  struct Param {
    bool value = false;
    float progress = 0;  // linear, moves toward value
  };
  struct Rest {
    Ref<GameObject> target;
    Vec3 position;
    Quat rotation;
  };
  float BlendTimeOf(std::string_view parameter) const;
  void CountMoving();
  void ApplyPoses();
  GameObject* TargetOf(const State& state);

  std::map<std::string, Param, std::less<>> params_;
  std::vector<State> states_;
  std::vector<Rest> rests_;
  int moving_ = 0;
};

}  // namespace engine
