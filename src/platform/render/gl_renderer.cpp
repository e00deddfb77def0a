/*
 * Draws the scene into an offscreen frame, adds the UI on top and shows the result or lets it be
 * read back. Render gathers the active components once, then draws them for each camera in depth
 * order: opaque items, the sky, blended items. DrawUI and DrawGUI draw over that same frame, and
 * Present copies it to the window, or sets a fence for the next Render to wait on when nothing is
 * shown. Init must succeed first; ready_ guards the drawing methods and, while it is true, gl_
 * exists.
 */
#include "platform/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl_batch.h"
#include "platform/render/gl_blur.h"
#include "platform/render/gl_frame_capture.h"
#include "platform/render/gl_framebuffer.h"
#include "platform/render/gl_mesh_cache.h"
#include "platform/render/gl_mesh_pass.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_screen_pass.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_sky.h"
#include "platform/render/gl_sprite_pass.h"
#include "platform/render/gl_texture_cache.h"
#include "platform/render/render_components.h"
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
  // The struct is copied to the GPU byte for byte, so its order must match the shaders' block: 64
  // bytes of matrix and eight vectors of 16 make 192.
  glm::mat4 viewProj;
  // w is 1 for an orthographic camera and 0 for a perspective one.
  glm::vec4 cameraPos;
  glm::vec4 sunDir;
  glm::vec4 sunColor;
  glm::vec4 ambient;
  glm::vec4 fogColor;
  // Start, end and 1 / (end - start), so that shaders needn't divide.
  glm::vec4 fogRange;
  glm::vec4 skyTop;
  glm::vec4 skyHorizon;
};

glm::vec4 V4(Color c) {
  return {c.r, c.g, c.b, c.a};
}

// Foam, particle and line materials are blended even when their transparent flag is off.
bool DrawsTransparent(const Material& m) {
  return m.transparent || m.shader == ShaderKind::Foam || m.shader == ShaderKind::Particle ||
         m.shader == ShaderKind::Line;
}

// One draw call's worth of work for one camera. `kind` decides which of the pointers are set; they
// are borrowed from the scene and the mesh cache and hold only for the current frame.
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

// What all cameras share about one renderer. `mesh` points into the mesh cache, so nothing may be
// swept between Collect and the last camera's drawing.
struct SceneRenderer {
  RenderComponent* component;
  const GlMesh* mesh;
  glm::mat4 model;
  float height;
  Bounds bounds;
};

}  // namespace

// Everything that lives in the GL context, kept in one object so that GlRenderer can drop it as a
// whole before the window closes.
class GlRendererState {
 public:
  GlFramebuffer frame;
  GlMeshPass meshPass;
  GlSky sky;
  GlSpritePass spritePass;
  GlBlur blur;
  GlScreenPass screenPass;
  GLuint frameUbo = 0;
  // A single white pixel, which leaves a colour multiplied by it unchanged; it also serves lines
  // that have no material.
  GLuint white = 0;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlBatch batch;
  GlFrameCapture capture;
  // Stamped on cache entries when they are looked up; the sweeps measure age against it.
  int64_t frameNo = 0;
  std::vector<SceneRenderer> renderers;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<LineRenderer*> lines;
  std::vector<Camera*> cameras;
  std::vector<DrawItem> opaque, transparent;
  // Borrowed from the scene and found anew by each Collect.
  const SceneLighting* lighting = nullptr;
  int backdropKind = 0;  // of the scene's SkyBackdrop; 0 without one
  float blurWeight = 0;  // the largest of the scene's PostProcessVolume weights
  Material defaultMaterial;
  // The last frame that was not shown, until the next frame waits for it.
  GLsync frameInFlight = nullptr;

  ~GlRendererState() {
    if (frameInFlight) glDeleteSync(frameInFlight);
    if (frameUbo) glDeleteBuffers(1, &frameUbo);
    if (white) glDeleteTextures(1, &white);
  }

  bool Build(std::string* error);
  void Collect();
  void DrawCamera(const Camera& cam);
  void DrawItems(std::vector<DrawItem>& items, const Camera& cam);
  void EndUnshownFrame();
  void WaitForUnshownFrame();
  void DrawScreenQuads(const std::vector<UiQuad>& quads);
  GLuint TextureOf(const TexturePtr& t) { return textures.Get(t, white, frameNo); }
};

// Builds a program only to see whether the driver accepts it; the program is deleted on return. A
// GL context must be current.
bool CompileGlProgram(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string* error) {
  GlProgram p;
  return p.Build(name, vertexSource, fragmentSource, error);
}

bool GlRendererState::Build(std::string* error) {
  // Stops at the first pass that fails, so `error` describes that one.
  if (!meshPass.Build(error) || !sky.Build(error) || !spritePass.Build(error) || !blur.Build(error) ||
      !screenPass.Build(error)) {
    return false;
  }
  glUseProgram(0);
  glGenBuffers(1, &frameUbo);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  // Attached to the block's binding point once; DrawCamera afterwards only replaces the contents.
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, frameUbo);
  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  white = GlTextureCache::Create(1, 1, whitePixel, true, false, false);
  if (glGetError() != GL_NO_ERROR) {
    if (error) *error = "the GL driver failed while setting up the renderer's buffers and textures";
    return false;
  }
  return true;
}

// Everything drawable in the scene this frame and the scene's looks, gathered once for all cameras.
void GlRendererState::Collect() {
  // Cleared before the engine check, so without an engine the frame has no cameras and stays
  // black, not a repeat of the last scene.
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
        // Joins both versions into one stamp. Multiplying by an odd number is one-to-one in 64
        // bits, so a change in either version alone always changes the result. Shape 1 and mesh
        // version 2 give 0x9E3779B97F4A7C15 ^ 2 = 0x9E3779B97F4A7C17.
        const uint64_t stamp = skin->shapeVersion() * 0x9E3779B97F4A7C15ull ^ d.version();
        const GlMesh* gm = meshes.Owned(skin->id(), d, stamp, frameNo);
        if (gm)
          renderers.push_back(
              {skin, gm, skin->transform().LocalToWorld(), skin->LocalBounds().max.y, skin->WorldBounds()});
      } else if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
        if (!mr->isVisible) continue;
        // The mesh comes from the MeshFilter on the same object; without one there is nothing to
        // draw.
        const MeshFilter* f = o->GetComponent<MeshFilter>();
        if (!f || !f->mesh) continue;
        const GlMesh* gm = meshes.Shared(f->mesh, frameNo);
        if (gm)
          renderers.push_back(
              {mr, gm, mr->transform().LocalToWorld(), f->mesh->GetBounds().max.y, mr->WorldBounds()});
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
        // Taken without a visibility test, because Render simulates all of them, also those no
        // camera sees.
        particleSystems.push_back(ps);
      } else if (auto* lr = dynamic_cast<LineRenderer*>(comp)) {
        // One point makes no segment. The check also keeps the division by the point count in
        // DrawCamera away from zero.
        if (lr->positionCount() >= 2) lines.push_back(lr);
      } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
        cameras.push_back(cam);
      } else if (auto* light = dynamic_cast<SceneLighting*>(comp)) {
        // The first active one in object order wins, as for the backdrop below.
        if (!lighting) lighting = light;
      } else if (auto* land = dynamic_cast<SkyBackdrop*>(comp)) {
        if (!backdrop) backdrop = land;
      } else if (auto* volume = dynamic_cast<PostProcessVolume*>(comp)) {
        // Clamped before comparing, so a weight of 3 counts as 1.
        blurWeight = std::max(blurWeight, std::clamp(volume->weight, 0.0f, 1.0f));
      }
    }
  }
  if (backdrop) backdropKind = backdrop->kind;
  // Lower depth draws first and later cameras draw over it; the stable sort keeps scene order
  // among equals.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void GlRendererState::DrawCamera(const Camera& cam) {
  const Rect r = cam.rect;
  const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
  const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
  const int fw = frame.width(), fh = frame.height();
  // The edges are rounded and the size is their difference, so neighbouring views meet without a
  // gap or overlap. Split in half, a frame 1281 wide has its middle edge at 640.5, rounded to 641:
  // the left view covers 0 to 641, the right one the remaining 640.
  const int vx = static_cast<int>(std::lround(x0 * static_cast<float>(fw)));
  const int vy = static_cast<int>(std::lround(y0 * static_cast<float>(fh)));
  const int vw = static_cast<int>(std::lround(x1 * static_cast<float>(fw))) - vx;
  const int vh = static_cast<int>(std::lround(y1 * static_cast<float>(fh))) - vy;
  if (vw <= 0 || vh <= 0) return;
  glViewport(vx, vy, vw, vh);
  // The viewport doesn't limit glClear but the scissor does; without it this camera would wipe the
  // other views.
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  const Color bg = cam.backgroundColor;
  // A clear background colour keeps what earlier cameras drew (an overlay camera).
  if (bg.a > 0) {
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Depth still goes, so that the overlay isn't hidden behind what earlier cameras drew.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
  const Transform& t = cam.transform();
  const Vec3 camPos = t.Position();
  // The game's Z runs into the screen; GL's view looks down -Z, so the view flips Z.
  const glm::mat4 camToWorld = glm::translate(glm::mat4(1), camPos) * glm::mat4_cast(t.Rotation());
  // A point 5 units ahead of the camera has z = 5 in its space and -5 after the flip. Mirroring
  // also reverses the triangles' winding, which is why GlMeshPass::Draw takes clockwise as the
  // front.
  const glm::mat4 view = glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
  // Keeps near above zero and far beyond near, which the projection divides by: 0 and 0 become
  // 0.0001 and 0.0001001.
  const float nearZ = std::max(cam.nearClipPlane, 1e-4f), farZ = std::max(cam.farClipPlane, nearZ * 1.001f);
  glm::mat4 proj;
  if (cam.orthographic) {
    // Half the height of the view: a size of 5 at aspect 2 shows 20 x 10 units.
    const float h = cam.orthographicSize;
    proj = glm::ortho(-h * aspect, h * aspect, -h, h, nearZ, farZ);
  } else {
    proj = glm::perspective(std::clamp(cam.fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad, aspect, nearZ, farZ);
  }
  // Supplies the shader values when the scene has no SceneLighting; the sky is not drawn in that
  // case.
  static const SceneLighting kDefaultLighting;
  const SceneLighting& L = lighting ? *lighting : kDefaultLighting;
  FrameBlock fb{};
  fb.viewProj = proj * view;
  fb.cameraPos = glm::vec4(camPos, cam.orthographic ? 1 : 0);
  // Reversed to point against the light's travel: (0, -1, 0) reaches the shaders as (0, 1, 0).
  fb.sunDir = glm::vec4(-math::Normalized(L.sunDirection), 0);
  fb.sunColor = V4(L.sunColor);
  fb.ambient = V4(L.ambientColor);
  fb.fogColor = V4(L.fogColor);
  // The lower limit avoids a division by zero when start and end meet. With fog from 50 to 250 the
  // span is 200 and the stored factor 0.005.
  const float fogSpan = std::max(L.fogEnd - L.fogStart, 1e-3f);
  fb.fogRange = {L.fogStart, L.fogEnd, 1.0f / fogSpan, 0};
  fb.skyTop = V4(L.skyTop);
  fb.skyHorizon = V4(L.skyHorizon);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
  // All cameras share this buffer. GL runs commands in order, so the draws of an earlier camera
  // still see its own values.
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &fb);

  // What this camera sees, split into the opaque and the blended.
  opaque.clear();
  transparent.clear();
  for (const SceneRenderer& sr : renderers) {
    if (!VisibilitySystem::InView(cam, sr.bounds, aspect)) continue;
    // Measured to the centre of the whole renderer's bounds, so its sub-meshes tie and the stable
    // sorts keep them in order.
    const float dist = glm::length(sr.bounds.Center() - camPos);
    const auto& mats = sr.component->sharedMaterials;
    for (size_t s = 0; s < sr.mesh->subMeshes.size(); ++s) {
      if (sr.mesh->subMeshes[s].count == 0) continue;
      // A sub-mesh beyond the end of the list gets the default material: with 3 sub-meshes and 2
      // materials, the third does.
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
    // Starts at the first particle, not at the origin, which would stretch the box. Only positions
    // are measured, so a unit on every side leaves room for the sprites' extent.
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
  // Lines are not tested against the view; every camera draws them all.
  for (const LineRenderer* lr : lines) {
    DrawItem item;
    item.kind = DrawItem::Kind::Line;
    item.line = lr;
    // The average of the points stands for the line's place: (0, 0, 0) and (10, 0, 0) sort as (5,
    // 0, 0).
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
  // Equal depth has to pass: the clear leaves the buffer at the far plane's depth, which is where
  // the sky is drawn.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawItems(opaque, cam);

  // The sky fills only what no opaque surface covered: it lies at the far plane.
  if (lighting && bg.a > 0 && !cam.orthographic) sky.Draw(backdropKind);

  glEnable(GL_BLEND);
  // Colour is mixed by the source alpha, while alpha adds up as coverage: 0.5 over 0.5 gives 0.5 +
  // 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are still hidden by opaque ones but write no depth, so they can't cut holes into
  // each other.
  glDepthMask(GL_FALSE);
  DrawItems(transparent, cam);
  // glClear obeys this mask too, so it must be on again before the next camera clears its depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

// Draws in the order given, which the caller has sorted. Begin resets the mesh pass's remembered
// state, since other code has used GL since the last run.
void GlRendererState::DrawItems(std::vector<DrawItem>& items, const Camera& cam) {
  meshPass.Begin();
  for (const DrawItem& item : items) {
    switch (item.kind) {
      case DrawItem::Kind::Mesh:
        meshPass.Draw(*item.mesh, item.subMesh, *item.material, item.model, item.height,
                      TextureOf(item.material->mainTexture));
        break;
      case DrawItem::Kind::Particles: {
        const ParticleSystem& ps = *item.particles;
        spritePass.DrawParticles(
            ps, cam, ps.material && ps.material->mainTexture ? TextureOf(ps.material->mainTexture) : 0,
            batch);
        // The sprite pass has set its own state; without this, the next mesh could skip binding a
        // program that the mesh pass wrongly takes for current.
        meshPass.Forget();
        break;
      }
      case DrawItem::Kind::Line: {
        const LineRenderer& line = *item.line;
        spritePass.DrawLine(line, cam, line.material ? TextureOf(line.material->mainTexture) : white, batch);
        meshPass.Forget();
        break;
      }
    }
  }
  glBindVertexArray(0);
}

void GlRendererState::EndUnshownFrame() {
  // Covers two presents without a Render between them: the older fence is replaced, not leaked.
  if (frameInFlight) glDeleteSync(frameInFlight);
  frameInFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // WaitForUnshownFrame doesn't ask for a flush, so the fence must be sent to the GPU here or the
  // wait could run to its limit.
  glFlush();
}

void GlRendererState::WaitForUnshownFrame() {
  if (!frameInFlight) return;
  // Bounded, so a driver that never signals slows the run instead of hanging it.
  glClientWaitSync(frameInFlight, 0, kFrameWaitNs);
  // Dropped after a timeout as well, so each frame is waited for once at most.
  glDeleteSync(frameInFlight);
  frameInFlight = nullptr;
}

void GlRendererState::DrawScreenQuads(const std::vector<UiQuad>& quads) {
  screenPass.Draw(
      quads, frame.width(), frame.height(), [this](const TexturePtr& t) { return TextureOf(t); }, batch);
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
  // A window's drawable area can differ from the size asked for; a headless run keeps the
  // configured one.
  if (!headless_) window_.DrawableSize(&width, &height);
  // Resize creates buffers only when ready_ is set and the size differs from the stored one, hence
  // the flag first and the zeroes next. On failure it clears the flag again, which the check after
  // it catches.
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
  // A size of zero would give an empty target and a division by zero in the aspect ratio.
  width = std::max(width, 1);
  height = std::max(height, 1);
  Screen::SetSize(width, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (!ready_ || !gl_) return;
  std::string error;
  // The frame and the blur must have matching sizes, so both are rebuilt together; if either
  // fails, drawing stops until another Init succeeds.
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
  // Raised before Collect, so that all copies looked up from here on carry this frame's number.
  ++g.frameNo;
  const float dt = Time::deltaTime();
  g.Collect();
  // Once per frame and not per camera, or a second camera would make particles run at double
  // speed.
  for (ParticleSystem* ps : g.particleSystems) ps->Simulate(dt);

  // With no swap to wait for, nothing would hold back frames that are not shown and the driver
  // would queue them (llvmpipe up to 64, each with its binned triangles, several MB at 720p:
  // over 400 MB in a headless ride). Waiting here, after the game's work and the uploads,
  // lets those overlap the last frame's drawing while only one frame is ever queued.
  g.WaitForUnshownFrame();
  g.frame.Bind();
  // Black first: what no camera's view rectangle covers is the letterbox.
  glDisable(GL_SCISSOR_TEST);
  // With the mask off, the clear below would leave the old depth in place.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* cam : g.cameras) g.DrawCamera(*cam);
  // Applied once to the finished picture of all cameras; what DrawUI and DrawGUI add after Render
  // stays sharp. Weights too small to see skip the cost.
  if (g.blurWeight > 0.001f) g.blur.Apply(g.frame, g.blurWeight);

  if (g.frameNo % kSweepEvery == 0) {
    // At frame 360 this frees copies last used before frame 60. It runs after the cameras because
    // the gathered renderers point into the mesh cache.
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
  // Quads cover each other by drawing order alone, so depth is not tested and both facings are
  // drawn.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_->DrawScreenQuads(uiQuads_);
  glDisable(GL_BLEND);
}

void GlRenderer::DrawGUI() {
  if (!ready_) return;
  // Drawn in the order received, with no further sort. Each command becomes a UiQuad so that both
  // kinds of UI go through the same screen pass.
  const std::vector<GuiDrawCommand> commands = GUI::SortedCommands();
  if (commands.empty()) return;
  gl_->frame.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  std::vector<UiQuad> quads;
  quads.reserve(commands.size());
  for (const GuiDrawCommand& c : commands) {
    UiQuad q;
    q.screen = c.rect;
    q.texture = c.texture;
    q.color = c.color;
    quads.push_back(q);
  }
  gl_->DrawScreenQuads(quads);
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
  // Stretches the frame to the window's drawable size, with linear filtering where the two differ.
  glBlitFramebuffer(0, 0, gl_->frame.width(), gl_->frame.height(), 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  window_.SwapBuffers();
}

// With frameNo at 500, copies last used in frame 498 or earlier go, and so do shared copies of
// expired meshes, however recent.
void GlRenderer::OnSceneLoaded() {
  if (!ready_) return;
  // The last scene's meshes and textures are gone with its objects; free their copies now.
  gl_->meshes.Sweep(gl_->frameNo - 1);
  gl_->textures.Sweep(gl_->frameNo - 1);
}

void GlRenderer::OnObjectDestroyed(GameObject* obj) {
  if (!ready_ || !obj) return;
  for (const auto& c : obj->Components()) {
    // Collect stores deformed meshes under the component's id, so the same id finds them here.
    // Shared meshes may have other users and are left to Sweep.
    if (dynamic_cast<SkinnedMeshRenderer*>(c.get())) gl_->meshes.ForgetOwner(c->id());
  }
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!ready_) return false;
  // Four bytes per pixel, 3,686,400 for 1280 x 720. The factors are widened first so that the
  // product can't overflow an int.
  rgba.assign(static_cast<size_t>(gl_->frame.width()) * static_cast<size_t>(gl_->frame.height()) * 4, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, gl_->frame.framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reading into plain memory waits until the GPU has finished the frame; RequestFrame and
  // TakeFrame are the way to avoid that stall.
  glReadPixels(0, 0, gl_->frame.width(), gl_->frame.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The picture is opaque whatever blending left in the alpha channel.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::RequestFrame(int width, int height) {
  // ready_ is tested first because gl_ may be null without it.
  return ready_ && gl_->capture.Request(gl_->frame, width, height);
}

bool GlRenderer::TakeFrame(std::vector<uint8_t>& rgba, bool wait) {
  return ready_ && gl_->capture.Take(rgba, wait);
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
  // Asks for gl_ and not ready_, so the count is still available after a failed resize and is 0
  // before Init.
  return gl_ ? gl_->textures.Size() : 0;
}

uint64_t GlRenderer::MeshUploads() const {
  return gl_ ? gl_->meshes.Uploads() : 0;
}
size_t GlRenderer::CachedMeshes() const {
  return gl_ ? gl_->meshes.Size() : 0;
}

}  // namespace kelpa
