/*
 * Turns particles and line points into world-space quads on the CPU and draws them with one sprite
 * program. Both draw methods first fill the caller's batch, then call Use to set the program,
 * tint, lighting and texture, then draw the batch. Build must come first, since it makes the
 * program and the default particle texture. Culling stays off afterwards.
 */
#include "platform/render/gl_sprite_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_texture_cache.h"
#include "platform/render/render_noise.h"
#include "platform/render/spray_texture.h"

namespace kelpa {
namespace {

constexpr int kSpraySize = 64;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

GlSpritePass::~GlSpritePass() {
  if (spray_) glDeleteTextures(1, &spray_);
}

bool GlSpritePass::Build(std::string* error) {
  if (!BuildGlProgram(program_, SpriteShaderSource(), error)) return false;
  color_ = program_.Uniform("uColor");
  params_ = program_.Uniform("uParams");
  const std::vector<uint8_t> pixels = MakeSprayTexture(kSpraySize);
  spray_ = GlTextureCache::Create(kSpraySize, kSpraySize, pixels.data(), false, true, true);
  return true;
}

// Texture unit 0 is where BuildGlProgram points uTexture, so the bind has to go there whichever
// unit was active before.
void GlSpritePass::Use(Color tint, float lit, GLuint texture) {
  glDisable(GL_CULL_FACE);
  program_.Use();
  glUniform4f(color_, tint.r, tint.g, tint.b, tint.a);
  glUniform4f(params_, lit, 0, 0, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void GlSpritePass::DrawParticles(const ParticleSystem& ps, const Camera& cam, GLuint texture,
                                 GlBatch& batch) {
  const Vec3 right = cam.transform().Right(), up = cam.transform().Up();
  // The tint goes in a uniform shared by the whole system, so the vertex colours carry nothing but
  // the per-particle fade.
  const Color tint = ps.material ? Mul(ps.material->color, ps.startColor) : ps.startColor;
  for (const auto& p : ps.Particles()) {
    // The floor on the lifetime avoids a division by zero; a particle older than its lifetime
    // clamps to 1 and so has alpha 0.
    const float life = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
    // Spray: bursts in quickly, swells as it spreads and thins away.
    const float alpha = std::min(life * 10.0f, 1.0f) * (1.0f - life);
    // Half the edge length, as the quad reaches out both ways from its centre. A particle of size
    // 2 starts 1.2 wide (0.6 x 2) and ends 4 wide.
    const float size = p.size * (0.6f + 1.4f * life) * 0.5f;
    // Each particle turned its own way, the same every frame: its lifetime picks the angle.
    uint32_t bits = 0;
    // Copies the float's raw bits into an integer for the hash; memcpy does this without breaking
    // the aliasing rules. Particles with equal lifetimes get the same angle.
    std::memcpy(&bits, &p.lifetime, sizeof(bits));
    const float angle = Hash01(bits) * 6.2831853f;
    const Vec3 ax = (right * std::cos(angle) + up * std::sin(angle)) * size;
    const Vec3 ay = (up * std::cos(angle) - right * std::sin(angle)) * size;
    const Color c{1, 1, 1, alpha};
    // Texture v is 1 on the lower edge and 0 on the upper one, because pixel rows are uploaded top
    // first.
    batch.AddQuad(BatchVertex(p.position - ax - ay, {0, 1}, c), BatchVertex(p.position + ax - ay, {1, 1}, c),
                  BatchVertex(p.position + ax + ay, {1, 0}, c), BatchVertex(p.position - ax + ay, {0, 0}, c));
  }
  Use(tint, 1, texture ? texture : spray_);
  batch.Draw();
}

void GlSpritePass::DrawLine(const LineRenderer& line, const Camera& cam, GLuint texture, GlBatch& batch) {
  const auto& pts = line.positions;
  const size_t n = pts.size();
  const Vec3 eye = cam.transform().Position();
  std::vector<Vec3> side(n);
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, so both segments
    // meeting there share one edge and the ribbon has no crack at the bend. The ends use their
    // single segment: with 5 points, point 0 takes p1 - p0 and point 2 takes p3 - p1.
    const Vec3 tangent = math::Normalized(pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0]);
    Vec3 s = glm::cross(tangent, math::Normalized(eye - pts[i]));
    // Where the line runs straight at or away from the eye the cross product vanishes, and the
    // camera's right stands in to keep some width.
    if (glm::length(s) < 1e-6f) s = cam.transform().Right();
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // Half the width goes to either side. With widths 2 to 0 over 5 points, point 2 has t = 0.5,
    // width 1 and an offset of 0.5.
    side[i] = math::Normalized(s) * (line.startWidth + (line.endWidth - line.startWidth) * t) * 0.5f;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
    const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const Color c0 = Mix(line.startColor, line.endColor, t0), c1 = Mix(line.startColor, line.endColor, t1);
    batch.AddQuad(BatchVertex(pts[i] - side[i], {t0, 1}, c0), BatchVertex(pts[i] + side[i], {t0, 0}, c0),
                  BatchVertex(pts[i + 1] + side[i + 1], {t1, 0}, c1),
                  BatchVertex(pts[i + 1] - side[i + 1], {t1, 1}, c1));
  }
  Use(line.material ? line.material->color : Color::White(), 0, texture);
  batch.Draw();
}

}  // namespace kelpa
