/*
 * Runs one level scene and gives a test handles on its controllers, objects, sounds and buttons.
 * The constructor writes the cross-scene selection and installs the fake ad facade before it loads
 * the scene, then steps one frame. Lookups go through Find, which throws unless exactly one object
 * matches, so a wrong name stops the test at once. The destructor compares the error-log count
 * with the one taken at the start.
 */
#include "support/Level_Fixture.h"

#include "content/Scene_Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Scene_List.h"

namespace testing_support {
namespace {

engine::WorldDef DefFor(const Level_Options& options) {
  engine::WorldDef def;
  def.device.systemMemoryMb = options.memoryMb;
  if (options.onDisk) def.dataDir = FreshTempDir("level_run");
  return def;
}

}  // namespace

Level_Run::Level_Run(Level_Options options) : options_(options), world_(DefFor(options)) {
  errorsAtStart_ = engine::Log::ErrorCount();
  Cross_Scene_Selection::Selection& selection = Cross_Scene_Selection::Of(*world_);
  // Only the chosen mode gets the level number and the other is zeroed: Off-road level 3 gives
  // Level_No 0 and Offroad_No 3.
  selection.Level_No = City() ? options.level : 0;
  selection.Offroad_No = City() ? 0 : options.level;
  selection.B_Choice = options.bus;
  // Installed before the load so that requests made while the scene starts are recorded too.
  ads_ = &Fake_Ads_Facade::Install(*world_);
  content::RegisterGameScenes(world_->scenes());
  const int index = world_->scenes().IndexOf(City() ? Scene_List::City : Scene_List::Offroad);
  world_->LoadImmediately(index);
  world_.Frames(1);  // the first frame: Power_Start
}

Level_Run::~Level_Run() {
  // Compared with the count at construction, so error lines logged by earlier tests are not
  // charged to this run.
  if (!allowErrors_) EXPECT_EQ(engine::Log::ErrorCount(), errorsAtStart_) << "error-log lines during the run";
}

Weather_Change_And_Gameplay& Level_Run::city() {
  auto found = world_->FindComponents<Weather_Change_And_Gameplay>(true);
  if (found.size() != 1) throw std::runtime_error("no single City controller");
  return *found.front();
}

Offroad_Gameplay& Level_Run::offroad() {
  auto found = world_->FindComponents<Offroad_Gameplay>(true);
  if (found.size() != 1) throw std::runtime_error("no single Off-road controller");
  return *found.front();
}

engine::GameObject& Level_Run::Find(std::string_view name) {
  std::string error;
  engine::GameObject* object = world_->FindUnique(name, &error);
  if (!object) throw std::runtime_error("Find(" + std::string(name) + "): " + error);
  return *object;
}

engine::AudioSource& Level_Run::Sound(int slot) {
  return *Find("Sound[" + std::to_string(slot) + "]").GetComponent<engine::AudioSource>();
}

engine::GameObject& Level_Run::Bus() {
  return Find("Player[" + std::to_string(options_.bus) + "]");
}

bool Level_Run::Click(std::string_view operation) {
  engine::ui::Button* chosen = nullptr;
  // The whole list is searched before anything is clicked, so an ambiguous operation throws
  // instead of pressing whichever button came first.
  for (engine::ui::Button* button : world_->FindComponents<engine::ui::Button>())
    if (button->IsBoundTo(operation) && button->IsInteractable()) {
      if (chosen) throw std::runtime_error("several active buttons bound to " + std::string(operation));
      chosen = button;
    }
  return chosen && chosen->Click();
}

std::string Level_Run::SpriteOn(std::string_view name) {
  auto* image = Find(name).GetComponent<engine::ui::Image>();
  return image ? image->SpriteName() : std::string();
}

double Level_Run::SecondsUntil(const std::function<bool()>& condition, double limit) {
  // Measured on the world's own clock, so the result does not depend on how fast the test machine
  // steps the frames.
  const double begin = world_->time().time;
  if (!world_.Until(condition, limit)) return -1;
  return world_->time().time - begin;
}

}  // namespace testing_support
