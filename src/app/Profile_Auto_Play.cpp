/*
 * Gets a run from the launch through the profile form to the menu, then hands over to the menu
 * tour. Profile_Auto_Play::Step waits for the menu scene and, if the form's save button appears on
 * the way, fills in the form and saves it once. MakeGameTour puts this in front of MakeMenuTour:
 * its profile flag decides which of the two gets each frame, and the menu tour's begin must run
 * before its first step.
 */
#include "app/Profile_Auto_Play.h"

#include <fmt/format.h>

#include <memory>

#include "app/Menu_Auto_Play.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "state/Scene_List.h"

namespace app {

namespace {

// What the built-in player writes into the form.
constexpr const char* kName = "Autoplay Driver";
constexpr const char* kAge = "30";
constexpr const char* kGender = "Female";
constexpr int kAvatar = 3;
constexpr int kFlag = 5;

engine::GameObject* ActiveNamed(engine::World& world, std::string_view name) {
  engine::GameObject* o = world.FindUnique(name);
  return o && o->ActiveInHierarchy() ? o : nullptr;
}

// A tap on the one active button bound to the operation.
bool Tap(engine::World& world, std::string_view binding) {
  for (engine::ui::Button* button : world.FindComponents<engine::ui::Button>())
    if (button->IsBoundTo(binding) && button->IsInteractable()) return button->Click();
  return false;
}

// False when the field is absent, inactive, not an input field or not interactable, so SetText is
// reached only with a field that a player could type into.
bool Type(engine::World& world, std::string_view field, std::string_view text) {
  engine::GameObject* o = ActiveNamed(world, field);
  auto* input = o ? o->GetComponent<engine::ui::InputField>() : nullptr;
  if (!input || !input->IsInteractable()) return false;
  input->SetText(text);
  return true;
}

}  // namespace

bool Profile_Auto_Play::FillAndSave(engine::World& world, std::string* detail) {
  engine::GameObject* gender = ActiveNamed(world, kGender);
  auto* toggle = gender ? gender->GetComponent<engine::ui::Toggle>() : nullptr;
  // The chain runs left to right and stops at the first failure, leaving the later fields
  // untouched. A toggle already on is left alone, since a click could turn it off.
  const bool filled = Type(world, "User_Name", kName) && Type(world, "User_Age", kAge) && toggle &&
                      (toggle->isOn() || toggle->Click()) &&
                      Tap(world, engine::ui::BindingWith("Select_Avatar", kAvatar)) &&
                      Tap(world, engine::ui::BindingWith("Select_Country", kFlag));
  if (!filled) {
    if (detail) *detail = "the profile form cannot be filled";
    return false;
  }
  if (!Tap(world, "Pic_Avatar_Gender")) {
    if (detail) *detail = "the profile form has no save button to tap";
    return false;
  }
  engine::Log::Infof("autoplay: profile saved for {}", kName);
  return true;
}

PlayStatus Profile_Auto_Play::Step(engine::World& world, std::string* detail) {
  const double now = world.time().unscaledTime;
  if (startedAt_ < 0) startedAt_ = now;
  // Checked before the time limit, so reaching the menu late still counts as Done.
  if (world.scenes().ActiveName() == Scene_List::Menu) return PlayStatus::Done;
  if (now - startedAt_ > kTimeLimit) {
    if (detail) *detail = "the menu was not reached from the launch in time";
    return PlayStatus::Failed;
  }
  // The form is ready once its save button is up; a stored profile never shows it.
  if (!saved_ && ActiveNamed(world, "Save_B")) {
    if (!FillAndSave(world, detail)) return PlayStatus::Failed;
    // Set only after a successful save, so the form is not filled again while its button stays up
    // for further frames.
    saved_ = true;
  }
  return PlayStatus::Running;
}

namespace {

struct Game_Tour {
  bool profile = false;
  Profile_Auto_Play front;
  AutoPlayer levels = MakeMenuTour();
};

}  // namespace

AutoPlayer MakeGameTour() {
  auto tour = std::make_shared<Game_Tour>();
  AutoPlayer player;
  player.begin = [tour](engine::World& world) -> Outcome {
    // A fresh front resets its timer and saved flag, so the same player can be begun again.
    tour->front = Profile_Auto_Play{};
    // A run that starts at the launch meets the splash and the profile first.
    tour->profile = world.scenes().ActiveIndex() <= Scene_List::Profile_Index;
    return tour->profile ? Outcome::Ok() : tour->levels.begin(world);
  };
  player.step = [tour](engine::World& world, std::string* detail) -> PlayStatus {
    if (!tour->profile) return tour->levels.step(world, detail);
    const PlayStatus front = tour->front.Step(world, detail);
    if (front != PlayStatus::Done) return front;
    // The menu is reached: the menu's tour goes on from here.
    engine::Log::Info("autoplay: the menu is up");
    // Cleared before the menu tour begins, so the next frame goes to levels.step and front is not
    // stepped again.
    tour->profile = false;
    if (Outcome begun = tour->levels.begin(world); !begun.ok) {
      if (detail) *detail = begun.Describe();
      return PlayStatus::Failed;
    }
    return PlayStatus::Running;
  };
  return player;
}

}  // namespace app
