#pragma once
// Reads the World's active scene into a RenderFrame: the main camera, the sun and lamps, ambient light,
// the sky material, fog, every enabled MeshRenderer with its world transform, terrains and particle
// effects.

#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/window/MeshCache.h"
#include "app/window/RenderTypes.h"
#include "engine/render/SurfacePattern.h"

namespace engine {
class World;
class GameObject;
class Material;
class Camera;
class Light;
class MeshRenderer;
class Terrain;
class ParticleEmitter;
}  // namespace engine

namespace window {

class SceneWalker {
 public:
  // meshes may be null (no GPU: terrains are skipped), e.g. in tests of the scene reading.
  explicit SceneWalker(MeshCache* meshes) : meshes_(meshes) {}

  // Fills frame (cleared first), including the loose particles of non-rain effects.
  void Read(engine::World& world, RenderFrame& frame);

  // The look of a material: its pattern, colour, emissive, offsets.
  static SurfaceLook LookOf(const engine::Material* material);
  // The shader's index for a material's pattern.
  static Pattern ShaderPattern(engine::SurfacePattern pattern);
  static SkyLook SkyOf(const engine::Material* sky, const glm::vec3& sunColor);

 private:
  static glm::mat4 WorldMatrix(const engine::GameObject& object);
  void ReadCamera(engine::World& world, RenderFrame& frame);
  void ReadLights(engine::World& world, RenderFrame& frame);
  void ReadRenderers(engine::World& world, RenderFrame& frame);
  void ReadTerrains(engine::World& world, RenderFrame& frame);
  void ReadParticles(engine::World& world, RenderFrame& frame);

  // What is drawn, from the World's lists of components by type, once per frame.
  void Gather(engine::World& world);

  MeshCache* meshes_;
  engine::Camera* camera_ = nullptr;
  std::vector<engine::Light*> lights_;
  std::vector<engine::MeshRenderer*> renderers_;
  std::vector<engine::Terrain*> terrains_;
  std::vector<engine::ParticleEmitter*> emitters_;
  std::uint32_t cullingMask_ = 0xffffffffu;
};

}  // namespace window
