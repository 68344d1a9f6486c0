#pragma once
// Building blocks of the level worlds: named materials, grouping objects, shapes, static boxes with
// their colliders, and a small deterministic random source so every run lays out the same city and
// the same hills.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class GameObject;
class MaterialLibrary;
class World;
}  // namespace engine

namespace content {

// A repeatable random source (xorshift): the same seed gives the same world.
class World_Random {
 public:
  explicit World_Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next();
  float Unit();  // [0, 1)
  float Range(float low, float high);
  int Pick(int count);  // [0, count)

 private:
  std::uint32_t state_;
};

class World_Kit {
 public:
  explicit World_Kit(engine::World& world);

  engine::World& world;

  // The named material, created once with this look and surface pattern.
  engine::MaterialPtr Mat(std::string_view name, engine::Color color, engine::SurfacePattern pattern,
                          bool emissive = false, float tiling = 1.0f);

  engine::GameObject& Group(engine::GameObject* parent, const std::string& name, engine::Vec3 position = {},
                            float yawDegrees = 0);
  engine::GameObject& Shape(engine::GameObject* parent, const std::string& name, engine::ShapeKind shape,
                            engine::Vec3 position, engine::Vec3 size, const engine::MaterialPtr& material,
                            engine::Vec3 eulerDegrees = {0, 0, 0});
  // A box that is also a static collider of the same size.
  engine::GameObject& SolidBox(engine::GameObject* parent, const std::string& name, engine::Vec3 position,
                               engine::Vec3 size, const engine::MaterialPtr& material, float yawDegrees = 0);

 private:
  engine::MaterialLibrary& materials_;
};

using engine::YawOf;

}  // namespace content
