/*
 * Ties the shared run, stage, dashboard, weather and ad functions to the Off-road controller and
 * its own values table. The calls go both ways: Master_Skip in level::stages starts the
 * controller's Skip_Stage, and Master_First sets the opening look through SOn1, so these method
 * names are part of what the templates need. Methods such as S and Restart start a sequence on
 * this controller, while Spi and RS return the task for a caller to start. Sequences started here
 * share one owner, so a skip stops them together.
 */
#include "level/Offroad_Gameplay.h"

#include "ads/Ad_Gate.h"
#include "level/Level_Dashboard.h"
#include "level/Level_Run.h"
#include "level/Level_Stages.h"
#include "level/Weather_Looks.h"
#include "state/Cross_Scene_Selection.h"

namespace run = level::run;
namespace stages = level::stages;
namespace dashboard = level::dashboard;
namespace looks = level::looks;

// Returns a reference, so assigning through it changes Offroad_No itself for every reader of the
// selection.
std::int32_t& Offroad_Gameplay::Level_Index() {
  return Cross_Scene_Selection::Offroad_No;
}

// ---- the run (Level_Run.h)

void Offroad_Gameplay::Start() {
  Power_Start();
}
void Offroad_Gameplay::OnEnable() {
  run::On_Enable(*this);
}
void Offroad_Gameplay::Update() {
  run::Update(*this);
  looks::Turn_Sky(*this);
}
void Offroad_Gameplay::Power_Start() {
  run::Power_Start(*this);
}
void Offroad_Gameplay::On_Start() {
  run::On_Start(*this);
}
// Master_Second calls this once the second checkpoint and station are on, and before the traffic
// root comes back.
void Offroad_Gameplay::On_Middel() {
  run::On_Middel(*this);
}
std::string Offroad_Gameplay::FormatTime(float seconds) {
  // The level:: qualifier is needed: a plain FormatTime here would find this member first and call
  // itself without end.
  return level::FormatTime(seconds);
}
void Offroad_Gameplay::Ads_T() {
  run::Ads_T(*this);
}
void Offroad_Gameplay::Ads_I() {
  run::Ads_I(*this);
}
void Offroad_Gameplay::Pause() {
  run::Pause(*this);
}
void Offroad_Gameplay::Resume() {
  run::Resume(*this);
}
void Offroad_Gameplay::Restart() {
  StartSequence(RS());
}
engine::Task Offroad_Gameplay::RS() {
  return run::RS(engine::Target(*this));
}
void Offroad_Gameplay::Home() {
  StartSequence(Hp());
}
engine::Task Offroad_Gameplay::Hp() {
  return run::Hp(engine::Target(*this));
}
void Offroad_Gameplay::Bus_Levels() {
  run::Bus_Levels(*this);
}
void Offroad_Gameplay::Next_Bus_Level() {
  StartSequence(Next_Loading());
}
engine::Task Offroad_Gameplay::Next_Loading() {
  return run::Next_Loading(engine::Target(*this));
}
void Offroad_Gameplay::C2X_Coin() {
  run::C2X_Coin(*this);
}

// ---- stage sequences and cut-scenes (Level_Stages.h)

engine::Task Offroad_Gameplay::Master_First() {
  return stages::Master_First(engine::Target(*this));
}
// Each press starts its own Spi, which waits 1.01 s and then calls Master_Skip. With presses at 0
// and 0.5 s, the first fires at 1.01 s and stops the second, due at 1.51 s, so one skip runs.
void Offroad_Gameplay::S() {
  StartSequence(Spi());
}
engine::Task Offroad_Gameplay::Spi() {
  return stages::Spi(engine::Target(*this));
}
void Offroad_Gameplay::Master_Skip() {
  stages::Master_Skip(*this);
}
engine::Task Offroad_Gameplay::Skip_Stage() {
  // Ends in the state Master_First would have reached: instructions and opening scene off, first
  // checkpoint and season panel on. A step added to the end of one belongs in the other too.
  return stages::Skip_Stage(engine::Target(*this));
}
void Offroad_Gameplay::Engine_Powerup() {
  // Off-road the traffic root comes on at once, one second before Engine_Power hands over the
  // driving controls.
  stages::Engine_Powerup(*this);
}
engine::Task Offroad_Gameplay::Engine_Power() {
  return stages::Engine_Power(engine::Target(*this));
}
void Offroad_Gameplay::Camera_Reset() {
  stages::Camera_Reset(*this);
}
void Offroad_Gameplay::Seatbelt_Lock() {
  stages::Seatbelt_Lock(*this);
}
void Offroad_Gameplay::Hostess_Show() {
  stages::Hostess_Show(*this);
}
void Offroad_Gameplay::Hostess_Hide() {
  stages::Hostess_Hide(*this);
}
// Each press moves the click count by one or two steps. From 0 it goes to 1, hides the hostess and
// ends at 2; the next press makes it 3, which hides her, shows her again and resets it to 0.
void Offroad_Gameplay::Hostess() {
  stages::Hostess(*this);
}
engine::Task Offroad_Gameplay::Master_Second() {
  // The route handler runs this on its own object, so stopping this controller's sequences does
  // not stop the cut-scene.
  return stages::Master_Second(engine::Target(*this));
}
engine::Task Offroad_Gameplay::Master_Third() {
  return stages::Master_Third(engine::Target(*this));
}

// ---- driving controls and dashboard (Level_Dashboard.h)

void Offroad_Gameplay::Steering() {
  dashboard::Steering(GetWorld(), HA.MIHWC);
}
void Offroad_Gameplay::Arrow() {
  dashboard::Arrow(GetWorld(), HA.MIHWC);
}
void Offroad_Gameplay::Tilt() {
  dashboard::Tilt(GetWorld(), HA.MIHWC);
}
void Offroad_Gameplay::Drive() {
  dashboard::Drive(HA.MIHWC, HA.BRUC.Sound);
}
void Offroad_Gameplay::Reverse() {
  dashboard::Reverse(HA.MIHWC, HA.BRUC.Sound);
}
void Offroad_Gameplay::Gear_Indicator() {
  Drive();
  dashboard::Reset_Light_Sprites(HA.MIHWC);
}
void Offroad_Gameplay::Brake() {
  dashboard::Brake(HA.BRUC.Sound);
}
void Offroad_Gameplay::BrakeO() {
  dashboard::BrakeO(HA.BRUC.Sound);
}
void Offroad_Gameplay::On_Lght_Button_Click() {
  dashboard::On_Lght_Button_Click(HA.MIHWC);
}
void Offroad_Gameplay::Left_Indicator_Click() {
  dashboard::Left_Indicator_Click(HA.MIHWC);
}
void Offroad_Gameplay::Rigtht_Indicator_Click() {
  dashboard::Rigtht_Indicator_Click(HA.MIHWC);
}
// The gas pedal gives the bus more pull off-road while it is held.
void Offroad_Gameplay::OnGasPressed() {
  // Sets an absolute torque, 680 against 440 when released, so repeated presses do not add up.
  level_platform::SetMaxEngineTorque(level::Bus(*this), kValues.gasTorque);
}
void Offroad_Gameplay::OnGasReleased() {
  level_platform::SetMaxEngineTorque(level::Bus(*this), kValues.idleTorque);
}
// Guard rooms: the bus's post dips while the bus is inside a guard-room volume.
void Offroad_Gameplay::Up_B() {
  // The nudge is relative and negative: entering lowers the post by 0.2. Each call needs one
  // matching raise, since two entries in a row would leave it 0.4 down.
  dashboard::Nudge_Height(HA.WP.P.at(level::Bus_Index()), -kValues.guardRoomDip);
}
void Offroad_Gameplay::Down_B() {
  dashboard::Nudge_Height(HA.WP.P.at(level::Bus_Index()), kValues.guardRoomDip);
}
// Raises by the same 0.2 as Down_B, so one dip takes one of the two, not both.
void Offroad_Gameplay::Idle_Stand() {
  dashboard::Nudge_Height(HA.WP.P.at(level::Bus_Index()), kValues.guardRoomDip);
}

// ---- weather looks (Weather_Looks.h)

void Offroad_Gameplay::SOn1() {
  looks::Apply_Look(*this, looks::Look::Opening_Sunny);
}
void Offroad_Gameplay::SOn() {
  looks::Apply_Look(*this, looks::Look::Sunny);
}
void Offroad_Gameplay::ROn() {
  looks::Apply_Look(*this, looks::Look::Rain);
}
void Offroad_Gameplay::NOn() {
  looks::Apply_Look(*this, looks::Look::Night);
}

// ---- ad-gated actions (ads/Ad_Gate.h)

void Offroad_Gameplay::Watch_To_Skip_With_Ad() {
  ad_gate::Watch_With_Ad(*this, &Offroad_Gameplay::Ad_Skip);
}
void Offroad_Gameplay::Watch_To_Night_With_Ad() {
  ad_gate::Watch_With_Ad(*this, &Offroad_Gameplay::AD_Night);
}
void Offroad_Gameplay::Watch_To_Rain_With_Ad() {
  ad_gate::Watch_With_Ad(*this, &Offroad_Gameplay::AD_Rain);
}
engine::Task Offroad_Gameplay::CheckAndShowAd(std::function<void()> adAction) {
  return ad_gate::CheckAndShowAd(engine::Target(*this), std::move(adAction));
}
bool Offroad_Gameplay::CheckInternetConnection() {
  return ad_gate::CheckInternetConnection(GetWorld());
}
engine::Task Offroad_Gameplay::ShowNoInternetPanel() {
  return ad_gate::Show_Panel_For(HA.IC, HA.IC.No_Internet_Panel);
}
engine::Task Offroad_Gameplay::ShowAdNotAvailablePanel() {
  return ad_gate::Show_Panel_For(HA.IC, HA.IC.AdNotAvailablePanel);
}
// Master_Skip relies on this after stopping all sequences, because a stopped notice can no longer
// take its own panel down.
void Offroad_Gameplay::HideAllPanels() {
  ad_gate::HideAllPanels(HA.IC);
}
// Each reward runs on the instance that asked for it, if it is still there when the reward comes.
void Offroad_Gameplay::Ad_Skip() {
  // The reward goes straight to Master_Skip, without the 1.01 s wait that S puts before it.
  level_platform::ShowRewardedInterstitialAd_Admob(GetWorld(),
                                                   ad_gate::Bound_To(*this, &Offroad_Gameplay::Master_Skip));
}
void Offroad_Gameplay::AD_Night() {
  level_platform::ShowRewardedInterstitialAd_Admob(GetWorld(),
                                                   ad_gate::Bound_To(*this, &Offroad_Gameplay::NOn));
}
void Offroad_Gameplay::AD_Rain() {
  level_platform::ShowRewardedInterstitialAd_Admob(GetWorld(),
                                                   ad_gate::Bound_To(*this, &Offroad_Gameplay::ROn));
}
