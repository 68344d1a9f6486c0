#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/Shaders.h"
#include "app/window/SurfaceImages.h"
#include "app/window/ViewVolume.h"

namespace window {
namespace {

constexpr int kRainDrops = 5000;
constexpr int kMaxLamps = 8;

float Luminance(const glm::vec3& c) {
  return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

// How much of the night look applies: lit windows, lamp glow, stars.
float NightAmount(const Lighting& lighting) {
  float ambient = Luminance(lighting.ambientColor) * (0.35f + lighting.ambientIntensity);
  return std::clamp(1.0f - (lighting.sunIntensity + ambient) / 0.8f, 0.0f, 1.0f);
}

InstanceData ToInstance(const DrawItem& item) {
  return InstanceData{
      item.model, item.look.color, glm::vec4(item.look.emissive, static_cast<float>(item.look.pattern)),
      glm::vec4(item.look.tiling, item.look.offset.x, item.look.offset.y, 0),
      glm::vec4(glm::vec3(item.look.secondColor), static_cast<float>(item.look.secondPattern))};
}

// Whether a mesh can reach the screen; height fields are always drawn. A mesh too far away to cover
// more than a pixel or two (a signal lamp down the avenue) is left out as well.
bool InView(const ViewVolume& volume, const DrawItem& item, const glm::vec3& eye) {
  if (item.mesh >= MeshCache::Id(Primitive::Count)) return true;
  const float radius = ViewVolume::UnitBoxRadius(item.model);
  const glm::vec3 d = glm::vec3(item.model[3]) - eye;
  if (radius * radius * 250000.0f < glm::dot(d, d)) return false;
  return volume.Touches(glm::vec3(item.model[3]), radius);
}

// Round meshes that cover only a few pixels take the coarse tessellation: the vertex work of the
// many far crowns, poles and signal lamps is a large part of a frame on a software renderer.
std::uint32_t MeshForSize(const DrawItem& item, const glm::vec3& eye) {
  const bool sphere = item.mesh == MeshCache::Id(Primitive::Sphere);
  if (!sphere && item.mesh != MeshCache::Id(Primitive::Cylinder)) return item.mesh;
  const float radius = ViewVolume::UnitBoxRadius(item.model);
  const glm::vec3 d = glm::vec3(item.model[3]) - eye;
  // Under about 20 pixels across at 720 lines and 60 degrees.
  if (radius * radius * 3600.0f > glm::dot(d, d)) return item.mesh;
  return MeshCache::Id(sphere ? Primitive::CoarseSphere : Primitive::CoarseCylinder);
}

// Opaque meshes near to far, so the depth test spares shading what is hidden behind them.
void SortNearToFar(std::vector<InstanceData>& bucket, const glm::vec3& eye) {
  std::sort(bucket.begin(), bucket.end(), [&eye](const InstanceData& a, const InstanceData& b) {
    const glm::vec3 da = glm::vec3(a.model[3]) - eye, db = glm::vec3(b.model[3]) - eye;
    return glm::dot(da, da) < glm::dot(db, db);
  });
}

// Whether a mesh covers enough of the screen to be worth laying down in the depth pass: one of a few
// pixels hides next to nothing, and its vertices would be transformed once more for it.
bool HidesMuch(const InstanceData& instance, const glm::vec3& eye) {
  const float radius = ViewVolume::UnitBoxRadius(instance.model);
  const glm::vec3 d = glm::vec3(instance.model[3]) - eye;
  // Over about 20 pixels across at 720 lines and 60 degrees.
  return radius * radius * 3600.0f > glm::dot(d, d);
}

// Sorts a bucket near to far with the meshes that hide much first; returns how many those are.
std::size_t OrderForDepthPass(std::vector<InstanceData>& bucket, const glm::vec3& eye) {
  SortNearToFar(bucket, eye);
  const auto small = std::stable_partition(bucket.begin(), bucket.end(),
                                           [&eye](const InstanceData& i) { return HidesMuch(i, eye); });
  return static_cast<std::size_t>(small - bucket.begin());
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (glowVao_) glDeleteVertexArrays(1, &glowVao_);
  if (glowBuffer_) glDeleteBuffers(1, &glowBuffer_);
}

bool SceneRenderer::Init(const ArtFiles& files) {
  std::string litFragment = std::string(shaders::kNoise) + shaders::kLitFragment;
  std::string skyFragment = std::string(shaders::kNoise) + shaders::kSkyFragment;
  bool ok = lit_.Build("lit", shaders::kLitVertex, litFragment) &&
            flat_.Build("flat", shaders::kLitVertex, shaders::kFlatFragment) &&
            depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
            sky_.Build("sky", shaders::kSkyVertex, skyFragment) &&
            rain_.Build("rain", shaders::kRainVertex, shaders::kRainFragment) &&
            glow_.Build("glow", shaders::kGlowVertex, shaders::kGlowFragment);
  if (!ok) return false;
  meshes_.Init();
  surfaces_.Upload(LoadSurfaceImages(files));
  lit_.Use();
  lit_.Set("uSurfaces", 0);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &glowVao_);
  glGenBuffers(1, &glowBuffer_);
  glBindVertexArray(glowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, glowBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(GlowPoint), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(GlowPoint),
                        reinterpret_cast<const void*>(sizeof(glm::vec4)));
  glBindVertexArray(0);
  return true;
}

glm::mat4 SceneRenderer::ViewMatrix(const CameraView& camera) {
  glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
  glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
  return glm::lookAtLH(camera.position, camera.position + forward, up);
}

glm::mat4 SceneRenderer::ProjectionMatrix(const CameraView& camera, float aspect) {
  float nearClip = std::max(camera.nearClip, 0.01f);
  float farClip = std::max(camera.farClip, nearClip + 1.0f);
  return glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fovDegrees, 5.0f, 170.0f)), aspect, nearClip,
                               farClip);
}

void SceneRenderer::Render(const RenderFrame& frame, int width, int height) {
  if (width <= 0 || height <= 0) return;
  night_ = NightAmount(frame.lighting);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glm::mat4 view = ViewMatrix(frame.camera);
  glm::mat4 projection =
      ProjectionMatrix(frame.camera, static_cast<float>(width) / static_cast<float>(height));
  glm::mat4 viewProj = projection * view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Left-handed view: outward faces arrive clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawOpaque(frame, viewProj);
  DrawShadows(frame, viewProj);
  // The sky after the opaque scene, at the far plane: only the pixels nothing covers are shaded.
  DrawSky(frame, view, projection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawSeeThrough(frame, viewProj);
  DrawParticles(frame, viewProj, projection, height);
  if (frame.lighting.rain) DrawRain(frame, viewProj);
  DrawGlow(frame, viewProj, projection, height);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::SetLightingUniforms(GlProgram& program, const RenderFrame& frame) {
  const Lighting& l = frame.lighting;
  const SkyLook& sky = l.sky;
  program.Set("uSkyZenith", sky.zenith);
  program.Set("uSkyHorizon", sky.horizon);
  program.Set("uGroundTint", sky.ground);
  program.Set("uSunDir", glm::normalize(l.sunDirection));
  program.Set("uSunLight", l.sunColor * l.sunIntensity);
  program.Set("uTime", static_cast<float>(frame.time));
}

void SceneRenderer::DrawSky(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& projection) {
  glm::mat4 rotationOnly = glm::mat4(glm::mat3(view));
  sky_.Use();
  sky_.Set("uInverseViewProj", glm::inverse(projection * rotationOnly));
  SetLightingUniforms(sky_, frame);
  sky_.Set("uRotation", frame.lighting.sky.rotationDegrees);
  sky_.Set("uCloudiness", frame.lighting.sky.cloudiness);
  sky_.Set("uStars", std::max(frame.lighting.sky.stars, night_));
  sky_.Set("uSkyline", frame.lighting.sky.skyline);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawOpaque(const RenderFrame& frame, const glm::mat4& viewProj) {
  buckets_.resize(meshes_.Count());
  for (auto& bucket : buckets_) bucket.clear();
  const ViewVolume volume(viewProj);
  bool any = false;
  for (const DrawItem& item : frame.items) {
    if (item.look.color.w < 0.999f || item.mesh >= buckets_.size()) continue;
    if (!InView(volume, item, frame.camera.position)) continue;
    buckets_[MeshForSize(item, frame.camera.position)].push_back(ToInstance(item));
    any = true;
  }
  if (!any) return;
  depthCounts_.assign(buckets_.size(), 0);
  for (std::size_t mesh = 0; mesh < buckets_.size(); ++mesh) {
    depthCounts_[mesh] = OrderForDepthPass(buckets_[mesh], frame.camera.position);
    meshes_.At(static_cast<std::uint32_t>(mesh)).UploadInstances(buckets_[mesh]);  // for both passes
  }
  DrawDepth(viewProj);
  UseLit(frame, viewProj, volume);
  for (std::uint32_t mesh = 0; mesh < buckets_.size(); ++mesh)
    meshes_.At(mesh).DrawUploaded(buckets_[mesh].size());
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// See-through meshes (glass, beams of light) from the farthest to the nearest, so each blends over what
// lies behind it; runs of one mesh go in one call.
void SceneRenderer::DrawSeeThrough(const RenderFrame& frame, const glm::mat4& viewProj) {
  seeThrough_.clear();
  const ViewVolume volume(viewProj);
  for (const DrawItem& item : frame.items) {
    if (item.look.color.w >= 0.999f || item.mesh >= meshes_.Count()) continue;
    if (!InView(volume, item, frame.camera.position)) continue;
    const glm::vec3 d = glm::vec3(item.model[3]) - frame.camera.position;
    seeThrough_.push_back({glm::dot(d, d), MeshForSize(item, frame.camera.position), ToInstance(item)});
  }
  if (seeThrough_.empty()) return;
  std::sort(seeThrough_.begin(), seeThrough_.end(),
            [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
  UseLit(frame, viewProj, volume);
  std::vector<InstanceData>& run = buckets_.at(0);
  for (std::size_t i = 0; i < seeThrough_.size();) {
    run.clear();
    const std::uint32_t mesh = seeThrough_[i].mesh;
    for (; i < seeThrough_.size() && seeThrough_[i].mesh == mesh; ++i) run.push_back(seeThrough_[i].instance);
    meshes_.At(mesh).DrawInstances(run);
  }
}

// The lit pass's program with the frame's light. The lamps that light the scene are the headlights
// (spots) first, then the lamps nearest the camera; the rest only glow. A lamp whose reach lies wholly
// outside the view lights no pixel of it and takes no slot (every slot costs every pixel).
void SceneRenderer::UseLit(const RenderFrame& frame, const glm::mat4& viewProj, const ViewVolume& volume) {
  const Lighting& l = frame.lighting;
  lit_.Use();
  surfaces_.Bind(GL_TEXTURE0);
  lit_.Set("uViewProj", viewProj);
  lit_.Set("uFlatten", glm::mat4(1));
  lit_.Set("uCameraPos", frame.camera.position);
  SetLightingUniforms(lit_, frame);
  lit_.Set("uAmbient", l.ambientColor * (0.35f + l.ambientIntensity));
  float farClip = std::max(frame.camera.farClip, 10.0f);
  lit_.Set("uFogStart", l.fog ? farClip * (l.rain ? 0.12f : 0.35f) : farClip * 10);
  lit_.Set("uFogEnd", l.fog ? farClip : farClip * 20);
  lit_.Set("uWet", l.rain ? 1.0f : 0.0f);
  lit_.Set("uNight", night_);
  std::vector<const PointLight*> lamps;
  for (const PointLight& lamp : l.lamps) {
    if (volume.Touches(lamp.position, std::max(lamp.range, 0.1f))) lamps.push_back(&lamp);
  }
  const auto spot = [](const PointLight* p) { return p->spotCos > -0.99f; };
  std::sort(lamps.begin(), lamps.end(), [&](const PointLight* a, const PointLight* b) {
    if (spot(a) != spot(b)) return spot(a);
    return glm::distance(a->position, frame.camera.position) <
           glm::distance(b->position, frame.camera.position);
  });
  int count = std::min<int>(kMaxLamps, static_cast<int>(lamps.size()));
  lit_.Set("uLampCount", count);
  for (int i = 0; i < count; ++i) {
    const PointLight& lamp = *lamps.at(static_cast<std::size_t>(i));
    std::string index = "[" + std::to_string(i) + "]";
    lit_.Set(("uLampPos" + index).c_str(), glm::vec4(lamp.position, std::max(lamp.range, 0.1f)));
    lit_.Set(("uLampColor" + index).c_str(), glm::vec4(lamp.color * lamp.intensity, lamp.spotCos));
    // A spot (a headlight) throws its light far down the road; a lamp's pool ends close by.
    lit_.Set(("uLampDir" + index).c_str(),
             glm::vec4(glm::normalize(lamp.direction), spot(&lamp) ? 3.0f : 25.0f));
  }
}

// Depth first, without colour: the lit pass then shades each pixel once, however many walls, cars
// and trees stand behind one another (the fragment work is the cost of a frame). Only the meshes that
// hide much are laid down; the lit pass writes the depth of the rest itself.
void SceneRenderer::DrawDepth(const glm::mat4& viewProj) {
  depth_.Use();
  depth_.Set("uViewProj", viewProj);
  depth_.Set("uFlatten", glm::mat4(1));
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  for (std::uint32_t mesh = 0; mesh < buckets_.size(); ++mesh)
    meshes_.At(mesh).DrawUploaded(depthCounts_.at(mesh));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

namespace {

// Projects points along the sun onto the horizontal plane y = height.
glm::mat4 FlattenOnto(float height, glm::vec3 sun) {
  if (sun.y > -0.15f) sun.y = -0.15f;  // a low sun would stretch shadows without end
  glm::mat4 m(1);
  m[1][0] = -sun.x / sun.y;
  m[1][1] = 0;
  m[1][2] = -sun.z / sun.y;
  m[3][0] = sun.x * height / sun.y;
  m[3][1] = height;
  m[3][2] = sun.z * height / sun.y;
  return m;
}

// Ground, roads and other flat or huge pieces cast no shadow of their own.
bool CastsShadow(const DrawItem& item) {
  if (item.mesh >= MeshCache::Id(Primitive::Count) || item.mesh == MeshCache::Id(Primitive::Plane))
    return false;
  if (item.look.color.w < 0.999f || glm::length(item.look.emissive) > 0.3f) return false;
  const float height = glm::length(glm::vec3(item.model[1]));
  const float footprint = glm::length(glm::vec3(item.model[0])) * glm::length(glm::vec3(item.model[2]));
  // Small parts (lamp heads, signal lamps, arms) cast shadows too small to see from the road.
  return height > 0.25f && footprint < 900.0f && item.model[3].y > -1.0f &&
         ViewVolume::UnitBoxRadius(item.model) > 0.9f;
}

// The ground the shadows fall on: the top of the largest flat piece (roads, plazas), else y = 0.
float GroundHeight(const RenderFrame& frame) {
  float best = 0, height = 0;
  for (const DrawItem& item : frame.items) {
    const bool flat =
        item.mesh == MeshCache::Id(Primitive::Plane) ||
        (item.mesh == MeshCache::Id(Primitive::Box) && glm::length(glm::vec3(item.model[1])) < 0.5f);
    if (!flat) continue;
    const float area = glm::length(glm::vec3(item.model[0])) * glm::length(glm::vec3(item.model[2]));
    if (area > best) {
      best = area;
      height = item.model[3].y +
               (item.mesh == MeshCache::Id(Primitive::Box) ? glm::length(glm::vec3(item.model[1])) / 2 : 0);
    }
  }
  return height;
}

}  // namespace

// Sun shadows flattened onto the ground: each pixel darkened once (stencil), fading into the fog.
void SceneRenderer::DrawShadows(const RenderFrame& frame, const glm::mat4& viewProj) {
  // Shadows lie flat on one ground height: over hills they would cut into the slopes, so a scene
  // with a height field has none; under rain clouds they are faint.
  const bool hills = std::any_of(frame.items.begin(), frame.items.end(), [](const DrawItem& item) {
    return item.mesh >= MeshCache::Id(Primitive::Count);
  });
  const float strength = std::clamp((frame.lighting.sunIntensity - 0.3f) / 1.0f, 0.0f, 1.0f) * (1 - night_) *
                         (frame.lighting.rain ? 0.35f : 1.0f);
  if (hills || strength <= 0.01f || !frame.lighting.fog) return;
  for (auto& bucket : buckets_) bucket.clear();
  const glm::mat4 flatten =
      FlattenOnto(GroundHeight(frame) + 0.03f, glm::normalize(frame.lighting.sunDirection));
  const ViewVolume volume(viewProj);
  bool any = false;
  for (const DrawItem& item : frame.items) {
    if (!CastsShadow(item)) continue;
    // A shadow reaches the screen when its caster does or where it falls on the ground does.
    const float radius = ViewVolume::UnitBoxRadius(item.model);
    if (!volume.Touches(glm::vec3(item.model[3]), radius) &&
        !volume.Touches(glm::vec3(flatten * item.model[3]), radius * 2))
      continue;
    buckets_[MeshForSize(item, frame.camera.position)].push_back(ToInstance(item));
    any = true;
  }
  if (!any) return;
  const float farClip = std::max(frame.camera.farClip, 10.0f);
  flat_.Use();
  flat_.Set("uViewProj", viewProj);
  flat_.Set("uFlatten", flatten);
  flat_.Set("uCameraPos", frame.camera.position);
  flat_.Set("uFogStart", farClip * 0.35f);
  flat_.Set("uFogEnd", farClip);
  flat_.Set("uShadowAlpha", 0.42f * strength);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Face culling stays on: flattened along the sun, the faces of a closed solid that turn to the sun
  // cover its shadow once and those that turn away cover it once more, with the opposite winding on
  // screen. One of the two halves is enough, and it halves the shadow's pixels.
  glEnable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
  glStencilFunc(GL_EQUAL, 0, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  for (std::uint32_t mesh = 0; mesh < buckets_.size(); ++mesh) meshes_.At(mesh).DrawInstances(buckets_[mesh]);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawRain(const RenderFrame& frame, const glm::mat4& viewProj) {
  rain_.Use();
  rain_.Set("uViewProj", viewProj);
  rain_.Set("uCameraPos", frame.camera.position);
  rain_.Set("uTime", static_cast<float>(frame.time));
  rain_.Set("uTint", glm::mix(frame.lighting.sky.horizon, glm::vec3(0.85f, 0.9f, 1.0f), 0.5f));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_LINES, 0, kRainDrops * 2);
  glBindVertexArray(0);
}

void SceneRenderer::DrawGlow(const RenderFrame& frame, const glm::mat4& viewProj, const glm::mat4& projection,
                             int height) {
  if (night_ < 0.05f) return;
  std::vector<GlowPoint> points;
  for (const PointLight& lamp : frame.lighting.lamps) {
    points.push_back({glm::vec4(lamp.position, 0.9f), glm::vec4(lamp.color, 0.8f * night_)});
  }
  for (const DrawItem& item : frame.items) {
    if (Luminance(item.look.emissive) < 0.3f) continue;
    glm::vec3 centre = glm::vec3(item.model[3]);
    float radius = glm::length(glm::vec3(item.model[0])) + glm::length(glm::vec3(item.model[1]));
    points.push_back({glm::vec4(centre, std::clamp(radius * 1.5f, 0.3f, 3.0f)),
                      glm::vec4(item.look.emissive, 0.55f * night_)});
  }
  DrawPoints(points, viewProj, projection, height, true);
}

void SceneRenderer::DrawParticles(const RenderFrame& frame, const glm::mat4& viewProj,
                                  const glm::mat4& projection, int height) {
  if (frame.particles.empty()) return;
  std::vector<GlowPoint> points;
  points.reserve(frame.particles.size());
  for (const ParticleSprite& p : frame.particles) {
    // Particles take the scene light so dust at night is not bright.
    float light = std::clamp(frame.lighting.sunIntensity * 0.6f + 0.35f, 0.15f, 1.2f);
    points.push_back({glm::vec4(p.position, p.size), glm::vec4(glm::vec3(p.color) * light, p.color.w)});
  }
  DrawPoints(points, viewProj, projection, height, false);
}

void SceneRenderer::DrawPoints(const std::vector<GlowPoint>& points, const glm::mat4& viewProj,
                               const glm::mat4& projection, int height, bool additive) {
  if (points.empty()) return;
  glow_.Use();
  glow_.Set("uAdditive", additive ? 1.0f : 0.0f);
  glow_.Set("uViewProj", viewProj);
  glow_.Set("uViewportHeight", static_cast<float>(height));
  glow_.Set("uProjScale", projection[1][1] * 0.5f);
  glEnable(GL_PROGRAM_POINT_SIZE);
  if (additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glBindVertexArray(glowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, glowBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(GlowPoint)), points.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size()));
  glBindVertexArray(0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace window
