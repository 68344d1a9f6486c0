// The level screen on four screens (4:3 at 800x600, 1280x720, 1920x1080 and 21:9 at 2560x1080): through
// every stage of a run, in both modes, every tap target a player can reach is on the screen, clear of
// both banners where the ad network puts them on that screen, not a plain box, and apart from every
// other; while a modal panel is up nothing outside it can be reached (its scrim blocks the rest) and
// pause is not offered; no caption covers an icon.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "support/Level_Fixture.h"
#include "support/Screen_Layout.h"

using content::Level_Mode;
using engine::Vec2;
using engine::ui::UiRect;
using testing_support::Banners;
using testing_support::Level_Run;
using testing_support::Overlap;

namespace {

constexpr Vec2 kScreens[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}};
// The modal panels of the screen, as the stack knows them.
const char* const kModals[] = {"Instruction_Panel", "Season_Panel", "Complete_Panel", "Pause_Panel",
                               "Keys_Panel",        "Black_Screen", "Loading"};

bool Related(const engine::GameObject& a, const engine::GameObject& b) {
  return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

bool TakesTaps(const engine::GameObject& o) {
  if (auto* b = o.GetComponent<engine::ui::Button>(); b && b->IsInteractable()) return true;
  auto* r = o.GetComponent<engine::ui::PointerClickRelay>();
  return r && r->IsActiveAndEnabled();
}

// A picture other than a back (a plain, rounded or round shape under something else).
bool IsIcon(const engine::GameObject& o) {
  auto* image = o.GetComponent<engine::ui::Image>();
  if (!image || !image->IsActiveAndEnabled() || !image->sprite) return false;
  const std::string& art = image->sprite->key.art;
  return !art.empty() && art != "rounded_panel" && art != "circle";
}

Vec2 Centre(const UiRect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Every fault of the level canvas on this screen now, one line each.
std::vector<std::string> Screen_Faults(Level_Run& run, Vec2 screen) {
  const engine::GameObject* top = nullptr;
  for (const char* modal : kModals)
    if (run.Active(modal)) top = &run.Find(modal);
  std::vector<engine::ui::UiDrawItem> targets, captions, pictures;
  std::vector<std::string> faults;
  for (const auto& item : engine::ui::UiDrawOrder(run.w(), screen)) {
    if (item.depth == 0 || item.object->Root().Name() != "Level_Canvas") continue;
    if (auto* t = item.object->GetComponent<engine::ui::Text>(); t && !t->text.empty())
      captions.push_back(item);
    if (IsIcon(*item.object)) pictures.push_back(item);
    if (!TakesTaps(*item.object)) continue;
    // What a tap in the middle of the target reaches.
    const engine::ui::UiHit hit = engine::ui::UiHitTest(run.w(), screen, Centre(item.rect));
    const bool reachable = hit.object == item.object;
    const bool inTop = top && (item.object == top || item.object->IsDescendantOf(*top));
    if (reachable && top && !inTop)
      faults.push_back(item.object->Name() + " can be tapped outside " + top->Name());
    if (!reachable && !(top && !inTop))
      faults.push_back(item.object->Name() + " is covered by " +
                       (hit.object ? hit.object->Name() : "a picture"));
    if (reachable) targets.push_back(item);
  }
  if (top && run.Find("Pause").ActiveInHierarchy()) faults.push_back("pause is offered over " + top->Name());
  const std::vector<UiRect> banners = Banners(run.w(), screen);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto& a = targets[i];
    for (const auto& banner : banners)
      if (Overlap(a.rect, banner)) faults.push_back(a.object->Name() + " lies under a banner");
    if (a.rect.x < 0 || a.rect.y < 0 || a.rect.x + a.rect.width > screen.x ||
        a.rect.y + a.rect.height > screen.y)
      faults.push_back(a.object->Name() + " leaves the screen");
    if (auto* image = a.object->GetComponent<engine::ui::Image>(); image && !image->sprite)
      faults.push_back(a.object->Name() + " is a plain box");
    for (std::size_t k = i + 1; k < targets.size(); ++k)
      if (!Related(*a.object, *targets[k].object) && Overlap(a.rect, targets[k].rect))
        faults.push_back(a.object->Name() + " overlaps " + targets[k].object->Name());
  }
  // A caption may lie on its own button's back, never on an icon beside it.
  for (const auto& c : captions) {
    if (engine::GameObject* button = c.object->Parent(); button && IsIcon(*button))
      faults.push_back(c.object->Name() + " covers the icon of " + button->Name());
    for (const auto& p : pictures)
      if (p.object->Parent() == c.object->Parent() && p.object != c.object && Overlap(c.rect, p.rect))
        faults.push_back(c.object->Name() + " covers " + p.object->Name());
  }
  return faults;
}

void Expect_Clean(Level_Run& run, const std::string& stage) {
  for (const Vec2 screen : kScreens)
    for (const std::string& fault : Screen_Faults(run, screen))
      ADD_FAILURE() << stage << " at " << screen.x << "x" << screen.y << ": " << fault;
}

TEST(LevelScreen, EveryStageIsLaidOutClearOfTheBannersOnFourScreensInBothModes) {
  for (Level_Mode mode : {Level_Mode::City, Level_Mode::Offroad}) {
    const std::string name = mode == Level_Mode::City ? "City" : "Off-road";
    Level_Run run({.mode = mode, .level = 2, .bus = 1});
    run.Seconds(3);
    ASSERT_TRUE(run.Active("Instruction_Panel"));
    ASSERT_TRUE(run.Active("Engine_Startup"));
    Expect_Clean(run, name + " opening");
    ASSERT_TRUE(run.Click("S"));
    ASSERT_GE(run.SecondsUntil([&] { return run.Active("Season_Panel"); }, 10), 0);
    Expect_Clean(run, name + " weather choice");
    ASSERT_TRUE(run.Click("SOn"));
    Expect_Clean(run, name + " engine start");
    // Paused before the engine runs: the resume brings the dashboard up under the engine key.
    ASSERT_TRUE(run.Click("Pause"));
    Expect_Clean(run, name + " paused before the engine start");
    ASSERT_TRUE(run.Click("Resume"));
    ASSERT_TRUE(run.Active("Engine_Startup") && run.Active("RC_Control"));
    Expect_Clean(run, name + " resumed before the engine start");
    ASSERT_TRUE(run.Click("Engine_Powerup"));
    run.Seconds(1.2);
    for (const char* control : {"Steering", "Arrow", "Tilt"}) {
      ASSERT_TRUE(run.Click(control));
      run.Frames(1);
      Expect_Clean(run, fmt::format("{} driving with {}", name, control));
    }
    ASSERT_TRUE(run.Click("Keys_Help"));
    Expect_Clean(run, name + " keys list");
    ASSERT_TRUE(run.Click("Keys_Close"));
    ASSERT_TRUE(run.Click("Pause"));
    Expect_Clean(run, name + " paused");
    ASSERT_TRUE(run.Click("Resume"));
    run.Find("Main_Door_Panel").SetActive(true);
    run.Find("Middel_Door").SetActive(true);
    Expect_Clean(run, name + " at a stop");
    run.Find("Main_Door_Panel").SetActive(false);
    run.Find("Complete_Panel").SetActive(true);
    Expect_Clean(run, name + " completion panel");
  }
}

// One modal panel at a time: pause is offered only while no panel is up, a panel's scrim comes and goes
// with it, and back closes the keys list before it reaches the pause.
TEST(LevelScreen, PauseIsOfferedOnlyWhileNoModalPanelIsUp) {
  Level_Run run({.mode = Level_Mode::City, .level = 0, .bus = 0});
  run.Seconds(3);
  EXPECT_FALSE(run.Active("Pause")) << "not over the instructions";
  EXPECT_TRUE(run.Active("Instruction_Panel_Scrim"));
  engine::Input& input = engine::Input::Of(run.w());
  EXPECT_FALSE(input.TriggerAction(engine::Input::kBack)) << "back pauses nothing either";
  ASSERT_TRUE(run.Click("S"));
  ASSERT_GE(run.SecondsUntil([&] { return run.Active("Season_Panel"); }, 10), 0);
  EXPECT_FALSE(run.Active("Pause"));
  EXPECT_FALSE(run.Active("Instruction_Panel_Scrim"));
  EXPECT_TRUE(run.Active("Season_Panel_Scrim"));
  ASSERT_TRUE(run.Click("SOn"));
  EXPECT_TRUE(run.Active("Pause")) << "offered again the moment the panel goes, before the next frame";
  EXPECT_FALSE(run.Active("Season_Panel_Scrim"));

  ASSERT_TRUE(run.Click("Keys_Help"));
  EXPECT_TRUE(run.Active("Keys_Panel"));
  EXPECT_FALSE(run.Active("Pause"));
  EXPECT_TRUE(input.TriggerAction(engine::Input::kBack));
  EXPECT_FALSE(run.Active("Keys_Panel")) << "back closes the list";
  EXPECT_FALSE(run.Active("Pause_Panel")) << "and does not pause";
  input.PressKey("f1");
  run.Frames(1);
  input.BeginFrame();
  input.ReleaseKey("f1");
  EXPECT_TRUE(run.Active("Keys_Panel")) << "F1 shows the list";

  run.Find("Keys_Panel").SetActive(false);
  run.Find("Complete_Panel").SetActive(true);
  EXPECT_FALSE(run.Active("Pause")) << "never on the completion panel";
}

TEST(LevelScreen, CaptionedButtonsKeepTheirSpriteNamesUnderTheNewBacks) {
  Level_Run run({.mode = Level_Mode::City});
  EXPECT_EQ(run.SpriteOn("Engine_Powerup"), "Engine_Powerup");
  EXPECT_EQ(run.SpriteOn("Engine_Powerup_Icon"), "Engine_Powerup_Icon");
  EXPECT_EQ(run.SpriteOn("Seatbelt_OFF"), "Seatbelt_OFF");
  EXPECT_EQ(run.SpriteOn("Light_Button"), "Light_Button_Sprites[0]");
  EXPECT_EQ(run.SpriteOn("Gear_Indicator"), "Gear_Indicator");
}

}  // namespace
