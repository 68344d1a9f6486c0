#pragma once
// What the window draws for an object: a simple shape centred on the object's origin, scaled by the
// object's world scale, in a material. Shapes:
//   Box       size = full extents (x, y, z)
//   Cylinder  size.x = diameter, size.y = height, along local Y
//   Sphere    size.x = diameter
//   Capsule   size.x = diameter, size.y = full height, along local Y
//   Plane     size.x × size.z, facing +Y (y ignored)
//   Cone      size.x = base diameter at -Y, size.y = height, tip at +Y (a beam, a roof, a fir's tier)
//   Wedge     full extents like a box, its top sloping from full height at -Z to nothing at +Z (a kerb's
//             bevel, a raked windscreen, an awning, a roof's slope)
//   Terrain   the Terrain component's height field on the same object (size ignored)
//   Composite nothing of its own: a grouping whose children carry the shapes (kept so a renderer on
//             a root can be switched off as a whole in content)
// The renderer's on/off switch is the component's enabled flag.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShapeKind { Box, Cylinder, Sphere, Capsule, Plane, Terrain, Composite, Cone, Wedge };

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(ShapeKind shape, Vec3 size, MaterialPtr material)
      : shape(shape), size(size), sharedMaterial_(std::move(material)) {}

  ShapeKind shape = ShapeKind::Box;
  Vec3 size{1, 1, 1};
  bool castShadows = true;

  // The material shared with other renderers (what a scene builder assigns).
  const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own material, copied from the shared one on first use (a plain white material when
  // none is set), so edits such as texture scrolling touch only this renderer.
  Material& material();
  // What the window draws with: the own copy once made, else the shared material (may be null).
  const Material* DrawnMaterial() const;

 private:
  MaterialPtr sharedMaterial_;
  MaterialPtr instance_;
};

}  // namespace engine
