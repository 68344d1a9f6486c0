/*
 * Ties the shared run, stage, dashboard, weather and ad functions to the City controller, which
 * adds pedestrian switching and four en-route cut-scenes to the common set. Start leads through
 * Power_Start into the run, and Update advances the run and then turns the sky each frame. The
 * task methods wrap the controller in an engine::Target because a sequence can outlive it, while
 * the immediate ones pass the object itself. The stage templates call back into methods here, such
 * as People_Revolve_LS and Camera_Reset, so their names and signatures must stay in step with
 * those templates.
 */
#include "level/Weather_Change_And_Gameplay.h"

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

// The City keeps its selection in Level_No, apart from the Off-road one, so writing through this
// reference leaves the other mode's level alone.
std::int32_t& Weather_Change_And_Gameplay::Level_Index() {
  return Cross_Scene_Selection::Level_No;
}

// ---- the run (Level_Run.h)

void Weather_Change_And_Gameplay::Start() {
  Power_Start();
}
void Weather_Change_And_Gameplay::OnEnable() {
  run::On_Enable(*this);
}
void Weather_Change_And_Gameplay::Update() {
  run::Update(*this);
  looks::Turn_Sky(*this);
}
void Weather_Change_And_Gameplay::Power_Start() {
  run::Power_Start(*this);
}
void Weather_Change_And_Gameplay::On_Start() {
  run::On_Start(*this);
}
void Weather_Change_And_Gameplay::On_Middel() {
  run::On_Middel(*this);
}
std::string Weather_Change_And_Gameplay::FormatTime(float seconds) {
  // Qualified so that the call reaches the free function; the unqualified name would resolve to
  // this member and recurse.
  return level::FormatTime(seconds);
}
void Weather_Change_And_Gameplay::Ads_T() {
  run::Ads_T(*this);
}
void Weather_Change_And_Gameplay::Ads_I() {
  run::Ads_I(*this);
}
void Weather_Change_And_Gameplay::Pause() {
  run::Pause(*this);
}
void Weather_Change_And_Gameplay::Resume() {
  run::Resume(*this);
}
// Runs as a sequence of this controller, so a Master_Skip during its wait would stop the restart
// as well.
void Weather_Change_And_Gameplay::Restart() {
  StartSequence(RS());
}
engine::Task Weather_Change_And_Gameplay::RS() {
  return run::RS(engine::Target(*this));
}
void Weather_Change_And_Gameplay::Home() {
  StartSequence(Hp());
}
engine::Task Weather_Change_And_Gameplay::Hp() {
  return run::Hp(engine::Target(*this));
}
void Weather_Change_And_Gameplay::Bus_Levels() {
  run::Bus_Levels(*this);
}
void Weather_Change_And_Gameplay::Next_Bus_Level() {
  StartSequence(Next_Loading());
}
engine::Task Weather_Change_And_Gameplay::Next_Loading() {
  return run::Next_Loading(engine::Target(*this));
}
void Weather_Change_And_Gameplay::C2X_Coin() {
  run::C2X_Coin(*this);
}

// ---- stage sequences and cut-scenes (Level_Stages.h)

engine::Task Weather_Change_And_Gameplay::Master_First() {
  // In game time the instructions appear after 2 s and stay for 25 s, so an opening that is not
  // skipped brings up the season panel at 27 s.
  return stages::Master_First(engine::Target(*this));
}
void Weather_Change_And_Gameplay::S() {
  StartSequence(Spi());
}
engine::Task Weather_Change_And_Gameplay::Spi() {
  return stages::Spi(engine::Target(*this));
}
// Stops every sequence on this controller before starting Skip_Stage. Starting it first would let
// the stop end the new sequence too, and the loading cover would stay up.
void Weather_Change_And_Gameplay::Master_Skip() {
  stages::Master_Skip(*this);
}
engine::Task Weather_Change_And_Gameplay::Skip_Stage() {
  return stages::Skip_Stage(engine::Target(*this));
}
void Weather_Change_And_Gameplay::Engine_Powerup() {
  // The City has no traffic root to switch here; the level's people and traffic come on in
  // Engine_Power, one second later.
  stages::Engine_Powerup(*this);
}
engine::Task Weather_Change_And_Gameplay::Engine_Power() {
  return stages::Engine_Power(engine::Target(*this));
}
void Weather_Change_And_Gameplay::Camera_Reset() {
  stages::Camera_Reset(*this);
}
void Weather_Change_And_Gameplay::Seatbelt_Lock() {
  stages::Seatbelt_Lock(*this);
}
void Weather_Change_And_Gameplay::Hostess_Show() {
  stages::Hostess_Show(*this);
}
void Weather_Change_And_Gameplay::Hostess_Hide() {
  stages::Hostess_Hide(*this);
}
void Weather_Change_And_Gameplay::People_Revolve_LS() {
  stages::People_Revolve_LS(*this);
}
// Sets fixed states chosen by level, so a second call in the same level changes nothing more.
// Level 0 swaps group 0 for group 1, while level 3 switches its own group on instead of off.
void Weather_Change_And_Gameplay::People_Revolve_ES() {
  stages::People_Revolve_ES(*this);
}
// The argument picks the scene, not the level: 1 shows Extra_Scene entry 0 and 4 shows entry 3.
// The people and traffic hidden for its 15 s belong to the level being played, whichever number is
// passed.
engine::Task Weather_Change_And_Gameplay::Level_1_Part_1() {
  return stages::Level_Part_1(engine::Target(*this), 1);
}
engine::Task Weather_Change_And_Gameplay::Level_2_Part_1() {
  return stages::Level_Part_1(engine::Target(*this), 2);
}
engine::Task Weather_Change_And_Gameplay::Level_3_Part_1() {
  return stages::Level_Part_1(engine::Target(*this), 3);
}
engine::Task Weather_Change_And_Gameplay::Level_4_Part_1() {
  return stages::Level_Part_1(engine::Target(*this), 4);
}
engine::Task Weather_Change_And_Gameplay::Master_Second() {
  // The City's wait here is 23 s. People and traffic are back on before On_Middel runs, unlike
  // off-road, where the traffic follows it.
  return stages::Master_Second(engine::Target(*this));
}
engine::Task Weather_Change_And_Gameplay::Master_Third() {
  // The completion panel comes up 22 s after the start: 20 s of closing scene, then 2 s of
  // fanfare. The listener volume is set to 0 before Ads_I.
  return stages::Master_Third(engine::Target(*this));
}

// ---- driving controls and dashboard (Level_Dashboard.h)

void Weather_Change_And_Gameplay::Steering() {
  dashboard::Steering(GetWorld(), HA.MIHWC);
}
void Weather_Change_And_Gameplay::Arrow() {
  dashboard::Arrow(GetWorld(), HA.MIHWC);
}
void Weather_Change_And_Gameplay::Tilt() {
  dashboard::Tilt(GetWorld(), HA.MIHWC);
}
void Weather_Change_And_Gameplay::Drive() {
  dashboard::Drive(HA.MIHWC, HA.BRUC.Sound);
}
void Weather_Change_And_Gameplay::Reverse() {
  dashboard::Reverse(HA.MIHWC, HA.BRUC.Sound);
}
// Selects drive through the same path as the drive button, then puts the light sprites back to
// their reset image.
void Weather_Change_And_Gameplay::Gear_Indicator() {
  Drive();
  dashboard::Reset_Light_Sprites(HA.MIHWC);
}
void Weather_Change_And_Gameplay::Brake() {
  dashboard::Brake(HA.BRUC.Sound);
}
void Weather_Change_And_Gameplay::BrakeO() {
  dashboard::BrakeO(HA.BRUC.Sound);
}
void Weather_Change_And_Gameplay::On_Lght_Button_Click() {
  dashboard::On_Lght_Button_Click(HA.MIHWC);
}
void Weather_Change_And_Gameplay::Left_Indicator_Click() {
  dashboard::Left_Indicator_Click(HA.MIHWC);
}
void Weather_Change_And_Gameplay::Rigtht_Indicator_Click() {
  dashboard::Rigtht_Indicator_Click(HA.MIHWC);
}

// ---- weather looks (Weather_Looks.h)

void Weather_Change_And_Gameplay::SOn1() {
  // Master_First applies this look as its first step, before it shows the level's objects.
  looks::Apply_Look(*this, looks::Look::Opening_Sunny);
}
void Weather_Change_And_Gameplay::SOn() {
  looks::Apply_Look(*this, looks::Look::Sunny);
}
void Weather_Change_And_Gameplay::ROn() {
  looks::Apply_Look(*this, looks::Look::Rain);
}
// Also the reward of AD_Night, so it must stay callable without arguments.
void Weather_Change_And_Gameplay::NOn() {
  looks::Apply_Look(*this, looks::Look::Night);
}

// ---- ad-gated actions (ads/Ad_Gate.h)

void Weather_Change_And_Gameplay::Watch_To_Skip_With_Ad() {
  // Passes the step that shows the ad, not the reward itself: Ad_Skip requests the rewarded ad,
  // and that ad's reward is Master_Skip.
  ad_gate::Watch_With_Ad(*this, &Weather_Change_And_Gameplay::Ad_Skip);
}
void Weather_Change_And_Gameplay::Watch_To_Night_With_Ad() {
  ad_gate::Watch_With_Ad(*this, &Weather_Change_And_Gameplay::AD_Night);
}
void Weather_Change_And_Gameplay::Watch_To_Rain_With_Ad() {
  ad_gate::Watch_With_Ad(*this, &Weather_Change_And_Gameplay::AD_Rain);
}
engine::Task Weather_Change_And_Gameplay::CheckAndShowAd(std::function<void()> adAction) {
  // The action is moved on, so adAction must not be used here after this call.
  return ad_gate::CheckAndShowAd(engine::Target(*this), std::move(adAction));
}
bool Weather_Change_And_Gameplay::CheckInternetConnection() {
  return ad_gate::CheckInternetConnection(GetWorld());
}
engine::Task Weather_Change_And_Gameplay::ShowNoInternetPanel() {
  return ad_gate::Show_Panel_For(HA.IC, HA.IC.No_Internet_Panel);
}
engine::Task Weather_Change_And_Gameplay::ShowAdNotAvailablePanel() {
  return ad_gate::Show_Panel_For(HA.IC, HA.IC.AdNotAvailablePanel);
}
// Has to work with no notice running, since Master_Skip calls it on every skip.
void Weather_Change_And_Gameplay::HideAllPanels() {
  ad_gate::HideAllPanels(HA.IC);
}
// Each reward runs on the instance that asked for it, if it is still there when the reward comes.
void Weather_Change_And_Gameplay::Ad_Skip() {
  level_platform::ShowRewardedInterstitialAd_Admob(
      GetWorld(), ad_gate::Bound_To(*this, &Weather_Change_And_Gameplay::Master_Skip));
}
void Weather_Change_And_Gameplay::AD_Night() {
  level_platform::ShowRewardedInterstitialAd_Admob(
      GetWorld(), ad_gate::Bound_To(*this, &Weather_Change_And_Gameplay::NOn));
}
void Weather_Change_And_Gameplay::AD_Rain() {
  level_platform::ShowRewardedInterstitialAd_Admob(
      GetWorld(), ad_gate::Bound_To(*this, &Weather_Change_And_Gameplay::ROn));
}
