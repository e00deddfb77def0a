#include "platform/render/gl_mesh_pass.h"

#include <cstdint>
#include <vector>

#include "platform/render/gl_shaders.h"
#include "platform/render/gl_texture_cache.h"
#include "platform/render/render_noise.h"

namespace kelpa {
namespace {

constexpr int kNoiseSize = 256;

int ProgramOf(ShaderKind k) {
  switch (k) {
    case ShaderKind::Water:
      return 2;
    case ShaderKind::Foam:
      return 3;
    case ShaderKind::Ocean:
      return 4;
    case ShaderKind::WaterLow:
      return 5;
    case ShaderKind::Lit:
      return 0;
    default:
      return 1;  // Unlit, and sky, particle or line materials put on a mesh
  }
}

ShaderKind KindOf(int program) {
  constexpr std::array<ShaderKind, GlMeshPass::kPrograms> kinds = {ShaderKind::Lit,   ShaderKind::Unlit,
                                                                   ShaderKind::Water, ShaderKind::Foam,
                                                                   ShaderKind::Ocean, ShaderKind::WaterLow};
  return kinds[static_cast<size_t>(program)];
}

}  // namespace

GlMeshPass::~GlMeshPass() {
  if (noise_) glDeleteTextures(1, &noise_);
}

bool GlMeshPass::Build(std::string* error) {
  for (int i = 0; i < kPrograms; ++i) {
    GlProgram& p = programs_[static_cast<size_t>(i)];
    if (!BuildGlProgram(p, MeshShaderSource(KindOf(i)), error)) return false;
    Locations& l = locations_[static_cast<size_t>(i)];
    l.model = p.Uniform("uModel");
    l.normalMatrix = p.Uniform("uNormalMatrix");
    l.color = p.Uniform("uColor");
    l.uvTransform = p.Uniform("uUvTransform");
    l.params = p.Uniform("uParams");
    l.fadeX = p.Uniform("uFadeX");
  }
  const std::vector<uint8_t> pixels = MakeNoiseTexture(kNoiseSize);
  noise_ = GlTextureCache::Create(kNoiseSize, kNoiseSize, pixels.data(), true, true, true);
  // One mip level per sample, not a blend of two: half the texel reads on the sea, which covers
  // most of a ride's frame, and no visible difference on soft noise.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  return true;
}

void GlMeshPass::Begin() {
  state_ = State{};
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, noise_);
  glActiveTexture(GL_TEXTURE0);
}

void GlMeshPass::Draw(const GlMesh& mesh, int subMesh, const Material& m, const glm::mat4& model,
                      float height, GLuint texture) {
  const int pi = ProgramOf(m.shader);
  const Locations& l = locations_[static_cast<size_t>(pi)];
  const GlProgram& program = programs_[static_cast<size_t>(pi)];
  if (state_.program != program.id()) {
    program.Use();
    state_.program = program.id();
  }
  const int cull = m.doubleSided ? 0 : 1;
  if (state_.cull != cull) {
    if (cull) {
      // Counter-clockwise in the game's numbers; the view's Z flip shows it clockwise on screen.
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(GL_CW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    state_.cull = cull;
  }
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(l.model, 1, GL_FALSE, &model[0][0]);
  glUniformMatrix3fv(l.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform4f(l.color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform4f(l.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
              m.mainTextureOffset.y);
  glUniform4f(l.params, m.glossiness, height, m.doubleSided ? 1.0f : 0.0f, 0);
  glUniform4f(l.fadeX, m.fadeFromX, m.fadeToX, m.fadeLength, 0);
  if (state_.texture != texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    state_.texture = texture;
  }
  // The flat sea lies in the same plane as the flats of the wave: it gives way to them. On the low
  // graphics level it has the wave's material; it is the flat one.
  const bool sea = m.shader == ShaderKind::Ocean || (m.shader == ShaderKind::WaterLow && height <= 0);
  if (sea) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 8);
  }
  const GlMesh::Range& r = mesh.subMeshes[static_cast<size_t>(subMesh)];
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
  if (sea) glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace kelpa
