#pragma once
// A terrain: a height field drawn by the window and collided with by physics. The field is shared so
// physics can keep the samples alive for as long as its collision shape exists (Bullet does not copy
// them). The grid's corner sits at the object's origin (see HeightField).

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/HeightField.h"
#include "engine/render/Material.h"

namespace engine {

class Terrain : public Component {
 public:
  Terrain() : field_(std::make_shared<HeightField>()) {}
  explicit Terrain(HeightField field) : field_(std::make_shared<HeightField>(std::move(field))) {}

  const HeightField& Field() const { return *field_; }
  // For editing during scene building, before physics builds its shape.
  HeightField& MutableField() { return *field_; }
  std::shared_ptr<const HeightField> SharedField() const { return field_; }

  // World height of the terrain surface under world (x, z), ignoring the object's rotation and scale.
  float HeightAtWorld(float x, float z) const;

  MaterialPtr material;

  // A second surface laid over the first (a track through the grass): its share at each sample, 0..1,
  // row by row like the heights. Empty, or of another count than the samples: none.
  std::vector<float> secondShare;
  MaterialPtr secondMaterial;

 private:
  std::shared_ptr<HeightField> field_;
};

}  // namespace engine
