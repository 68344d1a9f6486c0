#include "app/Built_In_Driver_Hook.h"

#include <fmt/format.h>

#include <memory>

#include "engine/Ref.h"
#include "engine/World.h"
#include "platform/driver/Built_In_Driver.h"

namespace app {

namespace {

using platform::driver::Built_In_Driver;
using platform::driver::Drive_Status;

// The driver a drive runs on, held by weak reference from `begin` on, so the frames of a drive do not
// search the scene for it.
struct Drive {
  engine::Ref<Built_In_Driver> driver;

  Built_In_Driver* Begun(engine::World& world) {
    driver.Set(Built_In_Driver::For_Active_Bus(world));
    return driver.TryGet();
  }
  // The driver that is driving: the one begun while it is active and not idle, else any such (a
  // script may have started another); nullptr when none is.
  Built_In_Driver* Driving(engine::World& world) {
    if (Built_In_Driver* d = driver.TryGet();
        d && d->Object().ActiveInHierarchy() && d->Status() != Drive_Status::Idle)
      return d;
    for (Built_In_Driver* d : world.FindComponents<Built_In_Driver>())
      if (d->Status() != Drive_Status::Idle) {
        driver.Set(d);
        return d;
      }
    return nullptr;
  }
};

}  // namespace

AutoDriver MakeRouteAutoDriver() {
  AutoDriver driver;
  auto drive = std::make_shared<Drive>();
  driver.begin = [drive](engine::World& world, std::string_view tag) -> Outcome {
    Built_In_Driver* d = drive->Begun(world);
    if (!d) return Outcome::Error("autodrive: no bus is being driven in this scene");
    d->Begin(std::string(tag));
    if (d->Status() == Drive_Status::Failed) return Outcome::Error("autodrive: " + d->Reason());
    return Outcome::Ok();
  };
  driver.step = [drive](engine::World& world, std::string* detail) -> PlayStatus {
    Built_In_Driver* d = drive->Driving(world);
    if (!d) {
      if (detail) *detail = "the bus being driven is gone (scene changed)";
      return PlayStatus::Failed;
    }
    switch (d->Status()) {
      case Drive_Status::Arrived:
        if (detail) *detail = "entered " + d->ArrivedAt();
        return PlayStatus::Done;
      case Drive_Status::Failed:
        if (detail) *detail = d->Reason();
        return PlayStatus::Failed;
      default:
        if (detail && d->Follower())
          *detail =
              fmt::format("driving at {:.0f} m of {:.0f} m, target speed {:.1f} m/s",
                          d->Follower()->Progress(), d->Follower()->Length(), d->Follower()->TargetSpeed());
        return PlayStatus::Running;
    }
  };
  driver.end = [drive](engine::World& world) {
    for (Built_In_Driver* d : world.FindComponents<Built_In_Driver>(true)) d->Cancel();
    drive->driver.Set(nullptr);
  };
  return driver;
}

}  // namespace app
