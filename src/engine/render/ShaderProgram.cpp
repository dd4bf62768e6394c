#include "engine/render/ShaderProgram.h"

#include <vector>

namespace voxelle {

namespace {

std::string Header(GlFlavour f) {
  return f == GlFlavour::Es3 ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                             : "#version 330 core\n";
}

GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::Build(GlFlavour flavour, std::string_view vertex, std::string_view fragment, std::string& error) {
  const std::string head = Header(flavour);
  GLuint vs = Compile(GL_VERTEX_SHADER, head + std::string(vertex), error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragment), error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

GLint ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace voxelle
