#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Gl.h"
#include "engine/view/Mat4.h"

namespace voxelle {

enum class GlFlavour { Es3, Desktop33 };

// A linked vertex + fragment program. The sources are written once in
// GLSL ES 3.00; only the version line differs between GL flavours.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // On failure returns false and puts the compiler's log in `error`.
  bool Build(GlFlavour flavour, std::string_view vertex, std::string_view fragment, std::string& error);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  GLint Uniform(const char* name);
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float x, float y) { glUniform2f(Uniform(name), x, y); }
  void Set(const char* name, float x, float y, float z) { glUniform3f(Uniform(name), x, y, z); }
  void Set(const char* name, float x, float y, float z, float w) { glUniform4f(Uniform(name), x, y, z, w); }
  void Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.m); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace voxelle
