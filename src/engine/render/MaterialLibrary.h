#pragma once
// The World's named materials. Scene builders create the materials of a scene here, renderers and the
// sky refer to them by pointer, and the window (or a test) can look one up by name. Materials stay alive
// while anything holds them, so a scene that is unloaded cannot leave a renderer with a dead material.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class World;

class MaterialLibrary {
 public:
  // The library of this World (created on first use).
  static MaterialLibrary& Of(World& world);

  // The material of that name, created with the colour and pattern when the library has none yet.
  MaterialPtr GetOrCreate(std::string_view name, Color color = {},
                          SurfacePattern pattern = SurfacePattern::Plain);
  // The material of that name, or nullptr.
  MaterialPtr Find(std::string_view name) const;
  std::vector<MaterialPtr> All() const;
  std::size_t size() const { return materials_.size(); }

 private:
  std::map<std::string, MaterialPtr, std::less<>> materials_;
};

}  // namespace engine
