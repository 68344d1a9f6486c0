#pragma once
// What the level controllers reach in their scene, in both modes: the selected bus and its sets, the
// controller's sound slots, the cameras, sprites and switches. The accessors are templates over the
// controller C (Weather_Change_And_Gameplay or Offroad_Gameplay), which provides HA and Level_Index().
//
// Failures follow the engine's rule: a missing reference or an index outside a scene array throws, the
// step (or handler) is abandoned with one error line, and what was done before stays done.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "level/Bus_Scene_Position.h"
#include "level/Level_Platform.h"

namespace level {

// Slots of BRUC.Sound, the same in both modes.
enum Sound_Slot : int {
  kSeatbeltWarning = 0,
  kSeatbeltFastened = 1,
  kBusDoor = 2,
  kBrake = 3,
  kReverseWarning = 4,
  kDrivingLoop = 5,
  kNarration = 6,
  kEngineStart = 7,
};

// The bus index B (B_Choice).
int Bus_Index();
// Bus k's (B = k-1) seated, middle and end sets: the array of that bus.
const engine::RefArray<engine::GameObject>& Seated_Set(const Bus_Scene_Position& bsp, int bus);
const engine::RefArray<engine::GameObject>& Middle_Set(const Bus_Scene_Position& bsp, int bus);
const engine::RefArray<engine::GameObject>& End_Set(const Bus_Scene_Position& bsp, int bus);
// The camera on an object that must carry one.
engine::Camera& CameraOn(engine::GameObject& object);
// Replaces the sprite of the button's image.
void SetButtonSprite(engine::ui::Button& button, const engine::ui::SpritePtr& sprite);
// "{minutes:02} mint {seconds:02} sec".
std::string FormatTime(float seconds);

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  object->SetActive(on);
}
inline void SetActive(const engine::RefArray<engine::GameObject>& array, long long index, bool on) {
  array.at(index).SetActive(on);
}

// The level index L of the controller's mode.
template <class C>
int L() {
  return C::Level_Index();
}
template <class C>
engine::GameObject& Bus(C& c) {
  return c.HA.BSP.Player.at(Bus_Index());
}
template <class C>
engine::AudioSource& Sound(C& c, int slot) {
  return c.HA.BRUC.Sound.at(slot);
}
template <class C>
void SetDrag(C& c, float drag) {
  level_platform::SetDrag(Bus(c), drag);
}
template <class C>
engine::Store& Store(C& c) {
  return c.GetWorld().store();
}

}  // namespace level
