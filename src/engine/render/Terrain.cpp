/*
 * Turns a world position into a height on the field.
 */
#include "engine/render/Terrain.h"

#include "engine/GameObject.h"

namespace engine {

float Terrain::HeightAtWorld(float x, float z) const {
  const Vec3 origin = Object().Position();
  // With the origin at (10, 2, 5), world (12, 9) samples the field at (2, 4) and adds 2.
  return origin.y + field_->HeightAt(x - origin.x, z - origin.z);
}

}  // namespace engine
