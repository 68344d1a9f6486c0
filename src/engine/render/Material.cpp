/*
 * Keeps texture offsets, texture scales and floats in separate maps keyed by property name, read
 * through Lookup and written through Store. Reading an unset name returns a fallback and adds no
 * entry.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
template <class Map, class Value>
Value Lookup(const Map& map, std::string_view key, Value fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
template <class Map, class Value>
void Store(Map& map, std::string_view key, Value value) {
  // The maps compare with std::less<>, so find takes the string_view directly and a std::string is
  // built just for a new key.
  auto it = map.find(key);
  if (it == map.end())
    map.emplace(std::string(key), value);
  else
    it->second = value;
}
}  // namespace

Vec2 Material::TextureOffset(std::string_view property) const {
  return Lookup(offsets_, property, Vec2(0, 0));
}
void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  Store(offsets_, property, offset);
}
Vec2 Material::TextureScale(std::string_view property) const {
  return Lookup(scales_, property, Vec2(1, 1));
}
void Material::SetTextureScale(std::string_view property, Vec2 scale) {
  Store(scales_, property, scale);
}

bool Material::HasFloat(std::string_view property) const {
  // Tells a stored 0 from an unset name, which GetFloat with its default fallback cannot.
  return floats_.find(property) != floats_.end();
}
float Material::GetFloat(std::string_view property, float fallback) const {
  return Lookup(floats_, property, fallback);
}
void Material::SetFloat(std::string_view property, float value) {
  Store(floats_, property, value);
}

}  // namespace engine
