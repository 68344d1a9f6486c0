/*
 * Builds simple 3D models as lists of draw items, each a scaled, placed primitive with a colour, a
 * pattern and a glow. Parts picks the builder for a kind, and the builder fills a fresh list
 * through PartList in the model's own space: Y up, the ground at y = 0, the front towards +Z.
 * Append moves those parts into the world by a root matrix and adds them to the caller's list.
 * Nothing is cached here, so each call rebuilds the parts from the style.
 */
#include "app/window/ModelLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/MeshCache.h"

namespace window {
namespace {

constexpr glm::vec4 kTyre{0.06f, 0.06f, 0.07f, 1};
constexpr glm::vec4 kGlass{0.35f, 0.45f, 0.55f, 1};
constexpr glm::vec4 kDark{0.12f, 0.12f, 0.13f, 1};
constexpr glm::vec4 kChrome{0.7f, 0.72f, 0.75f, 1};

// Collects the parts of one model in its own space.
class PartList {
 public:
  explicit PartList(std::vector<DrawItem>& out) : out_(out) {}

  // The scale applies first, along the mesh's own axes, then the turn, then the move. Size is
  // therefore given before turning, and callers pass full extents and centres, which relies on
  // unit-sized meshes centred on the origin.
  void Add(Primitive mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 color,
           Pattern pattern = Pattern::Plain, glm::vec3 emissive = {0, 0, 0},
           const glm::mat4& turn = glm::mat4(1)) {
    DrawItem item;
    item.mesh = MeshCache::Id(mesh);
    item.model = glm::translate(glm::mat4(1), centre) * turn * glm::scale(glm::mat4(1), size);
    item.look.color = color;
    item.look.pattern = pattern;
    item.look.emissive = emissive;
    out_.push_back(item);
  }
  void Box(glm::vec3 centre, glm::vec3 size, glm::vec4 color, Pattern pattern = Pattern::Plain,
           glm::vec3 emissive = {0, 0, 0}) {
    Add(Primitive::Box, centre, size, color, pattern, emissive);
  }
  // A wheel: a cylinder lying along X.
  void Wheel(glm::vec3 centre, float radius, float width) {
    // The quarter turn about Z lays the cylinder's Y axis along X, which is why the width is
    // passed as the Y size.
    glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 0, 1));
    Add(Primitive::Cylinder, centre, {radius * 2, width, radius * 2}, kTyre, Pattern::Tyre, {0, 0, 0}, turn);
    // The hub goes on the side facing away from the model's middle. For a bus wheel at x = 1.1 and
    // 0.36 wide, the tyre ends at 1.28 and the hub disc spans 1.275 to 1.305, so it shows without
    // fighting the tyre's face.
    float side = centre.x > 0 ? 1.0f : -1.0f;
    Add(Primitive::Cylinder, centre + glm::vec3(side * (width * 0.5f + 0.01f), 0, 0),
        {radius * 1.1f, 0.03f, radius * 1.1f}, kChrome, Pattern::Paint, {0, 0, 0}, turn);
  }

 private:
  std::vector<DrawItem>& out_;
};

// The body spans 0.4 to 2.9 in height and -6 to 6 along Z. Details sit a few millimetres to
// centimetres proud of it so that their faces do not flicker against the body.
void Bus(PartList& p, const ModelStyle& s) {
  const float length = 12, width = 2.5f;
  glm::vec3 head = s.lightsOn ? glm::vec3(1.0f, 0.95f, 0.8f) : glm::vec3(0.15f);
  glm::vec3 tail = s.lightsOn ? glm::vec3(0.9f, 0.05f, 0.02f) : glm::vec3(0.2f, 0.0f, 0.0f);
  p.Box({0, 1.65f, 0}, {width, 2.5f, length}, s.body, Pattern::Stripes);
  // The roof colour is 60% of the way to white: a body channel of 0.2 becomes 0.2 * 0.4 + 0.6 =
  // 0.68.
  p.Box({0, 3.0f, 0}, {width - 0.1f, 0.22f, length - 0.4f}, glm::mix(s.body, glm::vec4(1), 0.6f),
        Pattern::Paint);
  p.Box({0, 0.55f, 0}, {width + 0.04f, 0.3f, length + 0.08f}, kDark);
  // Side window band with pillars between the panes.
  for (float side : {-1.0f, 1.0f}) {
    p.Box({side * (width / 2 + 0.005f), 2.2f, -0.4f}, {0.02f, 1.0f, length - 2.2f}, kGlass, Pattern::Glass);
    // Six pillars a side, from -5.4 to 3.1; the next step, 4.8, is past the limit and would run
    // into the door, which begins at 4.3. They stand 0.015 further out than the glass.
    for (float z = -5.4f; z <= 4.6f; z += 1.7f) {
      p.Box({side * (width / 2 + 0.015f), 2.2f, z}, {0.03f, 1.02f, 0.12f}, s.body, Pattern::Paint);
    }
  }
  // Door on the kerb side (right), front.
  p.Box({width / 2 + 0.01f, 1.6f, 4.9f}, {0.03f, 2.1f, 1.2f}, kGlass, Pattern::Glass);
  p.Box({width / 2 + 0.02f, 1.6f, 4.9f}, {0.03f, 2.1f, 0.06f}, kDark);
  // Windscreen, rear window, destination sign.
  p.Box({0, 2.0f, length / 2 + 0.005f}, {width - 0.25f, 1.45f, 0.02f}, kGlass, Pattern::Glass);
  p.Box({0, 2.25f, -length / 2 - 0.005f}, {width - 0.5f, 0.8f, 0.02f}, kGlass, Pattern::Glass);
  // The sign fills the strip above the windscreen, 2.74 to 2.96, and glows whether or not the
  // lights are on.
  p.Box({0, 2.85f, length / 2 + 0.01f}, {width - 0.6f, 0.22f, 0.02f}, kDark, Pattern::Plain,
        glm::vec3(1.0f, 0.55f, 0.05f) * 0.9f);
  // Lights and bumpers.
  for (float side : {-1.0f, 1.0f}) {
    p.Box({side * 0.9f, 0.95f, length / 2 + 0.02f}, {0.4f, 0.18f, 0.04f}, kChrome, Pattern::Lamp, head);
    p.Box({side * 1.05f, 1.2f, -length / 2 - 0.02f}, {0.18f, 0.35f, 0.04f}, {0.5f, 0.05f, 0.05f, 1},
          Pattern::Lamp, tail);
    // These boxes reach out to x = 1.525, so the drawn bus is wider than the 2.5 of its body.
    p.Box({side * (width / 2 + 0.15f), 2.5f, length / 2 - 0.3f}, {0.25f, 0.18f, 0.06f}, kDark);
  }
  p.Box({0, 0.45f, length / 2 + 0.08f}, {width, 0.25f, 0.12f}, kDark);
  p.Box({0, 0.45f, -length / 2 - 0.08f}, {width, 0.25f, 0.12f}, kDark);
  // The wheel centre's height equals its radius, which puts the tyre exactly on the ground; change
  // both together.
  for (float z : {3.9f, -3.6f}) {
    for (float side : {-1.0f, 1.0f}) p.Wheel({side * (width / 2 - 0.15f), 0.52f, z}, 0.52f, 0.36f);
  }
}

void Car(PartList& p, const ModelStyle& s) {
  const float length = 4.2f, width = 1.8f;
  glm::vec3 head = s.lightsOn ? glm::vec3(1.0f, 0.95f, 0.8f) : glm::vec3(0.1f);
  glm::vec3 tail = s.lightsOn ? glm::vec3(0.9f, 0.05f, 0.02f) : glm::vec3(0.15f, 0, 0);
  p.Box({0, 0.62f, 0}, {width, 0.62f, length}, s.body, Pattern::Paint);
  // Body, glass and roof overlap by 0.01 (the body ends at 0.93, the glass starts at 0.92), so no
  // gap shows between them.
  p.Box({0, 1.18f, -0.25f}, {width - 0.2f, 0.52f, 2.1f}, kGlass, Pattern::Glass);
  p.Box({0, 1.46f, -0.3f}, {width - 0.24f, 0.06f, 1.8f}, s.body, Pattern::Paint);
  for (float side : {-1.0f, 1.0f}) {
    p.Box({side * (width / 2 - 0.12f), 1.18f, -0.25f}, {0.08f, 0.54f, 0.1f}, s.body, Pattern::Paint);
    p.Box({side * 0.6f, 0.7f, length / 2 + 0.01f}, {0.35f, 0.14f, 0.03f}, kChrome, Pattern::Lamp, head);
    p.Box({side * 0.65f, 0.72f, -length / 2 - 0.01f}, {0.3f, 0.14f, 0.03f}, {0.5f, 0.05f, 0.05f, 1},
          Pattern::Lamp, tail);
  }
  p.Box({0, 0.4f, length / 2 + 0.04f}, {width, 0.16f, 0.1f}, kDark);
  p.Box({0, 0.4f, -length / 2 - 0.04f}, {width, 0.16f, 0.1f}, kDark);
  for (float z : {1.35f, -1.3f}) {
    for (float side : {-1.0f, 1.0f}) p.Wheel({side * (width / 2 - 0.1f), 0.34f, z}, 0.34f, 0.24f);
  }
}

void Person(PartList& p, const ModelStyle& s) {
  // The remainder picks one of three skin tones: variant 4 gives 1, the middle one. A negative
  // remainder falls through to the third.
  const glm::vec4 skin = s.variant % 3 == 0   ? glm::vec4(0.93f, 0.76f, 0.62f, 1)
                         : s.variant % 3 == 1 ? glm::vec4(0.72f, 0.53f, 0.38f, 1)
                                              : glm::vec4(0.45f, 0.31f, 0.22f, 1);
  const glm::vec4 trousers = s.accent;
  for (float side : {-1.0f, 1.0f}) {
    p.Box({side * 0.1f, 0.42f, 0}, {0.15f, 0.84f, 0.18f}, trousers);
    p.Box({side * 0.27f, 1.12f, 0}, {0.1f, 0.58f, 0.12f}, s.body);
    p.Box({side * 0.27f, 0.78f, 0}, {0.08f, 0.12f, 0.09f}, skin);
  }
  p.Box({0, 1.14f, 0}, {0.42f, 0.62f, 0.22f}, s.body);
  p.Add(Primitive::Sphere, {0, 1.6f, 0}, {0.25f, 0.28f, 0.25f}, skin);
  // The hair is a slightly wider sphere, set higher and 0.02 back. Its front ends at z = 0.11
  // while the head reaches 0.125, which leaves the face uncovered. The figure stands 1.75 tall.
  p.Add(Primitive::Sphere, {0, 1.67f, -0.02f}, {0.26f, 0.16f, 0.26f}, {0.15f, 0.1f, 0.06f, 1});
}

void Tree(PartList& p, const ModelStyle& s) {
  const glm::vec4 bark{0.38f, 0.26f, 0.16f, 1};
  const glm::vec4 leaves =
      s.variant % 2 == 0 ? glm::vec4(0.22f, 0.48f, 0.18f, 1) : glm::vec4(0.15f, 0.38f, 0.2f, 1);
  // Even variants become a round-crowned tree, the others a conifer; the leaf colour above uses
  // the same test, so keep the two in step.
  if (s.variant % 2 == 0) {
    p.Add(Primitive::Cylinder, {0, 1.5f, 0}, {0.35f, 3.0f, 0.35f}, bark, Pattern::Bark);
    p.Add(Primitive::Sphere, {0, 3.9f, 0}, {3.2f, 2.9f, 3.2f}, leaves, Pattern::Foliage);
    p.Add(Primitive::Sphere, {0.7f, 3.3f, 0.4f}, {2.0f, 1.8f, 2.0f}, leaves, Pattern::Foliage);
    p.Add(Primitive::Sphere, {-0.6f, 3.5f, -0.5f}, {2.1f, 1.9f, 2.1f}, leaves, Pattern::Foliage);
  } else {
    p.Add(Primitive::Cylinder, {0, 1.0f, 0}, {0.3f, 2.0f, 0.3f}, bark, Pattern::Bark);
    // The cones overlap (1.5 to 4.5, 3.4 to 5.8, 5.0 to 6.8), so the crown has no gaps and hides
    // the top of the trunk, which ends at 2.0.
    p.Add(Primitive::Cone, {0, 3.0f, 0}, {2.8f, 3.0f, 2.8f}, leaves, Pattern::Foliage);
    p.Add(Primitive::Cone, {0, 4.6f, 0}, {2.0f, 2.4f, 2.0f}, leaves, Pattern::Foliage);
    p.Add(Primitive::Cone, {0, 5.9f, 0}, {1.2f, 1.8f, 1.2f}, leaves, Pattern::Foliage);
  }
}

void Building(PartList& p, const ModelStyle& s) {
  // Each axis is raised to at least 2 on its own: a size of {10, 0, 8} is drawn as {10, 2, 8}.
  glm::vec3 size = glm::max(s.size, glm::vec3(2.0f));
  p.Box({0, size.y / 2, 0}, size, s.body, Pattern::Facade);
  // The slab lies on top of the walls and overhangs by 0.15 on each side, so the drawn height is
  // size.y + 0.3.
  p.Box({0, size.y + 0.15f, 0}, {size.x + 0.3f, 0.3f, size.z + 0.3f}, s.accent, Pattern::Concrete);
  // The glass front and the slab over it follow the building's width, but their heights are fixed
  // and do not scale with size.y.
  p.Box({0, 1.6f, size.z / 2 + 0.02f}, {size.x * 0.9f, 3.2f, 0.04f}, kGlass, Pattern::Glass);
  p.Box({0, 3.35f, size.z / 2 + 0.6f}, {size.x * 0.9f, 0.12f, 1.2f}, s.accent, Pattern::Paint);
}

void TrafficLight(PartList& p, const ModelStyle& s) {
  const glm::vec4 pole{0.25f, 0.27f, 0.28f, 1};
  p.Add(Primitive::Cylinder, {0, 2.0f, 0}, {0.16f, 4.0f, 0.16f}, pole, Pattern::Paint);
  p.Box({0, 4.0f, 0.12f}, {0.42f, 1.2f, 0.3f}, kDark);
  const glm::vec3 colours[3] = {{1.0f, 0.08f, 0.05f}, {1.0f, 0.7f, 0.05f}, {0.1f, 1.0f, 0.3f}};
  for (int i = 0; i < 3; ++i) {
    // The signal is an index from the top: 0 red, 1 amber, 2 green, at heights 4.37, 4.0 and 3.63.
    // A value outside 0..2 leaves all three lenses unlit, at a quarter of their colour.
    bool on = s.signal == i;
    glm::vec3 c = colours[i];
    p.Add(Primitive::Sphere, {0, 4.37f - 0.37f * static_cast<float>(i), 0.28f}, {0.26f, 0.26f, 0.1f},
          glm::vec4(c * 0.25f, 1), Pattern::Lamp, on ? c : glm::vec3(0));
  }
}

void StreetLamp(PartList& p, const ModelStyle& s) {
  const glm::vec4 pole{0.3f, 0.32f, 0.33f, 1};
  p.Add(Primitive::Cylinder, {0, 3.5f, 0}, {0.18f, 7.0f, 0.18f}, pole, Pattern::Paint);
  p.Box({0, 7.0f, 0.8f}, {0.12f, 0.12f, 1.7f}, pole, Pattern::Paint);
  p.Box({0, 6.9f, 1.5f}, {0.45f, 0.14f, 0.7f}, kDark);
  // The panel reaches down to 6.80, just below the housing's underside at 6.83, so it can be seen
  // from the street. It glows only with the lights on.
  p.Box({0, 6.82f, 1.5f}, {0.36f, 0.04f, 0.56f}, {0.9f, 0.9f, 0.8f, 1}, Pattern::Lamp,
        s.lightsOn ? glm::vec3(1.0f, 0.85f, 0.55f) : glm::vec3(0));
}

void Garage(PartList& p, const ModelStyle& s) {
  // The minimum applies per axis, so a smaller or unset size still gives a hall 16 wide, 7 high
  // and 18 deep. There are walls at the back and sides only; the +Z end stays open.
  glm::vec3 size = glm::max(s.size, glm::vec3(16, 7, 18));
  const glm::vec4 wall = s.body;
  p.Box({0, 0.05f, 0}, {size.x, 0.1f, size.z}, {0.55f, 0.56f, 0.58f, 1}, Pattern::Concrete);
  p.Box({0, size.y / 2, -size.z / 2}, {size.x, size.y, 0.3f}, wall, Pattern::Concrete);
  for (float side : {-1.0f, 1.0f}) {
    p.Box({side * size.x / 2, size.y / 2, 0}, {0.3f, size.y, size.z}, wall, Pattern::Concrete);
  }
  p.Box({0, size.y, 0}, {size.x + 0.4f, 0.3f, size.z}, s.accent, Pattern::Paint);
  // A beam with a lamp under it every 4 units, starting 2 from the back wall. A depth of 18 gives
  // four, at -7, -3, 1 and 5, and a deeper hall gets more. The lamps glow regardless of lightsOn.
  for (float z = -size.z / 2 + 2; z < size.z / 2; z += 4) {
    p.Box({0, size.y - 0.4f, z}, {size.x, 0.3f, 0.3f}, kDark);
    p.Box({0, size.y - 0.6f, z}, {1.6f, 0.08f, 0.5f}, {0.95f, 0.95f, 0.9f, 1}, Pattern::Lamp,
          glm::vec3(1.0f, 0.97f, 0.9f));
  }
  // Turntable and stripes on the floor.
  p.Add(Primitive::Cylinder, {0, 0.12f, 0}, {size.x * 0.7f, 0.06f, size.x * 0.7f}, {0.25f, 0.27f, 0.3f, 1},
        Pattern::Paint);
  for (float side : {-1.0f, 1.0f}) {
    // At 0.42 of the width the stripes stay clear of the turntable, whose radius is 0.35 of it:
    // 6.72 against 5.6 in a hall 16 wide.
    p.Box({side * size.x * 0.42f, 0.11f, 0}, {0.3f, 0.02f, size.z * 0.9f}, {0.95f, 0.8f, 0.1f, 1});
  }
}

}  // namespace

std::vector<DrawItem> ModelLibrary::Parts(ModelKind kind, const ModelStyle& style) {
  std::vector<DrawItem> parts;
  PartList list(parts);
  // A kind that matches no case yields an empty list, which Append then treats as nothing to add.
  switch (kind) {
    case ModelKind::Bus:
      Bus(list, style);
      break;
    case ModelKind::Car:
      Car(list, style);
      break;
    case ModelKind::Person:
      Person(list, style);
      break;
    case ModelKind::Tree:
      Tree(list, style);
      break;
    case ModelKind::Building:
      Building(list, style);
      break;
    case ModelKind::TrafficLight:
      TrafficLight(list, style);
      break;
    case ModelKind::StreetLamp:
      StreetLamp(list, style);
      break;
    case ModelKind::Garage:
      Garage(list, style);
      break;
  }
  return parts;
}

void ModelLibrary::Append(ModelKind kind, const glm::mat4& root, const ModelStyle& style,
                          std::vector<DrawItem>& out) {
  for (DrawItem& part : Parts(kind, style)) {
    // The root goes on the left so that it acts after the part's own placement. Items already in
    // out are kept.
    part.model = root * part.model;
    out.push_back(part);
  }
}

}  // namespace window
