#pragma once
// Plain records the window's renderer draws from: one frame's camera, lighting and mesh instances.
// The scene walker fills them from the engine's World; benches and the test scene fill them directly.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace window {

// Surface looks of the lit shader: a picture of the surface array (SurfaceImages.h) where the look has
// one, and what the shader works out itself (markings, windows, reflections). Keep Shaders.cpp in step.
enum class Pattern : std::uint8_t {
  Plain = 0,
  Asphalt = 1,
  Grass = 2,
  Dirt = 3,
  Road = 4,
  Glass = 5,
  Facade = 6,
  Water = 7,
  Tyre = 8,
  Bark = 9,
  Foliage = 10,
  Paint = 11,
  Stripes = 12,
  Sand = 13,
  Concrete = 14,
  Lamp = 15,
  Brick = 16,
  Paving = 17,
  Stone = 18,
  Beam = 19,
  Chequer = 20,
};

// The primitive meshes the mesh cache holds; height fields are registered separately. The coarse
// sphere and cylinder stand in for the fine ones where they are small on screen.
enum class Primitive : std::uint8_t {
  Box,
  Cylinder,
  Sphere,
  Plane,
  Cone,
  CoarseCylinder,
  CoarseSphere,
  Wedge,
  Count
};

struct SurfaceLook {
  glm::vec4 color{1, 1, 1, 1};
  glm::vec3 emissive{0, 0, 0};
  Pattern pattern = Pattern::Plain;
  float tiling = 1;        // pattern repeats per metre multiplier
  glm::vec2 offset{0, 0};  // scrolling texture offset
  // A second surface over the first, by the share each vertex carries (a height field's track):
  // its colour and pattern; Plain for none.
  glm::vec4 secondColor{1, 1, 1, 1};
  Pattern secondPattern = Pattern::Plain;
};

// One mesh drawn once. Mesh ids come from MeshCache (primitives first, then height fields).
struct DrawItem {
  std::uint32_t mesh = 0;
  glm::mat4 model{1};
  SurfaceLook look;
};

struct CameraView {
  glm::vec3 position{0, 2, -10};
  glm::quat rotation{1, 0, 0, 0};  // looks along +Z of this rotation
  float fovDegrees = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
};

struct PointLight {
  glm::vec3 position{0};
  glm::vec3 color{1};
  float intensity = 1;
  float range = 10;
  glm::vec3 direction{0, 0, 1};  // used when spotCos < 1
  float spotCos = -1;            // cosine of the half angle; -1 for an omni light
};

struct SkyLook {
  glm::vec3 zenith{0.22f, 0.45f, 0.85f};
  glm::vec3 horizon{0.72f, 0.84f, 0.95f};
  glm::vec3 ground{0.35f, 0.38f, 0.36f};
  float rotationDegrees = 0;
  float cloudiness = 0.35f;  // 0 clear .. 1 overcast
  float stars = 0;           // 0 day .. 1 night sky full of stars
  int skyline = 0;           // on the horizon: 0 nothing, 1 towers, 2 hills
};

struct Lighting {
  glm::vec3 sunDirection{-0.35f, -0.8f, 0.45f};  // direction the light travels
  glm::vec3 sunColor{1, 0.96f, 0.88f};
  float sunIntensity = 1.2f;
  glm::vec3 ambientColor{1, 1, 1};
  float ambientIntensity = 0;
  SkyLook sky;
  bool fog = true;
  bool rain = false;
  std::vector<PointLight> lamps;
};

// A loose particle (dust, smoke, sparks, snow) drawn as a soft round sprite.
struct ParticleSprite {
  glm::vec3 position{0};
  float size = 0.1f;  // metres
  glm::vec4 color{1};
};

struct RenderFrame {
  CameraView camera;
  Lighting lighting;
  std::vector<DrawItem> items;
  std::vector<ParticleSprite> particles;
  double time = 0;  // seconds, drives rain, water and cloud motion
};

}  // namespace window
