/*
 * Drives the menu scene on top of a booted AdsFixture. The ad services come up first, then
 * reachability, the extra scenes and the stored values are set, and only then is the menu loaded,
 * so its start sees all of them. To_Reward_Panel and To_Main_Menu walk the menu forward by game
 * time and are meant to be called in that order.
 */
#include "support/Menu_Fixture.h"

#include <cmath>

#include "content/Scene_Registry.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Scene_List.h"

namespace testing_support {

Menu_Run::Menu_Run(Menu_Options options) {
  AdsSetup setup;
  setup.adSettings = options.adSettings;
  if (options.onDisk) {
    // The directory must outlast the world that stores into it; dir_ is declared before ads_, so
    // it is destroyed after it.
    dir_.emplace("menu");
    setup.dataDir = dir_->Path();
  }
  ads_ = std::make_unique<AdsFixture>(setup);
  engine::World& world = w();
  if (!options.online) world.device().SetReachability(engine::NetworkReachability::NotReachable);
  world.scenes().Add({std::string(Scene_List::Menu), content::BuildMenuScene});
  // The level scenes hold just a marker object, so a test can tell which one a button loaded
  // without building a level.
  world.scenes().Add(
      {std::string(Scene_List::City), [](engine::World& w) { w.CreateObject("City_Marker"); }});
  world.scenes().Add(
      {std::string(Scene_List::Offroad), [](engine::World& w) { w.CreateObject("Offroad_Marker"); }});
  if (options.stored) options.stored(world.store());
  // Taken after the ad services have booted, so the destructor judges only error lines from the
  // menu load onwards.
  errorsBefore_ = engine::Log::ErrorCount();
  world.scenes().LoadScene(Scene_List::Menu);
  Frames(1);  // the load takes effect at the end of this frame; the menu's first frame is the next
}

Menu_Run::~Menu_Run() {
  if (!allowErrors_) EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore_) << "error lines in the menu run";
}

Bus_Offline_Main_Menu& Menu_Run::menu() {
  auto found = w().FindComponents<Bus_Offline_Main_Menu>(true);
  EXPECT_EQ(found.size(), 1u);
  return *found.at(0);
}

Daily_Reward& Menu_Run::reward() {
  auto found = w().FindComponents<Daily_Reward>(true);
  EXPECT_EQ(found.size(), 1u);
  return *found.at(0);
}

engine::GameObject& Menu_Run::Find(std::string_view name) {
  std::string error;
  engine::GameObject* o = w().FindUnique(name, &error);
  if (!o) {
    ADD_FAILURE() << error;
    static engine::GameObject* none = &w().CreateObject("Missing");
    return *none;
  }
  return *o;
}

std::string Menu_Run::Text(std::string_view name) {
  auto* label = Find(name).GetComponent<engine::ui::Text>();
  return label ? label->text : "(no label)";
}

bool Menu_Run::Interactable(std::string_view name) {
  auto* button = Find(name).GetComponent<engine::ui::Button>();
  return button && button->IsInteractable();
}

bool Menu_Run::Click(std::string_view operation) {
  engine::ui::Button* found = nullptr;
  for (engine::ui::Button* button : w().FindComponents<engine::ui::Button>()) {
    // Skipping buttons that cannot be pressed lets several share an operation, as long as one at
    // most is interactable at a time.
    if (!button->IsBoundTo(operation) || !button->IsInteractable()) continue;
    if (found) {
      ADD_FAILURE() << "two buttons bound to " << operation;
      return false;
    }
    found = button;
  }
  return found && found->Click();
}

void Menu_Run::Seconds(double s) {
  // Rounds to the nearest frame, because truncating a product that lands just under a whole number
  // would lose one. For example, 4 s becomes 240 frames.
  Frames(static_cast<int>(std::lround(s * 60)));
}

void Menu_Run::To_Reward_Panel() {
  // 30 s of intro and 4 s of loading make 2040 frames; the extra frame below steps past that
  // boundary before the panel is checked.
  Seconds(kIntro + kLoading);
  Frames(1);
  EXPECT_TRUE(Active("Reward_Panel"));
}

void Menu_Run::To_Main_Menu() {
  // Needs the reward panel's return button to be pressable, so To_Reward_Panel or an equal wait
  // comes first.
  EXPECT_TRUE(Click("CB_Return"));
  Seconds(kLoading);
  Frames(1);
  EXPECT_TRUE(Active("Main_Menu_Panel"));
}

}  // namespace testing_support
