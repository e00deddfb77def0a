/*
 * Blurs a frame by bouncing it between two half-size targets, across into a_ and then down into
 * b_, and blends the result back over the frame. Build must succeed first, and Resize must have
 * made the targets, before Apply can run.
 */
#include "platform/render/gl_blur.h"

#include <algorithm>

#include "platform/render/gl_shaders.h"

namespace kelpa {
namespace {

void BindTexture(GLuint id) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, id);
}

}  // namespace

GlBlur::~GlBlur() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlBlur::Build(std::string* error) {
  if (!BuildGlProgram(blur_, BlurShaderSource(), error) ||
      !BuildGlProgram(copy_, CopyShaderSource(), error)) {
    return false;
  }
  step_ = blur_.Uniform("uStep");
  alpha_ = copy_.Uniform("uAlpha");
  // Core-profile GL refuses to draw without a vertex array bound, even when no attributes are
  // read.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

bool GlBlur::Resize(int frameWidth, int frameHeight, std::string* error) {
  // At least one pixel, as halving a side of 1 gives 0.
  const int w = std::max(frameWidth / 2, 1), h = std::max(frameHeight / 2, 1);
  return a_.Create(w, h, false, error) && b_.Create(w, h, false, error);
}

void GlBlur::Apply(const GlFramebuffer& frame, float weight) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  blur_.Use();
  const float hw = static_cast<float>(a_.width()), hh = static_cast<float>(a_.height());
  // Two rounds, the second with twice the reach: a wide, smooth blur from 36 taps a pixel.
  GLuint source = frame.colorTexture();
  for (int round = 0; round < 2; ++round) {
    const float reach = 1.0f + static_cast<float>(round);
    a_.Bind();
    BindTexture(source);
    glUniform2f(step_, reach / hw, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    b_.Bind();
    BindTexture(a_.colorTexture());
    glUniform2f(step_, 0, reach / hh);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Round two reads b_ while drawing into a_, so no pass samples the texture it writes.
    source = b_.colorTexture();
  }
  frame.Bind();
  glEnable(GL_BLEND);
  // The weight mixes colour only; GL_ZERO, GL_ONE keep the frame's own alpha.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  copy_.Use();
  glUniform1f(alpha_, weight);
  BindTexture(b_.colorTexture());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace kelpa
