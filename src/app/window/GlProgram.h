#pragma once
// An OpenGL shader program compiled from vertex and fragment sources, with cached uniform lookups.

#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace window {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  ~GlProgram();

  // Compiles and links; logs the driver's message and returns false on failure.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  bool Valid() const { return id_ != 0; }
  void Use() const { glUseProgram(id_); }

  void Set(const char* uniform, float value);
  void Set(const char* uniform, int value);
  void Set(const char* uniform, const glm::vec2& value);
  void Set(const char* uniform, const glm::vec3& value);
  void Set(const char* uniform, const glm::vec4& value);
  void Set(const char* uniform, const glm::mat4& value);
  GLint Location(const char* uniform);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace window
