#pragma once
// The five buses' looks, hung on the level's bus objects: body, livery, window bands, wheels, lamps, a
// driver, the front door panel that the bus's door animator slides open ("Door_Open"), and the seated
// hostess figure.

#include <array>

namespace engine {
class GameObject;
}

namespace content {

class Scene_Kit;

struct Bus_Look {
  const char* name;
  float length;
  float height;
  float red, green, blue;  // body paint
  float roofRed, roofGreen, roofBlue;
  bool livery;  // a white band along the sides
};

// The looks of buses 0..4.
const std::array<Bus_Look, 5>& Bus_Looks();

// Dresses bus `index`: its placeholder shape goes, the model's parts are added as children, the door
// panel goes under `door` (the door animator's object) with an "Open" state, and `hostess` (may be null)
// gets its seated figure.
void Build_Bus_Look(Scene_Kit& kit, engine::GameObject& bus, engine::GameObject* door,
                    engine::GameObject* hostess, int index);

}  // namespace content
