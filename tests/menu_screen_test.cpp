// The menu's screen on four screens (4:3 at 800x600 and 1024x768, 1280x720, 21:9 at 2560x1080): on every
// panel a player reaches, every caption and every tap target is on the screen and clear of both banners
// where the ad network puts them on that screen, no two tap targets overlap and no caption lies on an
// unrelated one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "support/Menu_Fixture.h"
#include "support/Screen_Layout.h"

using engine::Vec2;
using engine::ui::UiRect;
using testing_support::Banners;
using testing_support::Menu_Run;
using testing_support::Overlap;

namespace {

constexpr Vec2 kScreens[] = {{800, 600}, {1024, 768}, {1280, 720}, {2560, 1080}};

// Every fault of the menu canvas on every screen now, one line each.
void Expect_Clean(Menu_Run& m, const std::string& panel) {
  for (const Vec2 screen : kScreens) {
    const std::string at = panel + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                           std::to_string(static_cast<int>(screen.y)) + ": ";
    const std::vector<UiRect> banners = Banners(m.w(), screen);
    std::vector<engine::ui::UiDrawItem> targets, captions;
    for (const auto& item : engine::ui::UiDrawOrder(m.w(), screen)) {
      if (item.object->Root().Name() != "Menu_Canvas") continue;
      auto* text = item.object->GetComponent<engine::ui::Text>();
      auto* button = item.object->GetComponent<engine::ui::Button>();
      const bool target = button && button->IsInteractable();
      if (!target && !(text && !text->text.empty())) continue;
      const UiRect& r = item.rect;
      if (r.x < 0 || r.y < 0 || r.x + r.width > screen.x || r.y + r.height > screen.y)
        ADD_FAILURE() << at << item.object->Name() << " leaves the screen";
      for (const UiRect& banner : banners)
        if (Overlap(r, banner)) ADD_FAILURE() << at << item.object->Name() << " lies under a banner";
      if (target) targets.push_back(item);
      if (text && !text->text.empty()) captions.push_back(item);
    }
    for (std::size_t i = 0; i < targets.size(); ++i)
      for (std::size_t k = i + 1; k < targets.size(); ++k)
        if (Overlap(targets[i].rect, targets[k].rect))
          ADD_FAILURE() << at << targets[i].object->Name() << " overlaps " << targets[k].object->Name();
    // Captions of one card may share it; a caption of another card or bar must not lie on them.
    for (std::size_t i = 0; i < captions.size(); ++i)
      for (std::size_t k = i + 1; k < captions.size(); ++k) {
        const engine::GameObject* a = captions[i].object->Parent();
        const engine::GameObject* b = captions[k].object->Parent();
        const bool related = a == b || a->IsDescendantOf(*b) || b->IsDescendantOf(*a) ||
                             (a->Parent() && a->Parent() == b->Parent());
        if (!related && Overlap(captions[i].rect, captions[k].rect))
          ADD_FAILURE() << at << captions[i].object->Name() << " lies on " << captions[k].object->Name();
      }
  }
}

}  // namespace

TEST(MenuScreen, EveryPanelIsLaidOutClearOfTheBannersOnFourScreens) {
  Menu_Run m;
  m.Seconds(5);
  ASSERT_TRUE(m.Active("Skip_M"));
  Expect_Clean(m, "intro");
  m.To_Reward_Panel();
  Expect_Clean(m, "daily reward");
  m.To_Main_Menu();
  Expect_Clean(m, "main menu");
  ASSERT_TRUE(m.Click("Garage_Move"));
  Expect_Clean(m, "garage with its notice");
  m.Seconds(2.5);
  Expect_Clean(m, "garage");
  ASSERT_TRUE(m.Click("Garage_Back"));
  m.Seconds(2.5);
  ASSERT_TRUE(m.Click("Setting"));
  Expect_Clean(m, "settings");
  ASSERT_TRUE(m.Click("Setting_Save"));
  m.Seconds(4.5);
  ASSERT_TRUE(m.Click("Exit"));
  Expect_Clean(m, "exit dialog");
  ASSERT_TRUE(m.Click("Exit_No"));
  m.Seconds(4.5);
  ASSERT_TRUE(m.Click("City_Mode"));
  m.Seconds(4.5);
  ASSERT_TRUE(m.Active("Mode_Panel"));
  Expect_Clean(m, "mode");
  ASSERT_TRUE(m.Click("Level_Select_City"));
  Expect_Clean(m, "City levels");
  ASSERT_TRUE(m.Click("Level_Select_Back"));
  ASSERT_TRUE(m.Click("Level_Select_Offroad"));
  Expect_Clean(m, "Off-road levels");
}
