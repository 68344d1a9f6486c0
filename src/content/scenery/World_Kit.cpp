/*
 * Combines a seeded xorshift generator with helpers that build scenery objects in one world. The
 * random draws all step the same state through Next, so adding, dropping or reordering a call
 * shifts every later value. SolidBox builds on Shape, and Shape takes a material that Mat can
 * supply.
 */
#include "content/scenery/World_Kit.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialLibrary.h"

namespace content {

std::uint32_t World_Random::Next() {
  // Zero would map to itself forever, which is why the constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float World_Random::Unit() {
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, just below
  // 1.
  return static_cast<float>(Next() >> 8) / 16777216.0f;
}

float World_Random::Range(float low, float high) {
  return low + (high - low) * Unit();
}

int World_Random::Pick(int count) {
  // A count of zero or less returns 0 without drawing, so the sequence does not advance.
  return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(count));
}

World_Kit::World_Kit(engine::World& w) : world(w), materials_(engine::MaterialLibrary::Of(w)) {}

engine::MaterialPtr World_Kit::Mat(std::string_view name, engine::Color color, engine::SurfacePattern pattern,
                                   bool emissive, float tiling) {
  // Must be asked before GetOrCreate, after which the name exists. For a known name, emissive and
  // tiling are ignored.
  const bool fresh = materials_.Find(name) == nullptr;
  engine::MaterialPtr m = materials_.GetOrCreate(name, color, pattern);
  if (fresh) {
    m->emissive = emissive;
    if (tiling != 1.0f) m->SetTextureScale(engine::Material::kMainTexture, {tiling, tiling});
  }
  return m;
}

engine::GameObject& World_Kit::Group(engine::GameObject* parent, const std::string& name,
                                     engine::Vec3 position, float yawDegrees) {
  engine::GameObject& o = world.CreateObject(name, parent);
  o.SetLocalPosition(position);
  o.SetLocalRotation(engine::QuatFromEulerDegrees({0, yawDegrees, 0}));
  return o;
}

engine::GameObject& World_Kit::Shape(engine::GameObject* parent, const std::string& name,
                                     engine::ShapeKind shape, engine::Vec3 position, engine::Vec3 size,
                                     const engine::MaterialPtr& material, engine::Vec3 eulerDegrees) {
  engine::GameObject& o = world.CreateObject(name, parent);
  o.SetLocalPosition(position);
  o.SetLocalRotation(engine::QuatFromEulerDegrees(eulerDegrees));
  auto& renderer = o.AddComponent<engine::MeshRenderer>(shape, size, material);
  // Small parts throw no shadow worth its cost.
  renderer.castShadows = size.x * size.y * size.z > 0.5f;
  return o;
}

engine::GameObject& World_Kit::SolidBox(engine::GameObject* parent, const std::string& name,
                                        engine::Vec3 position, engine::Vec3 size,
                                        const engine::MaterialPtr& material, float yawDegrees) {
  engine::GameObject& o =
      Shape(parent, name, engine::ShapeKind::Box, position, size, material, {0, yawDegrees, 0});
  o.AddComponent<engine::BoxCollider>(size);
  return o;
}

}  // namespace content
