/*
 * Builds a checkpoint's gate from simple shapes under the object it is given, placing the pieces
 * across the lane from the volume's width alone, while heights and thicknesses are fixed.
 */
#include "content/scenery/Route_Looks.h"

#include "content/Scene_Kit.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::ShapeKind;
using engine::Vec3;

void Build_Checkpoint_Gate(Scene_Kit& kit, engine::GameObject& look, Vec3 size) {
  const auto chequer = kit.Mat("Checkpoint_Chequer", {0.1f, 0.62f, 0.3f, 1}, engine::SurfacePattern::Chequer);
  const auto metal = kit.Mat("Checkpoint_Post_Metal", {0.86f, 0.88f, 0.9f, 1}, engine::SurfacePattern::Paint);
  const auto lamp = kit.Mat("Checkpoint_Lamp", {0.3f, 1.0f, 0.45f, 1}, engine::SurfacePattern::Lamp, true);
  const float half = size.x / 2;
  constexpr float kHeight = 5.2f;  // clear of any bus roof
  // The line across the lane, drawn on the road.
  engine::GameObject& line = kit.Obj("Checkpoint_Line", &look);
  // Raised 5 mm so the line does not flicker against the road surface.
  line.SetLocalPosition({0, 0.005f, 0});
  Scene_Kit::Flat_Shape(line, ShapeKind::Plane, {size.x, 0, 0.9f}, chequer);
  // The post stands past the lane's kerb side; its arm reaches over the whole lane.
  const float postX = half + 0.35f;
  kit.Shape(&look, "Gate_Foot", ShapeKind::Box, {postX, 0.15f, 0}, {0.6f, 0.3f, 0.6f},
            kit.Mat("Checkpoint_Foot_Concrete", {0.7f, 0.7f, 0.68f, 1}, engine::SurfacePattern::Concrete));
  kit.Shape(&look, "Gate_Post", ShapeKind::Cylinder, {postX, kHeight / 2, 0}, {0.26f, kHeight, 0.26f}, metal);
  // For a lane 4 wide the post is at 2.35 and the arm, 4.6 long, is centred at 0.175. It runs from
  // -2.125 to 2.475, past both lane edges.
  kit.Shape(&look, "Gate_Arm", ShapeKind::Box, {postX - (size.x + 0.35f) / 2, kHeight - 0.1f, 0},
            {size.x + 0.6f, 0.2f, 0.2f}, metal);
  // Its lower edge, at 4.0, is the lowest part above the lane.
  kit.Shape(&look, "Gate_Banner", ShapeKind::Box, {0, kHeight - 0.75f, 0}, {size.x - 0.4f, 0.9f, 0.08f},
            chequer);
  for (float x : {-half + 0.4f, half - 0.4f})
    kit.Shape(&look, "Gate_Lamp", ShapeKind::Sphere, {x, kHeight + 0.12f, 0}, {0.26f, 0.26f, 0.26f}, lamp);
}

}  // namespace content
