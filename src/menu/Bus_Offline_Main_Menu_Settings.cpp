// The settings operations of the menu controller: how the bus is steered in the levels (the on-screen
// wheel, the arrow buttons or tilting), chosen for the rest of the process, and the way back to the
// main menu through the loading panel.
#include "engine/World.h"
#include "menu/Bus_Offline_Main_Menu.h"
#include "menu/Menu_Steps.h"
#include "platform/vehicle/VehicleController.h"
#include "state/Stored_Keys.h"

using menu_steps::Show;

namespace {

// The menu numbers the modes 0 wheel, 1 arrows, 2 tilt in "MyControl" (the levels number them
// otherwise); the vehicle controller's type applies to every level played afterwards.
void Choose(Bus_Offline_Main_Menu& menu, const engine::Ref<engine::GameObject>& marker, std::int32_t stored,
            platform::ControlType type) {
  menu.Click();
  Bus_Setting& setting = menu.BSDC.Bus_Main_Setting;
  for (const auto* each : {&setting.Steering_Wheel, &setting.Arrow, &setting.Tilt})
    Show(*each, each == &marker);
  menu.GetWorld().store().SetInt(Stored_Keys::MyControl, stored);
  platform::VehicleController::SetControlType(menu.GetWorld(), type);
}

}  // namespace

void Bus_Offline_Main_Menu::Setting() {
  Click();
  BSDC.Extra_Special_Things.Black_Screen->SetEnabled(true);
  Show(BSDC.Bus_Main_Setting.Setting_Panel, true);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, false);
}

void Bus_Offline_Main_Menu::Steering_Wheel() {
  Choose(*this, BSDC.Bus_Main_Setting.Steering_Wheel, 0, platform::ControlType::SteeringWheel);
}

void Bus_Offline_Main_Menu::Arrow() {
  Choose(*this, BSDC.Bus_Main_Setting.Arrow, 1, platform::ControlType::TouchButtons);
}

void Bus_Offline_Main_Menu::Tilt() {
  Choose(*this, BSDC.Bus_Main_Setting.Tilt, 2, platform::ControlType::Gyro);
}

void Bus_Offline_Main_Menu::Setting_Save() {
  Click();
  StartSequence(Save_Loading());
}

engine::Task Bus_Offline_Main_Menu::Save_Loading() {
  Extra_Special& es = BSDC.Extra_Special_Things;
  es.Black_Screen->SetEnabled(false);
  co_await Loading_Break();
  es.Black_Screen->SetEnabled(false);
  Show(BSDC.Bus_Main_Setting.Setting_Panel, false);
  Show(BSDC.Bus_Main_Menu.Main_Menu_Panel, true);
}
