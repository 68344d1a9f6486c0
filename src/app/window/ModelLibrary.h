#pragma once
// Composite models built from the primitive meshes: buses, traffic cars, people, trees, buildings,
// traffic-light poles, street lamps and the garage. Every model stands on its origin, faces +Z, and
// is given in metres.

#include <vector>

#include "app/window/RenderTypes.h"

namespace window {

enum class ModelKind { Bus, Car, Person, Tree, Building, TrafficLight, StreetLamp, Garage };

struct ModelStyle {
  glm::vec4 body{0.9f, 0.75f, 0.1f, 1};  // main paint / clothes / facade colour
  glm::vec4 accent{0.15f, 0.2f, 0.3f, 1};
  glm::vec3 size{1, 1, 1};  // buildings and the garage: footprint and height in metres
  int signal = -1;          // traffic light: 0 red, 1 yellow, 2 green, -1 dark
  bool lightsOn = false;    // head and tail lights, street lamp, garage lamps
  int variant = 0;          // small shape changes (tree kind, person build, bus livery)
};

class ModelLibrary {
 public:
  // Appends the parts of kind, placed by root, to out.
  static void Append(ModelKind kind, const glm::mat4& root, const ModelStyle& style,
                     std::vector<DrawItem>& out);

  // The parts of a model with their local placement (used by the bench and the test scene).
  static std::vector<DrawItem> Parts(ModelKind kind, const ModelStyle& style);
};

}  // namespace window
