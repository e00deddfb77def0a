#include "platform/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl_batch.h"
#include "platform/render/gl_blur.h"
#include "platform/render/gl_framebuffer.h"
#include "platform/render/gl_mesh_cache.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_sky.h"
#include "platform/render/gl_texture_cache.h"
#include "platform/render/render_components.h"
#include "platform/render/render_noise.h"
#include "platform/render/spray_texture.h"
#include "platform/render/visibility.h"

namespace kelpa {
namespace {

// GPU copies not drawn for this many frames are freed; the sweep runs every kSweepEvery frames.
constexpr int64_t kUnusedFrames = 300;
constexpr int64_t kSweepEvery = 120;
// Longest wait for the previous frame before drawing goes on regardless: 2 s.
constexpr GLuint64 kFrameWaitNs = 2'000'000'000;

// Mirrors the Frame block of the shaders (std140: every member 16-byte aligned).
struct FrameBlock {
  glm::mat4 viewProj;
  glm::vec4 cameraPos;
  glm::vec4 sunDir;
  glm::vec4 sunColor;
  glm::vec4 ambient;
  glm::vec4 fogColor;
  glm::vec4 fogRange;
  glm::vec4 skyTop;
  glm::vec4 skyHorizon;
};

glm::vec4 V4(Color c) {
  return {c.r, c.g, c.b, c.a};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Mesh programs by shader kind: Lit, Unlit, Water, Foam, Ocean.
constexpr int kMeshPrograms = 5;
int MeshProgramOf(ShaderKind k) {
  switch (k) {
    case ShaderKind::Water:
      return 2;
    case ShaderKind::Foam:
      return 3;
    case ShaderKind::Ocean:
      return 4;
    case ShaderKind::Lit:
      return 0;
    default:
      return 1;  // Unlit, and sky, particle or line materials put on a mesh
  }
}
ShaderKind MeshProgramKind(int i) {
  constexpr std::array<ShaderKind, kMeshPrograms> kinds = {
      ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Water, ShaderKind::Foam, ShaderKind::Ocean};
  return kinds[static_cast<size_t>(i)];
}
bool DrawsTransparent(const Material& m) {
  return m.transparent || m.shader == ShaderKind::Foam || m.shader == ShaderKind::Particle ||
         m.shader == ShaderKind::Line;
}

struct MeshLocations {
  GLint model = -1, normalMatrix = -1, color = -1, uvTransform = -1, params = -1;
};

struct DrawItem {
  enum class Kind { Mesh, Particles, Line } kind = Kind::Mesh;
  const GlMesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1};
  float height = 1;    // of the mesh, for the water's depth shading
  float distance = 0;  // from the camera, for ordering
  const ParticleSystem* particles = nullptr;
  const LineRenderer* line = nullptr;
};

struct SceneRenderer {
  RenderComponent* component;
  const GlMesh* mesh;
  glm::mat4 model;
  float height;
  Bounds bounds;
};

}  // namespace

class GlRendererState {
 public:
  GlFramebuffer frame;
  std::array<GlProgram, kMeshPrograms> meshPrograms;
  std::array<MeshLocations, kMeshPrograms> meshLocs;
  GlProgram sprite, screen;
  GLint spriteColor = -1, spriteParams = -1, screenSize = -1;
  GlSky sky;
  GlBlur blur;
  GLuint frameUbo = 0;
  GLuint white = 0, noise = 0, spray = 0;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlBatch batch;
  int64_t frameNo = 0;
  std::vector<SceneRenderer> renderers;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<LineRenderer*> lines;
  std::vector<Camera*> cameras;
  std::vector<DrawItem> opaque, transparent;
  // What the mesh draws last set, so a run of similar draws sets it once.
  struct MeshPassState {
    GLuint program = 0, texture = 0;
    int cull = -1;
  } meshState;
  const SceneLighting* lighting = nullptr;
  int backdropKind = 0;  // of the scene's SkyBackdrop; 0 without one
  float blurWeight = 0;  // the largest of the scene's PostProcessVolume weights
  Material defaultMaterial;
  // The last frame that was not shown, until the next frame waits for it.
  GLsync frameInFlight = nullptr;

  ~GlRendererState() {
    if (frameInFlight) glDeleteSync(frameInFlight);
    if (frameUbo) glDeleteBuffers(1, &frameUbo);
    for (GLuint t : {white, noise, spray}) {
      if (t) glDeleteTextures(1, &t);
    }
  }

  bool Build(std::string* error);
  void Collect();
  void DrawCamera(const Camera& cam);
  void DrawItems(std::vector<DrawItem>& items, const Camera& cam);
  void DrawMeshItem(const DrawItem& item);
  void DrawParticles(const ParticleSystem& ps, const Camera& cam);
  void DrawLine(const LineRenderer& line, const Camera& cam);
  void EndUnshownFrame();
  void WaitForUnshownFrame();
  void DrawScreenQuads(const std::vector<UiQuad>& quads);
  void DrawGuiCommands(const std::vector<GuiDrawCommand>& commands);
  void BindTexture(GLuint id) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
  }
  GLuint TextureOf(const TexturePtr& t) { return textures.Get(t, white, frameNo); }
};

bool CompileGlProgram(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string* error) {
  GlProgram p;
  return p.Build(name, vertexSource, fragmentSource, error);
}

bool GlRendererState::Build(std::string* error) {
  for (int i = 0; i < kMeshPrograms; ++i) {
    GlProgram& p = meshPrograms[static_cast<size_t>(i)];
    if (!BuildGlProgram(p, MeshShaderSource(MeshProgramKind(i)), error)) return false;
    MeshLocations& l = meshLocs[static_cast<size_t>(i)];
    l.model = p.Uniform("uModel");
    l.normalMatrix = p.Uniform("uNormalMatrix");
    l.color = p.Uniform("uColor");
    l.uvTransform = p.Uniform("uUvTransform");
    l.params = p.Uniform("uParams");
  }
  if (!BuildGlProgram(sprite, SpriteShaderSource(), error) ||
      !BuildGlProgram(screen, ScreenShaderSource(), error) || !sky.Build(error) || !blur.Build(error)) {
    return false;
  }
  spriteColor = sprite.Uniform("uColor");
  spriteParams = sprite.Uniform("uParams");
  screenSize = screen.Uniform("uScreenSize");
  glUseProgram(0);

  glGenBuffers(1, &frameUbo);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, frameUbo);

  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  white = GlTextureCache::Create(1, 1, whitePixel, true, false, false);
  const std::vector<uint8_t> noisePixels = MakeNoiseTexture(128);
  noise = GlTextureCache::Create(128, 128, noisePixels.data(), true, true, true);
  // One mip level per sample, not a blend of two: half the texel reads on the sea, which covers
  // most of a ride's frame, and no visible difference on soft noise.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  const std::vector<uint8_t> sprayPixels = MakeSprayTexture(64);
  spray = GlTextureCache::Create(64, 64, sprayPixels.data(), false, true, true);
  if (glGetError() != GL_NO_ERROR) {
    if (error) *error = "the GL driver failed while setting up the renderer's buffers and textures";
    return false;
  }
  return true;
}

// Everything drawable in the scene this frame and the scene's looks, gathered once for all cameras.
void GlRendererState::Collect() {
  renderers.clear();
  particleSystems.clear();
  lines.clear();
  cameras.clear();
  lighting = nullptr;
  backdropKind = 0;
  blurWeight = 0;
  const SkyBackdrop* backdrop = nullptr;
  Engine* e = Engine::Current();
  if (!e) return;
  for (GameObject* o : e->Objects()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      Component* comp = c.get();
      if (comp->IsDestroyed() || !comp->enabled()) continue;
      if (auto* skin = dynamic_cast<SkinnedMeshRenderer*>(comp)) {
        if (!skin->isVisible || !skin->sharedMesh()) continue;
        const Mesh& d = skin->DeformedMesh();
        const uint64_t stamp = skin->shapeVersion() * 0x9E3779B97F4A7C15ull ^ d.version();
        const GlMesh* gm = meshes.Owned(skin->id(), d, stamp, frameNo);
        if (gm)
          renderers.push_back(
              {skin, gm, skin->transform().LocalToWorld(), skin->LocalBounds().max.y, skin->WorldBounds()});
      } else if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
        if (!mr->isVisible) continue;
        const MeshFilter* f = o->GetComponent<MeshFilter>();
        if (!f || !f->mesh) continue;
        const GlMesh* gm = meshes.Shared(f->mesh, frameNo);
        if (gm)
          renderers.push_back(
              {mr, gm, mr->transform().LocalToWorld(), f->mesh->GetBounds().max.y, mr->WorldBounds()});
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
        particleSystems.push_back(ps);
      } else if (auto* lr = dynamic_cast<LineRenderer*>(comp)) {
        if (lr->positionCount() >= 2) lines.push_back(lr);
      } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
        cameras.push_back(cam);
      } else if (auto* light = dynamic_cast<SceneLighting*>(comp)) {
        if (!lighting) lighting = light;
      } else if (auto* land = dynamic_cast<SkyBackdrop*>(comp)) {
        if (!backdrop) backdrop = land;
      } else if (auto* volume = dynamic_cast<PostProcessVolume*>(comp)) {
        blurWeight = std::max(blurWeight, std::clamp(volume->weight, 0.0f, 1.0f));
      }
    }
  }
  if (backdrop) backdropKind = backdrop->kind;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void GlRendererState::DrawCamera(const Camera& cam) {
  const Rect r = cam.rect;
  const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
  const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
  const int fw = frame.width(), fh = frame.height();
  const int vx = static_cast<int>(std::lround(x0 * static_cast<float>(fw)));
  const int vy = static_cast<int>(std::lround(y0 * static_cast<float>(fh)));
  const int vw = static_cast<int>(std::lround(x1 * static_cast<float>(fw))) - vx;
  const int vh = static_cast<int>(std::lround(y1 * static_cast<float>(fh))) - vy;
  if (vw <= 0 || vh <= 0) return;
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  const Color bg = cam.backgroundColor;
  // A clear background colour keeps what earlier cameras drew (an overlay camera).
  if (bg.a > 0) {
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
  const Transform& t = cam.transform();
  const Vec3 camPos = t.Position();
  // The game's Z runs into the screen; GL's view looks down -Z, so the view flips Z.
  const glm::mat4 camToWorld = glm::translate(glm::mat4(1), camPos) * glm::mat4_cast(t.Rotation());
  const glm::mat4 view = glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
  const float nearZ = std::max(cam.nearClipPlane, 1e-4f), farZ = std::max(cam.farClipPlane, nearZ * 1.001f);
  glm::mat4 proj;
  if (cam.orthographic) {
    const float h = cam.orthographicSize;
    proj = glm::ortho(-h * aspect, h * aspect, -h, h, nearZ, farZ);
  } else {
    proj = glm::perspective(std::clamp(cam.fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad, aspect, nearZ, farZ);
  }
  static const SceneLighting kDefaultLighting;
  const SceneLighting& L = lighting ? *lighting : kDefaultLighting;
  FrameBlock fb{};
  fb.viewProj = proj * view;
  fb.cameraPos = glm::vec4(camPos, cam.orthographic ? 1 : 0);
  fb.sunDir = glm::vec4(-math::Normalized(L.sunDirection), 0);
  fb.sunColor = V4(L.sunColor);
  fb.ambient = V4(L.ambientColor);
  fb.fogColor = V4(L.fogColor);
  const float fogSpan = std::max(L.fogEnd - L.fogStart, 1e-3f);
  fb.fogRange = {L.fogStart, L.fogEnd, 1.0f / fogSpan, 0};
  fb.skyTop = V4(L.skyTop);
  fb.skyHorizon = V4(L.skyHorizon);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &fb);

  // What this camera sees, split into the opaque and the blended.
  opaque.clear();
  transparent.clear();
  for (const SceneRenderer& sr : renderers) {
    if (!VisibilitySystem::InView(cam, sr.bounds, aspect)) continue;
    const float dist = glm::length(sr.bounds.Center() - camPos);
    const auto& mats = sr.component->sharedMaterials;
    for (size_t s = 0; s < sr.mesh->subMeshes.size(); ++s) {
      if (sr.mesh->subMeshes[s].count == 0) continue;
      const Material* m = s < mats.size() ? mats[s].get() : nullptr;
      if (!m) {
        if (s < mats.size()) continue;  // a slot left empty on purpose draws nothing
        m = &defaultMaterial;
      }
      DrawItem item;
      item.mesh = sr.mesh;
      item.subMesh = static_cast<int>(s);
      item.material = m;
      item.model = sr.model;
      item.height = sr.height;
      item.distance = dist;
      (DrawsTransparent(*m) ? transparent : opaque).push_back(item);
    }
  }
  for (const ParticleSystem* ps : particleSystems) {
    if (ps->Particles().empty()) continue;
    Bounds b{ps->Particles()[0].position, ps->Particles()[0].position};
    for (const auto& p : ps->Particles()) b.Encapsulate(p.position);
    b.min -= Vec3(1);
    b.max += Vec3(1);
    if (!VisibilitySystem::InView(cam, b, aspect)) continue;
    DrawItem item;
    item.kind = DrawItem::Kind::Particles;
    item.particles = ps;
    item.distance = glm::length(b.Center() - camPos);
    transparent.push_back(item);
  }
  for (const LineRenderer* lr : lines) {
    DrawItem item;
    item.kind = DrawItem::Kind::Line;
    item.line = lr;
    Vec3 c(0);
    for (const Vec3& p : lr->positions) c += p;
    item.distance = glm::length(c / static_cast<float>(lr->positionCount()) - camPos);
    transparent.push_back(item);
  }
  // Near to far for the opaque (hidden pixels are never shaded), far to near for the blended.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawItems(opaque, cam);

  // The sky fills only what no opaque surface covered: it lies at the far plane.
  if (lighting && bg.a > 0 && !cam.orthographic) sky.Draw(backdropKind);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawItems(transparent, cam);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

void GlRendererState::DrawItems(std::vector<DrawItem>& items, const Camera& cam) {
  meshState = MeshPassState{};
  // Only the mesh shaders sample the noise, always from unit 1.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, noise);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawItem& item : items) {
    switch (item.kind) {
      case DrawItem::Kind::Mesh:
        DrawMeshItem(item);
        break;
      case DrawItem::Kind::Particles:
        DrawParticles(*item.particles, cam);
        meshState = MeshPassState{};
        break;
      case DrawItem::Kind::Line:
        DrawLine(*item.line, cam);
        meshState = MeshPassState{};
        break;
    }
  }
  glBindVertexArray(0);
}

void GlRendererState::DrawMeshItem(const DrawItem& item) {
  const Material& m = *item.material;
  const int pi = MeshProgramOf(m.shader);
  const MeshLocations& l = meshLocs[static_cast<size_t>(pi)];
  // Runs of draws share a program, a texture and culling; the driver re-checks its state on
  // every change, so unchanged state is not set again.
  const GlProgram& program = meshPrograms[static_cast<size_t>(pi)];
  if (meshState.program != program.id()) {
    program.Use();
    meshState.program = program.id();
  }
  const int cull = m.doubleSided ? 0 : 1;
  if (meshState.cull != cull) {
    if (cull) {
      // Counter-clockwise in the game's numbers; the view's Z flip shows it clockwise on screen.
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(GL_CW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    meshState.cull = cull;
  }
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix4fv(l.model, 1, GL_FALSE, &item.model[0][0]);
  glUniformMatrix3fv(l.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform4f(l.color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform4f(l.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
              m.mainTextureOffset.y);
  glUniform4f(l.params, m.glossiness, item.height, m.doubleSided ? 1.0f : 0.0f, 0);
  const GLuint texture = TextureOf(m.mainTexture);
  if (meshState.texture != texture) {
    BindTexture(texture);
    meshState.texture = texture;
  }
  // The flat sea lies in the same plane as the flats of the wave: it gives way to them.
  const bool sea = m.shader == ShaderKind::Ocean;
  if (sea) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 8);
  }
  const GlMesh::Range& r = item.mesh->subMeshes[static_cast<size_t>(item.subMesh)];
  glBindVertexArray(item.mesh->vao);
  glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
  if (sea) glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRendererState::DrawParticles(const ParticleSystem& ps, const Camera& cam) {
  const Vec3 right = cam.transform().Right(), up = cam.transform().Up();
  const Color tint = ps.material ? Mul(ps.material->color, ps.startColor) : ps.startColor;
  for (const auto& p : ps.Particles()) {
    const float life = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
    // Spray: bursts in quickly, swells as it spreads and thins away.
    const float alpha = std::min(life * 10.0f, 1.0f) * (1.0f - life);
    const float size = p.size * (0.6f + 1.4f * life) * 0.5f;
    uint32_t bits = 0;
    std::memcpy(&bits, &p.lifetime, sizeof(bits));
    const float angle = Hash01(bits) * 6.2831853f;
    const Vec3 ax = (right * std::cos(angle) + up * std::sin(angle)) * size;
    const Vec3 ay = (up * std::cos(angle) - right * std::sin(angle)) * size;
    const Color c{1, 1, 1, alpha};
    batch.AddQuad(BatchVertex(p.position - ax - ay, {0, 1}, c), BatchVertex(p.position + ax - ay, {1, 1}, c),
                  BatchVertex(p.position + ax + ay, {1, 0}, c), BatchVertex(p.position - ax + ay, {0, 0}, c));
  }
  glDisable(GL_CULL_FACE);
  sprite.Use();
  glUniform4f(spriteColor, tint.r, tint.g, tint.b, tint.a);
  glUniform4f(spriteParams, 1, 0, 0, 0);
  BindTexture(ps.material && ps.material->mainTexture ? TextureOf(ps.material->mainTexture) : spray);
  batch.Draw();
}

void GlRendererState::DrawLine(const LineRenderer& line, const Camera& cam) {
  const auto& pts = line.positions;
  const size_t n = pts.size();
  const Vec3 eye = cam.transform().Position();
  std::vector<Vec3> side(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 tangent = math::Normalized(pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0]);
    Vec3 s = glm::cross(tangent, math::Normalized(eye - pts[i]));
    if (glm::length(s) < 1e-6f) s = cam.transform().Right();
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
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
  const Color tint = line.material ? line.material->color : Color::White();
  glDisable(GL_CULL_FACE);
  sprite.Use();
  glUniform4f(spriteColor, tint.r, tint.g, tint.b, tint.a);
  glUniform4f(spriteParams, 0, 0, 0, 0);
  BindTexture(line.material ? TextureOf(line.material->mainTexture) : white);
  batch.Draw();
}

void GlRendererState::EndUnshownFrame() {
  if (frameInFlight) glDeleteSync(frameInFlight);
  frameInFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

void GlRendererState::WaitForUnshownFrame() {
  if (!frameInFlight) return;
  // Bounded, so a driver that never signals slows the run instead of hanging it.
  glClientWaitSync(frameInFlight, 0, kFrameWaitNs);
  glDeleteSync(frameInFlight);
  frameInFlight = nullptr;
}

void GlRendererState::DrawScreenQuads(const std::vector<UiQuad>& quads) {
  if (quads.empty()) return;
  screen.Use();
  glUniform2f(screenSize, static_cast<float>(frame.width()), static_cast<float>(frame.height()));
  GLuint bound = 0;
  for (const UiQuad& q : quads) {
    const GLuint tex = TextureOf(q.texture);
    if (tex != bound && !batch.Empty()) batch.Draw();
    if (tex != bound) {
      BindTexture(tex);
      bound = tex;
    }
    const Vec2 c(q.screen.x + q.screen.width * 0.5f, q.screen.y + q.screen.height * 0.5f);
    const float a = q.rotation * math::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    // Degrees turn counter-clockwise on screen, whose y runs down.
    auto corner = [&](float dx, float dy) {
      return Vec3(c.x + dx * ca + dy * sa, c.y - dx * sa + dy * ca, 0);
    };
    const float hw = q.screen.width * 0.5f, hh = q.screen.height * 0.5f;
    const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
    batch.AddQuad(
        BatchVertex(corner(-hw, -hh), {u0, v0}, q.color), BatchVertex(corner(hw, -hh), {u1, v0}, q.color),
        BatchVertex(corner(hw, hh), {u1, v1}, q.color), BatchVertex(corner(-hw, hh), {u0, v1}, q.color));
  }
  batch.Draw();
}

void GlRendererState::DrawGuiCommands(const std::vector<GuiDrawCommand>& commands) {
  std::vector<UiQuad> quads;
  quads.reserve(commands.size());
  for (const GuiDrawCommand& c : commands) {
    UiQuad q;
    q.screen = c.rect;
    q.texture = c.texture;
    q.color = c.color;
    quads.push_back(q);
  }
  DrawScreenQuads(quads);
}

// ---------------------------------------------------------------- GlRenderer

GlRenderer::GlRenderer(bool headless) : headless_(headless) {}

GlRenderer::~GlRenderer() {
  // GL objects go while their own context is current.
  window_.MakeCurrent();
  gl_.reset();
  window_.Close();
}

bool GlRenderer::Init(const RendererConfig& config) {
  ready_ = false;
  gl_.reset();
  Window::Options w;
  w.width = config.width;
  w.height = config.height;
  w.title = config.title;
  w.fullscreen = config.fullscreen;
  w.vsync = config.vsync;
  w.headless = headless_;
  std::string error;
  if (!window_.Open(w, &error)) {
    Log::Error("the renderer can't start: " + error);
    return false;
  }
  gl_ = std::make_unique<GlRendererState>();
  if (!gl_->Build(&error)) {
    Log::Error("the renderer can't start: " + error +
               ". The GL driver must compile GLSL ES 3.00: update Mesa (libgl1-mesa-dri, libegl-mesa0)");
    gl_.reset();
    window_.Close();
    return false;
  }
  window_.SetResizeHandler([this](int width, int height) { Resize(width, height); });
  int width = config.width, height = config.height;
  if (!headless_) window_.DrawableSize(&width, &height);
  ready_ = true;
  width_ = height_ = 0;
  Resize(width, height);
  if (!ready_) return false;
  // A first, empty frame: a screenshot before any rendering shows black, not garbage.
  gl_->frame.Bind();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void GlRenderer::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  Screen::SetSize(width, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (!ready_ || !gl_) return;
  std::string error;
  if (!gl_->frame.Create(width, height, true, &error) || !gl_->blur.Resize(width, height, &error)) {
    Log::Error("the renderer can't draw at " + std::to_string(width) + " x " + std::to_string(height) + ": " +
               error);
    ready_ = false;
  }
}

void GlRenderer::PollEvents() {
  if (window_.IsOpen()) window_.PumpEvents();
}

void GlRenderer::Render() {
  if (!ready_) return;
  GlRendererState& g = *gl_;
  ++g.frameNo;
  const float dt = Time::deltaTime();
  g.Collect();
  for (ParticleSystem* ps : g.particleSystems) ps->Simulate(dt);

  // With no swap to wait for, nothing would hold back frames that are not shown and the driver
  // would queue them (llvmpipe up to 64, each with its binned triangles, several MB at 720p:
  // over 400 MB in a headless ride). Waiting here, after the game's work and the uploads,
  // lets those overlap the last frame's drawing while only one frame is ever queued.
  g.WaitForUnshownFrame();
  g.frame.Bind();
  // Black first: what no camera's view rectangle covers is the letterbox.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* cam : g.cameras) g.DrawCamera(*cam);
  if (g.blurWeight > 0.001f) g.blur.Apply(g.frame, g.blurWeight);

  if (g.frameNo % kSweepEvery == 0) {
    g.meshes.Sweep(g.frameNo - kUnusedFrames);
    g.textures.Sweep(g.frameNo - kUnusedFrames);
  }
}

void GlRenderer::DrawUI() {
  if (!ready_) return;
  uiQuads_.clear();
  if (uiSource_) uiSource_(uiQuads_);
  if (uiQuads_.empty()) return;
  // Higher depth in front: drawn last.
  std::stable_sort(uiQuads_.begin(), uiQuads_.end(),
                   [](const UiQuad& a, const UiQuad& b) { return a.depth < b.depth; });
  gl_->frame.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_->DrawScreenQuads(uiQuads_);
  glDisable(GL_BLEND);
}

void GlRenderer::DrawGUI() {
  if (!ready_) return;
  const std::vector<GuiDrawCommand> commands = GUI::SortedCommands();
  if (commands.empty()) return;
  gl_->frame.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_->DrawGuiCommands(commands);
  glDisable(GL_BLEND);
}

void GlRenderer::Present() {
  if (!ready_) return;
  if (headless_ || window_.Hidden()) {
    // No swap waits for a frame that is not shown: the next frame's Render waits for it instead.
    gl_->EndUnshownFrame();
    return;
  }
  int dw = width_, dh = height_;
  window_.DrawableSize(&dw, &dh);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->frame.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, gl_->frame.width(), gl_->frame.height(), 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  window_.SwapBuffers();
}

void GlRenderer::OnSceneLoaded() {
  if (!ready_) return;
  // The last scene's meshes and textures are gone with its objects; free their copies now.
  gl_->meshes.Sweep(gl_->frameNo - 1);
  gl_->textures.Sweep(gl_->frameNo - 1);
}

void GlRenderer::OnObjectDestroyed(GameObject* obj) {
  if (!ready_ || !obj) return;
  for (const auto& c : obj->Components()) {
    if (dynamic_cast<SkinnedMeshRenderer*>(c.get())) gl_->meshes.ForgetOwner(c->id());
  }
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!ready_) return false;
  rgba.assign(static_cast<size_t>(gl_->frame.width()) * static_cast<size_t>(gl_->frame.height()) * 4, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, gl_->frame.framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, gl_->frame.width(), gl_->frame.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The picture is opaque whatever blending left in the alpha channel.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::Screenshot(const std::string& pngPath) {
  std::vector<uint8_t> rgba;
  if (!ReadPixels(rgba)) {
    Log::Error("Screenshot " + pngPath + " not written: the renderer has no frame to read");
    return false;
  }
  return WritePng(pngPath, gl_->frame.width(), gl_->frame.height(), rgba, true);
}

size_t GlRenderer::CachedTextures() const {
  return gl_ ? gl_->textures.Size() : 0;
}

uint64_t GlRenderer::MeshUploads() const {
  return gl_ ? gl_->meshes.Uploads() : 0;
}
size_t GlRenderer::CachedMeshes() const {
  return gl_ ? gl_->meshes.Size() : 0;
}

}  // namespace kelpa
