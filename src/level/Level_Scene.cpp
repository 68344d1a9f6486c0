/*
 * Finds the selected bus's scene sets and reaches cameras, button images and the play-time text
 * for the level code. The set lookups share one selector, which turns a zero-based bus index into
 * one of five arrays. Missing components and bad indexes throw instead of returning a fallback.
 */
#include "level/Level_Scene.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "state/Cross_Scene_Selection.h"

namespace level {
namespace {

// The arrays are numbered from 1 and the index from 0, so bus 2 yields b3, such as Bus_3_Sit for
// the seated set. The result refers into the caller's scene data and must not outlive it.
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

// Read afresh on each call and not range-checked here; a bad value surfaces when it is used as an
// index.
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

// Both parts round down: 125.7 gives "02 mint 05 sec". Minutes don't roll over into hours, so 3600
// gives "60 mint 00 sec", and two digits is a minimum width, not a limit.
std::string FormatTime(float seconds) {
  const double s = seconds;
  const auto minutes = static_cast<long long>(std::floor(s / 60.0));
  const auto rest = static_cast<long long>(std::floor(std::fmod(s, 60.0)));
  return fmt::format("{:02} mint {:02} sec", minutes, rest);
}

}  // namespace level
