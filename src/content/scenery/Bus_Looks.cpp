#include "content/scenery/Bus_Looks.h"

#include <fmt/format.h>

#include "content/Scene_Kit.h"
#include "content/scenery/Figure_Models.h"
#include "content/scenery/Wheel_Visuals.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::ShapeKind;
using engine::Vec3;

// The vehicle's wheels sit 3.6 m ahead of and 2.9 m behind the bus origin, 1.05 m either side.
constexpr float kFrontAxle = 3.6f;
constexpr float kRearAxle = -2.9f;
constexpr float kWheelRadius = 0.55f;
constexpr float kFloor = 0.45f;  // underside of the body above the ground

void Body(Scene_Kit& kit, engine::GameObject& root, const Bus_Look& look, int index) {
  const float centre = 0.35f;  // the body sits a little ahead of the origin
  const float h = look.height;
  const auto paint = kit.Mat(fmt::format("{}_{}", look.livery ? "Bus_Livery" : "Bus_Paint", index),
                             {look.red, look.green, look.blue, 1},
                             look.livery ? engine::SurfacePattern::Stripes : engine::SurfacePattern::Paint);
  const auto roof = kit.Mat(fmt::format("Bus_Roof_Paint_{}", index),
                            {look.roofRed, look.roofGreen, look.roofBlue, 1}, engine::SurfacePattern::Paint);
  const auto glass = kit.Mat("Bus_Window_Glass", {0.3f, 0.4f, 0.5f, 1}, engine::SurfacePattern::Glass);
  const auto dark = kit.Mat("Bus_Bumper_Rubber", {0.1f, 0.1f, 0.11f, 1}, engine::SurfacePattern::Tyre);
  const float front = centre + look.length / 2;
  const float back = centre - look.length / 2;
  kit.Shape(&root, "Body", ShapeKind::Box, {0, kFloor + h / 2, centre}, {2.5f, h, look.length}, paint);
  kit.Shape(&root, "Roof", ShapeKind::Box, {0, kFloor + h + 0.1f, centre}, {2.4f, 0.2f, look.length - 0.4f},
            roof);
  kit.Shape(&root, "Roof_Unit", ShapeKind::Box, {0, kFloor + h + 0.32f, centre - 2}, {1.6f, 0.3f, 2.4f},
            roof);
  kit.Shape(&root, "Skirt", ShapeKind::Box, {0, kFloor + 0.15f, centre}, {2.54f, 0.3f, look.length + 0.06f},
            dark);
  const float windowY = kFloor + h * 0.66f;
  const float windowH = h * 0.36f;
  for (float side : {-1.0f, 1.0f}) {
    kit.Shape(&root, "Side_Windows", ShapeKind::Box, {side * 1.255f, windowY, centre - 0.6f},
              {0.03f, windowH, look.length - 3.0f}, glass);
    for (float z = back + 1.2f; z < front - 2.2f; z += 1.6f)
      kit.Shape(&root, "Pillar", ShapeKind::Box, {side * 1.27f, windowY, z}, {0.03f, windowH + 0.02f, 0.12f},
                paint);
    kit.Shape(&root, "Headlight", ShapeKind::Box, {side * 0.85f, kFloor + 0.5f, front + 0.02f},
              {0.45f, 0.2f, 0.04f},
              kit.Mat("Bus_Headlight_Lamp", {1, 0.95f, 0.8f, 1}, engine::SurfacePattern::Paint, true));
    kit.Shape(&root, "Taillight", ShapeKind::Box, {side * 1.05f, kFloor + 0.8f, back - 0.02f},
              {0.2f, 0.4f, 0.04f},
              kit.Mat("Bus_Taillight_Lamp", {0.9f, 0.08f, 0.05f, 1}, engine::SurfacePattern::Paint, true));
    kit.Shape(&root, "Mirror", ShapeKind::Box, {side * 1.45f, kFloor + h * 0.7f, front - 0.3f},
              {0.08f, 0.4f, 0.2f}, dark);
  }
  kit.Shape(&root, "Windscreen", ShapeKind::Box, {0, kFloor + h * 0.58f, front + 0.01f},
            {2.3f, h * 0.5f, 0.03f}, glass);
  kit.Shape(&root, "Rear_Window", ShapeKind::Box, {0, windowY, back - 0.01f}, {2.0f, windowH * 0.9f, 0.03f},
            glass);
  kit.Shape(&root, "Destination_Sign", ShapeKind::Box, {0, kFloor + h - 0.2f, front + 0.02f},
            {1.9f, 0.26f, 0.03f},
            kit.Mat("Destination_Sign_Lamp", {1, 0.6f, 0.08f, 1}, engine::SurfacePattern::Lamp, true));
  kit.Shape(&root, "Front_Bumper", ShapeKind::Box, {0, kFloor + 0.05f, front + 0.06f}, {2.5f, 0.25f, 0.12f},
            dark);
  kit.Shape(&root, "Rear_Bumper", ShapeKind::Box, {0, kFloor + 0.05f, back - 0.06f}, {2.5f, 0.25f, 0.12f},
            dark);
  kit.Shape(&root, "Number_Plate", ShapeKind::Box, {0, kFloor + 0.3f, back - 0.02f}, {0.6f, 0.15f, 0.02f},
            kit.Mat("Plate_White", {0.95f, 0.95f, 0.95f, 1}, engine::SurfacePattern::Plain));
}

void Wheels(Scene_Kit& kit, engine::GameObject& root, engine::GameObject& bus) {
  const auto tyre = kit.Mat("Bus_Tyre", {0.06f, 0.06f, 0.07f, 1}, engine::SurfacePattern::Tyre);
  const auto hub = kit.Mat("Bus_Hub_Chrome", {0.75f, 0.76f, 0.78f, 1}, engine::SurfacePattern::Paint);
  const char* names[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
  auto& link = bus.AddComponent<Wheel_Visuals>();
  int n = 0;
  for (float z : {kFrontAxle, kRearAxle}) {
    for (float side : {-1.0f, 1.0f}) {
      // The pivot is what the vehicle turns and spins; the tyre lies on its side below it.
      engine::GameObject& wheel = kit.Group(&root, names[n], {side * 1.05f, kWheelRadius, z});
      engine::GameObject& tyreShape =
          kit.Shape(&wheel, "Tyre", ShapeKind::Cylinder, {0, 0, 0},
                    {kWheelRadius * 2, 0.38f, kWheelRadius * 2}, tyre, {0, 0, 90});
      kit.Shape(&tyreShape, "Hub", ShapeKind::Cylinder, {0, -side * 0.2f, 0}, {0.6f, 0.02f, 0.6f}, hub);
      link.wheels.at(static_cast<std::size_t>(n++)).Set(&wheel);
    }
  }
}

void Door(Scene_Kit& kit, engine::GameObject& door) {
  // The panel sits ahead of the front wheel on the kerb side; opening slides it out and back.
  engine::GameObject& panel =
      kit.Shape(&door, "Door_Panel", ShapeKind::Box, {0.0f, kFloor + 1.1f, 1.3f}, {0.05f, 2.2f, 1.15f},
                kit.Mat("Bus_Door_Glass", {0.28f, 0.36f, 0.44f, 1}, engine::SurfacePattern::Glass));
  kit.Shape(&panel, "Door_Frame", ShapeKind::Box, {0.01f, 0, 0}, {0.04f, 2.24f, 0.08f},
            kit.Mat("Bus_Bumper_Rubber", {0.1f, 0.1f, 0.11f, 1}, engine::SurfacePattern::Tyre));
  auto* animator = door.GetComponent<engine::Animator>();
  if (!animator) animator = &door.AddComponent<engine::Animator>();
  engine::Animator::State open;
  open.name = "Open";
  open.parameter = "Door_Open";
  open.length = 0.8f;
  open.moveBy = {0.12f, 0, -1.2f};
  open.target.Set(&panel);
  animator->AddState(std::move(open));
}

}  // namespace

const std::array<Bus_Look, 5>& Bus_Looks() {
  static const std::array<Bus_Look, 5> looks = {{
      {"City Yellow", 12.0f, 2.7f, 0.96f, 0.74f, 0.1f, 0.97f, 0.95f, 0.9f, true},
      {"Metro Red", 11.5f, 2.75f, 0.8f, 0.12f, 0.1f, 0.92f, 0.92f, 0.92f, true},
      {"Coach Blue", 12.2f, 2.95f, 0.12f, 0.3f, 0.7f, 0.85f, 0.88f, 0.95f, false},
      {"Forest Green", 11.0f, 2.7f, 0.15f, 0.5f, 0.25f, 0.9f, 0.9f, 0.82f, true},
      {"Sunset Orange", 11.8f, 2.8f, 0.95f, 0.45f, 0.12f, 0.2f, 0.2f, 0.22f, false},
  }};
  return looks;
}

void Build_Bus_Look(Scene_Kit& kit, engine::GameObject& bus, engine::GameObject* door,
                    engine::GameObject* hostess, int index) {
  // The plain box the bus was set up with is replaced by the model.
  if (auto* placeholder = bus.GetComponent<engine::MeshRenderer>()) placeholder->SetEnabled(false);
  const Bus_Look& look = Bus_Looks().at(static_cast<std::size_t>(index));
  engine::GameObject& model = kit.Group(&bus, "Bus_Model");
  Body(kit, model, look, index);
  Wheels(kit, model, bus);
  Build_Seated(kit, &model, "Driver", {-0.65f, kFloor + 0.6f, look.length / 2 - 1.0f}, 0, index + 3, false);
  if (door) Door(kit, *door);
  if (hostess) Build_Seated(kit, hostess, "Hostess_Figure", {0, kFloor + 0.2f, 0}, 180, index, true);
}

}  // namespace content
