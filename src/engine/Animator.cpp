/*
 * Moves each parameter's linear progress toward its bool and turns the eased result into object
 * poses and image fills. SetBool only changes the goal; Update does the moving, then reapplies
 * every state. CountMoving must follow each change to a value or a progress, because Update does
 * nothing while moving_ is zero.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
float Target(bool value) {
  return value ? 1.0f : 0.0f;
}
}  // namespace

void Animator::SetBool(std::string_view parameter, bool value) {
  auto it = params_.find(parameter);
  // A new parameter starts at progress 0, so setting it true blends up from there, whereas
  // AddParameter snaps.
  if (it == params_.end()) it = params_.emplace(std::string(parameter), Param{}).first;
  it->second.value = value;
  CountMoving();
}

bool Animator::GetBool(std::string_view parameter) const {
  auto it = params_.find(parameter);
  return it != params_.end() && it->second.value;
}

bool Animator::HasParameter(std::string_view parameter) const {
  return params_.find(parameter) != params_.end();
}

void Animator::AddParameter(std::string_view parameter, bool value) {
  params_[std::string(parameter)] = Param{value, Target(value)};
  CountMoving();
  ApplyPoses();
}

float Animator::Progress(std::string_view parameter) const {
  auto it = params_.find(parameter);
  return it == params_.end() ? 0.0f : it->second.progress;
}

float Animator::Blend(std::string_view parameter) const {
  const float p = Progress(parameter);
  // Smoothstep: progress 0.25 gives 0.15625, while 0, 0.5 and 1 map to themselves.
  return p * p * (3 - 2 * p);
}

void Animator::AddState(State state) {
  // A state without a target poses the animator's own object.
  if (!state.target.IsSet()) state.target.Set(&Object());
  states_.push_back(std::move(state));
  GameObject* target = TargetOf(states_.back());
  if (target && states_.back().HasPose()) {
    // One rest per target, recorded before ApplyPoses moves it; a second record could capture an
    // already blended pose and would apply the states twice.
    const bool known =
        std::any_of(rests_.begin(), rests_.end(), [&](const Rest& r) { return r.target == target; });
    if (!known) rests_.push_back({Ref<GameObject>(target), target->LocalPosition(), target->LocalRotation()});
  }
  ApplyPoses();
}

GameObject* Animator::TargetOf(const State& state) {
  return state.target.TryGet();
}

void Animator::ApplyPoses() {
  for (const State& s : states_)
    if (ui::Image* image = s.fill.TryGet()) image->SetFillAmount(Blend(s.parameter));
  for (const Rest& rest : rests_) {
    GameObject* target = rest.target.TryGet();
    if (!target) continue;
    // Starting from the rest pose, not the current one, keeps offsets from piling up frame after
    // frame.
    Vec3 position = rest.position;
    Quat rotation = rest.rotation;
    for (const State& s : states_) {
      if (!s.HasPose() || TargetOf(s) != target) continue;
      const float b = Blend(s.parameter);
      position += s.moveBy * b;
      // Turns multiply on the right, so the order in which states were added matters when their
      // axes differ.
      rotation = rotation * QuatFromEulerDegrees(s.turnDegrees * b);
    }
    target->SetLocalPosition(position);
    target->SetLocalRotation(rotation);
  }
}

std::vector<std::string> Animator::ParameterNames() const {
  std::vector<std::string> names;
  for (const auto& [name, param] : params_) names.push_back(name);
  return names;
}

float Animator::BlendTimeOf(std::string_view parameter) const {
  // When several states follow one parameter, the first one added sets the blend time for all.
  for (const State& s : states_)
    if (s.parameter == parameter) return s.length;
  return defaultBlendTime;
}

void Animator::CountMoving() {
  moving_ = static_cast<int>(std::count_if(params_.begin(), params_.end(), [](const auto& p) {
    // Exact comparison works because Update clamps progress to exactly 0 or 1 on arrival.
    return p.second.progress != Target(p.second.value);
  }));
}

void Animator::Update() {
  if (moving_ == 0) return;
  const float dt = static_cast<float>(GetWorld().time().deltaTime);
  if (dt <= 0) return;
  for (auto& [name, param] : params_) {
    const float target = Target(param.value);
    if (param.progress == target) continue;
    const float time = BlendTimeOf(name);
    // With a length of 0.5 and a frame of 0.1, the step is 0.2, about five updates. A length of
    // zero or less finishes in one.
    const float step = time > 0 ? dt / time : 1.0f;
    param.progress = target > param.progress ? std::min(target, param.progress + step)
                                             : std::max(target, param.progress - step);
  }
  CountMoving();
  ApplyPoses();
}

}  // namespace engine
