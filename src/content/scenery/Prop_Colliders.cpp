#include "content/scenery/Prop_Colliders.h"

#include <cstdint>

#include "content/Scene_Kit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/motion/Knock_Over.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPavementTop = 0.15f;  // the kerb's height
constexpr float kBevel = 0.3f;         // how far in from its edge the kerb reaches the top

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<std::array<std::uint32_t, 3>> triangles;

  std::uint32_t Add(Vec3 v) {
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangles.push_back({a, b, c});
    triangles.push_back({a, c, d});
  }

  // A raised tile over the rectangle origin + u*[0,lu] + v*[0,lv] (u, v unit ground directions): flat at
  // kPavementTop, bevelled down to the road on all four edges.
  void Tile(Vec2 origin, Vec2 u, Vec2 v, float lu, float lv) {
    const auto at = [&](float a, float b, float h) {
      const Vec2 p = origin + u * a + v * b;
      return Add({p.x, h, p.y});
    };
    const float i = kBevel;
    const std::uint32_t o0 = at(0, 0, 0), o1 = at(lu, 0, 0), o2 = at(lu, lv, 0), o3 = at(0, lv, 0);
    const std::uint32_t t0 = at(i, i, kPavementTop), t1 = at(lu - i, i, kPavementTop),
                        t2 = at(lu - i, lv - i, kPavementTop), t3 = at(i, lv - i, kPavementTop);
    Quad(t0, t3, t2, t1);  // the top
    Quad(o0, t0, t1, o1);  // the four kerbs
    Quad(o1, t1, t2, o2);
    Quad(o2, t2, t3, o3);
    Quad(o3, t3, t0, o0);
  }
};

}  // namespace

void Build_Pavement_Collision(Scene_Kit& kit, engine::GameObject& parent, const Road_Graph& roads,
                              float halfRoad, float walk) {
  Mesh mesh;
  const std::vector<Vec3>& nodes = roads.nodes;
  for (const auto& edge : roads.edges) {
    const Vec3 a3 = nodes.at(static_cast<std::size_t>(edge[0])),
               b3 = nodes.at(static_cast<std::size_t>(edge[1]));
    const Vec2 a{a3.x, a3.z}, b{b3.x, b3.z};
    const float length = glm::length(b - a);
    const float run = length - 2 * halfRoad;  // between the crossing roads
    if (run < 2 * kBevel + 0.5f) continue;
    const Vec2 along = (b - a) / length;
    const Vec2 right{along.y, -along.x};
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 across = right * side;
      // From the kerb line outward to the blocks, from one crossing road to the next. Where two streets'
      // pavements meet at a corner they overlap, flat at the same height.
      mesh.Tile(a + along * halfRoad + across * halfRoad, along, across, run, walk);
    }
  }
  if (mesh.triangles.empty()) return;
  engine::GameObject& o = kit.Obj("Pavement_Collision", &parent);
  o.AddComponent<engine::MeshCollider>(std::move(mesh.vertices), std::move(mesh.triangles));
}

void Add_Pole_Collider(engine::GameObject& prop, float radius, float height) {
  prop.AddComponent<engine::CapsuleCollider>(radius, height, 1, Vec3(0, height / 2, 0));
}

void Add_Box_Collider(engine::GameObject& prop, Vec3 size, Vec3 centre) {
  prop.AddComponent<engine::BoxCollider>(size, centre);
}

engine::Knock_Over& Add_Knock_Over(engine::GameObject& prop, float radius, float height) {
  prop.AddComponent<engine::CapsuleCollider>(radius, height, 1, Vec3(0, height / 2, 0), true);
  return prop.AddComponent<engine::Knock_Over>();
}

void Add_Camera_Blocker(engine::GameObject& prop, Vec3 centre, float radius) {
  engine::Physics& physics = engine::Physics::Of(prop.GetWorld());
  if (!physics.GetIgnoreLayerCollision(kLayerCameraBlocker, 0))
    for (int layer = 0; layer < 32; ++layer) physics.IgnoreLayerCollision(kLayerCameraBlocker, layer);
  engine::GameObject& blocker = prop.GetWorld().CreateObject("Camera_Blocker", &prop);
  blocker.SetLayer(kLayerCameraBlocker);
  blocker.SetLocalPosition(centre);
  blocker.AddComponent<engine::SphereCollider>(radius);
}

}  // namespace content
