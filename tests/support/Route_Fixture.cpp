/*
 * Finds a level's route volumes and feeds them to the bus by hand. A test picks a volume by name
 * or tag, passes it to Enter or Leave, and reads the outcome from the route handler or from
 * objects on the bus. Lookups throw when nothing matches, so a missing object never passes as a
 * quiet no-op.
 */
#include "support/Route_Fixture.h"

#include <stdexcept>

#include "menu/Bus_Offline_Main_Menu.h"

namespace testing_support {

engine::GameObject& Route_Volume(Level_Run& run, int leg, int level, std::string_view name) {
  // Leg 1 of level 2 gives the root "Second_Checkpoint[2]"; the volume's name follows after a
  // slash.
  const std::string root =
      (leg == 0 ? "First_Checkpoint[" : "Second_Checkpoint[") + std::to_string(level) + "]";
  return run.Find(root + "/" + std::string(name));
}

engine::GameObject& Route_Volume_Tagged(Level_Run& run, int level, std::string_view tag) {
  // The first leg is searched before the second, so it wins when both carry the tag. Only direct
  // children of each root are looked at.
  for (int leg = 0; leg < 2; ++leg) {
    engine::GameObject& root =
        run.Find((leg == 0 ? "First_Checkpoint[" : "Second_Checkpoint[") + std::to_string(level) + "]");
    for (engine::GameObject* child : root.Children())
      if (child->CompareTag(tag)) return *child;
  }
  throw std::runtime_error("level " + std::to_string(level) + " has no volume tagged " + std::string(tag));
}

namespace {

engine::Collider& Collider_Of(engine::GameObject& volume) {
  auto* collider = volume.GetComponent<engine::Collider>();
  if (!collider) throw std::runtime_error(volume.Path() + " has no collider");
  return *collider;
}

}  // namespace

void Enter(Level_Run& run, engine::GameObject& volume) {
  engine::Collider& collider = Collider_Of(volume);
  // Calls the trigger callback on every component of the bus object itself, without stepping the
  // world; components on its children are not called.
  for (const auto& c : run.Bus().Components()) c->OnTriggerEnter(collider);
}

void Leave(Level_Run& run, engine::GameObject& volume) {
  engine::Collider& collider = Collider_Of(volume);
  for (const auto& c : run.Bus().Components()) c->OnTriggerExit(collider);
}

Bus_Offline_Player& City_Handler(Level_Run& run) {
  auto* h = run.Bus().GetComponent<Bus_Offline_Player>();
  if (!h) throw std::runtime_error("the bus has no Bus_Offline_Player");
  return *h;
}

Offroad_Player& Offroad_Handler(Level_Run& run) {
  auto* h = run.Bus().GetComponent<Offroad_Player>();
  if (!h) throw std::runtime_error("the bus has no Offroad_Player");
  return *h;
}

engine::GameObject& On_Bus(Level_Run& run, std::string_view name) {
  // The index comes from the menu's B_Choice, whereas Level_Run::Bus uses the run's options, so
  // the two must agree to mean the same bus.
  return run.Find("Player[" + std::to_string(Bus_Offline_Main_Menu::B_Choice) + "]/" + std::string(name));
}

}  // namespace testing_support
