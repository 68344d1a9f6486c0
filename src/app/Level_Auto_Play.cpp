/*
 * Plays levels by tapping the game's own buttons and letting the built-in driver steer.
 * Level_Auto_Play is a state machine for one level: each Step looks at the world, does what the
 * current stage allows and returns, so it must be called repeatedly until it reports Done or
 * Failed. MakeLevelTour wraps it in a begin and step pair that runs levels 0 to 4 in the City
 * scene and then 0 to 4 in the Off-road scene, waiting for each level to load before stepping it.
 */
#include "app/Level_Auto_Play.h"

#include <fmt/format.h>

#include <memory>

#include "app/NameCache.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "platform/driver/Built_In_Driver.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Scene_List.h"

namespace app {

namespace {

using platform::driver::Built_In_Driver;
using platform::driver::Drive_Status;

// A name that is not found counts as inactive, so stages can poll for panels that do not exist
// yet.
bool Active(engine::World& world, const std::string& name) {
  engine::GameObject* o = NameCache::Of(world).Find(world, name, nullptr);
  return o && o->ActiveInHierarchy();
}

// A tap on the one active button bound to the operation.
bool Tap(engine::World& world, std::string_view operation) {
  for (engine::ui::Button* button : world.FindComponents<engine::ui::Button>())
    if (button->IsBoundTo(operation) && button->IsInteractable()) return button->Click();
  return false;
}

}  // namespace

// Called once for each leg, and looks up the active bus anew each time. The status is read
// straight after Begin, so a driver that does not start driving is reported at once instead of on
// a later step.
bool Level_Auto_Play::Begin_Drive(engine::World& world) {
  driver_.Set(Built_In_Driver::For_Active_Bus(world));
  Built_In_Driver* driver = driver_.TryGet();
  if (!driver) return false;
  driver->Begin();
  return driver->Status() == Drive_Status::Driving;
}

// Running while the drive goes on, Done once the bus is in the stop volume.
PlayStatus Level_Auto_Play::Drive_Status_Of(std::string* detail) {
  Built_In_Driver* driver = driver_.TryGet();
  if (!driver) return Fail(detail, "the bus being driven is gone");
  if (driver->Status() == Drive_Status::Arrived) {
    driver->Cancel();
    return PlayStatus::Done;
  }
  if (driver->Status() == Drive_Status::Driving) return PlayStatus::Running;
  // Neither arrived nor driving: the driver's own reason becomes the failure text.
  if (detail) *detail = driver->Reason();
  return PlayStatus::Failed;
}

PlayStatus Level_Auto_Play::Fail(std::string* detail, std::string why) {
  if (detail) *detail = std::move(why);
  return PlayStatus::Failed;
}

PlayStatus Level_Auto_Play::Step(engine::World& world, std::string* detail) {
  const double now = world.time().unscaledTime;
  // A negative startedAt_ means the clock has not started; the first Step starts it, so the limit
  // covers this level only.
  if (startedAt_ < 0) startedAt_ = now;
  if (now - startedAt_ > kTimeLimit) return Fail(detail, "the level was not completed in time");
  switch (stage_) {
    case Stage::Opening:
      if (!Active(world, "Season_Panel")) return PlayStatus::Running;
      // The weather choice is tapped first, and if that tap fails the engine button is not tried.
      if (!Tap(world, "SOn") || !Tap(world, "Engine_Powerup"))
        return Fail(detail, "no weather or engine button");
      // With now at 10.0, the Engine stage does nothing until a step at 11.2 or later.
      waitUntil_ = now + 1.2;
      stage_ = Stage::Engine;
      return PlayStatus::Running;
    case Stage::Engine:
      if (now < waitUntil_) return PlayStatus::Running;
      Tap(world, "Seatbelt_Lock");
      if (!Begin_Drive(world)) return Fail(detail, "the built-in driver cannot start");
      stage_ = Stage::First_Leg;
      return PlayStatus::Running;
    case Stage::First_Leg:
    case Stage::Second_Leg: {
      // Both legs share this code. Arrival ends only the leg, so Done from the driver moves the
      // stage on and is passed up as Running; a failure is passed up unchanged.
      const PlayStatus drive = Drive_Status_Of(detail);
      if (drive == PlayStatus::Done)
        stage_ = stage_ == Stage::First_Leg ? Stage::Middle_Door : Stage::End_Door;
      return drive == PlayStatus::Failed ? PlayStatus::Failed : PlayStatus::Running;
    }
    case Stage::Middle_Door:
      // The stage advances only when the panel is up and the tap succeeds. Otherwise the next Step
      // tries again, until the time limit ends the level.
      if (Active(world, "Middel_Door") && Tap(world, "Door_On_Middel")) stage_ = Stage::Controls;
      return PlayStatus::Running;
    case Stage::Controls:
      if (!Active(world, "RC_Control")) return PlayStatus::Running;
      if (!Begin_Drive(world)) return Fail(detail, "the built-in driver cannot start the second leg");
      stage_ = Stage::Second_Leg;
      return PlayStatus::Running;
    case Stage::End_Door:
      if (Active(world, "End_Door") && Tap(world, "Door_On_End")) stage_ = Stage::Closing;
      return PlayStatus::Running;
    case Stage::Closing:
      return Active(world, "Complete_Panel") ? PlayStatus::Done : PlayStatus::Running;
  }
  return PlayStatus::Running;
}

namespace {

// The tour's state, shared by its begin and step functions.
struct Tour {
  bool offroad = false;
  int level = 0;
  bool loading = false;  // waiting for the next level's scene
  Level_Auto_Play play;

  std::string_view Scene() const { return offroad ? Scene_List::Offroad : Scene_List::City; }
};

}  // namespace

// Both functions hold the same Tour through a shared pointer, so it lives as long as either does.
// Begin resets it, which lets the player be started again.
AutoPlayer MakeLevelTour() {
  auto tour = std::make_shared<Tour>();
  AutoPlayer player;
  player.begin = [tour](engine::World& world) -> Outcome {
    *tour = Tour{};
    Cross_Scene_Selection::Selection& selection = Cross_Scene_Selection::Of(world);
    // Must agree with the level 0 that the reset Tour waits for.
    selection.Level_No = selection.Offroad_No = 0;
    world.scenes().LoadScene(Scene_List::City);
    tour->loading = true;
    return Outcome::Ok();
  };
  player.step = [tour](engine::World& world, std::string* detail) -> PlayStatus {
    if (tour->loading) {
      // A load asked for while another was pending (the boot scene's own) is asked for again.
      if (world.scenes().ActiveName() != tour->Scene() && !world.scenes().HasPendingLoad())
        world.scenes().LoadScene(tour->Scene());
      // The scene name alone is not enough, because the next level reloads the same scene. After
      // level 2 the name already matches, and the wait ends only once Levels[3] is active.
      if (world.scenes().ActiveName() != tour->Scene() ||
          !Active(world, fmt::format("Levels[{}]", tour->level)))
        return PlayStatus::Running;
      tour->loading = false;
      // A new object brings back the first stage and an unstarted clock; the level is then stepped
      // in this same call.
      tour->play = Level_Auto_Play{};
    }
    const PlayStatus status = tour->play.Step(world, detail);
    if (status != PlayStatus::Done) {
      if (status == PlayStatus::Failed && detail)
        *detail = fmt::format("{} level {}: {}", tour->offroad ? "Off-road" : "City", tour->level, *detail);
      return status;
    }
    engine::Log::Infof("autoplay: {} level {} completed", tour->offroad ? "Off-road" : "City", tour->level);
    // Levels 0 to 3 move on through the button, so level 3 leads to 4. Level 4 leads from City to
    // Off-road level 0, or ends the tour if already Off-road.
    if (tour->level < 4) {
      // The next-level button reloads the scene one level on.
      if (!Tap(world, "Next_Bus_Level")) return PlayStatus::Failed;
      ++tour->level;
    } else if (!tour->offroad) {
      tour->offroad = true;
      tour->level = 0;
      Cross_Scene_Selection::Of(world).Offroad_No = 0;
      world.scenes().LoadScene(Scene_List::Offroad);
    } else {
      engine::Log::Info("autoplay: every City and Off-road level completed");
      return PlayStatus::Done;
    }
    // Both ways of moving on come here, so the next step waits for the load before playing.
    tour->loading = true;
    if (detail) *detail = fmt::format("on to {} level {}", tour->offroad ? "Off-road" : "City", tour->level);
    return PlayStatus::Running;
  };
  return player;
}

}  // namespace app
