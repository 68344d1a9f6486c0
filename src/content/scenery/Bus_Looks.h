#pragma once
// The five buses' looks, hung on the level's (or the garage's) bus objects: the body in panels round the
// wheel arches and the front door, tinted windows that show the saloon (seats, poles, ceiling lamps) and
// the driver's place (platform, seat, dashboard, steering wheel), wheels whose sides show their rims, the
// lamps, a driver, the front door's two leaves that the bus's door animator slides open ("Door_Open"),
// and the seated hostess figure.

#include <array>

#include "engine/Ref.h"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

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

// The lamps a switch lights: the head lamps (their glow, spot lights and beams, off until shown) and the
// indicators' lit lamps, a group a side.
struct Bus_Lamp_Parts {
  engine::GameObject* headLamps = nullptr;
  engine::RefArray<engine::Light> beams;
  engine::GameObject* leftIndicators = nullptr;
  engine::GameObject* rightIndicators = nullptr;
};

struct Bus_Model_Parts {
  engine::GameObject* driverEye = nullptr;  // the driver's eyes, looking ahead along the bus
  engine::GameObject* driver = nullptr;
  Bus_Lamp_Parts lamps;
};

// Dresses bus `index`: its placeholder shape goes, the model's parts are added as children, the door
// leaves go under `door` (the door animator's object, may be null) with their opening states, and
// `hostess` (may be null) gets its seated figure.
Bus_Model_Parts Build_Bus_Look(Scene_Kit& kit, engine::GameObject& bus, engine::GameObject* door,
                               engine::GameObject* hostess, int index);

}  // namespace content
