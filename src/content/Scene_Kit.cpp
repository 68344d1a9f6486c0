/*
 * Fills one World with the 3D half of a scene: bare objects, posed groups, meshes, box colliders
 * and sound sources. SolidBox builds on Shape and Sound on Obj, so a change to either base reaches
 * both. Materials come from the library belonging to the same World and are shared by name between
 * calls.
 */
#include "content/Scene_Kit.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialLibrary.h"

namespace content {

Scene_Kit::Scene_Kit(engine::World& w) : world(w), materials_(engine::MaterialLibrary::Of(w)) {}

engine::GameObject& Scene_Kit::Obj(const std::string& name, engine::GameObject* parent, bool active) {
  engine::GameObject& o = world.CreateObject(name, parent);
  o.SetActive(active);
  return o;
}

engine::GameObject& Scene_Kit::Group(engine::GameObject* parent, const std::string& name,
                                     engine::Vec3 position, float yawDegrees) {
  engine::GameObject& o = world.CreateObject(name, parent);
  o.SetLocalPosition(position);
  o.SetLocalRotation(engine::QuatFromEulerDegrees({0, yawDegrees, 0}));
  return o;
}

engine::MaterialPtr Scene_Kit::Mat(std::string_view name, engine::Color color, engine::SurfacePattern pattern,
                                   bool emissive, float tiling) {
  // The lookup has to come before GetOrCreate, after which the name exists either way. For a name
  // already in the library, `emissive` and `tiling` are ignored, so the first caller settles them
  // for everyone who shares the material.
  const bool fresh = materials_.Find(name) == nullptr;
  engine::MaterialPtr m = materials_.GetOrCreate(name, color, pattern);
  if (fresh) {
    m->emissive = emissive;
    if (tiling != 1.0f) m->SetTextureScale(engine::Material::kMainTexture, {tiling, tiling});
  }
  return m;
}

engine::GameObject& Scene_Kit::Shape(engine::GameObject* parent, const std::string& name,
                                     engine::ShapeKind shape, engine::Vec3 position, engine::Vec3 size,
                                     const engine::MaterialPtr& material, engine::Vec3 eulerDegrees) {
  engine::GameObject& o = world.CreateObject(name, parent);
  o.SetLocalPosition(position);
  o.SetLocalRotation(engine::QuatFromEulerDegrees(eulerDegrees));
  // The test multiplies the three sides: a 1 x 1 x 1 box casts a shadow, while a 10 x 4 x 0.01
  // sheet comes to 0.4 and does not.
  auto& renderer = o.AddComponent<engine::MeshRenderer>(shape, size, material);
  // Small parts throw no shadow worth its cost.
  renderer.castShadows = size.x * size.y * size.z > 0.5f;
  return o;
}

void Scene_Kit::Flat_Shape(engine::GameObject& o, engine::ShapeKind shape, engine::Vec3 size,
                           const engine::MaterialPtr& material) {
  o.AddComponent<engine::MeshRenderer>(shape, size, material).castShadows = false;
}

engine::GameObject& Scene_Kit::SolidBox(engine::GameObject* parent, const std::string& name,
                                        engine::Vec3 position, engine::Vec3 size,
                                        const engine::MaterialPtr& material, float yawDegrees) {
  engine::GameObject& o =
      Shape(parent, name, engine::ShapeKind::Box, position, size, material, {0, yawDegrees, 0});
  // The collider sits on the same object as the mesh, so the yaw given to Shape turns both
  // together.
  o.AddComponent<engine::BoxCollider>(size);
  return o;
}

engine::AudioSource& Scene_Kit::Sound(const std::string& name, engine::GameObject& parent, std::string sound,
                                      double length, bool loop, int variant) {
  engine::GameObject& o = Obj(name, &parent);
  // `loop` goes to the clip as well as to the source, which keeps the two in agreement.
  return o.AddComponent<engine::AudioSource>(
      engine::AudioClip::Make(name, std::move(sound), length, loop, variant), loop);
}

}  // namespace content
