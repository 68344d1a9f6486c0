#pragma once
// The small models the level worlds are dressed with, each built from plain shapes standing on its
// object's origin and facing +z: people (People_Models.cpp: head, neck, chest and hips, arms bent at the
// elbow, legs bent at the knee, shoes; their limbs swing as they walk), seated figures, trees, grass
// clumps, rocks, street lamps (their glow and light under the night switch), signal posts with their
// lamps, cars, jeeps and trucks, and bus-stop shelters.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace content {

class Scene_Kit;
class World_Random;

// A person's joints: each limb hangs from its pivot, so turning a pivot about its x axis swings what
// hangs below it (a positive angle swings it back).
struct Person_Parts {
  engine::GameObject* root = nullptr;
  engine::GameObject* leftLeg = nullptr;  // hips
  engine::GameObject* rightLeg = nullptr;
  engine::GameObject* leftKnee = nullptr;
  engine::GameObject* rightKnee = nullptr;
  engine::GameObject* leftArm = nullptr;  // shoulders
  engine::GameObject* rightArm = nullptr;
  engine::GameObject* leftElbow = nullptr;
  engine::GameObject* rightElbow = nullptr;
};

// What a person wears: everyday clothes picked from the look number, or the hostess's uniform.
enum class Outfit { Everyday, Hostess };

// A standing person in clothes picked from the look number.
Person_Parts Build_Person(Scene_Kit& kit, engine::GameObject* parent, const std::string& name,
                          engine::Vec3 position, float yawDegrees, int look,
                          Outfit outfit = Outfit::Everyday);
// A person walking through waypoints (world space); boarding figures vanish at the last point.
engine::GameObject& Build_Walker(Scene_Kit& kit, engine::GameObject* parent, const std::string& name,
                                 const std::vector<engine::Vec3>& waypoints, int look, double delay,
                                 bool hideAtEnd);
// The hostess walking through waypoints in her parent's frame in `seconds` (her steps off and onto a bus,
// which may stand anywhere); she vanishes at the last point when `hideAtEnd`, and beckons while she
// stands when `beckon`.
engine::GameObject& Build_Hostess_Walk(Scene_Kit& kit, engine::GameObject* parent, const std::string& name,
                                       const std::vector<engine::Vec3>& localWaypoints, double seconds,
                                       bool hideAtEnd, bool beckon, int look);
// A seated figure (hip on the origin, thighs forward, shins down, hands on the knees); hostess figures
// wear the uniform.
engine::GameObject& Build_Seated(Scene_Kit& kit, engine::GameObject* parent, const std::string& name,
                                 engine::Vec3 localPosition, float yawDegrees, int look, bool hostess);

void Build_Tree(Scene_Kit& kit, engine::GameObject* parent, engine::Vec3 position, int variant, float scale);
void Build_Grass_Clump(Scene_Kit& kit, engine::GameObject* parent, engine::Vec3 position, float scale);
void Build_Rock(Scene_Kit& kit, engine::GameObject* parent, engine::Vec3 position, float size,
                float yawDegrees);
// The pole stands in `parent`; its glow and light go under `night` (shown only at night).
void Build_Street_Lamp(Scene_Kit& kit, engine::GameObject* parent, engine::GameObject* night,
                       engine::Vec3 position, float yawDegrees, bool castsLight);
// A signal post facing its lamps along +z: a dark lens for each colour always, and the three lit lamps,
// each an object of its own at the post's origin (switched on and off by the light's cycle).
struct Signal_Parts {
  engine::GameObject* post = nullptr;
  engine::GameObject* red = nullptr;
  engine::GameObject* yellow = nullptr;
  engine::GameObject* green = nullptr;
};
Signal_Parts Build_Traffic_Light(Scene_Kit& kit, engine::GameObject* parent, const std::string& name,
                                 engine::Vec3 position, float yawDegrees);

// A car, a jeep or a truck standing on its origin and facing +z. Its wheels hang from pivots on their
// axles (turning a pivot about its x axis rolls the wheel); its indicator and head-lamp glows are
// groups of their own, off until something switches them on.
enum class Car_Kind { Sedan, Jeep, Truck };
struct Car_Parts {
  engine::GameObject* root = nullptr;
  std::vector<engine::GameObject*> wheels;
  engine::GameObject* leftIndicators = nullptr;
  engine::GameObject* rightIndicators = nullptr;
  engine::GameObject* headLamps = nullptr;
  engine::Vec3 size{1.8f, 1.4f, 4.2f};  // the body's full extents, from the ground up
};
Car_Parts Build_Car(Scene_Kit& kit, engine::GameObject* parent, const std::string& name,
                    engine::Vec3 position, float yawDegrees, int look, Car_Kind kind = Car_Kind::Sedan);
void Build_Bus_Shelter(Scene_Kit& kit, engine::GameObject* parent, engine::Vec3 position, float yawDegrees);

}  // namespace content
