/*
 * Keeps one shared material per name for a World. Lookups hand out the stored pointer, so an edit
 * made through it shows wherever that material is used.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/World.h"

namespace engine {

MaterialLibrary& MaterialLibrary::Of(World& world) {
  return world.GetOrCreateService<MaterialLibrary>();
}

MaterialPtr MaterialLibrary::GetOrCreate(std::string_view name, Color color, SurfacePattern pattern) {
  // The first caller settles the look: for a name already stored, color and pattern are ignored.
  if (auto it = materials_.find(name); it != materials_.end()) return it->second;
  auto material = std::make_shared<Material>(std::string(name), color, pattern);
  materials_.emplace(std::string(name), material);
  return material;
}

MaterialPtr MaterialLibrary::Find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

std::vector<MaterialPtr> MaterialLibrary::All() const {
  std::vector<MaterialPtr> out;
  out.reserve(materials_.size());
  for (const auto& [name, material] : materials_) out.push_back(material);
  return out;
}

}  // namespace engine
