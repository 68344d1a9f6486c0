#pragma once
// A UI picture as data: its name (sprite conditions compare it), the kind of icon the window draws for
// it procedurally, a colour and a variant that tells apart states of one kind (a headlight sprite off /
// low / high, a door closed / open, the n-th avatar or flag). Sprites are shared and immutable once made.

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine::ui {

enum class SpriteKind {
  Blank,         // a plain rectangle in the colour
  RoundedPanel,  // a rounded rectangle (panels, button backs)
  Circle,
  Door,  // variant 0 closed, 1 open
  Fuel,
  Money,
  Coin,
  Headlight,      // variant = light state, 0 off
  IndicatorLeft,  // variant 0 off, 1 on
  IndicatorRight,
  GearDrive,  // variant 0 not selected, 1 selected
  GearReverse,
  Pedal,  // brake / gas
  SteeringWheel,
  Arrows,
  Tilt,
  Avatar,  // variant = which face
  Flag,    // variant = which flag
  Lock,
  Star,
  Play,
  Pause,
  Home,
  Restart,
  Next,
  Settings,
  Close,
  Check,
  Gift,
  Bus,
  Map,
  Speaker,
  Video,    // a watch-an-ad badge
  Weather,  // variant 0 sun, 1 rain, 2 night
  Arrow,    // a direction arrow; variant 0 left, 1 right, 2 straight
};

struct Sprite {
  std::string name;
  SpriteKind kind = SpriteKind::Blank;
  Color color;
  int variant = 0;

  static std::shared_ptr<const Sprite> Make(std::string name, SpriteKind kind, Color color = {},
                                            int variant = 0) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), kind, color, variant});
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
