#include "level/Offroad_Gameplay.h"

#include "level/Level_Common.h"

namespace lc = level_common;

std::int32_t& Offroad_Gameplay::Level_Index() {
  return Cross_Scene_Selection::Offroad_No;
}

void Offroad_Gameplay::Start() {
  Power_Start();
}
void Offroad_Gameplay::OnEnable() {
  lc::On_Enable(*this);
}
void Offroad_Gameplay::Update() {
  lc::Update(*this);
  lc::Turn_Sky(*this);
}

std::string Offroad_Gameplay::FormatTime(float seconds) {
  return lc::FormatTime(seconds);
}

void Offroad_Gameplay::Power_Start() {
  lc::Power_Start(*this);
}

void Offroad_Gameplay::On_Start() {
  lc::On_Start(*this);
}

void Offroad_Gameplay::On_Middel() {
  lc::On_Middel(*this);
}

void Offroad_Gameplay::Ads_T() {
  lc::Ads_T(*this);
}

void Offroad_Gameplay::Ads_I() {
  lc::Ads_I(*this);
}

void Offroad_Gameplay::Pause() {
  lc::Pause(*this);
}

void Offroad_Gameplay::Resume() {
  lc::Resume(*this);
}

void Offroad_Gameplay::Bus_Levels() {
  lc::Bus_Levels(*this);
}

void Offroad_Gameplay::C2X_Coin() {
  lc::C2X_Coin(*this);
}

void Offroad_Gameplay::Camera_Reset() {
  lc::Camera_Reset(*this);
}

void Offroad_Gameplay::Seatbelt_Lock() {
  lc::Seatbelt_Lock(*this);
}

void Offroad_Gameplay::Hostess_Show() {
  lc::Hostess_Show(*this);
}

void Offroad_Gameplay::Hostess_Hide() {
  lc::Hostess_Hide(*this);
}

void Offroad_Gameplay::Engine_Powerup() {
  lc::Engine_Powerup(*this);
}

void Offroad_Gameplay::Master_Skip() {
  lc::Master_Skip(*this);
}

void Offroad_Gameplay::Steering() {
  lc::Steering(*this);
}

void Offroad_Gameplay::Arrow() {
  lc::Arrow(*this);
}

void Offroad_Gameplay::Tilt() {
  lc::Tilt(*this);
}

void Offroad_Gameplay::Drive() {
  lc::Drive(*this);
}

void Offroad_Gameplay::Reverse() {
  lc::Reverse(*this);
}

void Offroad_Gameplay::Gear_Indicator() {
  lc::Gear_Indicator(*this);
}

void Offroad_Gameplay::Brake() {
  lc::Brake(*this);
}

void Offroad_Gameplay::BrakeO() {
  lc::BrakeO(*this);
}

void Offroad_Gameplay::On_Lght_Button_Click() {
  lc::On_Lght_Button_Click(*this);
}

void Offroad_Gameplay::Left_Indicator_Click() {
  lc::Left_Indicator_Click(*this);
}

void Offroad_Gameplay::Rigtht_Indicator_Click() {
  lc::Rigtht_Indicator_Click(*this);
}

void Offroad_Gameplay::HideAllPanels() {
  lc::HideAllPanels(*this);
}

engine::Task Offroad_Gameplay::RS() {
  return lc::RS(this);
}

engine::Task Offroad_Gameplay::Hp() {
  return lc::Hp(this);
}

engine::Task Offroad_Gameplay::Next_Loading() {
  return lc::Next_Loading(this);
}

engine::Task Offroad_Gameplay::Master_First() {
  return lc::Master_First(this);
}

engine::Task Offroad_Gameplay::Spi() {
  return lc::Spi(this);
}

engine::Task Offroad_Gameplay::Skip_Stage() {
  return lc::Skip_Stage(this);
}

engine::Task Offroad_Gameplay::Engine_Power() {
  return lc::Engine_Power(this);
}

engine::Task Offroad_Gameplay::Master_Second() {
  return lc::Master_Second(this);
}

engine::Task Offroad_Gameplay::Master_Third() {
  return lc::Master_Third(this);
}

void Offroad_Gameplay::Restart() {
  StartSequence(RS());
}
void Offroad_Gameplay::Home() {
  StartSequence(Hp());
}
void Offroad_Gameplay::Next_Bus_Level() {
  StartSequence(Next_Loading());
}
void Offroad_Gameplay::S() {
  StartSequence(Spi());
}

void Offroad_Gameplay::SOn1() {
  lc::Apply_Look(*this, lc::Look::Opening_Sunny);
}
void Offroad_Gameplay::SOn() {
  lc::Apply_Look(*this, lc::Look::Sunny);
}
void Offroad_Gameplay::ROn() {
  lc::Apply_Look(*this, lc::Look::Rain);
}
void Offroad_Gameplay::NOn() {
  lc::Apply_Look(*this, lc::Look::Night);
}

void Offroad_Gameplay::Watch_To_Skip_With_Ad() {
  lc::Watch_With_Ad(*this, &Offroad_Gameplay::Ad_Skip);
}
void Offroad_Gameplay::Watch_To_Night_With_Ad() {
  lc::Watch_With_Ad(*this, &Offroad_Gameplay::AD_Night);
}
void Offroad_Gameplay::Watch_To_Rain_With_Ad() {
  lc::Watch_With_Ad(*this, &Offroad_Gameplay::AD_Rain);
}
engine::Task Offroad_Gameplay::CheckAndShowAd(std::function<void()> adAction) {
  return lc::CheckAndShowAd(this, std::move(adAction));
}
bool Offroad_Gameplay::CheckInternetConnection() {
  return lc::CheckInternetConnection(*this);
}
engine::Task Offroad_Gameplay::ShowNoInternetPanel() {
  return lc::Show_Panel_For(this, HA.IC.No_Internet_Panel);
}
engine::Task Offroad_Gameplay::ShowAdNotAvailablePanel() {
  return lc::Show_Panel_For(this, HA.IC.AdNotAvailablePanel);
}
void Offroad_Gameplay::Ad_Skip() {
  lc::Request_Rewarded(*this, &Offroad_Gameplay::Master_Skip);
}
void Offroad_Gameplay::AD_Night() {
  lc::Request_Rewarded(*this, &Offroad_Gameplay::NOn);
}
void Offroad_Gameplay::AD_Rain() {
  lc::Request_Rewarded(*this, &Offroad_Gameplay::ROn);
}

void Offroad_Gameplay::Hostess() {
  lc::Hostess(*this);
}
// The gas pedal gives the bus more pull off-road while it is held.
void Offroad_Gameplay::OnGasPressed() {
  level_platform::SetMaxEngineTorque(lc::Bus(*this), 680);
}
void Offroad_Gameplay::OnGasReleased() {
  level_platform::SetMaxEngineTorque(lc::Bus(*this), 440);
}
// Guard rooms: the bus's post dips while the bus is inside a guard-room volume.
void Offroad_Gameplay::Up_B() {
  lc::Nudge_Height(HA.WP.P.at(lc::Bus_Index()), -0.2f);
}
void Offroad_Gameplay::Down_B() {
  lc::Nudge_Height(HA.WP.P.at(lc::Bus_Index()), 0.2f);
}
void Offroad_Gameplay::Idle_Stand() {
  lc::Nudge_Height(HA.WP.P.at(lc::Bus_Index()), 0.2f);
}
