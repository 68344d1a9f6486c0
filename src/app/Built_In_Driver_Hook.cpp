#include "app/Built_In_Driver_Hook.h"

#include <fmt/format.h>

#include "engine/World.h"
#include "platform/driver/Built_In_Driver.h"

namespace app {

namespace {

using platform::driver::Built_In_Driver;
using platform::driver::Drive_Status;

Built_In_Driver* Driver(engine::World& world, bool create) {
  if (create) return Built_In_Driver::For_Active_Bus(world);
  for (Built_In_Driver* d : world.FindComponents<Built_In_Driver>())
    if (d->Status() != Drive_Status::Idle) return d;
  return nullptr;
}

}  // namespace

AutoDriver MakeRouteAutoDriver() {
  AutoDriver driver;
  driver.begin = [](engine::World& world, std::string_view tag) -> Outcome {
    Built_In_Driver* d = Driver(world, true);
    if (!d) return Outcome::Error("autodrive: no bus is being driven in this scene");
    d->Begin(std::string(tag));
    if (d->Status() == Drive_Status::Failed) return Outcome::Error("autodrive: " + d->Reason());
    return Outcome::Ok();
  };
  driver.step = [](engine::World& world, std::string* detail) -> PlayStatus {
    Built_In_Driver* d = Driver(world, false);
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
  driver.end = [](engine::World& world) {
    for (Built_In_Driver* d : world.FindComponents<Built_In_Driver>(true)) d->Cancel();
  };
  return driver;
}

}  // namespace app
