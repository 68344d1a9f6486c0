#pragma once
// The dashboard of both level controllers: the control-mode buttons with their markers, drive and
// reverse with their sprites and the reverse warning, the brake sound, and the headlight and indicator
// sprite cycles; and the Off-road guard-room nudge. The dashboard group
// (Music_Indicator_Headlight_Warning_Change) and the sound slots are the same in both modes, so these
// are plain functions over them; each controller operation calls the one of its name.
//
// Every sprite change is skipped when its button is not set or its sprite array is empty.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "level/Music_Indicator_Headlight_Warning_Change.h"

namespace engine {
class World;
}

namespace level::dashboard {

using Sounds = engine::RefArray<engine::AudioSource>;
using Dashboard = Music_Indicator_Headlight_Warning_Change;

// The control modes: the marker of the chosen one, its stored "MyControl" code and the vehicle
// controller's control type.
void Steering(engine::World& world, Dashboard& mihwc);
void Arrow(engine::World& world, Dashboard& mihwc);
void Tilt(engine::World& world, Dashboard& mihwc);

void Drive(Dashboard& mihwc, const Sounds& sound);
void Reverse(Dashboard& mihwc, const Sounds& sound);
// Back to the first light and indicator sprites; the click counters carry on where they were.
void Reset_Light_Sprites(Dashboard& mihwc);
void Brake(const Sounds& sound);
void BrakeO(const Sounds& sound);

// One press of a headlight or indicator button: the counter advances by two per press and wraps at the
// limit (4 for the headlight, 2 for an indicator); the sprite shown is the one after the first step,
// taken modulo the sprite count.
void On_Lght_Button_Click(Dashboard& mihwc);
void Left_Indicator_Click(Dashboard& mihwc);
void Rigtht_Indicator_Click(Dashboard& mihwc);

// Off-road guard rooms: moves the bus's wheel post by dy in height, keeping its rotation.
void Nudge_Height(engine::GameObject& post, float dy);

}  // namespace level::dashboard
