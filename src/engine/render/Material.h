#pragma once
// A surface look the window draws with: a name (sky conditions compare it), a colour, the procedural
// pattern of the surface (set by the content; the renderer never guesses it from the name), texture offsets
// and scales per texture property ("_MainTex" is the main one, scrolled by texture scrollers), named float
// properties ("_Rotation" turns a sky) and an emissive flag. Materials are shared through std::shared_ptr:
// renderers and the render settings hold them, and a renderer's own copy (MeshRenderer::material()) is made
// on first edit so one scrolling road does not scroll every road.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/SurfacePattern.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, Color color = {}, SurfacePattern pattern = SurfacePattern::Plain)
      : name(std::move(name)), color(color), pattern(pattern) {}

  std::string name;
  Color color;
  SurfacePattern pattern = SurfacePattern::Plain;
  bool emissive = false;  // drawn unlit (lamps, screens, skies)

  // Offsets and scales of a texture property; unknown properties read (0,0) and (1,1).
  Vec2 TextureOffset(std::string_view property = kMainTexture) const;
  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 TextureScale(std::string_view property = kMainTexture) const;
  void SetTextureScale(std::string_view property, Vec2 scale);

  // Named float properties; unknown names read the fallback.
  bool HasFloat(std::string_view property) const;
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  void SetFloat(std::string_view property, float value);
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

  static constexpr std::string_view kMainTexture = "_MainTex";

 private:
  std::map<std::string, Vec2, std::less<>> offsets_;
  std::map<std::string, Vec2, std::less<>> scales_;
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
