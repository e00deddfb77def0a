#pragma once
// Geometry made on the CPU each frame in world space, lit like the scene and fogged: particle
// billboards facing the camera and line ribbons, drawn through the batch with the sprite program.

#include <string>

#include "platform/render/camera.h"
#include "platform/render/gl_batch.h"
#include "platform/render/gl_program.h"
#include "platform/render/render_components.h"

namespace kelpa {

class GlSpritePass {
 public:
  GlSpritePass() = default;
  ~GlSpritePass();
  GlSpritePass(const GlSpritePass&) = delete;
  GlSpritePass& operator=(const GlSpritePass&) = delete;

  // Once, with the context current: the program and the spray puff. False with `error` set.
  bool Build(std::string* error);
  // The live particles as billboards; `texture` 0 draws the pass's own spray puff.
  void DrawParticles(const ParticleSystem& ps, const Camera& cam, GLuint texture, GlBatch& batch);
  // A ribbon along the line's points, turned towards the camera.
  void DrawLine(const LineRenderer& line, const Camera& cam, GLuint texture, GlBatch& batch);

 private:
  void Use(Color tint, float lit, GLuint texture);

  GlProgram program_;
  GLint color_ = -1, params_ = -1;
  GLuint spray_ = 0;
};

}  // namespace kelpa
