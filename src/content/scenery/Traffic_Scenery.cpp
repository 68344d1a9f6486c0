// The traffic of a level scene, laid from its level content: a car on every start of every traffic loop
// (a City level's loops in that level's traffic group, every Off-road loop in the controller's one), and
// the signal posts with their stop lines (at the City's crossings, along the Off-road tracks).
//
// A traffic car is its body's root: tag "Car", a kinematic body and a box the size of its body, the
// driver, a sound source for its horn and hit sounds, a trigger volume ahead of its bumper (what the car
// is held by) and one round its body (the bus touching it: a hit sound). Both volumes sit on the layer
// rays ignore, so the rays of other cars and of the built-in driver see the car's body and not its
// volumes. Some cars drive with their hazard lights blinking.
//
// A stop line hangs under its post's red lamp: a box across the lane the post faces, tagged "Car" so
// traffic stops for it while the lamp is lit and counts it as gone once it goes dark. It lies on a layer
// that meets nothing, so it never stops the bus's body: the built-in driver (and a person) obey the
// lamp they see.
#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "content/Scene_Kit.h"
#include "content/scenery/Figure_Models.h"
#include "content/scenery/Level_World.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerRelay.h"
#include "world/Bus_Offline_Blinking_Lights.h"
#include "world/TrafficData.h"
#include "world/Traffic_Cars_Controls.h"
#include "world/Traffic_Light_Control.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kLayerStopLine = 8;          // rays see it; no body or volume meets it
constexpr float kStopLineFromPost = 4.2f;  // from a post to the middle of the lane it faces (its +x)
constexpr Vec3 kStopLineSize{6, 2, 0.3f};  // across the lane, waist high, thin
// Off-road a post stands 12.5 m right of the track's middle, clear of a bus that wanders off the dirt, and
// its line lies across the whole track: the cars' lane and the bus's middle of it.
constexpr float kOffroadStopLineFromPost = 10.8f;
constexpr Vec3 kOffroadStopLineSize{9, 2, 0.3f};
constexpr float kSignalPitch = 80;  // the City's crossings lie on this grid
constexpr int kHazardEvery = 3;     // one car in this many blinks its hazard lights
constexpr float kGroundClearance = 0.15f;

engine::AudioClipPtr Clip(const std::string& name, std::string sound, double length, int variant) {
  return engine::AudioClip::Make(name, std::move(sound), length, false, variant);
}

struct Traffic_Builder {
  Scene_Kit& kit;
  const Level_Skeleton& s;
  const Level_Content& content;
  Ground_Height ground;  // null: the waypoints' own heights
  std::vector<engine::AudioClipPtr> hitSounds;
  engine::AudioClipPtr horn;

  void Sounds() {
    for (int i = 0; i < 3; ++i) hitSounds.push_back(Clip(fmt::format("hitSounds[{}]", i), "hit", 0.6, i));
    horn = Clip("Car_Horn", "horn", 0.5, 0);
  }

  Vec3 Placed(const Vec3& p) const { return ground ? Vec3(p.x, ground(p.x, p.z), p.z) : p; }

  // The loop's waypoints as objects under the group (the cars of the loop share them).
  std::vector<GameObject*> Waypoints(GameObject& group, const Traffic_Loop& loop, int index) {
    GameObject& holder = kit.Group(&group, fmt::format("Traffic_Loop_{}", index));
    std::vector<GameObject*> points;
    for (const Vec3& p : loop.waypoints) {
      GameObject& point = kit.Obj("Waypoint", &holder);
      point.SetPosition(Placed(p));
      points.push_back(&point);
    }
    return points;
  }

  void Loops(GameObject& group, const std::vector<Traffic_Loop>& loops, bool offroad, int look, int& named) {
    for (std::size_t l = 0; l < loops.size(); ++l) {
      const Traffic_Loop& loop = loops[l];
      const std::vector<GameObject*> points = Waypoints(group, loop, static_cast<int>(l));
      const int count = static_cast<int>(points.size());
      // The loop's cars start spread evenly round it, each on a waypoint of its own.
      for (int c = 0; c < loop.cars && c < count; ++c) {
        const int start = c * count / loop.cars;
        const Car_Kind kind =
            !offroad ? Car_Kind::Sedan : (named % 2 == 0 ? Car_Kind::Jeep : Car_Kind::Truck);
        Car(group, fmt::format("Traffic_Car_{}", named), points, start, loop.moveSpeed, look + named, kind);
        ++named;
      }
    }
  }

  void Car(GameObject& group, const std::string& name, const std::vector<GameObject*>& points, int start,
           float speed, int look, Car_Kind kind) {
    const std::size_t at = static_cast<std::size_t>(start);
    const std::size_t next = (at + 1) % points.size();
    const Vec3 here = points[at]->Position();
    const Vec3 ahead = points[next]->Position() - here;
    Car_Parts parts = Build_Car(kit, &group, name, here, YawOf({ahead.x, ahead.z}), look, kind);
    GameObject& car = *parts.root;
    car.SetTag("Car");
    car.AddComponent<engine::Rigidbody>().isKinematic = true;
    // The body's box clears the ground by a hand, so the broadphase never pairs a car with the ground.
    car.AddComponent<engine::BoxCollider>(parts.size - Vec3(0, kGroundClearance, 0),
                                          Vec3(0, (parts.size.y + kGroundClearance) / 2, 0));
    car.AddComponent<TrafficData>();
    auto& source = car.AddComponent<engine::AudioSource>();

    // The volume ahead of the bumper holds the car; the one round its body hears the bus touch it.
    GameObject& sensor = kit.Obj("Front_Sensor", &car);
    sensor.SetLayer(engine::kLayerIgnoreRaycast);
    sensor.SetLocalPosition({0, 0.3f + 0.6f, parts.size.z / 2 + 1.35f});
    sensor.AddComponent<engine::BoxCollider>(Vec3(parts.size.x + 0.2f, 1.2f, 2.5f), Vec3(0), true);
    GameObject& bumper = kit.Obj("Bumper", &car);
    bumper.SetLayer(engine::kLayerIgnoreRaycast);
    bumper.AddComponent<engine::BoxCollider>(parts.size + Vec3(0.3f, -0.1f, 0.3f),
                                             Vec3(0, parts.size.y / 2 + 0.1f, 0), true);

    auto& driver = car.AddComponent<Traffic_Cars_Controls>();
    driver.TCM.Motion_Component.Set(&car);
    for (GameObject* wheel : parts.wheels) driver.TCM.Wheels.push_back(wheel);
    for (GameObject* point : points) driver.TCM.waypoints.push_back(point);
    driver.TCM.moveSpeed = speed;
    driver.currentWaypointIndex = start;
    driver.audioSource.Set(&source);
    driver.hitSounds = hitSounds;

    // Scene events: a horn when the bus comes up close ahead, a hit sound when it touches the car.
    auto& honk = sensor.AddComponent<engine::TriggerRelay>();
    honk.tag = driver.playerTag;
    honk.operation = "Horn";
    engine::AudioSource* src = &source;
    engine::AudioClipPtr clip = horn;
    honk.onEnter = [src, clip](engine::Collider&) { src->PlayOneShot(clip); };
    auto& hit = bumper.AddComponent<engine::TriggerRelay>();
    hit.tag = driver.playerTag;
    hit.operation = "PlayRandomHitSound";
    hit.onEnter = [&driver](engine::Collider& other) {
      engine::Log::Infof("{}: {} ran into it", driver.Object().Name(), other.Object().Name());
      driver.PlayRandomHitSound();
    };

    if (look % kHazardEvery == 0) {
      auto& hazards = car.AddComponent<Bus_Offline_Blinking_Lights>();
      hazards.Head_Lights.Set(parts.headLamps);
      hazards.Right_Lights.Set(parts.rightIndicators);
      hazards.Left_Lights.Set(parts.leftIndicators);
      hazards.blinkInterval = 0.5f;
    }
  }

  void Signals(bool offroad) {
    if (content.traffic_lights.empty()) return;
    engine::Physics& physics = engine::Physics::Of(kit.world);
    for (int layer = 0; layer < 32; ++layer) physics.IgnoreLayerCollision(kLayerStopLine, layer);
    GameObject& holder = kit.Group(s.environment, "Traffic_Lights");
    const auto paint = kit.Mat("Stop_Line_Paint", {0.92f, 0.92f, 0.9f, 1}, engine::SurfacePattern::Plain);
    const float fromPost = offroad ? kOffroadStopLineFromPost : kStopLineFromPost;
    const Vec3 size = offroad ? kOffroadStopLineSize : kStopLineSize;
    for (std::size_t i = 0; i < content.traffic_lights.size(); ++i) {
      const Traffic_Light_Post& post = content.traffic_lights[i];
      // A City post stands on the pavement as the file says; an Off-road one on the ground.
      const Vec3 at = offroad ? Placed(post.position) : post.position;
      Signal_Parts parts =
          Build_Traffic_Light(kit, &holder, fmt::format("Traffic_Light_{}", i), at, post.yaw);
      // Neighbouring crossings start at different points of the cycle (all four posts of a City crossing
      // alike); Off-road posts stand alone and take turns.
      const int cell = offroad ? static_cast<int>(i)
                               : static_cast<int>(std::lround(post.position.x / kSignalPitch) +
                                                  std::lround(post.position.z / kSignalPitch));
      const int phase = ((cell % 3) + 3) % 3;
      if (phase == 1) parts.green->SetActive(true);
      if (phase == 2) parts.yellow->SetActive(true);

      // The line stands on the road where it lies (the City's road is at 0, below the pavement).
      const float road = offroad ? Placed(parts.post->TransformPoint({fromPost, 0, 0})).y - at.y : -at.y;
      GameObject& line = kit.Obj("Stop_Line", parts.red);
      line.SetTag("Car");
      line.SetLayer(kLayerStopLine);
      line.SetLocalPosition({fromPost, road + size.y / 2, 0});
      line.AddComponent<engine::BoxCollider>(size);
      kit.Shape(parts.post, "Stop_Line_Paint", engine::ShapeKind::Box, {fromPost, road + 0.02f, 0.25f},
                {size.x, 0.02f, 0.4f}, paint);

      auto& light = parts.post->AddComponent<Traffic_Light_Control>();
      light.Red.Set(parts.red);
      light.Yellow.Set(parts.yellow);
      light.Green.Set(parts.green);
    }
  }

  void Build() {
    Sounds();
    int named = 0;
    if (content.mode == Level_Mode::City) {
      for (int level = 0; level < kLevelCount; ++level) {
        GameObject* group = s.lw_traffic.at(static_cast<std::size_t>(level));
        named = 0;
        if (group)
          Loops(*group, content.levels.at(static_cast<std::size_t>(level)).traffic_loops, false, level * 7,
                named);
      }
      Signals(false);
    } else {
      if (s.traffic)
        for (const Level_Route& route : content.levels)
          Loops(*s.traffic, route.traffic_loops, true, 1, named);
      Signals(true);
    }
  }
};

}  // namespace

void Build_Traffic(Scene_Kit& kit, const Level_Skeleton& skeleton, const Level_Content& content,
                   const Ground_Height& ground) {
  Traffic_Builder traffic{kit, skeleton, content, ground, {}, {}};
  traffic.Build();
}

}  // namespace content
