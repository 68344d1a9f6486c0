#include "level/Weather_Change_And_Gameplay.h"

#include "level/Level_Common.h"

namespace lc = level_common;

std::int32_t& Weather_Change_And_Gameplay::Level_Index() {
  return Cross_Scene_Selection::Level_No;
}

void Weather_Change_And_Gameplay::Start() {
  Power_Start();
}
void Weather_Change_And_Gameplay::OnEnable() {
  lc::On_Enable(*this);
}
void Weather_Change_And_Gameplay::Update() {
  lc::Update(*this);
  lc::Turn_Sky(*this);
}

std::string Weather_Change_And_Gameplay::FormatTime(float seconds) {
  return lc::FormatTime(seconds);
}

void Weather_Change_And_Gameplay::Power_Start() {
  lc::Power_Start(*this);
}

void Weather_Change_And_Gameplay::On_Start() {
  lc::On_Start(*this);
}

void Weather_Change_And_Gameplay::On_Middel() {
  lc::On_Middel(*this);
}

void Weather_Change_And_Gameplay::Ads_T() {
  lc::Ads_T(*this);
}

void Weather_Change_And_Gameplay::Ads_I() {
  lc::Ads_I(*this);
}

void Weather_Change_And_Gameplay::Pause() {
  lc::Pause(*this);
}

void Weather_Change_And_Gameplay::Resume() {
  lc::Resume(*this);
}

void Weather_Change_And_Gameplay::Bus_Levels() {
  lc::Bus_Levels(*this);
}

void Weather_Change_And_Gameplay::C2X_Coin() {
  lc::C2X_Coin(*this);
}

void Weather_Change_And_Gameplay::Camera_Reset() {
  lc::Camera_Reset(*this);
}

void Weather_Change_And_Gameplay::Seatbelt_Lock() {
  lc::Seatbelt_Lock(*this);
}

void Weather_Change_And_Gameplay::Hostess_Show() {
  lc::Hostess_Show(*this);
}

void Weather_Change_And_Gameplay::Hostess_Hide() {
  lc::Hostess_Hide(*this);
}

void Weather_Change_And_Gameplay::Engine_Powerup() {
  lc::Engine_Powerup(*this);
}

void Weather_Change_And_Gameplay::Master_Skip() {
  lc::Master_Skip(*this);
}

void Weather_Change_And_Gameplay::Steering() {
  lc::Steering(*this);
}

void Weather_Change_And_Gameplay::Arrow() {
  lc::Arrow(*this);
}

void Weather_Change_And_Gameplay::Tilt() {
  lc::Tilt(*this);
}

void Weather_Change_And_Gameplay::Drive() {
  lc::Drive(*this);
}

void Weather_Change_And_Gameplay::Reverse() {
  lc::Reverse(*this);
}

void Weather_Change_And_Gameplay::Gear_Indicator() {
  lc::Gear_Indicator(*this);
}

void Weather_Change_And_Gameplay::Brake() {
  lc::Brake(*this);
}

void Weather_Change_And_Gameplay::BrakeO() {
  lc::BrakeO(*this);
}

void Weather_Change_And_Gameplay::On_Lght_Button_Click() {
  lc::On_Lght_Button_Click(*this);
}

void Weather_Change_And_Gameplay::Left_Indicator_Click() {
  lc::Left_Indicator_Click(*this);
}

void Weather_Change_And_Gameplay::Rigtht_Indicator_Click() {
  lc::Rigtht_Indicator_Click(*this);
}

void Weather_Change_And_Gameplay::HideAllPanels() {
  lc::HideAllPanels(*this);
}

engine::Task Weather_Change_And_Gameplay::RS() {
  return lc::RS(this);
}

engine::Task Weather_Change_And_Gameplay::Hp() {
  return lc::Hp(this);
}

engine::Task Weather_Change_And_Gameplay::Next_Loading() {
  return lc::Next_Loading(this);
}

engine::Task Weather_Change_And_Gameplay::Master_First() {
  return lc::Master_First(this);
}

engine::Task Weather_Change_And_Gameplay::Spi() {
  return lc::Spi(this);
}

engine::Task Weather_Change_And_Gameplay::Skip_Stage() {
  return lc::Skip_Stage(this);
}

engine::Task Weather_Change_And_Gameplay::Engine_Power() {
  return lc::Engine_Power(this);
}

engine::Task Weather_Change_And_Gameplay::Master_Second() {
  return lc::Master_Second(this);
}

engine::Task Weather_Change_And_Gameplay::Master_Third() {
  return lc::Master_Third(this);
}

void Weather_Change_And_Gameplay::Restart() {
  StartSequence(RS());
}
void Weather_Change_And_Gameplay::Home() {
  StartSequence(Hp());
}
void Weather_Change_And_Gameplay::Next_Bus_Level() {
  StartSequence(Next_Loading());
}
void Weather_Change_And_Gameplay::S() {
  StartSequence(Spi());
}

void Weather_Change_And_Gameplay::SOn1() {
  lc::Apply_Look(*this, lc::Look::Opening_Sunny);
}
void Weather_Change_And_Gameplay::SOn() {
  lc::Apply_Look(*this, lc::Look::Sunny);
}
void Weather_Change_And_Gameplay::ROn() {
  lc::Apply_Look(*this, lc::Look::Rain);
}
void Weather_Change_And_Gameplay::NOn() {
  lc::Apply_Look(*this, lc::Look::Night);
}

void Weather_Change_And_Gameplay::Watch_To_Skip_With_Ad() {
  lc::Watch_With_Ad(*this, &Weather_Change_And_Gameplay::Ad_Skip);
}
void Weather_Change_And_Gameplay::Watch_To_Night_With_Ad() {
  lc::Watch_With_Ad(*this, &Weather_Change_And_Gameplay::AD_Night);
}
void Weather_Change_And_Gameplay::Watch_To_Rain_With_Ad() {
  lc::Watch_With_Ad(*this, &Weather_Change_And_Gameplay::AD_Rain);
}
engine::Task Weather_Change_And_Gameplay::CheckAndShowAd(std::function<void()> adAction) {
  return lc::CheckAndShowAd(this, std::move(adAction));
}
bool Weather_Change_And_Gameplay::CheckInternetConnection() {
  return lc::CheckInternetConnection(*this);
}
engine::Task Weather_Change_And_Gameplay::ShowNoInternetPanel() {
  return lc::Show_Panel_For(this, HA.IC.No_Internet_Panel);
}
engine::Task Weather_Change_And_Gameplay::ShowAdNotAvailablePanel() {
  return lc::Show_Panel_For(this, HA.IC.AdNotAvailablePanel);
}
void Weather_Change_And_Gameplay::Ad_Skip() {
  lc::Request_Rewarded(*this, &Weather_Change_And_Gameplay::Master_Skip);
}
void Weather_Change_And_Gameplay::AD_Night() {
  lc::Request_Rewarded(*this, &Weather_Change_And_Gameplay::NOn);
}
void Weather_Change_And_Gameplay::AD_Rain() {
  lc::Request_Rewarded(*this, &Weather_Change_And_Gameplay::ROn);
}

void Weather_Change_And_Gameplay::People_Revolve_LS() {
  lc::People_Revolve_LS(*this);
}
void Weather_Change_And_Gameplay::People_Revolve_ES() {
  lc::People_Revolve_ES(*this);
}
engine::Task Weather_Change_And_Gameplay::Level_1_Part_1() {
  return lc::Level_Part_1(this, 1);
}
engine::Task Weather_Change_And_Gameplay::Level_2_Part_1() {
  return lc::Level_Part_1(this, 2);
}
engine::Task Weather_Change_And_Gameplay::Level_3_Part_1() {
  return lc::Level_Part_1(this, 3);
}
engine::Task Weather_Change_And_Gameplay::Level_4_Part_1() {
  return lc::Level_Part_1(this, 4);
}
