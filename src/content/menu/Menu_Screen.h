#pragma once
// The menu scene's screen: every panel the menu controller and the daily reward switch, laid out on
// the 1280×720 reference canvas (it scales with the window), each object named after the field that
// references it or the operation its button is bound to.

namespace engine {
class GameObject;
}

class Bus_Offline_Main_Menu;
class Daily_Reward;

namespace content {

class Scene_Kit;

// Fills the controller's screen groups, the settings and the reward component, bus prices and rewards.
void Build_Menu_Screen(Scene_Kit& kit, Bus_Offline_Main_Menu& menu, engine::GameObject& sounds);

}  // namespace content
