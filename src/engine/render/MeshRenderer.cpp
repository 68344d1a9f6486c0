#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  sharedMaterial_ = std::move(material);
  instance_.reset();
}

Material& MeshRenderer::material() {
  if (!instance_) {
    instance_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                : std::make_shared<Material>("Default");
    // The copy is this renderer's own; its name marks it as such, as a level designer would expect.
    instance_->name += " (Instance)";
  }
  return *instance_;
}

const Material* MeshRenderer::DrawnMaterial() const {
  if (instance_) return instance_.get();
  return sharedMaterial_.get();
}

}  // namespace engine
