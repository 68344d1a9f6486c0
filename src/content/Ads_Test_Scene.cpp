// "Ads_Test": the ad test scene, for a tester at the window (not reached from the game's menus). Every
// handler of Testingads and every test operation of the ad facade sits on a labelled button named
// after what it calls, so each request can be fired and the simulated network watched as it answers:
// the read-out on the right shows what each slot holds and the newest log lines (the facade's
// statuses, "REWARDED"). A switch turns on the crash-reporting tester, whose throws become reports.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/Ads_Test_Status.h"
#include "ads/Testingads.h"
#include "content/Scene_Kit.h"
#include "content/Scene_Registry.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "services/CrashlyticsTester.h"

namespace content {
namespace {

using engine::GameObject;

// The back colours group the buttons by what they call: orange for the _Admob handlers, grey for
// MAX, Max and Network3 operations, blue for REWARD and the other facade operations, red for the
// crash switch.
constexpr engine::Color kAdmobBack{0.93f, 0.55f, 0.12f, 1};
constexpr engine::Color kStubBack{0.45f, 0.45f, 0.5f, 1};
constexpr engine::Color kHookBack{0.22f, 0.4f, 0.7f, 1};
constexpr engine::Color kCrashBack{0.75f, 0.2f, 0.2f, 1};
constexpr engine::Vec2 kTopLeft{0, 0};
constexpr float kRowHeight = 34;
// Two units more than kRowHeight, which leaves a thin gap between neighbouring buttons.
constexpr float kRowStep = 36;
constexpr float kColumnWidth = 300;

// One button of a column. TestingadsEntries and FacadeEntries produce these, and Column turns them
// into buttons in the order given.
struct Entry {
  std::string operation;  // the name the button is bound to, and its object's name
  // Runs at the tap, long after the function that built the entry has returned, so whatever it
  // captures by reference must live as long as the button.
  std::function<void()> action;
  engine::Color back;
};

// A column of labelled buttons under its heading, starting at x (its left edge).
void Column(Scene_Kit& kit, GameObject& canvas, float x, const std::string& heading,
            const std::vector<Entry>& entries) {
  // Positions are the centres of rectangles, hence the half width: with x = 16 the centre is 166
  // and the column spans 16 to 316.
  kit.Label(heading + "_Heading", canvas, heading, {kTopLeft, {x + kColumnWidth / 2, 78}, {kColumnWidth, 28}},
            18, engine::ui::TextAnchor::MiddleLeft, true);
  // Centre of the first row. Both lists hold 17 entries, so the last row is centred at 110 + 16 *
  // 36 = 686 and ends at 703; a longer list runs further down, as nothing here wraps or scrolls.
  float y = 110;
  for (const Entry& e : entries) {
    // The operation serves as object name, bound name and sprite name at once, so two entries with
    // the same text would share all three.
    engine::ui::Button& button = kit.Button(e.operation, canvas, e.operation, e.action,
                                            {kTopLeft, {x + kColumnWidth / 2, y}, {kColumnWidth, kRowHeight}},
                                            Scene_Kit::Sprite(e.operation, "rounded_panel", e.back));
    // The label is a child of the button, anchored to its middle, and 12 units narrower, which
    // keeps 6 units free at either side of the text.
    kit.Label(e.operation + "_Label", button.Object(), e.operation,
              {{0.5f, 0.5f}, {0, 0}, {kColumnWidth - 12, kRowHeight}}, 13,
              engine::ui::TextAnchor::MiddleCenter, true);
    y += kRowStep;
  }
}

// Every action keeps a reference to `t`, so the component has to outlive the buttons made from
// this list.
std::vector<Entry> TestingadsEntries(Testingads& t) {
  std::vector<Entry> out;
  // The banner handlers take an index, and each of the two gets its own show, hide and destroy
  // button. The lambdas copy `i`, since the loop variable is gone by the time of a tap.
  for (int i : {0, 1}) {
    out.push_back({fmt::format("ShowBanner_Admob({})", i), [&t, i] { t.ShowBanner_Admob(i); }, kAdmobBack});
    out.push_back({fmt::format("HideBanner_Admob({})", i), [&t, i] { t.HideBanner_Admob(i); }, kAdmobBack});
    out.push_back(
        {fmt::format("DestroyBanner_Admob({})", i), [&t, i] { t.DestroyBanner_Admob(i); }, kAdmobBack});
  }
  out.push_back({"ShowInterStitial_Admob", [&t] { t.ShowInterStitial_Admob(); }, kAdmobBack});
  out.push_back({"ShowInterStitialLoading_Admob", [&t] { t.ShowInterStitialLoading_Admob(); }, kAdmobBack});
  out.push_back({"ShowRewarded_Admob", [&t] { t.ShowRewarded_Admob(); }, kAdmobBack});
  out.push_back({"ShowRewardedLoading_Admob", [&t] { t.ShowRewardedLoading_Admob(); }, kAdmobBack});
  out.push_back({"ShowRewardedInterstitial_Admob", [&t] { t.ShowRewardedInterstitial_Admob(); }, kAdmobBack});
  out.push_back({"ShowRewardedInterstitialLoading_Admob", [&t] { t.ShowRewardedInterstitialLoading_Admob(); },
                 kAdmobBack});
  out.push_back({"REWARD", [&t] { t.REWARD(); }, kHookBack});
  out.push_back({"ShowBanner_MAX(0)", [&t] { t.ShowBanner_MAX(0); }, kStubBack});
  out.push_back({"HideBanner_MAX(0)", [&t] { t.HideBanner_MAX(0); }, kStubBack});
  out.push_back({"ShowInterStitial_MAX", [&t] { t.ShowInterStitial_MAX(); }, kStubBack});
  out.push_back({"ShowRewarded_MAX", [&t] { t.ShowRewarded_MAX(); }, kStubBack});
  return out;
}

// The facade's own test operations, on whichever facade the run has when the button is tapped.
std::vector<Entry> FacadeEntries() {
  using Op = void (AdsController::*)();
  // The inner lambda copies the member pointer and looks up Instance only when it runs. Fetching
  // the facade here instead would tie the buttons to the one present while the scene is built.
  const auto on = [](Op op) { return [op] { (AdsController::Instance.Get().*op)(); }; };
  // Each name is paired by hand with its member pointer, and the name is what the tester reads, so
  // the two must be kept in step. An operation has to take no arguments and return void to fit Op.
  const std::vector<std::pair<const char*, Op>> ops{
      {"Test_ShowReward_Admob", &AdsController::Test_ShowReward_Admob},
      {"Test_ShowRewardLoading_Admob", &AdsController::Test_ShowRewardLoading_Admob},
      {"Test_ShowRewardInter_Admob", &AdsController::Test_ShowRewardInter_Admob},
      {"Test_ShowRewardInterLoading_Admob", &AdsController::Test_ShowRewardInterLoading_Admob},
      {"Test_Reward", &AdsController::Test_Reward},
      {"Test_ShowReward_Max", &AdsController::Test_ShowReward_Max},
      {"Test_ShowRewardedAd_Loading_Max", &AdsController::Test_ShowRewardedAd_Loading_Max},
      {"Test_ShowRewardedInsterstitialAd_Max", &AdsController::Test_ShowRewardedInsterstitialAd_Max},
      {"Test_Reward_Max", &AdsController::Test_Reward_Max},
      {"Test_ShowReward_Network3", &AdsController::Test_ShowReward_Network3},
      {"Test_ShowRewardedAd_Loading_Network3", &AdsController::Test_ShowRewardedAd_Loading_Network3},
      {"Test_Reward_Network3", &AdsController::Test_Reward_Network3},
      {"Test_ShowReward_All", &AdsController::Test_ShowReward_All},
      {"Test_ShowRewardedAd_Loading_All", &AdsController::Test_ShowRewardedAd_Loading_All},
      {"Test_ShowRewardedInsterstitialAd_All", &AdsController::Test_ShowRewardedInsterstitialAd_All},
      {"Test_Reward_All", &AdsController::Test_Reward_All},
      {"scenechange", &AdsController::scenechange},
  };
  std::vector<Entry> out;
  for (const auto& [name, op] : ops) {
    // The colour follows from the name alone, and the search is case-sensitive: "Test_Reward_Max"
    // turns grey, "Test_Reward_All" stays blue. Renaming an operation can therefore change its
    // colour.
    const bool stub = std::string_view(name).find("Max") != std::string_view::npos ||
                      std::string_view(name).find("Network3") != std::string_view::npos;
    out.push_back({name, on(op), stub ? kStubBack : kHookBack});
  }
  return out;
}

// The panel is centred at (960, 390) and spans 660 to 1260 across and 70 to 710 down. Its labels
// are placed from the panel's own top left corner, so x = 300 is its middle.
void Read_Out(Scene_Kit& kit, GameObject& canvas, Ads_Test_Status& status) {
  GameObject& panel = kit.Panel("Ads_Test_Read_Out", canvas, {kTopLeft, {960, 390}, {600, 640}}, true);
  kit.Label("Slots_Heading", panel, "Ad slots", {kTopLeft, {300, 24}, {560, 28}}, 18,
            engine::ui::TextAnchor::MiddleLeft, true);
  // Created empty and handed to the status component, which needs this reference to reach the
  // label.
  status.Slots.Set(&kit.Label("Slots", panel, "", {kTopLeft, {300, 120}, {560, 160}}, 15,
                              engine::ui::TextAnchor::UpperLeft));
  kit.Label("Log_Heading", panel, "Log (newest last)", {kTopLeft, {300, 216}, {560, 28}}, 18,
            engine::ui::TextAnchor::MiddleLeft, true);
  // Anchored at the bottom, so the newest line, which comes last, stays at the lower edge however
  // many lines stand above it.
  status.Log_Tail.Set(&kit.Label("Log_Tail", panel, "", {kTopLeft, {300, 420}, {560, 360}}, 12,
                                 engine::ui::TextAnchor::LowerLeft));
}

}  // namespace

void BuildAdsTestScene(engine::World& world) {
  Scene_Kit kit(world);
  GameObject& canvas = kit.Obj("Ads_Test_Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  kit.Full_Panel("Ads_Test_Back", canvas, {0.07f, 0.08f, 0.1f, 1}, true);
  auto& title = kit.Label("Ads_Test_Title", canvas, "Ad test: tap a request, watch the network answer",
                          {kTopLeft, {640, 32}, {1200, 40}}, 24, engine::ui::TextAnchor::MiddleCenter, true);
  title.color = {1.0f, 0.8f, 0.25f, 1};

  // Created before its column, because the entries capture this very component.
  Testingads& testing = kit.Obj("Testingads").AddComponent<Testingads>();
  Column(kit, canvas, 16, "Testingads", TestingadsEntries(testing));
  // The first column ends at 316, so starting at 332 leaves 16 units between the two.
  Column(kit, canvas, 332, "AdsController test hooks", FacadeEntries());
  Read_Out(kit, canvas, kit.Obj("Ads_Test_Status").AddComponent<Ads_Test_Status>());

  // The crash-reporting tester waits switched off: on, it throws every 61 frames.
  GameObject& tester = kit.Obj("CrashlyticsTester", nullptr, false);
  // The object was created inactive, so the component is attached to an object that is already
  // switched off.
  tester.AddComponent<CrashlyticsTester>();
  // The action reads the object's current state at each tap and flips it, so no separate flag can
  // drift from it. The button spans 660 to 956, flush with the read-out's left edge.
  engine::ui::Button& crash = kit.Button(
      "Switch_CrashlyticsTester", canvas, "Switch_CrashlyticsTester",
      [&tester] { tester.SetActive(!tester.ActiveSelf()); }, {kTopLeft, {808, 700}, {296, kRowHeight}},
      Scene_Kit::Sprite("Switch_CrashlyticsTester", "rounded_panel", kCrashBack));
  kit.Label("Switch_CrashlyticsTester_Label", crash.Object(), "CrashlyticsTester on / off",
            {{0.5f, 0.5f}, {0, 0}, {284, kRowHeight}}, 13, engine::ui::TextAnchor::MiddleCenter, true);
}

}  // namespace content
