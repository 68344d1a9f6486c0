/*
 * Builds a shader program from two sources and sets its uniforms by name. Build compiles both
 * stages, links them and takes over the new program only once everything has succeeded, so a
 * failed rebuild leaves the previous program working. The Set overloads go through Location, which
 * asks the driver once per name and remembers the answer until the next successful Build. They
 * write to the program currently in use, so Use must come before Set.
 */
#include "app/window/GlProgram.h"

#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"

namespace window {
namespace {

// Returns 0 on failure, after logging the driver's message and deleting the shader.
GLuint Compile(std::string_view name, GLenum kind, std::string_view source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.data();
  // The length is passed explicitly because a string_view need not end in a zero byte.
  auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    engine::Log::Errorf("window: shader {} ({}) failed to compile: {}", name,
                        kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
    locations_ = std::move(other.locations_);
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Both stages are compiled before either result is checked, so one run logs the errors of both.
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The shaders are still attached, so this only marks them; GL frees them when the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    engine::Log::Errorf("window: shader {} failed to link: {}", name, message);
    glDeleteProgram(program);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = program;
  // Locations belong to one linked program, and the new one may number its uniforms differently.
  locations_.clear();
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint location = glGetUniformLocation(id_, uniform);
  // A name the program lacks is cached as -1, which the glUniform calls silently ignore.
  locations_.emplace(uniform, location);
  return location;
}

void GlProgram::Set(const char* uniform, float value) {
  glUniform1f(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, int value) {
  glUniform1i(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, const glm::vec2& value) {
  glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const glm::vec3& value) {
  glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const glm::vec4& value) {
  glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const glm::mat4& value) {
  // GL_FALSE means no transposing, as glm already stores matrices by column.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace window
