/*
 * Draws the background in two steps with one program: first the dome, then a ring of distant land
 * if one is loaded. Build must succeed before Draw, which swaps the ring when the requested kind
 * differs from the stored one. Draw leaves culling and depth writes off, so a later pass sets its
 * own state.
 */
#include "platform/render/gl_sky.h"

#include "platform/core/log.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/render_components.h"
#include "platform/render/sky_geometry.h"

namespace kelpa {

GlSky::~GlSky() {
  GlMeshCache::Free(dome_);
  GlMeshCache::Free(backdrop_);
}

bool GlSky::Build(std::string* error) {
  if (!BuildGlProgram(program_, SkyShaderSource(), error)) return false;
  params_ = program_.Uniform("uParams");
  GlMeshCache::Upload(dome_, SkyDome());
  return true;
}

void GlSky::SetBackdrop(int kind) {
  if (kind == backdropKind_) return;
  // Stored before the range check, so a bad kind is warned about once and not on each frame.
  backdropKind_ = kind;
  GlMeshCache::Free(backdrop_);
  if (kind < 0 || kind > SkyBackdrop::kKinds) {
    Log::Warning("SkyBackdrop kind " + std::to_string(kind) + " is no look (0 none, 1.." +
                 std::to_string(SkyBackdrop::kKinds) + "): the horizon stays open");
    return;
  }
  if (kind > 0) GlMeshCache::Upload(backdrop_, BackdropRing(kind));
}

void GlSky::Draw(int backdropKind) {
  SetBackdrop(backdropKind);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  program_.Use();
  auto draw = [](const GlMesh& m) {
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.subMeshes[0].count, GL_UNSIGNED_INT, nullptr);
  };
  glUniform4f(params_, 0, 0, 0, 0);
  draw(dome_);
  if (backdrop_.vao) {
    glUniform4f(params_, 1, 0, 0, 0);
    draw(backdrop_);
  }
  glBindVertexArray(0);
}

}  // namespace kelpa
