#include "platform/vehicle/BusBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

engine::GameObject& BuildBus(engine::World& world, std::string_view name, const BusDef& def,
                             engine::GameObject* parent) {
  engine::GameObject& bus = world.CreateObject(name, parent);
  bus.SetTag(std::string(def.tag));
  bus.SetPose(def.position, def.rotation);
  auto& rb = bus.AddComponent<engine::Rigidbody>();
  rb.mass = def.mass;
  rb.drag = 0.05f;
  rb.angularDrag = 0.5f;
  // The body rides 0.5 m above the road; its centre of mass stays low, at the origin.
  bus.AddComponent<engine::BoxCollider>(engine::Vec3(2.5f, 2.6f, 12.0f), engine::Vec3(0, 1.9f, 0.35f));
  bus.AddComponent<VehicleController>();
  return bus;
}

}  // namespace platform
