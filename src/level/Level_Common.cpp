/*
 * Helpers that the level run's templates call for both modes. Some turn the selected bus index
 * into one of the five per-bus arrays of the scene, which the caller then indexes by level. Others
 * fetch a camera or button image and throw when it is absent, so a step stops there instead of
 * using a null pointer. The rest work out plain values: dashboard sprite counters, the play-time
 * text and the table of settings that Apply_Look puts on the scene.
 */
#include "level/Level_Common.h"

#include <fmt/format.h>

#include <cmath>

namespace level_common {
namespace {

// Returns a reference into the caller's scene data, not a copy, so it is valid only while that
// Bus_Scene_Position lives. Index 0 gives the Bus_1 array and 4 the Bus_5 array.
const engine::RefArray<engine::GameObject>& Pick(int bus, const engine::RefArray<engine::GameObject>& b1,
                                                 const engine::RefArray<engine::GameObject>& b2,
                                                 const engine::RefArray<engine::GameObject>& b3,
                                                 const engine::RefArray<engine::GameObject>& b4,
                                                 const engine::RefArray<engine::GameObject>& b5) {
  switch (bus) {
    case 0:
      return b1;
    case 1:
      return b2;
    case 2:
      return b3;
    case 3:
      return b4;
    case 4:
      return b5;
    default:
      throw engine::IndexOutOfRange(fmt::format("bus index {} is outside the five buses", bus));
  }
}

}  // namespace

int Bus_Index() {
  return Cross_Scene_Selection::B_Choice;
}

const engine::RefArray<engine::GameObject>& Seated_Set(const Bus_Scene_Position& bsp, int bus) {
  return Pick(bus, bsp.Bus_1_Sit, bsp.Bus_2_Sit, bsp.Bus_3_Sit, bsp.Bus_4_Sit, bsp.Bus_5_Sit);
}
const engine::RefArray<engine::GameObject>& Middle_Set(const Bus_Scene_Position& bsp, int bus) {
  return Pick(bus, bsp.Bus_Middle_Car_1, bsp.Bus_Middle_Car_2, bsp.Bus_Middle_Car_3, bsp.Bus_Middle_Car_4,
              bsp.Bus_Middle_Car_5);
}
const engine::RefArray<engine::GameObject>& End_Set(const Bus_Scene_Position& bsp, int bus) {
  return Pick(bus, bsp.Bus_End_Car_1, bsp.Bus_End_Car_2, bsp.Bus_End_Car_3, bsp.Bus_End_Car_4,
              bsp.Bus_End_Car_5);
}

engine::Camera& CameraOn(engine::GameObject& object) {
  engine::Camera* camera = object.GetComponent<engine::Camera>();
  if (!camera) throw engine::MissingReference(object.Name() + " has no camera");
  return *camera;
}

void SetButtonSprite(engine::ui::Button& button, const engine::ui::SpritePtr& sprite) {
  auto* image = button.Object().GetComponent<engine::ui::Image>();
  if (!image) throw engine::MissingReference(button.Object().Name() + " has no image");
  image->sprite = sprite;
}

void Cycle_Sprite(engine::Ref<engine::ui::Button>& button, std::int32_t& counter,
                  const std::vector<engine::ui::SpritePtr>& sprites, std::int32_t limit) {
  // The counter moves even when the button is unset or there are no sprites. From 0 with limit 4,
  // three presses pick by 1, 3 and 5 and leave 2, 4 and 0 stored.
  ++counter;
  if (button && !sprites.empty())
    SetButtonSprite(*button, sprites[static_cast<std::size_t>(counter) % sprites.size()]);
  if (counter >= limit)
    counter = 0;
  else
    ++counter;
}

// Both parts round down, so 125.7 gives "02 mint 05 sec"; minutes run on past 59, as there is no
// hours part.
std::string FormatTime(float seconds) {
  const double s = seconds;
  const auto minutes = static_cast<long long>(std::floor(s / 60.0));
  const auto rest = static_cast<long long>(std::floor(std::fmod(s, 60.0)));
  return fmt::format("{:02} mint {:02} sec", minutes, rest);
}

void Nudge_Height(engine::GameObject& object, float dy) {
  engine::Vec3 p = object.Position();
  p.y += dy;
  object.SetPose(p, object.Rotation());
}

Look_Values Values_Of(Look look) {
  switch (look) {
    case Look::Opening_Sunny:
      return {true, false, false, 0, false, 0.0f, 1.6f, false, true, false};
    case Look::Sunny:
      return {true, true, false, 0, false, 0.0f, 1.4f, false, true, false};
    case Look::Rain:
      return {true, true, false, 1, false, 0.4f, 0.2f, true, false, true};
    case Look::Night:
      return {false, true, true, 2, true, 0.0f, 0.0f, false, true, false};
  }
  // Reached only by a value outside the four enumerators.
  return Values_Of(Look::Sunny);
}

}  // namespace level_common
