// The level screen at the 1280x720 reference size: through every stage of a run, in both modes, no two
// tap targets overlap, none sits under the banners, an open panel or off the screen, none is a plain
// box, and no caption covers an icon.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "support/Level_Fixture.h"

using content::Level_Mode;
using testing_support::Level_Run;

namespace {

constexpr engine::Vec2 kScreen{1280, 720};

// Where the banners of the ad network lie: the full-width one at the top, the small one at the
// bottom centre.
const engine::ui::UiRect kBanners[] = {{0, 0, 1280, 92}, {470, 668, 340, 52}};

bool Overlap(const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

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

// Every fault of the level canvas on screen now, one line each.
std::vector<std::string> Screen_Faults(Level_Run& run) {
  std::vector<engine::ui::UiDrawItem> targets, captions, pictures, panels;
  for (const auto& item : engine::ui::UiDrawOrder(run.w(), kScreen)) {
    if (item.depth == 0 || item.object->Root().Name() != "Level_Canvas") continue;
    if (TakesTaps(*item.object)) targets.push_back(item);
    if (auto* t = item.object->GetComponent<engine::ui::Text>(); t && !t->text.empty())
      captions.push_back(item);
    if (IsIcon(*item.object)) pictures.push_back(item);
    if (item.object->Name().ends_with("Panel")) panels.push_back(item);
  }
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto& a = targets[i];
    for (const auto& banner : kBanners)
      if (Overlap(a.rect, banner)) faults.push_back(a.object->Name() + " lies under a banner");
    if (a.rect.x < 0 || a.rect.y < 0 || a.rect.x + a.rect.width > kScreen.x ||
        a.rect.y + a.rect.height > kScreen.y)
      faults.push_back(a.object->Name() + " leaves the screen");
    if (auto* image = a.object->GetComponent<engine::ui::Image>(); image && !image->sprite)
      faults.push_back(a.object->Name() + " is a plain box");
    for (const auto& panel : panels)
      if (!a.object->IsDescendantOf(*panel.object) && Overlap(a.rect, panel.rect))
        faults.push_back(a.object->Name() + " lies under " + panel.object->Name());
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
  for (const std::string& fault : Screen_Faults(run)) ADD_FAILURE() << stage << ": " << fault;
}

TEST(LevelScreen, EveryStageIsLaidOutWithoutOverlapsInBothModes) {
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
    ASSERT_TRUE(run.Click("Pause"));
    Expect_Clean(run, name + " paused");
    ASSERT_TRUE(run.Click("Resume"));
    run.Find("Complete_Panel").SetActive(true);
    Expect_Clean(run, name + " completion panel");
  }
}

TEST(LevelScreen, CaptionedButtonsKeepTheirSpriteNamesUnderTheNewBacks) {
  Level_Run run({.mode = Level_Mode::City});
  EXPECT_EQ(run.SpriteOn("Engine_Powerup"), "Engine_Powerup");
  EXPECT_EQ(run.SpriteOn("Engine_Powerup_Icon"), "Engine_Powerup_Icon");
  EXPECT_EQ(run.SpriteOn("Seatbelt_OFF"), "Seatbelt_OFF");
  EXPECT_EQ(run.SpriteOn("Light_Button"), "Light_Button_Sprites[0]");
}

}  // namespace
