#pragma once
// What a bus meets off the road. The pavements are raised 0.15 m with a bevelled kerb on every edge, so
// the wheels climb on and off them and the body never catches on a step. Lamp posts, which stand where a
// long bus's tail swings over the kerb, are knocked over by it (a trigger, no contact); signal posts and
// tree trunks collide as upright capsules, round, so a bus that brushes one is turned aside rather than
// caught on a corner; a shelter is a box round its frame. Tree crowns block only the driving camera's
// view (a layer that no body meets, which rays and the camera's cast still see).

#include "content/level/Level_Content.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Knock_Over;
}  // namespace engine

namespace content {

class Scene_Kit;

// Every pavement of a grid of streets (the road graph's edges), as one mesh collider under `parent`:
// either side of each street, from the road's edge (halfRoad from its middle) to the blocks
// (halfRoad + walk), between the crossing roads.
void Build_Pavement_Collision(Scene_Kit& kit, engine::GameObject& parent, const Road_Graph& roads,
                              float halfRoad, float walk);

// An upright capsule on a prop that stands on its own origin.
void Add_Pole_Collider(engine::GameObject& prop, float radius, float height);
// A box on a prop, in the prop's own frame.
void Add_Box_Collider(engine::GameObject& prop, engine::Vec3 size, engine::Vec3 centre);
// A prop a bus knocks over: an upright trigger capsule and the falling.
engine::Knock_Over& Add_Knock_Over(engine::GameObject& prop, float radius, float height);
// A sphere the driving camera keeps out of and nothing else meets, in the prop's own frame.
inline constexpr int kLayerCameraBlocker = 9;
void Add_Camera_Blocker(engine::GameObject& prop, engine::Vec3 centre, float radius);

}  // namespace content
