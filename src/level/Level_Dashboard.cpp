/*
 * Switches the driver's controls and their visible state together. Choosing a control mode moves
 * the marker, stores the code and sets the vehicle's control type through one shared helper; drive
 * and reverse pair the warning sound with two button sprites; light and indicator presses share
 * one cycling helper whose counters live in the dashboard group, so nothing is kept here between
 * calls.
 */
#include "level/Level_Dashboard.h"

#include <cstdint>
#include <vector>

#include "engine/Store.h"
#include "engine/World.h"
#include "level/Level_Platform.h"
#include "level/Level_Scene.h"
#include "state/Stored_Keys.h"

namespace level::dashboard {
namespace {

// marker and storedCode count in opposite directions: steering passes marker 0 with code 2, tilt
// marker 2 with code 0. Neither can be derived from the other without that reversal.
void Control_Mode(engine::World& world, Dashboard& mihwc, int marker, std::int32_t storedCode,
                  level_platform::Control_Type type) {
  SetActive(mihwc.St_Active, marker == 0);
  SetActive(mihwc.Ar_Active, marker == 1);
  SetActive(mihwc.Ti_Active, marker == 2);
  world.store().SetInt(Stored_Keys::MyControl, storedCode);
  level_platform::SetControlType(world, type);
}

void Cycle_Sprite(engine::Ref<engine::ui::Button>& button, std::int32_t& counter,
                  const std::vector<engine::ui::SpritePtr>& sprites, std::int32_t limit) {
  ++counter;
  // An unset button or empty array skips the picture, yet the counter still moves.
  if (button && !sprites.empty())
    SetButtonSprite(*button, sprites[static_cast<std::size_t>(counter) % sprites.size()]);
  // With limit 4, presses from 0 pick indexes 1, 3 and 5 before the modulo and leave the counter
  // at 2, 4 and 0.
  if (counter >= limit)
    counter = 0;
  else
    ++counter;
}

}  // namespace

// The stored codes are the settings panel's: 2 steering wheel, 1 arrows, 0 tilt.
void Steering(engine::World& world, Dashboard& mihwc) {
  Control_Mode(world, mihwc, 0, 2, level_platform::Control_Type::SteeringWheel);
}
void Arrow(engine::World& world, Dashboard& mihwc) {
  Control_Mode(world, mihwc, 1, 1, level_platform::Control_Type::TouchButtons);
}
void Tilt(engine::World& world, Dashboard& mihwc) {
  Control_Mode(world, mihwc, 2, 0, level_platform::Control_Type::Gyro);
}

void Drive(Dashboard& mihwc, const Sounds& sound) {
  // Stopped ahead of the sprite check, so the warning ends even when no sprite can change.
  sound.at(kReverseWarning).Stop();
  if (mihwc.Drive_B && !mihwc.DB_Sprites.empty()) {
    SetButtonSprite(*mihwc.Drive_B, mihwc.DB_Sprites.at(1));
    SetButtonSprite(*mihwc.Reverse_B, mihwc.RB_Sprites.at(0));
  }
}

void Reverse(Dashboard& mihwc, const Sounds& sound) {
  sound.at(kReverseWarning).Play();
  if (mihwc.Reverse_B && !mihwc.RB_Sprites.empty()) {
    SetButtonSprite(*mihwc.Reverse_B, mihwc.RB_Sprites.at(1));
    SetButtonSprite(*mihwc.Drive_B, mihwc.DB_Sprites.at(0));
  }
}

// Each pair is checked separately, so one missing button doesn't hold back the others.
void Reset_Light_Sprites(Dashboard& mihwc) {
  if (!mihwc.Light_Button_Sprites.empty() && mihwc.Light_Button)
    SetButtonSprite(*mihwc.Light_Button, mihwc.Light_Button_Sprites.front());
  if (!mihwc.Indicator_Left.empty() && mihwc.Left_I)
    SetButtonSprite(*mihwc.Left_I, mihwc.Indicator_Left.front());
  if (!mihwc.Indicator_Right.empty() && mihwc.Right_I)
    SetButtonSprite(*mihwc.Right_I, mihwc.Indicator_Right.front());
}

void Brake(const Sounds& sound) {
  sound.at(kBrake).Play();
}
void BrakeO(const Sounds& sound) {
  sound.at(kBrake).Stop();
}

void On_Lght_Button_Click(Dashboard& m) {
  Cycle_Sprite(m.Light_Button, m.Headlight_clickCount, m.Light_Button_Sprites, 4);
}
void Left_Indicator_Click(Dashboard& m) {
  Cycle_Sprite(m.Left_I, m.Left_Indicator_clickCount, m.Indicator_Left, 2);
}
void Rigtht_Indicator_Click(Dashboard& m) {
  Cycle_Sprite(m.Right_I, m.Right_Indicator_clickCount, m.Indicator_Right, 2);
}

void Nudge_Height(engine::GameObject& post, float dy) {
  engine::Vec3 p = post.Position();
  p.y += dy;
  post.SetPose(p, post.Rotation());
}

}  // namespace level::dashboard
