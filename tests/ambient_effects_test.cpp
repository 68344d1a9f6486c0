// The ambient components on a headless world stepped at 60 frames per second: blinking lights,
// lightning, spinning parts, the garage orbit camera, the interface layer, a held orientation and a
// scrolling texture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"
#include "world/Bus_Offline_Blinking_Lights.h"
#include "world/Bus_Offline_Camera_Moving.h"
#include "world/Jet_Engine.h"
#include "world/Lightning.h"
#include "world/LockRotation.h"
#include "world/Moving_Arrow_Controller.h"
#include "world/UVScroller.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using testing_support::kFrame;
using testing_support::TestWorld;

namespace {

// Drops the vertical part of the forward vector and measures the heading in the ground plane, so
// tests can compare a single angle. An object facing +z reads 0 and a 90 degree turn about y reads
// 90.
float YawDegrees(const GameObject& o) {
  const Vec3 f = o.Forward();
  return engine::YawOf({f.x, f.z});
}

}  // namespace

// --- blinking lights --------------------------------------------------------------------------------------

TEST(AmbientBlinkingLights, SidesInvertTheirOwnStateEachIntervalFromTheFirstFrame) {
  // The samples fall midway between switches, so a frame of drift cannot change them. The first
  // switch comes at scene start and the next ones a second apart, so a side has flipped once,
  // twice and three times at the three samples. A side starting on therefore reads 0, 1, 0 and one
  // starting off reads 1, 0, 1, which is why opposite starts keep alternating.
  struct Case {
    const char* name;
    bool rightStarts, leftStarts;
    std::vector<std::string> expected;  // "right left" at 0.5 s, 1.5 s, 2.5 s
  } cases[] = {
      {"alike: together", false, false, {"11", "00", "11"}},
      {"opposite: taking turns", true, false, {"01", "10", "01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    GameObject& car = w->CreateObject("Car");
    auto& blink = car.AddComponent<Bus_Offline_Blinking_Lights>();
    GameObject& head = w->CreateObject("Head_Lights", &car);
    // Starts off so that finding it on at the end proves the component lit it.
    head.SetActive(false);
    GameObject& right = w->CreateObject("Right_Lights", &car);
    GameObject& left = w->CreateObject("Left_Lights", &car);
    right.SetActive(c.rightStarts);
    left.SetActive(c.leftStarts);
    blink.Head_Lights.Set(&head);
    blink.Right_Lights.Set(&right);
    blink.Left_Lights.Set(&left);
    std::vector<std::string> seen;
    for (double t : {0.5, 1.5, 2.5}) {
      w.Until([&] { return w->time().time >= t; });
      seen.push_back(std::string(right.ActiveSelf() ? "1" : "0") + (left.ActiveSelf() ? "1" : "0"));
    }
    EXPECT_TRUE(head.ActiveSelf());
    EXPECT_EQ(seen, c.expected);
  }
}

// The right side starts on, so the flip in the first frame turns it off. Five seconds of frames at
// time scale 0 must not bring the next flip, and 1.1 s of running time then brings exactly one.
TEST(AmbientBlinkingLights, StandsStillAtTimeScaleZeroAndStopsForGoodOnceDeactivated) {
  TestWorld w;
  GameObject& car = w->CreateObject("Car");
  auto& blink = car.AddComponent<Bus_Offline_Blinking_Lights>();
  GameObject& right = w->CreateObject("Right_Lights", &car);
  blink.Right_Lights.Set(&right);  // no head lights, no left side: left out
  w.Frames(1);
  EXPECT_FALSE(right.ActiveSelf());
  w->time().timeScale = 0;
  w.Seconds(5);
  EXPECT_FALSE(right.ActiveSelf());
  w->time().timeScale = 1;
  w.Seconds(1.1);
  EXPECT_TRUE(right.ActiveSelf());
  // Switching the parent off leaves the child's own active flag alone, so the check after the wait
  // sees only what the blinking itself did.
  car.SetActive(false);
  car.SetActive(true);
  w.Seconds(5);
  EXPECT_TRUE(right.ActiveSelf()) << "the blinking starts only at scene start";
}

// --- lightning -------------------------------------------------------------------------------------------

namespace {

// Records the game time at which a voice starts and ignores the other notifications. The world
// pointer has to be set before the first sound plays, because OnPlay reads the clock through it.
struct ThunderLog final : engine::AudioBackend {
  engine::World* world = nullptr;
  std::vector<double> at;
  void OnPlay(engine::VoiceId, const engine::AudioClipPtr&, const engine::VoiceParams&) override {
    at.push_back(world->time().time);
  }
  void OnChange(engine::VoiceId, const engine::VoiceParams&) override {}
  void OnStop(engine::VoiceId) override {}
  void OnListenerVolume(float) override {}
};

// Builds a lightning object with a dark flash as its child. Equal offMin and offMax make the dark
// spell a fixed length, which lets a test predict when the flash comes. The pointers refer to
// objects created in the given world, so a Storm is usable only while that world lives.
struct Storm {
  explicit Storm(TestWorld& w, float offMin = 5, float offMax = 30) {
    engine::World::BuildBatch batch(*w);  // wired before its first activation starts the sequence
    sky = &w->CreateObject("Lightning");
    sky->AddComponent<engine::AudioSource>();
    flash = &w->CreateObject("Flash", sky);
    flash->SetActive(false);
    lightning = &sky->AddComponent<Lightning>();
    lightning->lightning.Set(flash);
    lightning->offMin = offMin;
    lightning->offMax = offMax;
    lightning->Thunder = {engine::AudioClip::Make("Thunder_0", "thunder", 3),
                          engine::AudioClip::Make("Thunder_1", "thunder", 3)};
  }
  GameObject* sky;
  GameObject* flash;
  Lightning* lightning;
};

}  // namespace

TEST(AmbientLightning, FlashesAfterDarkSpellsWithThunderJustBeforeItGoesDark) {
  auto thunder = std::make_shared<ThunderLog>();
  TestWorld w;
  engine::AudioBackend::Install(*w, thunder);
  thunder->world = &w.world();
  Storm storm(w);
  std::vector<double> on, off;
  bool was = false;
  // Ten minutes of game time. The longest cycle is about 30 s dark plus 2.1 s lit, so some 18
  // flashes are certain and the demand for 15 leaves a margin.
  for (int frame = 0; frame < 60 * 600; ++frame) {
    w.Frames(1);
    const bool now = storm.flash->ActiveSelf();
    // Only changes are recorded. Since the state starts as dark, the first entry goes to on, and
    // on[i] and off[i] then bound the same flash.
    if (now != was) (now ? on : off).push_back(w->time().time);
    was = now;
  }
  ASSERT_GE(on.size(), 15u);
  // Thunder comes before the flash goes dark, so a run that stops between the two has one more
  // thunder than it has ends.
  ASSERT_GE(thunder->at.size(), off.size());
  // A wait can end only on a frame, so a measured time may miss its nominal bound by up to one
  // frame. The tiny extra term absorbs rounding.
  const double slack = kFrame + 1e-6;
  EXPECT_GE(on[0], 5);
  EXPECT_LE(on[0], 30 + slack);
  for (std::size_t i = 0; i < off.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(off[i] - on[i], 0.3 - slack);
    // Two slacks here, because a lit spell holds two waits, one up to the thunder and one from the
    // thunder to the dark, and both can run over by a frame.
    EXPECT_LE(off[i] - on[i], 2.1 + 2 * slack);
    EXPECT_GE(off[i] - thunder->at[i], 0.05 - slack);
    EXPECT_LE(off[i] - thunder->at[i], 0.1 + slack);
    if (i + 1 < on.size()) {
      EXPECT_GE(on[i + 1] - off[i], 5 - slack);
      EXPECT_LE(on[i + 1] - off[i], 30 + slack);
    }
  }
}

TEST(AmbientLightning, SwitchedOffMidFlashItKeepsTheFlashAndStartsAgainFromADarkSpell) {
  TestWorld w;
  Storm storm(w, 1, 1);
  ASSERT_TRUE(w.Until([&] { return storm.flash->ActiveSelf(); }, 2));
  storm.sky->SetActive(false);
  w.Seconds(10);
  EXPECT_TRUE(storm.flash->ActiveSelf()) << "left as it was";
  // Set while the object is still off, so the restarted sequence takes its first wait from the new
  // bounds.
  storm.lightning->offMin = storm.lightning->offMax = 4;
  storm.sky->SetActive(true);
  // A new sequence from its first step: a dark spell (4 s) before it switches anything, then on.
  EXPECT_FALSE(w.Until([&] { return !storm.flash->ActiveSelf(); }, 3.9));
  // This lands about 4.1 s after the restart, just past the dark spell. A flash lasts at least 0.3
  // s, so it cannot have gone dark again yet.
  w.Seconds(0.2);
  EXPECT_TRUE(storm.flash->ActiveSelf());
  const double before = w->time().time;
  w->time().timeScale = 0;
  // Far longer than the 2.1 s a flash can last, so a sequence counting real time would have
  // switched it off by now.
  w.Seconds(20);
  EXPECT_EQ(w->time().time, before);
  EXPECT_TRUE(storm.flash->ActiveSelf()) << "stands still at time scale 0";
}

// --- per-frame movers: a table of what each does over one second, and at time scale 0 -------------------

TEST(AmbientMovers, SpinnerAndScrollerFollowFrameTimeAndStopAtTimeScaleZero) {
  // The same check runs twice, first after one second of movement and again after the frozen
  // stretch, so it must describe the final state and must not change it.
  struct Case {
    const char* name;
    std::function<void(TestWorld&, GameObject&)> add;
    std::function<void(TestWorld&, GameObject&)> check;  // after 1 s at time scale 1, then 5 s at 0
  };
  const Case cases[] = {
      {"Jet_Engine about y",
       [](TestWorld&, GameObject& o) {
         o.AddComponent<Jet_Engine>().Speed = {0, 90, 0};
       },
       [](TestWorld&, GameObject& o) { EXPECT_NEAR(YawDegrees(o), 90, 0.05f); }},
      {"Jet_Engine composes z, then x, then y, about its own axes",
       [](TestWorld&, GameObject& o) {
         o.SetLocalRotation(engine::QuatFromEulerDegrees({0, 30, 0}));
         o.AddComponent<Jet_Engine>().Speed = {60, 120, 60};
       },
       [](TestWorld&, GameObject& o) {
         // Rebuilds the rotation frame by frame. At 60 frames a second the speeds give steps of 1
         // degree about x, 2 about y and 1 about z. Multiplying the step on the right turns about
         // the part's own axes, and the 60 small steps cannot be merged into one large turn
         // because rotations about different axes do not commute.
         Quat expected = engine::QuatFromEulerDegrees({0, 30, 0});
         const Vec3 s = glm::radians(Vec3(60, 120, 60) * static_cast<float>(kFrame));
         const Quat step = glm::angleAxis(s.y, Vec3(0, 1, 0)) * glm::angleAxis(s.x, Vec3(1, 0, 0)) *
                           glm::angleAxis(s.z, Vec3(0, 0, 1));
         for (int i = 0; i < 60; ++i) expected = expected * step;
         // A quaternion and its negative are the same rotation, so the absolute value of the dot
         // product is compared with 1.
         EXPECT_NEAR(std::abs(glm::dot(o.LocalRotation(), expected)), 1, 1e-4f);
       }},
      {"UVScroller",
       [](TestWorld&, GameObject& o) {
         o.AddComponent<engine::MeshRenderer>(engine::ShapeKind::Plane, Vec3(4, 0, 4),
                                              std::make_shared<engine::Material>("Water"));
         // Only the x speed is set. The y offset of 0.5 expected after one second comes from the
         // component's default speed.
         o.AddComponent<UVScroller>().speedX = 0.25f;
       },
       [](TestWorld&, GameObject& o) {
         auto& r = *o.GetComponent<engine::MeshRenderer>();
         const engine::Vec2 offset = r.material().TextureOffset("_MainTex");
         EXPECT_NEAR(offset.x, 0.25f, 1e-4f);
         EXPECT_NEAR(offset.y, 0.5f, 1e-4f);
         EXPECT_EQ(r.sharedMaterial()->TextureOffset("_MainTex"), engine::Vec2(0)) << "its own copy scrolls";
         EXPECT_EQ(o.GetComponent<UVScroller>()->timeWentY, offset.y);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    GameObject& o = w->CreateObject("Part");
    c.add(w, o);
    w.Frames(1);  // scene start (its first frame: 1/60 s of the second)
    w.Frames(59);
    c.check(w, o);
    w->time().timeScale = 0;
    w.Seconds(5);
    c.check(w, o);
  }
}

// Sixty frames pass without a renderer, yet the message is logged once, and the y count still
// reaches the 0.5 it would have with one.
TEST(AmbientMovers, AScrollerWithoutARendererLogsOnceAndKeepsCounting) {
  TestWorld w;
  auto& scroll = w->CreateObject("Screen").AddComponent<UVScroller>();
  w.Seconds(1);
  EXPECT_EQ(engine::Log::CountSinceMark("no renderer on its object"), 1u);
  EXPECT_NEAR(scroll.timeWentY, 0.5f, 1e-3f);
}

// --- garage camera --------------------------------------------------------------------------------------

TEST(AmbientGarageCamera, ADragTurnsTheRigAboutTheBusByAnEasedAmountPerFrame) {
  TestWorld w;
  GameObject& bus = w->CreateObject("Vehicle_Root");
  bus.SetPosition({10, 0, 0});
  GameObject& rig = w->CreateObject("Camera_Rig");
  rig.SetPosition({10, 2, -8});
  auto& cam = rig.AddComponent<Bus_Offline_Camera_Moving>();
  cam.vehicleRoot.Set(&bus);
  engine::Input& input = engine::Input::Of(*w);
  // The share of the remaining gap closed in one frame, 5/60 or about 0.083. Two released seconds
  // shrink the gap to 0.05 by a factor of about 30,000, well inside the tolerance below.
  const float k = static_cast<float>(kFrame) * 5;

  // Released: x settles toward 0.05 without turning the rig.
  w.Seconds(2);
  EXPECT_NEAR(cam.Turn(), 0.05f, 1e-3f);
  EXPECT_EQ(rig.Position(), Vec3(10, 2, -8));

  // A hard drag to the right (clamped to 2): x eases toward 10 degrees a frame, and the rig turns by it.
  input.primaryHeld = true;
  float x = cam.Turn();
  float turned = 0;
  for (int i = 0; i < 30; ++i) {
    // Set before every step so that each frame sees the full drag. The target is 5 times the
    // clamped 2, so x goes from 0.05 to about 0.88 in the first frame, 1.64 in the second and 9.3
    // by the thirtieth.
    input.mouseX = 7;
    w.Frames(1);
    x += (5 * 2 - x) * k;
    // Added after x is updated, because the rig turns by the new value in the same frame.
    turned += x;
    EXPECT_NEAR(cam.Turn(), x, 1e-4f);
  }
  const Vec3 arm = rig.Position() - bus.Position();
  EXPECT_NEAR(glm::length(Vec3(arm.x, 0, arm.z)), 8, 1e-3f) << "it orbits the bus";
  EXPECT_NEAR(arm.y, 2, 1e-4f);
  const float armYaw = engine::YawOf({arm.x, arm.z});
  // The arm starts at (0, 2, -8), which has a yaw of 180, hence the subtraction. The total turn is
  // about 199 degrees, past the point where a yaw wraps, so the difference is folded into -180 to
  // 180 before it is compared with 0.
  EXPECT_NEAR(std::remainder(armYaw - 180 - turned, 360.0f), 0, 0.05f);
  EXPECT_NEAR(std::remainder(YawDegrees(rig) - turned, 360.0f), 0, 0.05f) << "and faces round with it";

  // Held still: the turn dies away within about a second.
  for (int i = 0; i < 60; ++i) {
    input.mouseX = 0;
    w.Frames(1);
  }
  // With a target of 0, sixty frames take x from about 9.3 down to about 0.05.
  EXPECT_LT(std::abs(cam.Turn()), 0.1f);
  input.primaryHeld = false;
  cam.SetEnabled(false);
  const Vec3 parked = rig.Position();
  // The button is held and the mouse moved again, so that being disabled is the only reason left
  // for the rig to stay put.
  input.primaryHeld = true;
  input.mouseX = 2;
  w.Frames(10);
  EXPECT_EQ(rig.Position(), parked) << "a disabled camera does not turn";
  input.primaryHeld = false;
}

// --- layers and orientations ----------------------------------------------------------------------------

TEST(AmbientPlacement, TheArrowGoesToTheUiLayerAndALockedObjectKeepsItsWorldOrientation) {
  TestWorld w;
  GameObject* bus = nullptr;
  GameObject* plate = nullptr;
  GameObject* arrow = nullptr;
  {
    engine::World::BuildBatch batch(*w);
    bus = &w->CreateObject("Bus");
    bus->SetRotation(engine::QuatFromEulerDegrees({0, 10, 0}));
    plate = &w->CreateObject("Nameplate", bus);
    // Sets the world orientation, not one relative to the bus, which already stands at 10 degrees.
    // It comes before the lock is added and the batch closes, so 45 is the heading the lock keeps.
    plate->SetRotation(engine::QuatFromEulerDegrees({0, 45, 0}));
    plate->AddComponent<LockRotation>();
    arrow = &w->CreateObject("Route_Arrow");
    arrow->AddComponent<Moving_Arrow_Controller>();
  }
  // Scene setup turns the plate after it was created: the lock puts it back at the end of the frame.
  plate->SetRotation(engine::QuatFromEulerDegrees({0, -80, 0}));
  w.Frames(1);
  EXPECT_EQ(arrow->Layer(), engine::kLayerUI);
  EXPECT_EQ(engine::NameToLayer("UI"), engine::kLayerUI);
  for (int i = 0; i < 30; ++i) {
    // The bus turns 210 degrees over the loop and would carry its child along. A plate that holds
    // 45 shows that the lock works in world space and acts again in every frame.
    bus->SetRotation(bus->Rotation() * engine::QuatFromEulerDegrees({0, 7, 0}));
    w.Frames(1);
    EXPECT_NEAR(YawDegrees(*plate), 45, 1e-3f);
  }
}
