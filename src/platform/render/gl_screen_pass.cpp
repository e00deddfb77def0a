/*
 * Draws UI quads given in pixels, in list order, gathering neighbours with one texture into a
 * single draw call. Build must succeed before Draw, which needs the program and the size uniform's
 * location from it. Draw looks up each quad's texture, sends the waiting quads when it changes,
 * then adds the quad's four corners to the caller's batch.
 */
#include "platform/render/gl_screen_pass.h"

#include <cmath>

#include "platform/render/gl_shaders.h"

namespace kelpa {

bool GlScreenPass::Build(std::string* error) {
  if (!BuildGlProgram(program_, ScreenShaderSource(), error)) return false;
  screenSize_ = program_.Uniform("uScreenSize");
  return true;
}

void GlScreenPass::Draw(const std::vector<UiQuad>& quads, int width, int height,
                        const std::function<GLuint(const TexturePtr&)>& textureOf, GlBatch& batch) {
  if (quads.empty()) return;
  program_.Use();
  glUniform2f(screenSize_, static_cast<float>(width), static_cast<float>(height));
  auto bind = [](GLuint texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  };
  GLuint bound = 0;
  for (const UiQuad& q : quads) {
    const GLuint tex = textureOf(q.texture);
    if (tex != bound) {
      // Looking `tex` up may have uploaded it, binding it in place of the waiting quads' texture.
      if (!batch.Empty()) {
        bind(bound);
        batch.Draw();
      }
      bind(tex);
      bound = tex;
    }
    const Vec2 c(q.screen.x + q.screen.width * 0.5f, q.screen.y + q.screen.height * 0.5f);
    const float a = q.rotation * math::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    // Degrees turn counter-clockwise on screen, whose y runs down.
    auto corner = [&](float dx, float dy) {
      // With rotation 90, ca is 0 and sa is 1, so the right edge's middle (hw, 0) lands at (c.x,
      // c.y - hw), straight above the centre.
      return Vec3(c.x + dx * ca + dy * sa, c.y - dx * sa + dy * ca, 0);
    };
    const float hw = q.screen.width * 0.5f, hh = q.screen.height * 0.5f;
    const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
    batch.AddQuad(
        BatchVertex(corner(-hw, -hh), {u0, v0}, q.color), BatchVertex(corner(hw, -hh), {u1, v0}, q.color),
        BatchVertex(corner(hw, hh), {u1, v1}, q.color), BatchVertex(corner(-hw, hh), {u0, v1}, q.color));
  }
  // The loop draws only on a texture change, so the last run is still waiting here.
  batch.Draw();
}

}  // namespace kelpa
