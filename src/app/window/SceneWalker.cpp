/*
 * Turns the world's components into one RenderFrame per call of Read, with nothing carried over
 * from the frame before. Gather first collects raw, unowned component pointers and picks the
 * camera; the Read steps then translate them into plain frame data. The steps share state, so
 * their order counts: ReadCamera sets the layer mask that ReadRenderers tests, and ReadLights
 * clears the rain flag that ReadParticles may set. Materials pass through LookOf and SkyOf, which
 * need no walker and can be called alone.
 */
#include "app/window/SceneWalker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"

namespace window {
namespace {

glm::vec3 Rgb(const engine::Color& c) {
  return {c.r, c.g, c.b};
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Plain substring search, case-sensitive, so the caller lowers the text first and the words must
// be written in lower case.
bool HasAny(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

// Integer noise that relies on unsigned wrap-around. The same n gives the same value, which lets
// particles keep their places between frames without being stored. Hash(0) is 1376312589 /
// 2147483648, about 0.64; the result runs from 0 up to 1, and rounding to float can reach 1
// itself.
float Hash(std::uint32_t n) {
  n = (n << 13U) ^ n;
  n = n * (n * n * 15731U + 789221U) + 1376312589U;
  return static_cast<float>(n & 0x7fffffffU) / 2147483648.0f;
}

// Content digest of a height field and its second surface, so an edited terrain is uploaded again.
std::uint64_t Digest(std::span<const float> heights, std::span<const float> share) {
  // Both lengths go into the start value, in separate halves of the word, so the same run of
  // floats split differently between the two spans starts from another number.
  std::uint64_t h = 1469598103934665603ULL ^ heights.size() ^ (share.size() << 32);
  for (std::span<const float> values : {heights, share}) {
    for (float v : values) {
      std::uint32_t bits = 0;
      static_assert(sizeof bits == sizeof v);
      // Hashes the bit pattern, not the value: any changed bit counts, even between 0.0 and -0.0,
      // and a NaN needs no special case.
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 1099511628211ULL;
    }
  }
  return h;
}

// The component lists can still hold parts of an object that is waiting to be destroyed; this
// keeps them out of the frame.
bool Drawable(const engine::Component& c) {
  return c.IsActiveAndEnabled() && !c.Object().IsDestroyPending();
}

}  // namespace

Pattern SceneWalker::ShaderPattern(engine::SurfacePattern pattern) {
  using engine::SurfacePattern;
  // The lit fragment shader compares the index with literal numbers (4 for road, 20 for chequer),
  // so a new pattern needs a case here and a branch there. Without a default label, compilers can
  // warn about an enumerator that has no case.
  switch (pattern) {
    case SurfacePattern::Plain:
      return Pattern::Plain;
    case SurfacePattern::Road:
      return Pattern::Road;
    case SurfacePattern::Asphalt:
      return Pattern::Asphalt;
    case SurfacePattern::Grass:
      return Pattern::Grass;
    case SurfacePattern::Dirt:
      return Pattern::Dirt;
    case SurfacePattern::Sand:
      return Pattern::Sand;
    case SurfacePattern::Glass:
      return Pattern::Glass;
    case SurfacePattern::Facade:
      return Pattern::Facade;
    case SurfacePattern::Water:
      return Pattern::Water;
    case SurfacePattern::Tyre:
      return Pattern::Tyre;
    case SurfacePattern::Bark:
      return Pattern::Bark;
    case SurfacePattern::Foliage:
      return Pattern::Foliage;
    case SurfacePattern::Stripes:
      return Pattern::Stripes;
    case SurfacePattern::Paint:
      return Pattern::Paint;
    case SurfacePattern::Concrete:
      return Pattern::Concrete;
    case SurfacePattern::Lamp:
      return Pattern::Lamp;
    case SurfacePattern::Brick:
      return Pattern::Brick;
    case SurfacePattern::Paving:
      return Pattern::Paving;
    case SurfacePattern::Stone:
      return Pattern::Stone;
    case SurfacePattern::Beam:
      return Pattern::Beam;
    case SurfacePattern::Chequer:
      return Pattern::Chequer;
  }
  // Reached only by a value outside the named enumerators, such as a number cast to the enum.
  return Pattern::Plain;
}

SurfaceLook SceneWalker::LookOf(const engine::Material* material) {
  SurfaceLook look;
  if (!material) {
    // A surface without a material still shows, in light grey, with the other fields at
    // SurfaceLook's defaults.
    look.color = {0.8f, 0.8f, 0.8f, 1};
    return look;
  }
  const engine::Color& c = material->color;
  look.color = {c.r, c.g, c.b, c.a};
  look.pattern = ShaderPattern(material->pattern);
  const engine::Vec2 scale = material->TextureScale();
  // Only the x scale counts, so a scale of (4, 2) tiles by 4. The floor turns a zero or negative
  // scale into 0.05, as zero would stretch a single point of the pattern over the whole surface.
  look.tiling = std::max(0.05f, scale.x);
  look.offset = material->TextureOffset();
  if (material->emissive) {
    // Unlit surfaces: lamps, screens, signs; they glow by their own colour.
    look.emissive = Rgb(c);
    // A fifth of the colour stays lit, so the surface still reacts a little to light without
    // washing out: (1, 0.5, 0) glows in full and is lit as (0.2, 0.1, 0). Alpha is kept.
    look.color = {c.r * 0.2f, c.g * 0.2f, c.b * 0.2f, c.a};
  }
  return look;
}

// Night and rain are read from words in the material's name, and a name may match both. Night
// alone chooses the colours, and the sun's colour tints only the day horizon. Without a material
// the default look is returned.
SkyLook SceneWalker::SkyOf(const engine::Material* sky, const glm::vec3& sunColor) {
  SkyLook look;
  if (!sky) return look;
  const std::string n = Lower(sky->name);
  const float exposure = sky->GetFloat("_Exposure", 1.0f);
  glm::vec3 zenith = Rgb(sky->color) * exposure;
  look.rotationDegrees = sky->GetFloat("_Rotation", 0.0f);
  const bool night = HasAny(n, {"night", "dark", "evening"});
  const bool rain = HasAny(n, {"rain", "storm", "overcast", "cloud"});
  look.zenith = zenith;
  if (night) {
    look.horizon = glm::mix(zenith, glm::vec3(0.1f, 0.12f, 0.22f), 0.6f);
    look.ground = zenith * 0.3f;
  } else {
    // With a white sun, a zenith of (0.2, 0.4, 0.8) gives a horizon of about (0.61, 0.70, 0.87):
    // 45 percent zenith and 55 percent pale haze.
    look.horizon =
        glm::mix(zenith, glm::vec3(0.95f, 0.95f, 0.92f) * glm::mix(glm::vec3(1), sunColor, 0.3f), 0.55f);
    look.ground = glm::mix(zenith, glm::vec3(0.35f, 0.34f, 0.3f), 0.7f);
  }
  // Rain is tested before night, so a rainy night gets 0.95 and not 0.25. These are the fallbacks
  // passed along with the material's own _Clouds and _Stars.
  look.cloudiness = sky->GetFloat("_Clouds", rain ? 0.95f : night ? 0.25f : 0.35f);
  look.stars = sky->GetFloat("_Stars", night ? 1.0f : 0.0f);
  return look;
}

glm::mat4 SceneWalker::WorldMatrix(const engine::GameObject& object) {
  return object.LocalToWorld();  // kept by the object until something above it moves
}

void SceneWalker::Read(engine::World& world, RenderFrame& frame) {
  frame.items.clear();
  frame.lighting.lamps.clear();
  frame.particles.clear();
  frame.time = world.time().unscaledTime;
  Gather(world);
  ReadCamera(world, frame);
  ReadLights(world, frame);
  ReadRenderers(world, frame);
  ReadTerrains(world, frame);
  ReadParticles(world, frame);
}

// The main camera is picked in the same walk, as the engine picks it: the enabled camera of the
// greatest depth, the first of them on a tie.
void SceneWalker::Gather(engine::World& world) {
  // The camera must start at null, since the loop below compares each camera with it and last
  // frame's may be gone.
  camera_ = nullptr;
  lights_.clear();
  renderers_.clear();
  terrains_.clear();
  emitters_.clear();
  // Each kind from the World's lists by type, in world order.
  renderers_ = world.FindComponents<engine::MeshRenderer>();
  lights_ = world.FindComponents<engine::Light>();
  terrains_ = world.FindComponents<engine::Terrain>();
  emitters_ = world.FindComponents<engine::ParticleEmitter>();
  for (engine::Camera* camera : world.FindComponents<engine::Camera>())
    if (camera->Enabled() && (!camera_ || camera->depth > camera_->depth)) camera_ = camera;
}

void SceneWalker::ReadCamera(engine::World& /*world*/, RenderFrame& frame) {
  engine::Camera* camera = camera_;
  // All bits set: without a camera, objects of every layer are read.
  cullingMask_ = 0xffffffffu;
  if (!camera) {
    frame.camera = CameraView{};
    return;
  }
  const engine::GameObject& o = camera->Object();
  // WorldMatrix returns by value; binding the result to a const reference keeps the temporary
  // alive to the end of the function. Column 3 holds the translation.
  const glm::mat4& m = WorldMatrix(o);
  frame.camera.position = glm::vec3(m[3]);
  frame.camera.rotation = glm::normalize(o.Rotation());
  frame.camera.fovDegrees = camera->fieldOfView;
  frame.camera.nearClip = camera->nearClip;
  frame.camera.farClip = camera->farClip;
  cullingMask_ = camera->cullingMask;
}

void SceneWalker::ReadLights(engine::World& world, RenderFrame& frame) {
  auto& settings = engine::RenderSettings::Of(world);
  Lighting& l = frame.lighting;
  l.ambientColor = Rgb(settings.ambientLight);
  l.ambientIntensity = settings.ambientIntensity;
  engine::Light* sun = nullptr;
  for (engine::Light* light : lights_) {
    if (!light->Enabled()) continue;
    if (light->type == engine::LightType::Directional) {
      // The strongest directional light becomes the sun, the first of them on a tie. The others
      // are dropped and do not become lamps.
      if (!sun || light->intensity > sun->intensity) sun = light;
      continue;
    }
    PointLight lamp;
    const glm::mat4& m = WorldMatrix(light->Object());
    lamp.position = glm::vec3(m[3]);
    lamp.color = Rgb(light->color);
    lamp.intensity = light->intensity;
    lamp.range = light->range;
    lamp.direction = light->Object().Forward();
    // spotAngle is the full cone, so half of it is used: 60 degrees gives cos 30, about 0.87.
    // Other lamps get -1, the cosine of 180 degrees, which is a cone open to all sides.
    lamp.spotCos =
        light->type == engine::LightType::Spot ? std::cos(glm::radians(light->spotAngle * 0.5f)) : -1.0f;
    if (lamp.intensity > 0) l.lamps.push_back(lamp);
  }
  if (sun) {
    l.sunDirection = glm::normalize(sun->Object().Forward());
    l.sunColor = Rgb(sun->color);
    l.sunIntensity = sun->intensity;
  } else {
    l.sunIntensity = 0;
  }
  // Comes after the sun is chosen, because the day horizon takes its tint. It also runs without a
  // skybox, so fields not set below, such as the stars, hold their defaults.
  l.sky = SkyOf(settings.skybox.get(), l.sunColor);
  if (!settings.skybox) {
    // No sky: the camera's background colour fills the view.
    glm::vec3 clear = camera_ ? Rgb(camera_->clearColor) : glm::vec3(0.19f, 0.3f, 0.47f);
    l.sky.zenith = clear;
    l.sky.horizon = settings.fog ? Rgb(settings.fogColor) : clear;
    l.sky.ground = clear * 0.7f;
    l.sky.cloudiness = 0;
  } else if (settings.fog) {
    // The haze is lit by the same light as the scene: a day fog colour goes dark with the sun.
    const glm::vec3 ambient = l.ambientColor * (0.35f + l.ambientIntensity);
    // Sun strength plus the ambient light's luminance (Rec. 709 weights), where 0.8 counts as full
    // light. With no sun and a scaled ambient of 0.2 grey this is 0.25, so the fog shows at a
    // quarter of its colour; the clamp below keeps a tenth in full darkness.
    const float light =
        (l.sunIntensity + 0.2126f * ambient.x + 0.7152f * ambient.y + 0.0722f * ambient.z) / 0.8f;
    l.sky.horizon = glm::mix(l.sky.horizon, Rgb(settings.fogColor) * std::clamp(light, 0.1f, 1.0f), 0.6f);
  }
  l.sky.skyline = static_cast<int>(settings.horizon);
  // Set whether or not settings.fog is on; here that switch only changes the horizon's colour.
  l.fog = true;
  l.rain = false;
}

void SceneWalker::ReadRenderers(engine::World& /*world*/, RenderFrame& frame) {
  for (engine::MeshRenderer* r : renderers_) {
    // The layer is clamped before the shift, since shifting a 32-bit value by 32 or more is
    // undefined. A layer of 40 is tested as bit 31.
    if (!Drawable(*r) ||
        !(cullingMask_ & (1u << static_cast<unsigned>(std::clamp(r->Object().Layer(), 0, 31)))))
      continue;
    // Terrain shapes are drawn by ReadTerrains from their height field, and a composite has no
    // primitive to draw here.
    if (r->shape == engine::ShapeKind::Composite || r->shape == engine::ShapeKind::Terrain) continue;
    const glm::mat4& m = WorldMatrix(r->Object());
    DrawItem item;
    item.look = LookOf(r->DrawnMaterial());
    const engine::Vec3 s = r->size;
    switch (r->shape) {
      case engine::ShapeKind::Box:
        item.mesh = MeshCache::Id(Primitive::Box);
        // The size is applied first, along the object's own axes, and the world transform after
        // it. Round shapes below use x for their width in both directions and ignore z.
        item.model = glm::scale(m, s);
        break;
      case engine::ShapeKind::Cylinder:
        item.mesh = MeshCache::Id(Primitive::Cylinder);
        item.model = glm::scale(m, {s.x, s.y, s.x});
        break;
      case engine::ShapeKind::Sphere:
        item.mesh = MeshCache::Id(Primitive::Sphere);
        item.model = glm::scale(m, {s.x, s.x, s.x});
        break;
      case engine::ShapeKind::Plane:
        item.mesh = MeshCache::Id(Primitive::Plane);
        // The size's y is ignored and stays 1; a zero there would flatten an axis of the matrix
        // that normals are worked out from.
        item.model = glm::scale(m, {s.x, 1, s.z});
        break;
      case engine::ShapeKind::Cone:
        item.mesh = MeshCache::Id(Primitive::Cone);
        item.model = glm::scale(m, {s.x, s.y, s.x});
        break;
      case engine::ShapeKind::Wedge:
        item.mesh = MeshCache::Id(Primitive::Wedge);
        item.model = glm::scale(m, s);
        break;
      // The size's y is the whole height, caps included: with x 0.6 and y 1.8 the body is 1.2 long
      // and the caps sit at -0.6 and 0.6, reaching 0.9 each way.
      case engine::ShapeKind::Capsule: {
        // A cylinder with a sphere at each end.
        const float body = std::max(0.0f, s.y - s.x);
        item.mesh = MeshCache::Id(Primitive::Cylinder);
        // A capsule no taller than it is wide has a body of 0, and both caps meet in one sphere.
        // The floor keeps the cylinder's matrix from collapsing.
        item.model = glm::scale(m, {s.x, std::max(body, 0.001f), s.x});
        for (float end : {-0.5f, 0.5f}) {
          DrawItem cap = item;
          cap.mesh = MeshCache::Id(Primitive::Sphere);
          // The cap starts from m and not from item.model, so neither its offset nor its roundness
          // is stretched by the cylinder's scale.
          cap.model = glm::scale(glm::translate(m, {0, end * body, 0}), {s.x, s.x, s.x});
          frame.items.push_back(cap);
        }
        break;
      }
      default:
        // Goes on to the next renderer, past the push_back below, so an item without a mesh does
        // not reach the frame.
        continue;
    }
    frame.items.push_back(item);
  }
}

void SceneWalker::ReadTerrains(engine::World& /*world*/, RenderFrame& frame) {
  if (!meshes_) return;
  for (engine::Terrain* t : terrains_) {
    if (!Drawable(*t)) continue;
    auto* renderer = t->Object().GetComponent<engine::MeshRenderer>();
    // A MeshRenderer on the same object works as the terrain's switch; a terrain without one is
    // drawn.
    if (renderer && !renderer->Enabled()) continue;
    const engine::HeightField& field = t->Field();
    auto key = static_cast<std::uint64_t>(t->Object().Id());
    const std::span<const float> share = t->secondShare;
    // The object's id names the mesh and the digest describes its content. The digest is taken on
    // every Read over all samples, so its cost grows with the field.
    std::uint32_t mesh =
        meshes_->HeightField(key, Digest(field.Heights(), share), field.Heights(), field.Width(),
                             field.Depth(), field.SizeX(), field.SizeZ(), share);
    DrawItem item;
    item.mesh = mesh;
    // The mesh is centred; the field's corner sits at the object's origin.
    item.model = glm::translate(WorldMatrix(t->Object()), {field.SizeX() / 2, 0, field.SizeZ() / 2});
    const engine::Material* material = t->material.get();
    // The terrain's own material comes first, then the renderer's. With neither, LookOf gives
    // grey, and the plain pattern becomes grass below.
    if (!material && renderer) material = renderer->DrawnMaterial();
    item.look = LookOf(material);
    if (item.look.pattern == Pattern::Plain) item.look.pattern = Pattern::Grass;
    // The second surface needs one share for each height sample; with any other count the terrain
    // is drawn with its first surface alone.
    if (t->secondMaterial && share.size() == field.Heights().size()) {
      const SurfaceLook second = LookOf(t->secondMaterial.get());
      item.look.secondColor = second.color;
      item.look.secondPattern = second.pattern == Pattern::Plain ? Pattern::Dirt : second.pattern;
    }
    frame.items.push_back(item);
  }
}

// Particles have no stored state: place, age and fade are worked out afresh from the clock, the
// emitter and the particle's index. Skipped frames therefore do not upset them.
void SceneWalker::ReadParticles(engine::World& /*world*/, RenderFrame& frame) {
  const double t = frame.time;
  for (engine::ParticleEmitter* e : emitters_) {
    if (!e->IsEmitting()) continue;
    // Rain only raises a flag here; the rain vertex shader places the drops itself.
    if (e->kind == engine::ParticleKind::Rain) {
      frame.lighting.rain = true;
      continue;
    }
    const glm::mat4& m = WorldMatrix(e->Object());
    const glm::vec3 origin(m[3]);
    const int count = std::clamp(static_cast<int>(e->SteadyCount()), 0, 1500);
    // The floor keeps the division by life below from meeting zero.
    const float life = std::max(e->lifetime, 0.05f);
    for (int i = 0; i < count; ++i) {
      // The multipliers spread neighbouring indices and seeds apart, so two emitters with
      // different seeds do not move in step. Overflow wraps.
      auto id = static_cast<std::uint32_t>(i) * 7919u + e->seed * 104729u;
      // Each particle repeats its life with a staggered start; every cycle gets a new spawn point.
      double phase = t / life + Hash(id);
      // With a life of 2 s, a clock of 5 s and a hash of 0.3 the phase is 2.8: cycle 2, age 1.6 s
      // and, below, a fade of 0.2.
      auto cycle = static_cast<std::uint32_t>(std::floor(phase));
      float age = static_cast<float>(phase - std::floor(phase)) * life;
      glm::vec3 r(Hash(id ^ (cycle * 3u + 1u)), Hash(id ^ (cycle * 5u + 2u)), Hash(id ^ (cycle * 11u + 3u)));
      // Subtracting 0.5 centres the spawn box on the emitter. Area and velocity run along the
      // world's axes, as only the position is taken from the matrix.
      glm::vec3 p = origin + (r - 0.5f) * e->area + e->velocity * age;
      float fade = 1.0f - age / life;
      frame.particles.push_back(
          {p, e->particleSize, {e->color.r, e->color.g, e->color.b, e->color.a * fade}});
    }
  }
}

}  // namespace window
