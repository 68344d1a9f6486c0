// A full City level played by the built-in driver, headless: opening, weather, engine start, seatbelt,
// the drive to the middle stop, its door sequence, the drive to the end stop and the closing sequence up
// to the completion panel. The figure is the process CPU time the whole run takes.
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "content/Scene_Registry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "platform/driver/Built_In_Driver.h"
#include "state/Cross_Scene_Selection.h"
#include "state/Scene_List.h"

namespace {

using platform::driver::Built_In_Driver;
using platform::driver::Drive_Status;

constexpr double kFrame = 1.0 / 60.0;

class Level_Player {
 public:
  explicit Level_Player(engine::World& world) : w_(world) {}

  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) w_.RunFrame(kFrame);
  }
  void Until(const char* name, double limit) {
    // Looked up once: a name search over the whole scene every frame would cost more than the frame.
    engine::GameObject* o = nullptr;
    for (double t = 0; t < limit; t += kFrame) {
      if (!o) o = w_.FindUnique(name);
      if (o && o->ActiveInHierarchy()) return;
      w_.RunFrame(kFrame);
    }
    throw std::runtime_error(std::string("timed out waiting for ") + name);
  }
  void Click(const char* operation) {
    for (engine::ui::Button* b : w_.FindComponents<engine::ui::Button>())
      if (b->IsBoundTo(operation) && b->IsInteractable() && b->Click()) return;
    throw std::runtime_error(std::string("no active button for ") + operation);
  }
  void Drive() {
    Built_In_Driver* driver = Built_In_Driver::For_Active_Bus(w_);
    if (!driver) throw std::runtime_error("no bus to drive");
    driver->Begin();
    for (double t = 0; t < 600 && driver->Status() == Drive_Status::Driving; t += kFrame) w_.RunFrame(kFrame);
    if (driver->Status() != Drive_Status::Arrived)
      throw std::runtime_error("drive failed: " + driver->Reason());
  }

 private:
  engine::World& w_;
};

double CpuSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double PlayCityLevel(int level, int bus) {
  engine::Log::SetEcho(false);
  const double begin = CpuSeconds();
  engine::World world;
  Cross_Scene_Selection::Of(world).Level_No = level;
  Cross_Scene_Selection::Of(world).B_Choice = bus;
  content::RegisterGameScenes(world.scenes());
  world.LoadImmediately(world.scenes().IndexOf(Scene_List::City));
  Level_Player p(world);
  p.Until("Season_Panel", 40);
  p.Click("SOn");
  p.Click("Engine_Powerup");
  p.Frames(1.2);
  p.Click("Seatbelt_Lock");
  p.Drive();
  p.Until("Middel_Door", 5);
  p.Click("Door_On_Middel");
  p.Until("RC_Control", 30);
  p.Drive();
  p.Until("End_Door", 5);
  p.Click("Door_On_End");
  p.Until("Complete_Panel", 30);
  return CpuSeconds() - begin;
}

void RouteBench(std::vector<BenchFigure>& out) {
  double worst = 0;
  for (int level = 0; level < 5; ++level) worst = std::max(worst, PlayCityLevel(level, level));
  out.push_back({"city_level_cpu_s", worst, "s"});
}

const BenchRegistration kRouteBench("route", RouteBench, {"city_level_cpu_s"});

}  // namespace
