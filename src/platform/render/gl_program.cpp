/*
 * Compiles a vertex and a fragment shader, links them and keeps the program with a cache of its
 * uniform locations. Build replaces an earlier program and stores the new id only after a
 * successful link, so a failed Build leaves the object without one. The object is the program's
 * sole owner; a move hands over both id and cache.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace kelpa {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the closing NUL. At least one byte is kept, so an empty log still
  // gives a valid string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  std::string s(text.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "no log from the driver" : s;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
  std::string s(text.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "no log from the driver" : s;
}

GLuint Compile(GLenum stage, std::string_view source, std::string_view name, std::string* error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // A string_view need not end in NUL, so the length goes along with the pointer.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) {
      *error = "the " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader didn't compile: " + ShaderLog(shader);
    }
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  Release();
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(other.id_), uniforms_(std::move(other.uniforms_)) {
  // Zeroed so that the moved-from object's destructor doesn't delete the program.
  other.id_ = 0;
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = other.id_;
    uniforms_ = std::move(other.uniforms_);
    other.id_ = 0;
  }
  return *this;
}

void GlProgram::Release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  uniforms_.clear();
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string* error) {
  Release();
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Fixed attribute slots, shared by every vertex layout of the renderer.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aUv");
  glBindAttribLocation(program, 3, "aColor");
  // Attribute slots take effect at linking, so they must be bound before this.
  glLinkProgram(program);
  // GL keeps an attached shader until its program is deleted, so both can be given up here,
  // whether or not the link succeeded.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) *error = "the " + std::string(name) + " shader didn't link: " + ProgramLog(program);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint loc = id_ ? glGetUniformLocation(id_, name) : -1;
  // A location of -1 is stored too, so a missing name is looked up once. Release empties the map,
  // because locations belong to one linked program.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace kelpa
