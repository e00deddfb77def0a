#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up once. Compile errors come
// back as text naming the shader and the driver's log, so start-up can say what went wrong.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace kelpa {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  // Compiles and links; on failure returns false and sets `error` to a line naming `name`, the
  // stage and the driver's log. Needs a current GL context.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
             std::string* error);
  bool Valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }
  // -1 when the program has no such active uniform (setting it is then a no-op).
  GLint Uniform(const char* name);

 private:
  void Release();
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace kelpa
