#pragma once
// Draws one RenderFrame: sky gradient, lit instanced meshes (opaque, then see-through from far to near),
// rain streaks and lamp glow. Surfaces wear the pictures of the assets' textures/ folder. Needs a current
// GL 3.3 core context for its whole life.

#include <cstddef>
#include <vector>

#include "app/window/GlProgram.h"
#include "app/window/MeshCache.h"
#include "app/window/RenderTypes.h"
#include "app/window/SurfaceTextures.h"

namespace window {

class ArtFiles;
class ViewVolume;

struct GlowPoint {
  glm::vec4 lamp;   // position, radius in metres
  glm::vec4 color;  // rgb, strength
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Builds the passes and reads the surface pictures through files (a missing one draws flat).
  bool Init(const ArtFiles& files);
  MeshCache& Meshes() { return meshes_; }
  void Render(const RenderFrame& frame, int width, int height);

  static glm::mat4 ViewMatrix(const CameraView& camera);
  static glm::mat4 ProjectionMatrix(const CameraView& camera, float aspect);

 private:
  void DrawSky(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& projection);
  void DrawOpaque(const RenderFrame& frame, const glm::mat4& viewProj);
  void DrawSeeThrough(const RenderFrame& frame, const glm::mat4& viewProj);
  void UseLit(const RenderFrame& frame, const glm::mat4& viewProj, const ViewVolume& volume);
  void DrawDepth(const glm::mat4& viewProj);
  void DrawShadows(const RenderFrame& frame, const glm::mat4& viewProj);
  void DrawRain(const RenderFrame& frame, const glm::mat4& viewProj);
  void DrawGlow(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& projection, int height);
  void DrawParticles(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& projection,
                     int height);
  void DrawPoints(const std::vector<GlowPoint>& points, const glm::mat4& viewProj,
                  const glm::mat4& projection, int height, bool additive);
  void SetLightingUniforms(GlProgram& program, const RenderFrame& frame);

  GlProgram lit_, flat_, depth_, sky_, rain_, glow_;
  MeshCache meshes_;
  SurfaceTextures surfaces_;
  struct SeeThrough {
    float distance;
    std::uint32_t mesh;
    InstanceData instance;
  };
  std::vector<SeeThrough> seeThrough_;
  GLuint emptyVao_ = 0, glowVao_ = 0, glowBuffer_ = 0;
  std::vector<std::vector<InstanceData>> buckets_;
  std::vector<std::size_t> depthCounts_;  // per bucket: how many of its first meshes the depth pass draws
  float night_ = 0;
};

}  // namespace window
