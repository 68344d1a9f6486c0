// People: standing, walking and seated figures jointed at the hips, knees, shoulders and elbows, in
// everyday clothes or the hostess's uniform.
#include <fmt/format.h>

#include <array>
#include <tuple>
#include <utility>

#include "content/Scene_Kit.h"
#include "content/scenery/Figure_Models.h"
#include "engine/GameObject.h"
#include "world/Figure_Walker.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vec3;

constexpr std::array<Color, 10> kShirts = {{{0.8f, 0.15f, 0.12f, 1},
                                            {0.15f, 0.35f, 0.75f, 1},
                                            {0.95f, 0.8f, 0.2f, 1},
                                            {0.2f, 0.6f, 0.3f, 1},
                                            {0.9f, 0.9f, 0.88f, 1},
                                            {0.55f, 0.25f, 0.6f, 1},
                                            {0.95f, 0.5f, 0.15f, 1},
                                            {0.25f, 0.65f, 0.7f, 1},
                                            {0.85f, 0.45f, 0.55f, 1},
                                            {0.3f, 0.3f, 0.32f, 1}}};
constexpr std::array<Color, 4> kTrousers = {
    {{0.12f, 0.15f, 0.3f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.45f, 0.35f, 0.22f, 1}, {0.3f, 0.4f, 0.55f, 1}}};
constexpr std::array<Color, 3> kSkins = {
    {{0.93f, 0.76f, 0.62f, 1}, {0.72f, 0.53f, 0.38f, 1}, {0.45f, 0.31f, 0.22f, 1}}};
constexpr std::array<Color, 3> kHair = {
    {{0.12f, 0.08f, 0.05f, 1}, {0.55f, 0.4f, 0.2f, 1}, {0.7f, 0.7f, 0.7f, 1}}};
constexpr std::array<Color, 3> kShoes = {
    {{0.08f, 0.07f, 0.07f, 1}, {0.35f, 0.22f, 0.12f, 1}, {0.85f, 0.85f, 0.85f, 1}}};

// Any look is folded into the table by its size without sign, modulo the number of colours. With
// ten shirts, look 13 gives index 3 and the material name Figure_Shirt_3. The index is part of the
// name, so figures that land on the same colour ask the kit for the same material.
template <std::size_t N>
engine::MaterialPtr Palette(Scene_Kit& kit, const char* kind, const std::array<Color, N>& colors, int look) {
  const auto i = static_cast<std::size_t>(look < 0 ? -look : look) % N;
  return kit.Mat(fmt::format("Figure_{}_{}", kind, i), colors.at(i), engine::SurfacePattern::Plain);
}

// The colours of one figure.
struct Clothes {
  // sleeve colours the forearm alone, as the upper arm takes top. accent is set for a hostess
  // only, and Head reads it only when hostess is true.
  engine::MaterialPtr top, sleeve, legs, shin, skin, hair, shoes, accent;
  bool hostess = false;
};

// Dividing look by a different number for each table makes the colours change at different rates,
// so neighbours in a crowd differ. Everyday look 7 gives skin 0, hair 1, shirt 7, bare forearms,
// trousers 1 and shoes 1.
Clothes ClothesOf(Scene_Kit& kit, int look, Outfit outfit) {
  Clothes c;
  c.skin = Palette(kit, "Skin", kSkins, look / 2);
  c.hair = Palette(kit, "Hair", kHair, look / 4);
  if (outfit == Outfit::Hostess) {
    c.hostess = true;
    c.top = kit.Mat("Hostess_Uniform", {0.1f, 0.16f, 0.4f, 1}, engine::SurfacePattern::Plain);
    c.sleeve = c.top;
    c.legs = c.top;
    c.shin = kit.Mat("Hostess_Tights", {0.32f, 0.24f, 0.2f, 1}, engine::SurfacePattern::Plain);
    c.shoes = Palette(kit, "Shoes", kShoes, 0);
    c.accent = kit.Mat("Hostess_Cap", {0.85f, 0.1f, 0.12f, 1}, engine::SurfacePattern::Plain);
    // Leaving here keeps the everyday colours below from replacing the uniform. Skin and hair are
    // chosen before the branch because both outfits need them.
    return c;
  }
  c.top = Palette(kit, "Shirt", kShirts, look);
  // Every third person wears short sleeves.
  c.sleeve = look % 3 == 1 ? c.skin : c.top;
  c.legs = Palette(kit, "Trousers", kTrousers, look / 3 + look);
  c.shin = c.legs;
  c.shoes = Palette(kit, "Shoes", kShoes, look / 5);
  return c;
}

GameObject& Part(Scene_Kit& kit, GameObject& parent, const char* name, Vec3 at, Vec3 size,
                 const engine::MaterialPtr& material, ShapeKind shape = ShapeKind::Box) {
  return kit.Shape(&parent, name, shape, at, size, material);
}

// Head, neck and hair (or the hostess's cap and scarf) on a neck at `neck`.
void Head(Scene_Kit& kit, GameObject& root, Vec3 neck, const Clothes& c) {
  Part(kit, root, "Neck", neck, {0.1f, 0.1f, 0.1f}, c.skin, ShapeKind::Cylinder);
  // The head's centre is 0.14 above the neck's. Its underside is then at 0.025 and the neck's top
  // at 0.05, so the two overlap and no gap shows.
  const Vec3 head = neck + Vec3(0, 0.14f, 0.01f);
  Part(kit, root, "Head", head, {0.23f, 0.23f, 0.23f}, c.skin, ShapeKind::Sphere);
  Part(kit, root, "Nose", head + Vec3(0, -0.01f, 0.115f), {0.03f, 0.045f, 0.03f}, c.skin);
  // A slightly larger ball than the head, moved up and back. It covers the crown and the back,
  // while its front stays behind the face at 0.0975 against 0.115.
  Part(kit, root, "Hair", head + Vec3(0, 0.03f, -0.025f), {0.245f, 0.245f, 0.245f}, c.hair,
       ShapeKind::Sphere);
  if (c.hostess) {
    Part(kit, root, "Cap", head + Vec3(0, 0.12f, 0), {0.23f, 0.07f, 0.23f}, c.accent, ShapeKind::Cylinder);
    Part(kit, root, "Scarf", neck + Vec3(0, -0.04f, 0.07f), {0.14f, 0.09f, 0.05f}, c.accent);
  }
}

// An arm from its shoulder pivot: upper arm, elbow pivot, forearm and hand.
std::pair<GameObject*, GameObject*> Arm(Scene_Kit& kit, GameObject& root, const char* name, Vec3 shoulder,
                                        const Clothes& c) {
  // Everything in the arm hangs below this pivot, so turning the group swings the arm from the
  // shoulder. The elbow sits at -0.3, the lower end of the upper arm, and carries the forearm and
  // hand with it.
  GameObject& top = kit.Group(&root, name, shoulder);
  Part(kit, top, "Upper_Arm", {0, -0.15f, 0}, {0.1f, 0.3f, 0.11f}, c.top);
  GameObject& elbow = kit.Group(&top, std::string(name) + "_Elbow", {0, -0.3f, 0});
  Part(kit, elbow, "Forearm", {0, -0.125f, 0}, {0.09f, 0.26f, 0.1f}, c.sleeve);
  Part(kit, elbow, "Hand", {0, -0.3f, 0}, {0.07f, 0.1f, 0.05f}, c.skin);
  return {&top, &elbow};
}

// A leg from its hip pivot: thigh, knee pivot, shin and shoe.
std::pair<GameObject*, GameObject*> Leg(Scene_Kit& kit, GameObject& root, const char* name, Vec3 hip,
                                        const Clothes& c) {
  // The lengths add up to the hip height Build_Person passes: 0.9 less 0.44 puts the knee at 0.46,
  // and the shoe's centre 0.42 lower at 0.04, half its own height. Change one without the others
  // and the soles float or sink.
  GameObject& top = kit.Group(&root, name, hip);
  // For a hostess, legs is the uniform colour of hips and skirt, so the thigh takes the colour of
  // the tights.
  Part(kit, top, "Thigh", {0, -0.21f, 0}, {0.15f, 0.44f, 0.17f}, c.hostess ? c.shin : c.legs);
  GameObject& knee = kit.Group(&top, std::string(name) + "_Knee", {0, -0.44f, 0});
  Part(kit, knee, "Shin", {0, -0.2f, 0}, {0.12f, 0.4f, 0.13f}, c.shin);
  Part(kit, knee, "Shoe", {0, -0.42f, 0.045f}, {0.11f, 0.08f, 0.25f}, c.shoes);
  return {&top, &knee};
}

}  // namespace

// The origin is on the ground between the feet, with the front toward +z and the left side at -x.
// The returned pointers are the joints to turn when posing or animating the figure.
Person_Parts Build_Person(Scene_Kit& kit, GameObject* parent, const std::string& name, Vec3 position,
                          float yawDegrees, int look, Outfit outfit) {
  Person_Parts parts;
  GameObject& root = kit.Group(parent, name, position, yawDegrees);
  parts.root = &root;
  const Clothes c = ClothesOf(kit, look, outfit);
  // Looks from 0 up give four sizes: 0.96, 1, 1.04 and 1.08. The scale is on the root, whose
  // origin is at the soles, so a taller figure still stands on the ground.
  const float tall = 1.0f + 0.04f * static_cast<float>(look % 4 - 1);
  root.SetLocalScale({tall, tall, tall});
  std::tie(parts.leftLeg, parts.leftKnee) = Leg(kit, root, "Leg_L", {-0.1f, 0.9f, 0}, c);
  std::tie(parts.rightLeg, parts.rightKnee) = Leg(kit, root, "Leg_R", {0.1f, 0.9f, 0}, c);
  Part(kit, root, "Hips", {0, 0.93f, 0}, {0.36f, 0.2f, 0.22f}, c.legs);
  // Reaches from 0.54 to 0.94, just above the knees at 0.46. It hangs on the root and not on a
  // leg, so it stays still while the thighs swing.
  if (c.hostess) Part(kit, root, "Skirt", {0, 0.74f, 0}, {0.38f, 0.4f, 0.25f}, c.legs);
  Part(kit, root, "Waist", {0, 1.13f, 0}, {0.35f, 0.22f, 0.21f}, c.top);
  Part(kit, root, "Chest", {0, 1.37f, 0}, {0.42f, 0.3f, 0.24f}, c.top);
  std::tie(parts.leftArm, parts.leftElbow) = Arm(kit, root, "Arm_L", {-0.26f, 1.49f, 0}, c);
  std::tie(parts.rightArm, parts.rightElbow) = Arm(kit, root, "Arm_R", {0.26f, 1.49f, 0}, c);
  Head(kit, root, {0, 1.56f, 0}, c);
  return parts;
}

namespace {

// Puts the walker on the root and hands it all eight joints. The route and the pace are left for
// the caller to fill in.
Figure_Walker& Walker_For(const Person_Parts& parts) {
  auto& walker = parts.root->AddComponent<Figure_Walker>();
  walker.leftLeg.Set(parts.leftLeg);
  walker.rightLeg.Set(parts.rightLeg);
  walker.leftKnee.Set(parts.leftKnee);
  walker.rightKnee.Set(parts.rightKnee);
  walker.leftArm.Set(parts.leftArm);
  walker.rightArm.Set(parts.rightArm);
  walker.leftElbow.Set(parts.leftElbow);
  walker.rightElbow.Set(parts.rightElbow);
  return walker;
}

}  // namespace

GameObject& Build_Walker(Scene_Kit& kit, GameObject* parent, const std::string& name,
                         const std::vector<Vec3>& waypoints, int look, double delay, bool hideAtEnd) {
  const Vec3 start = waypoints.empty() ? Vec3(0) : waypoints.front();
  Person_Parts parts = Build_Person(kit, parent, name, start, 0, look);
  // Build_Person placed the root relative to its parent, but this route is in world coordinates,
  // so the start is set again as a world position.
  parts.root->SetPosition(start);
  auto& walker = Walker_For(parts);
  walker.waypoints = waypoints;
  walker.delay = delay;
  walker.hideAtEnd = hideAtEnd;
  // Uses the same look % 4 as the body's height, so taller people also walk faster, from 1.25 up
  // to 1.55.
  walker.speed = 1.25f + 0.1f * static_cast<float>(look % 4);
  return *parts.root;
}

GameObject& Build_Hostess_Walk(Scene_Kit& kit, GameObject* parent, const std::string& name,
                               const std::vector<Vec3>& localWaypoints, double seconds, bool hideAtEnd,
                               bool beckon, int look) {
  const Vec3 start = localWaypoints.empty() ? Vec3(0) : localWaypoints.front();
  Person_Parts parts = Build_Person(kit, parent, name, start, 0, look, Outfit::Hostess);
  auto& walker = Walker_For(parts);
  walker.waypoints = localWaypoints;
  // The route is in the parent's frame, as the start given to Build_Person already is, so no world
  // position is set here.
  walker.localWaypoints = true;
  walker.hideAtEnd = hideAtEnd;
  walker.beckon = beckon;
  // The summed legs of the route set the pace: 6 m in 4.15 s gives 6 / 4 = 1.5. Times of 0.2 s or
  // less take a fixed 1.4, which keeps the divisor above zero.
  float length = 0;
  for (std::size_t i = 1; i < localWaypoints.size(); ++i)
    length += glm::length(localWaypoints[i] - localWaypoints[i - 1]);
  // The walk fills its time, with a moment to spare at the end.
  walker.speed = seconds > 0.2 ? length / static_cast<float>(seconds - 0.15) : 1.4f;
  return *parts.root;
}

// The origin is at the seat, and the soles are 0.44 below it. The pose is fixed: the legs have no
// pivots, and only the root is returned.
GameObject& Build_Seated(Scene_Kit& kit, GameObject* parent, const std::string& name, Vec3 localPosition,
                         float yawDegrees, int look, bool hostess) {
  GameObject& root = kit.Group(parent, name, localPosition, yawDegrees);
  // A seated hostess ignores look and takes 0, so her skin and hair are the first of their tables.
  const Clothes c = ClothesOf(kit, hostess ? 0 : look, hostess ? Outfit::Hostess : Outfit::Everyday);
  Part(kit, root, "Hips", {0, 0.05f, -0.02f}, {0.36f, 0.18f, 0.24f}, c.legs);
  for (float x : {-0.1f, 0.1f}) {
    Part(kit, root, "Thigh", {x, 0.03f, 0.22f}, {0.15f, 0.16f, 0.44f}, hostess ? c.shin : c.legs);
    Part(kit, root, "Shin", {x, -0.19f, 0.44f}, {0.12f, 0.42f, 0.13f}, c.shin);
    Part(kit, root, "Shoe", {x, -0.4f, 0.5f}, {0.11f, 0.08f, 0.25f}, c.shoes);
  }
  if (hostess) Part(kit, root, "Skirt", {0, 0.06f, 0.16f}, {0.38f, 0.14f, 0.36f}, c.legs);
  Part(kit, root, "Waist", {0, 0.25f, -0.04f}, {0.35f, 0.22f, 0.21f}, c.top);
  Part(kit, root, "Chest", {0, 0.49f, -0.06f}, {0.42f, 0.3f, 0.24f}, c.top);
  for (float side : {-1.0f, 1.0f}) {
    // Upper arms hang a little forward, forearms rest toward the knees.
    GameObject& shoulder = kit.Group(&root, side < 0 ? "Arm_L" : "Arm_R", {side * 0.26f, 0.6f, -0.06f});
    shoulder.SetLocalRotation(engine::QuatFromEulerDegrees({-20, 0, 0}));
    Part(kit, shoulder, "Upper_Arm", {0, -0.15f, 0}, {0.1f, 0.3f, 0.11f}, c.top);
    GameObject& elbow = kit.Group(&shoulder, "Elbow", {0, -0.3f, 0});
    // Adds to the shoulder's -20, so the forearm is turned 75 degrees from hanging, 15 short of
    // level.
    elbow.SetLocalRotation(engine::QuatFromEulerDegrees({-55, 0, 0}));
    Part(kit, elbow, "Forearm", {0, -0.125f, 0}, {0.09f, 0.26f, 0.1f}, c.sleeve);
    Part(kit, elbow, "Hand", {0, -0.3f, 0}, {0.07f, 0.1f, 0.05f}, c.skin);
  }
  Head(kit, root, {0, 0.68f, -0.05f}, c);
  return root;
}

}  // namespace content
