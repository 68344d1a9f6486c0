#include "content/scenery/Bus_Looks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Scene_Kit.h"
#include "content/scenery/Figure_Models.h"
#include "content/scenery/Wheel_Visuals.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

// The vehicle's wheels sit 3.6 m ahead of and 2.9 m behind the bus origin, 1.05 m either side.
constexpr float kFrontAxle = 3.6f;
constexpr float kRearAxle = -2.9f;
constexpr float kWheelRadius = 0.55f;
constexpr float kFloor = 0.45f;   // underside of the body above the ground
constexpr float kCentre = 0.35f;  // the body sits a little ahead of the origin
constexpr float kHalfWidth = 1.25f;
constexpr float kSkin = 0.06f;           // the body panels' thickness
constexpr float kDeck = kFloor + 0.12f;  // the floor people stand on
constexpr float kBelt = kFloor + 0.95f;  // where the side windows begin
constexpr float kArchHalf = 0.72f;       // half the length of a wheel arch
constexpr float kArchTop = kFloor + 0.78f;
// The front door, on the kerb side (+x): its middle along the bus and its width. The door animator's
// object stands at (1.3, 0, 3.5).
constexpr float kDoorMiddle = 4.9f;
constexpr float kDoorWidth = 1.2f;
constexpr Vec3 kDoorAnimator{1.3f, 0, 3.5f};
// The driver sits on a raised platform on the left.
constexpr float kDriverX = -0.62f;
constexpr float kDriverHip = kDeck + 0.25f + 0.48f;

// The body's frame along its length: front and back ends, the top of the windows and of the roof.
struct Frame {
  float front, back, windowTop, roofTop;
  float Length() const { return front - back; }
};

Frame FrameOf(const Bus_Look& look) {
  return {kCentre + look.length / 2, kCentre - look.length / 2, kFloor + look.height - 0.32f,
          kFloor + look.height};
}

struct Materials {
  engine::MaterialPtr paint, stripe, roof, glass, dark, trim, floor, seat, seatFrame, pole, ceiling, lamp,
      lens, tail, amber, amberLit, headGlow, beam, sign, tyre, hub, dash, gauge, well;
};

Materials MaterialsOf(Scene_Kit& kit, const Bus_Look& look, int index) {
  using engine::SurfacePattern;
  Materials m;
  m.paint = kit.Mat(fmt::format("Bus_Paint_{}", index), {look.red, look.green, look.blue, 1},
                    SurfacePattern::Paint);
  m.stripe = kit.Mat("Bus_Livery_Stripe", {0.96f, 0.96f, 0.94f, 1}, SurfacePattern::Paint);
  m.roof = kit.Mat(fmt::format("Bus_Roof_Paint_{}", index), {look.roofRed, look.roofGreen, look.roofBlue, 1},
                   SurfacePattern::Paint);
  // The windows are tinted but clear: the seats and the people inside show through them.
  m.glass = kit.Mat("Bus_Window_Glass", {0.2f, 0.28f, 0.34f, 0.36f}, SurfacePattern::Glass);
  m.dark = kit.Mat("Bus_Black_Trim", {0.06f, 0.06f, 0.07f, 1}, SurfacePattern::Paint);
  m.trim = kit.Mat("Bus_Bumper_Plastic", {0.17f, 0.17f, 0.18f, 1}, SurfacePattern::Plain);
  m.floor = kit.Mat("Bus_Floor_Rubber", {0.28f, 0.29f, 0.3f, 1}, SurfacePattern::Plain);
  static constexpr Color kSeats[] = {{0.16f, 0.26f, 0.55f, 1},
                                     {0.55f, 0.14f, 0.16f, 1},
                                     {0.22f, 0.24f, 0.3f, 1},
                                     {0.18f, 0.42f, 0.3f, 1},
                                     {0.5f, 0.32f, 0.16f, 1}};
  m.seat = kit.Mat(fmt::format("Bus_Seat_Fabric_{}", index), kSeats[index % 5], SurfacePattern::Plain);
  m.seatFrame = kit.Mat("Bus_Seat_Frame", {0.55f, 0.56f, 0.58f, 1}, SurfacePattern::Paint);
  m.pole = kit.Mat("Bus_Handrail_Yellow", {0.95f, 0.75f, 0.1f, 1}, SurfacePattern::Paint);
  m.ceiling = kit.Mat("Bus_Ceiling_Panel", {0.86f, 0.86f, 0.84f, 1}, SurfacePattern::Plain);
  m.lamp = kit.Mat("Bus_Ceiling_Lamp", {1.0f, 0.96f, 0.86f, 1}, SurfacePattern::Lamp, true);
  m.lens = kit.Mat("Bus_Headlight_Lens", {0.78f, 0.8f, 0.84f, 1}, SurfacePattern::Paint);
  m.tail = kit.Mat("Bus_Taillight_Lamp", {0.9f, 0.08f, 0.05f, 1}, SurfacePattern::Lamp, true);
  m.amber = kit.Mat("Bus_Indicator_Lens", {0.75f, 0.42f, 0.08f, 1}, SurfacePattern::Paint);
  m.amberLit = kit.Mat("Bus_Indicator_Lamp_Glow", {1.0f, 0.6f, 0.05f, 1}, SurfacePattern::Lamp, true);
  m.headGlow = kit.Mat("Bus_Headlight_Lamp_Glow", {1.0f, 0.96f, 0.84f, 1}, SurfacePattern::Lamp, true);
  m.beam = kit.Mat("Bus_Headlight_Beam", {1.0f, 0.92f, 0.72f, 0.16f}, SurfacePattern::Beam, true);
  m.sign = kit.Mat("Destination_Sign_Lamp", {1, 0.6f, 0.08f, 1}, SurfacePattern::Lamp, true);
  // The wheel's colour is halfway: its picture darkens the rubber and lightens the rim.
  m.tyre = kit.Mat("Bus_Wheel", {0.5f, 0.5f, 0.52f, 1}, SurfacePattern::Tyre);
  m.hub = kit.Mat("Bus_Hub_Chrome", {0.78f, 0.79f, 0.8f, 1}, SurfacePattern::Paint);
  m.dash = kit.Mat("Bus_Dashboard", {0.13f, 0.13f, 0.14f, 1}, SurfacePattern::Plain);
  m.gauge = kit.Mat("Bus_Gauge_Lamp", {0.35f, 0.8f, 1.0f, 1}, SurfacePattern::Lamp, true);
  m.well = kit.Mat("Bus_Wheel_Well", {0.04f, 0.04f, 0.045f, 1}, SurfacePattern::Plain);
  return m;
}

GameObject& Box(Scene_Kit& kit, GameObject& parent, const char* name, Vec3 at, Vec3 size,
                const engine::MaterialPtr& material, Vec3 turn = {0, 0, 0}) {
  return kit.Shape(&parent, name, ShapeKind::Box, at, size, material, turn);
}

// A stretch of the lower side from z0 to z1 and y0 to y1 on one side (-1 left, +1 right).
void Side_Panel(Scene_Kit& kit, GameObject& root, float side, float z0, float z1, float y0, float y1,
                const Materials& m) {
  if (z1 - z0 < 0.02f || y1 - y0 < 0.02f) return;
  Box(kit, root, "Side_Panel", {side * (kHalfWidth - kSkin / 2), (y0 + y1) / 2, (z0 + z1) / 2},
      {kSkin, y1 - y0, z1 - z0}, m.paint);
}

// The lower sides, cut round the wheel arches and (on the kerb side) the front door; a wheel well
// behind each arch hides the inside of the bus.
void Lower_Sides(Scene_Kit& kit, GameObject& root, const Frame& f, const Materials& m, bool livery) {
  for (float side : {-1.0f, 1.0f}) {
    struct Gap {
      float z0, z1, top;  // the panel is cut from the floor up to top
    };
    std::vector<Gap> gaps = {{kRearAxle - kArchHalf, kRearAxle + kArchHalf, kArchTop},
                             {kFrontAxle - kArchHalf, kFrontAxle + kArchHalf, kArchTop}};
    if (side > 0) gaps.push_back({kDoorMiddle - kDoorWidth / 2, kDoorMiddle + kDoorWidth / 2, kBelt});
    std::sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.z0 < b.z0; });
    float z = f.back;
    for (const Gap& g : gaps) {
      Side_Panel(kit, root, side, z, g.z0, kFloor, kBelt, m);
      Side_Panel(kit, root, side, g.z0, g.z1, g.top, kBelt, m);
      z = g.z1;
    }
    Side_Panel(kit, root, side, z, f.front, kFloor, kBelt, m);
    // The livery's band runs along above the arches, broken only by the door.
    if (livery) {
      const float y = kArchTop + 0.08f;
      float from = f.back + 0.05f;
      for (const Gap& g : gaps) {
        if (g.top < kBelt) continue;
        Box(kit, root, "Livery_Stripe", {side * (kHalfWidth + 0.004f), y, (from + g.z0) / 2},
            {0.01f, 0.1f, g.z0 - from}, m.stripe);
        from = g.z1;
      }
      Box(kit, root, "Livery_Stripe", {side * (kHalfWidth + 0.004f), y, (from + f.front - 0.05f) / 2},
          {0.01f, 0.1f, f.front - 0.05f - from}, m.stripe);
    }
    // The rubbing strip under the windows.
    Box(kit, root, "Belt_Trim", {side * (kHalfWidth + 0.01f), kBelt - 0.02f, kCentre},
        {0.03f, 0.05f, f.Length()}, m.dark);
    for (float axle : {kRearAxle, kFrontAxle}) {
      Box(kit, root, "Wheel_Well", {side * 0.66f, (kFloor + kArchTop) / 2, axle},
          {0.32f, kArchTop - kFloor, kArchHalf * 2}, m.well);
      Box(kit, root, "Wheel_Well", {side * 1.0f, kArchTop - 0.05f, axle}, {0.5f, 0.1f, kArchHalf * 2},
          m.well);
    }
  }
}

// The window band: glass the length of each side between dark pillars, the door's opening left free.
void Window_Band(Scene_Kit& kit, GameObject& root, const Frame& f, const Materials& m) {
  const float height = f.windowTop - kBelt;
  const float y = (kBelt + f.windowTop) / 2;
  const float doorFrom = kDoorMiddle - kDoorWidth / 2, doorTo = kDoorMiddle + kDoorWidth / 2;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kHalfWidth - 0.012f);
    std::vector<std::pair<float, float>> panes;
    if (side > 0) {
      panes = {{f.back + 0.2f, doorFrom - 0.06f}, {doorTo + 0.06f, f.front - 0.5f}};
    } else {
      panes = {{f.back + 0.2f, f.front - 0.5f}};
    }
    for (const auto& [z0, z1] : panes) {
      if (z1 - z0 < 0.25f) {
        Side_Panel(kit, root, side, z0 - 0.06f, z1 + 0.06f, kBelt, f.windowTop, m);
        continue;
      }
      Box(kit, root, "Side_Window", {x, y, (z0 + z1) / 2}, {0.02f, height, z1 - z0}, m.glass);
      const int bays = std::max(1, static_cast<int>(std::round((z1 - z0) / 1.5f)));
      for (int b = 0; b <= bays; ++b) {
        const float z = z0 + (z1 - z0) * static_cast<float>(b) / static_cast<float>(bays);
        Box(kit, root, "Window_Pillar", {side * (kHalfWidth - kSkin / 2), y, z}, {kSkin, height, 0.1f},
            m.dark);
      }
    }
    // The corner pillars at both ends.
    Box(kit, root, "Corner_Pillar",
        {side * (kHalfWidth - 0.06f), (kFloor + 0.85f + f.windowTop) / 2, f.front - 0.06f},
        {0.12f, f.windowTop - kFloor - 0.85f, 0.12f}, m.dark);
    Box(kit, root, "Corner_Pillar", {side * (kHalfWidth - 0.06f), y, f.back + 0.06f}, {0.12f, height, 0.12f},
        m.dark);
  }
}

// Roof band, roof and its air-conditioning unit, the destination sign over the windscreen.
void Roof(Scene_Kit& kit, GameObject& root, const Frame& f, const Materials& m) {
  const float band = f.roofTop - f.windowTop;
  Box(kit, root, "Roof_Band", {0, f.windowTop + band / 2, kCentre}, {kHalfWidth * 2, band, f.Length()},
      m.paint);
  Box(kit, root, "Roof", {0, f.roofTop + 0.04f, kCentre}, {kHalfWidth * 2 - 0.1f, 0.08f, f.Length() - 0.2f},
      m.roof);
  Box(kit, root, "Roof_Unit", {0, f.roofTop + 0.22f, kCentre - 1.8f}, {1.6f, 0.28f, 2.6f}, m.roof);
  Box(kit, root, "Roof_Unit_Grille", {0, f.roofTop + 0.37f, kCentre - 1.8f}, {1.3f, 0.02f, 2.2f}, m.trim);
  Box(kit, root, "Destination_Sign", {0, f.windowTop + band / 2, f.front + 0.005f},
      {1.9f, band * 0.62f, 0.02f}, m.sign);
  Box(kit, root, "Destination_Sign", {1.2f + 0.006f, f.windowTop + band / 2, f.front - 1.4f},
      {0.01f, band * 0.5f, 0.9f}, m.sign);
}

// The nose: windscreen over the front panel, lamps, grille, bumper and the mirrors on their arms.
void Front(Scene_Kit& kit, GameObject& root, const Frame& f, const Materials& m) {
  const float screenBottom = kFloor + 0.85f;
  Box(kit, root, "Front_Panel", {0, (kFloor + screenBottom) / 2, f.front - kSkin / 2},
      {kHalfWidth * 2, screenBottom - kFloor, kSkin}, m.paint);
  Box(kit, root, "Windscreen", {0, (screenBottom + f.windowTop) / 2, f.front - 0.02f},
      {kHalfWidth * 2 - 0.2f, f.windowTop - screenBottom, 0.02f}, m.glass);
  Box(kit, root, "Wiper", {-0.4f, screenBottom + 0.06f, f.front + 0.005f}, {0.9f, 0.025f, 0.02f}, m.dark,
      {0, 0, 12});
  Box(kit, root, "Wiper", {0.5f, screenBottom + 0.06f, f.front + 0.005f}, {0.9f, 0.025f, 0.02f}, m.dark,
      {0, 0, 12});
  for (float side : {-1.0f, 1.0f}) {
    Box(kit, root, "Headlight", {side * 0.84f, kFloor + 0.4f, f.front + 0.01f}, {0.46f, 0.17f, 0.03f},
        m.lens);
    Box(kit, root, "Indicator", {side * 1.14f, kFloor + 0.4f, f.front + 0.01f}, {0.14f, 0.12f, 0.03f},
        m.amber);
    Box(kit, root, "Mirror_Arm", {side * 1.36f, f.windowTop - 0.25f, f.front - 0.15f}, {0.24f, 0.04f, 0.04f},
        m.dark, {0, side * 25, 0});
    Box(kit, root, "Mirror", {side * 1.48f, f.windowTop - 0.45f, f.front - 0.05f}, {0.06f, 0.42f, 0.22f},
        m.dark);
  }
  Box(kit, root, "Grille", {0, kFloor + 0.42f, f.front + 0.01f}, {0.9f, 0.14f, 0.02f}, m.dark);
  Box(kit, root, "Front_Bumper", {0, kFloor + 0.1f, f.front + 0.05f}, {kHalfWidth * 2 + 0.02f, 0.22f, 0.12f},
      m.trim);
}

void Back(Scene_Kit& kit, GameObject& root, const Frame& f, const Materials& m) {
  Box(kit, root, "Rear_Panel", {0, (kFloor + kBelt) / 2, f.back + kSkin / 2},
      {kHalfWidth * 2, kBelt - kFloor, kSkin}, m.paint);
  Box(kit, root, "Rear_Window", {0, (kBelt + f.windowTop) / 2, f.back + 0.02f},
      {kHalfWidth * 2 - 0.2f, f.windowTop - kBelt, 0.02f}, m.glass);
  Box(kit, root, "Engine_Grille", {0, kFloor + 0.45f, f.back - 0.005f}, {1.5f, 0.35f, 0.02f}, m.dark);
  for (float side : {-1.0f, 1.0f}) {
    Box(kit, root, "Taillight", {side * 1.07f, kFloor + 0.62f, f.back - 0.01f}, {0.2f, 0.45f, 0.03f}, m.tail);
    Box(kit, root, "Indicator", {side * 1.07f, kFloor + 0.3f, f.back - 0.01f}, {0.2f, 0.12f, 0.03f}, m.amber);
  }
  Box(kit, root, "Number_Plate", {0, kFloor + 0.22f, f.back - 0.02f}, {0.6f, 0.15f, 0.02f},
      kit.Mat("Plate_White", {0.95f, 0.95f, 0.95f, 1}, engine::SurfacePattern::Plain));
  Box(kit, root, "Rear_Bumper", {0, kFloor + 0.08f, f.back - 0.05f}, {kHalfWidth * 2 + 0.02f, 0.2f, 0.12f},
      m.trim);
  // Under the floor between the wheels the chassis hides the road behind.
  Box(kit, root, "Chassis", {0, kFloor - 0.12f, kCentre}, {1.7f, 0.24f, f.Length() - 1.2f}, m.well);
}

// A pair of seats side by side, facing forward, their cushions at the seated figures' hips.
void Seat_Row(Scene_Kit& kit, GameObject& root, float x, float z, const Materials& m) {
  GameObject& row = kit.Group(&root, "Seat_Row", {x, 0, z});
  Box(kit, row, "Seat_Cushion", {0, kDeck + 0.36f, 0.03f}, {0.9f, 0.12f, 0.46f}, m.seat);
  Box(kit, row, "Seat_Back", {0, kDeck + 0.72f, -0.24f}, {0.9f, 0.62f, 0.09f}, m.seat, {-10, 0, 0});
  Box(kit, row, "Seat_Grab_Rail", {0, kDeck + 1.06f, -0.3f}, {0.86f, 0.04f, 0.04f}, m.seatFrame);
  Box(kit, row, "Seat_Leg", {-x * 0.35f, kDeck + 0.15f, 0}, {0.06f, 0.3f, 0.3f}, m.seatFrame);
}

// Seats in pairs either side of the aisle (clear of the wheel wells and the door), a bench across the
// back, yellow poles and rails, ceiling lamps, the hostess's folding seat by the door.
void Saloon(Scene_Kit& kit, GameObject& root, const Frame& f, const Materials& m) {
  GameObject& saloon = kit.Group(&root, "Saloon");
  Box(kit, saloon, "Floor", {0, (kFloor + kDeck) / 2, kCentre},
      {kHalfWidth * 2 - 0.02f, kDeck - kFloor, f.Length() - 0.04f}, m.floor);
  for (float z = 2.6f; z > f.back + 1.3f; z -= 1.3f) {
    const bool overWell =
        std::abs(z - kRearAxle) < kArchHalf + 0.2f || std::abs(z - kFrontAxle) < kArchHalf + 0.2f;
    if (overWell) continue;
    for (float side : {-1.0f, 1.0f}) Seat_Row(kit, saloon, side * 0.66f, z, m);
  }
  GameObject& bench = kit.Group(&saloon, "Rear_Bench", {0, 0, f.back + 0.55f});
  Box(kit, bench, "Seat_Cushion", {0, kDeck + 0.4f, 0}, {kHalfWidth * 2 - 0.2f, 0.12f, 0.46f}, m.seat);
  Box(kit, bench, "Seat_Back", {0, kDeck + 0.78f, -0.26f}, {kHalfWidth * 2 - 0.2f, 0.66f, 0.1f}, m.seat);
  const float ceiling = f.windowTop;
  for (float z : {kDoorMiddle - 0.8f, 1.95f, -0.65f, -3.9f}) {
    kit.Shape(&saloon, "Pole", ShapeKind::Cylinder, {0.32f, (kDeck + ceiling) / 2, z},
              {0.04f, ceiling - kDeck, 0.04f}, m.pole);
  }
  for (float side : {-1.0f, 1.0f}) {
    kit.Shape(&saloon, "Ceiling_Rail", ShapeKind::Cylinder, {side * 0.38f, ceiling - 0.18f, kCentre - 0.6f},
              {0.035f, f.Length() - 3.0f, 0.035f}, m.pole, {90, 0, 0});
    Box(kit, saloon, "Ceiling_Lamp", {side * 0.75f, ceiling - 0.01f, kCentre - 0.4f},
        {0.12f, 0.02f, f.Length() - 3.0f}, m.lamp);
  }
  Box(kit, saloon, "Folding_Seat", {0.62f, kDeck + 0.2f, 4.55f}, {0.42f, 0.08f, 0.36f}, m.seat);
}

struct Cab_Parts {
  GameObject* eye = nullptr;
  GameObject* steeringWheel = nullptr;
};

// The driver's place: a raised platform, the seat, the dashboard with its lit gauges, the steering wheel
// on its column, the screen behind the driver.
Cab_Parts Cab(Scene_Kit& kit, GameObject& root, const Frame& f, const Materials& m) {
  GameObject& cab = kit.Group(&root, "Cab");
  const float seatZ = f.front - 1.35f;
  Box(kit, cab, "Driver_Platform", {-0.62f, kDeck + 0.125f, f.front - 1.05f}, {1.2f, 0.25f, 1.9f}, m.floor);
  Box(kit, cab, "Driver_Seat", {kDriverX, kDriverHip - 0.08f, seatZ + 0.04f}, {0.54f, 0.14f, 0.5f}, m.dash);
  Box(kit, cab, "Driver_Seat_Back", {kDriverX, kDriverHip + 0.3f, seatZ - 0.26f}, {0.54f, 0.72f, 0.12f},
      m.dash, {-12, 0, 0});
  // The dashboard rises toward the windscreen; the driver's binnacle stands on it.
  Box(kit, cab, "Dashboard", {0, kFloor + 0.98f, f.front - 0.34f}, {kHalfWidth * 2 - 0.14f, 0.26f, 0.56f},
      m.dash);
  kit.Shape(&cab, "Dashboard_Top", ShapeKind::Wedge, {0, kFloor + 1.17f, f.front - 0.36f},
            {kHalfWidth * 2 - 0.14f, 0.12f, 0.5f}, m.dash, {0, 180, 0});
  Box(kit, cab, "Binnacle", {kDriverX, kFloor + 1.23f, f.front - 0.62f}, {0.62f, 0.22f, 0.22f}, m.dash,
      {-30, 0, 0});
  for (float dx : {-0.15f, 0.15f}) {
    kit.Shape(&cab, "Gauge", ShapeKind::Cylinder, {kDriverX + dx, kFloor + 1.25f, f.front - 0.74f},
              {0.16f, 0.01f, 0.16f}, m.gauge, {60, 0, 0});
  }
  // The wheel leans back toward the driver; its rim is a ring of short pieces round the hub.
  GameObject& wheel = kit.Group(&cab, "Cab_Wheel", {kDriverX, kDriverHip + 0.42f, seatZ + 0.52f});
  wheel.SetLocalRotation(engine::QuatFromEulerDegrees({-58, 0, 0}));
  constexpr int kPieces = 10;
  constexpr float kRadius = 0.23f;
  for (int i = 0; i < kPieces; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / kPieces;
    Box(kit, wheel, "Wheel_Rim", {kRadius * std::cos(a), 0, kRadius * std::sin(a)}, {0.035f, 0.035f, 0.15f},
        m.dark, {0, -a * 57.29578f, 0});
  }
  Box(kit, wheel, "Wheel_Spoke", {0, 0, 0}, {kRadius * 2, 0.02f, 0.05f}, m.dark);
  Box(kit, wheel, "Wheel_Spoke", {0, 0, -kRadius / 2}, {0.05f, 0.02f, kRadius}, m.dark);
  kit.Shape(&wheel, "Wheel_Hub", ShapeKind::Cylinder, {0, -0.01f, 0}, {0.1f, 0.04f, 0.1f}, m.trim);
  kit.Shape(&wheel, "Steering_Column", ShapeKind::Cylinder, {0, -0.2f, 0}, {0.06f, 0.4f, 0.06f}, m.trim);
  Box(kit, cab, "Cab_Screen", {-0.62f, kDeck + 1.1f, seatZ - 0.55f}, {1.1f, 1.2f, 0.03f}, m.glass);
  Box(kit, cab, "Ticket_Machine", {0.05f, kDeck + 1.0f, f.front - 1.0f}, {0.22f, 0.3f, 0.2f}, m.trim);
  // Where the driver's eyes are: the in-cab camera's place, looking ahead.
  return {&kit.Group(&cab, "Driver_Eye", {kDriverX, kDriverHip + 0.86f, seatZ + 0.08f}), &wheel};
}

// Four wheel pivots for the vehicle to turn and spin; each carries a tyre whose sides show the rim,
// and a hub cap that stands out of the outer one.
Wheel_Visuals& Wheels(Scene_Kit& kit, GameObject& root, GameObject& bus, const Materials& m) {
  const char* names[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
  auto& link = bus.AddComponent<Wheel_Visuals>();
  int n = 0;
  for (float z : {kFrontAxle, kRearAxle}) {
    for (float side : {-1.0f, 1.0f}) {
      // The pivot is what the vehicle turns and spins; the tyre lies on its side below it.
      GameObject& wheel = kit.Group(&root, names[n], {side * 1.05f, kWheelRadius, z});
      const float width = z < 0 ? 0.42f : 0.32f;  // twin tyres at the back
      GameObject& tyre = kit.Shape(&wheel, "Tyre", ShapeKind::Cylinder, {0, 0, 0},
                                   {kWheelRadius * 2, width, kWheelRadius * 2}, m.tyre, {0, 0, 90});
      kit.Shape(&tyre, "Hub_Cap", ShapeKind::Cylinder, {0, -side * (width / 2 + 0.02f), 0},
                {0.22f, 0.05f, 0.22f}, m.hub);
      link.wheels.at(static_cast<std::size_t>(n++)).Set(&wheel);
    }
  }
  return link;
}

// Two glazed leaves that the door animator slides out and apart as "Door_Open" rises.
void Door(Scene_Kit& kit, GameObject& door, const Frame& f, const Materials& m) {
  auto* animator = door.GetComponent<engine::Animator>();
  if (!animator) animator = &door.AddComponent<engine::Animator>();
  const float leafWidth = kDoorWidth / 2 - 0.01f;
  const float middle = kDoorMiddle - kDoorAnimator.z;
  for (float along : {-1.0f, 1.0f}) {
    GameObject& leaf = kit.Group(&door, along < 0 ? "Door_Leaf_Rear" : "Door_Leaf_Front",
                                 {-0.03f, 0, middle + along * kDoorWidth / 4});
    Box(kit, leaf, "Door_Panel", {0, (kFloor + 0.05f + kBelt) / 2, 0},
        {0.04f, kBelt - kFloor - 0.05f, leafWidth}, m.paint);
    Box(kit, leaf, "Door_Glass", {0, (kBelt + f.windowTop) / 2, 0},
        {0.03f, f.windowTop - kBelt, leafWidth - 0.08f}, m.glass);
    for (float edge : {-1.0f, 1.0f})
      Box(kit, leaf, "Door_Frame", {0.005f, (kBelt + f.windowTop) / 2, edge * (leafWidth / 2 - 0.03f)},
          {0.045f, f.windowTop - kBelt, 0.06f}, m.dark);
    Box(kit, leaf, "Door_Frame", {0.005f, f.windowTop - 0.03f, 0}, {0.045f, 0.06f, leafWidth}, m.dark);
    Box(kit, leaf, "Door_Handle", {0.03f, kBelt + 0.1f, -along * (leafWidth / 2 - 0.1f)},
        {0.03f, 0.5f, 0.03f}, m.pole);
    engine::Animator::State open;
    open.name = along < 0 ? "Open_Rear_Leaf" : "Open_Front_Leaf";
    open.parameter = "Door_Open";
    open.length = 0.9f;
    open.moveBy = {0.14f, 0, along * (leafWidth + 0.04f)};
    open.target.Set(&leaf);
    animator->AddState(std::move(open));
  }
  Box(kit, door, "Door_Step", {-0.2f, kFloor + 0.02f, middle}, {0.36f, 0.06f, kDoorWidth}, m.trim);
}

// The head lamps' light: lit glass, a spot that lights the road and the beam it throws into the air,
// under one group that the lamp switch shows; the indicators' lit lamps under one group a side.
Bus_Lamp_Parts Lamps(Scene_Kit& kit, GameObject& root, const Frame& f, const Materials& m) {
  Bus_Lamp_Parts parts;
  GameObject& head = kit.Group(&root, "Head_Lamps");
  head.SetActive(false);
  parts.headLamps = &head;
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 lamp{side * 0.84f, kFloor + 0.4f, f.front + 0.03f};
    Box(kit, head, "Headlight_Glow", lamp, {0.44f, 0.15f, 0.02f}, m.headGlow);
    GameObject& spot = kit.Group(&head, "Headlight_Beam", lamp + Vec3(side * 0.1f, 0.25f, 0));
    spot.SetLocalRotation(engine::QuatFromEulerDegrees({6, side * 4, 0}));
    auto& light =
        spot.AddComponent<engine::Light>(engine::LightType::Spot, 4.0f, Color{1.0f, 0.93f, 0.78f, 1});
    light.range = 42;
    light.spotAngle = 48;
    parts.beams.push_back(&light);
    // The cone's tip is at the lamp; it opens down the road.
    constexpr float kReach = 16;
    GameObject& cone = kit.Shape(&spot, "Beam_Cone", ShapeKind::Cone, {0, 0, kReach / 2},
                                 {7.0f, kReach, 7.0f}, m.beam, {-90, 0, 0});
    cone.GetComponent<engine::MeshRenderer>()->castShadows = false;
  }
  for (float side : {-1.0f, 1.0f}) {
    GameObject& group = kit.Group(&root, side < 0 ? "Left_Indicator_Lamps" : "Right_Indicator_Lamps");
    group.SetActive(false);
    (side < 0 ? parts.leftIndicators : parts.rightIndicators) = &group;
    Box(kit, group, "Indicator_Glow", {side * 1.14f, kFloor + 0.4f, f.front + 0.025f}, {0.15f, 0.13f, 0.02f},
        m.amberLit);
    Box(kit, group, "Indicator_Glow", {side * 1.07f, kFloor + 0.3f, f.back - 0.025f}, {0.21f, 0.13f, 0.02f},
        m.amberLit);
    Box(kit, group, "Indicator_Glow", {side * (kHalfWidth + 0.01f), kBelt - 0.15f, f.front - 1.6f},
        {0.02f, 0.08f, 0.2f}, m.amberLit);
  }
  return parts;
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

Bus_Model_Parts Build_Bus_Look(Scene_Kit& kit, GameObject& bus, GameObject* door, GameObject* hostess,
                               int index) {
  // The plain box the bus was set up with is replaced by the model.
  if (auto* placeholder = bus.GetComponent<engine::MeshRenderer>()) placeholder->SetEnabled(false);
  const Bus_Look& look = Bus_Looks().at(static_cast<std::size_t>(index));
  const Frame f = FrameOf(look);
  const Materials m = MaterialsOf(kit, look, index);
  GameObject& model = kit.Group(&bus, "Bus_Model");
  Lower_Sides(kit, model, f, m, look.livery);
  Window_Band(kit, model, f, m);
  Roof(kit, model, f, m);
  Front(kit, model, f, m);
  Back(kit, model, f, m);
  Saloon(kit, model, f, m);
  Bus_Model_Parts parts;
  const Cab_Parts cab = Cab(kit, model, f, m);
  parts.driverEye = cab.eye;
  Wheels(kit, model, bus, m).steeringWheel.Set(cab.steeringWheel);
  parts.lamps = Lamps(kit, model, f, m);
  parts.driver =
      &Build_Seated(kit, &model, "Driver", {kDriverX, kDriverHip, f.front - 1.35f}, 0, index + 3, false);
  if (door) Door(kit, *door, f, m);
  if (hostess) Build_Seated(kit, hostess, "Hostess_Figure", {0, kFloor + 0.2f, 0}, 180, index, true);
  return parts;
}

}  // namespace content
