#pragma once
// Where everything on a level screen sits and how it looks, laid out for the 1280×720 reference canvas
// round the two banners (a full-width one along the top, a small one at the bottom centre):
//   top-left      pause, play time and coins on one strip; the control-mode buttons below it
//   top-right     the minimap, the opening's skip button under it
//   bottom-left   the steering (wheel or arrow buttons), with the indicators and the headlight above
//   bottom-right  brake and gas pedals, the drive / reverse buttons beside them, and, before the engine
//                 runs, the engine-start key and the seatbelt button in the same corner
//   centre        the instruction, weather, pause and completion panels
// The vehicle controller's own driving sets under "RC_Control" (platform/vehicle/OnScreenControls) are
// placed here too: the arrow keys, the wheel and the tilt gauge in the lower left.
//
// The skeleton (content/level) decides which objects exist and what they call; this pass only places
// and dresses them, and adds backdrops and icons.

namespace engine {
class World;
}

namespace content {

struct Level_Skeleton;

void Lay_Out_Level_Screen(engine::World& world, const Level_Skeleton& skeleton);

}  // namespace content
