// The GLES renderer on SDL's offscreen driver: a small ride-like scene (sky, flat sea, a wave with
// water and foam sub-meshes) drawn for real and checked where each part must show; the
// immediate-mode overlay, view rectangles, a resize, the blur volumes, the backdrops along the
// horizon and shader errors; frames that are not shown and the GPU copies a scene reload leaves.
// Frames are written to $KELPA_RENDER_CHECK_DIR (or the test's temp folder) to look at.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/texture.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/render/visibility.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
  struct Px {
    float r, g, b;
  };
  Px At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
  }
  // Mean colour of a small square, so one odd pixel of noise does not decide a check.
  Px Mean(int cx, int cy, int half = 2) const {
    Px sum{0, 0, 0};
    int n = 0;
    for (int y = std::max(cy - half, 0); y <= std::min(cy + half, height - 1); ++y) {
      for (int x = std::max(cx - half, 0); x <= std::min(cx + half, width - 1); ++x) {
        const Px p = At(x, y);
        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
        ++n;
      }
    }
    return {sum.r / n, sum.g / n, sum.b / n};
  }
  // Sum of the brightness steps between neighbouring pixels: high for a sharp picture.
  double Detail() const {
    double d = 0;
    for (int y = 0; y + 1 < height; ++y) {
      for (int x = 0; x + 1 < width; ++x) {
        const Px p = At(x, y), q = At(x + 1, y), s = At(x, y + 1);
        d += std::fabs(p.r + p.g + p.b - q.r - q.g - q.b) + std::fabs(p.r + p.g + p.b - s.r - s.g - s.b);
      }
    }
    return d;
  }
};

fs::path OutputDir() {
  const char* dir = std::getenv("KELPA_RENDER_CHECK_DIR");
  fs::path p = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / "kelpa_render";
  fs::create_directories(p);
  return p;
}

// A screenshot through the real PNG path, read back.
Image Shot(Renderer& renderer, const std::string& name) {
  const fs::path path = OutputDir() / (name + ".png");
  Image img;
  if (!renderer.Screenshot(path.string())) return img;
  int channels = 0;
  stbi_uc* data = stbi_load(path.string().c_str(), &img.width, &img.height, &channels, 4);
  if (!data) return Image{};
  img.rgba.assign(data, data + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
  stbi_image_free(data);
  return img;
}

// The game's camera convention worked out by hand: the camera's own right, up and forward axes,
// no matrices. Pixel origin top-left.
Vec2 Project(const Camera& cam, Vec3 world, int width, int height) {
  const Transform& t = cam.transform();
  const Vec3 d = world - t.Position();
  const float z = glm::dot(d, t.Forward());
  const float tanV = std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float nx = glm::dot(d, t.Right()) / (z * tanV * aspect);
  const float ny = glm::dot(d, t.Up()) / (z * tanV);
  return {(nx + 1) * 0.5f * static_cast<float>(width), (1 - ny) * 0.5f * static_cast<float>(height)};
}

// A quad of side `size` centred at `centre`, wound counter-clockwise (in the game's numbers)
// around `normal`, so it faces that way.
MeshPtr Quad(Vec3 centre, Vec3 normal, float size) {
  auto m = std::make_shared<Mesh>();
  const Vec3 n = glm::normalize(normal);
  const Vec3 a = glm::normalize(glm::cross(std::fabs(n.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0), n));
  const Vec3 b = glm::cross(n, a);
  const float h = size * 0.5f;
  m->vertices = {centre - a * h - b * h, centre + a * h - b * h, centre + a * h + b * h,
                 centre - a * h + b * h};
  m->subMeshes = {{0, 1, 2, 0, 2, 3}};
  m->RecalculateNormals();
  return m;
}

constexpr float kCrest = 2.5f;

float WaveY(float z) {
  // A swell with a steep face towards +Z and a long back.
  const float w = z > 0 ? 1.7f : 4.0f;
  return kCrest * std::exp(-(z / w) * (z / w));
}

// A wave stretch across X: the water sheet (sub-mesh 0) from the flats in front over the crest to
// the back, and a foam strip (sub-mesh 1) lying just above the foot of the face. One blend shape
// lifts the crest.
MeshPtr WaveMesh() {
  auto m = std::make_shared<Mesh>();
  constexpr int kCols = 25, kRows = 70, kFoamRows = 8;
  constexpr float kHalfWidth = 14, zFront = 9, zBack = -14;
  auto grid = [&](int firstVertex, int rows, std::vector<uint32_t>& out) {
    for (int c = 0; c + 1 < kCols; ++c) {
      for (int r = 0; r + 1 < rows; ++r) {
        const auto a = static_cast<uint32_t>(firstVertex + c * rows + r), b = a + static_cast<uint32_t>(rows);
        out.insert(out.end(), {a, b, a + 1, b, b + 1, a + 1});
      }
    }
  };
  for (int c = 0; c < kCols; ++c) {
    const float x = -kHalfWidth + 2 * kHalfWidth * static_cast<float>(c) / (kCols - 1);
    for (int r = 0; r < kRows; ++r) {
      const float z = zFront + (zBack - zFront) * static_cast<float>(r) / (kRows - 1);
      m->vertices.push_back({x, WaveY(z), z});
      m->uv.push_back({static_cast<float>(c) / (kCols - 1), static_cast<float>(r) / (kRows - 1)});
    }
  }
  const int foamFirst = static_cast<int>(m->vertices.size());
  for (int c = 0; c < kCols; ++c) {
    const float x = -kHalfWidth + 2 * kHalfWidth * static_cast<float>(c) / (kCols - 1);
    for (int r = 0; r < kFoamRows; ++r) {
      const float z = 3.4f - 1.2f * static_cast<float>(r) / (kFoamRows - 1);
      m->vertices.push_back({x, WaveY(z) + 0.06f, z + 0.03f});
      m->uv.push_back({static_cast<float>(c) / (kCols - 1), static_cast<float>(r) / (kFoamRows - 1)});
    }
  }
  m->subMeshes.resize(2);
  grid(0, kRows, m->subMeshes[0]);
  grid(foamFirst, kFoamRows, m->subMeshes[1]);
  m->RecalculateNormals();
  BlendShape lift;
  lift.name = "lift";
  for (const Vec3& v : m->vertices) lift.deltaVertices.push_back({0, 0.8f * std::exp(-v.z * v.z / 2.0f), 0});
  m->blendShapes.push_back(lift);
  return m;
}

MaterialPtr MakeMaterial(ShaderKind kind, Color c, bool transparent = false) {
  auto m = std::make_shared<Material>();
  m->shader = kind;
  m->color = c;
  m->transparent = transparent;
  m->glossiness = 0.6f;
  return m;
}

struct RideScene {
  Camera* camera = nullptr;
  SkinnedMeshRenderer* wave = nullptr;
  ParticleSystem* spray = nullptr;
  LineRenderer* line = nullptr;
  Vec3 facing, away;  // markers in the sky
};

// The sun and a flat open sea around the origin.
void BuildLightAndSea() {
  GameObject::Create("Directional Light")->AddComponent<SceneLighting>();
  GameObject* flat = GameObject::Create("flatface");
  auto plane = std::make_shared<Mesh>();
  plane->vertices = {{-1000, 0, -600}, {1000, 0, -600}, {1000, 0, 400}, {-1000, 0, 400}};
  plane->normals.assign(4, Vec3(0, 1, 0));
  plane->subMeshes = {{0, 2, 1, 0, 3, 2}};
  flat->AddComponent<MeshFilter>()->mesh = plane;
  flat->AddComponent<MeshRenderer>()->SetSharedMaterial(
      0, MakeMaterial(ShaderKind::Ocean, {0.05f, 0.42f, 0.52f, 1}));
}

RideScene BuildRideScene() {
  RideScene s;
  BuildLightAndSea();

  GameObject* wave = GameObject::Create("wave");
  wave->tag = "wave";
  s.wave = wave->AddComponent<SkinnedMeshRenderer>();
  s.wave->SetSharedMesh(WaveMesh());
  s.wave->SetSharedMaterial(0, MakeMaterial(ShaderKind::Water, {0.05f, 0.42f, 0.52f, 1}));
  s.wave->SetSharedMaterial(1, MakeMaterial(ShaderKind::Foam, {0.95f, 0.97f, 1.0f, 1}));

  GameObject* spray = GameObject::Create("LipSpray", &wave->transform);
  spray->transform.localPosition = {-9, 2.3f, 0.6f};
  s.spray = spray->AddComponent<ParticleSystem>();
  s.spray->emission.rateOverTime = 150;
  s.spray->startSpeed = 3.5f;
  s.spray->startSize = 0.5f;
  s.spray->spread = 0.6f;
  s.spray->material = MakeMaterial(ShaderKind::Particle, {1, 1, 1, 0.8f}, true);

  GameObject* line = GameObject::Create("ManeuverLine");
  s.line = line->AddComponent<LineRenderer>();
  s.line->startWidth = 0.25f;
  s.line->endWidth = 0.05f;
  s.line->startColor = {1, 0.85f, 0.2f, 1};
  s.line->endColor = {1, 0.85f, 0.2f, 0.2f};
  for (int i = 0; i < 12; ++i) {
    const float z = 3.5f - 0.25f * static_cast<float>(i);
    s.line->positions.push_back({2.0f + 0.6f * static_cast<float>(i), WaveY(z) + 0.1f, z + 0.1f});
  }

  // A rider's view: low in front of the face, looking along the wave.
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {-7, 1.3f, 10};
  cam->transform.LookAt({3, 1.6f, 0});
  s.camera = cam->AddComponent<Camera>();
  s.camera->fieldOfView = 55;
  s.camera->farClipPlane = 800;

  // Two flat markers in the sky: one facing the camera, one facing away (it must be culled).
  const Transform& t = cam->transform;
  s.facing = t.Position() + t.Forward() * 12.0f + t.Right() * 3.0f + t.Up() * 4.0f;
  s.away = t.Position() + t.Forward() * 12.0f - t.Right() * 3.0f + t.Up() * 4.0f;
  for (auto [name, pos, normal, color] :
       {std::tuple{"Facing", s.facing, -t.Forward(), Color{0.9f, 0.1f, 0.1f, 1}},
        std::tuple{"Away", s.away, t.Forward(), Color{0.1f, 0.9f, 0.1f, 1}}}) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<MeshFilter>()->mesh = Quad(pos, normal, 1.2f);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(0, MakeMaterial(ShaderKind::Unlit, color));
  }
  return s;
}

bool Bluish(Image::Px p) {
  return p.b > p.r + 0.1f || p.g > p.r + 0.1f;
}
bool Whitish(Image::Px p) {
  return std::min({p.r, p.g, p.b}) > 0.7f && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 0.2f;
}
float Brightness(Image::Px p) {
  return (p.r + p.g + p.b) / 3;
}

class RenderGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    renderer_ = std::make_unique<GlRenderer>(true);
    Log::StartCapture();
    RendererConfig config;
    config.width = 640;
    config.height = 360;
    if (!renderer_->Init(config)) {
      skipReason_ = "no GLES 3.0 context can be made here";
      for (const auto& e : Log::Captured()) skipReason_ += ": " + e.text;
      renderer_.reset();
    }
    Log::StopCapture();
  }
  static void TearDownTestSuite() { renderer_.reset(); }

  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
    renderer_->Resize(640, 360);
    renderer_->SetUiSource({});
    engine_.AddSystem(&visibility_);
    engine_.AddSystem(renderer_.get());
  }
  void TearDown() override {
    engine_.DestroyAll();
    engine_.RemoveSystem(renderer_.get());
    Screen::SetSize(1280, 720);
  }

  GlRenderer& renderer() { return *renderer_; }

  Engine engine_;
  VisibilitySystem visibility_;
  static std::unique_ptr<GlRenderer> renderer_;
  static std::string skipReason_;
};

std::unique_ptr<GlRenderer> RenderGl::renderer_;
std::string RenderGl::skipReason_;

TEST_F(RenderGl, RideSceneShowsSkySeaWaterAndFoamWhereTheyBelong) {
  RideScene s = BuildRideScene();
  s.spray->Play();
  engine_.RunFrames(20);
  const Image img = Shot(renderer(), "ride_scene");
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 360);
  auto at = [&](Vec3 world) {
    const Vec2 p = Project(*s.camera, world, img.width, img.height);
    return img.Mean(static_cast<int>(p.x), static_cast<int>(p.y));
  };

  auto print = [](Image::Px p) {
    return std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b);
  };

  // The sky on top: blue, lighter towards the horizon (seen left of the wave, far away).
  const float az = 98 * math::kDeg2Rad, el = 0.7f * math::kDeg2Rad;
  const Vec3 horizonDir(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
  const Vec3 horizon = s.camera->transform().Position() + horizonDir * 500.0f;
  const Image::Px zenith = img.Mean(320, 3), nearHorizon = at(horizon);
  EXPECT_GT(zenith.b, zenith.r + 0.2f) << print(zenith);
  EXPECT_GT(Brightness(nearHorizon), Brightness(zenith)) << print(nearHorizon);
  // Water in the middle of the face: blue-green and darker than the sky; the thin water high
  // under the crest lighter.
  const Image::Px face = at({2, WaveY(1.5f), 1.5f}), high = at({2, WaveY(0.35f), 0.35f});
  EXPECT_TRUE(Bluish(face)) << print(face);
  EXPECT_LT(Brightness(face), Brightness(zenith)) << print(face);
  EXPECT_GT(Brightness(high), Brightness(face) + 0.05f) << print(high);
  // Foam low on the face: white.
  const Image::Px foam = at({2, WaveY(2.8f) + 0.06f, 2.83f});
  EXPECT_TRUE(Whitish(foam)) << print(foam);
  // The flat sea in front of the camera: blue-green.
  const Image::Px sea = img.Mean(320, 350);
  EXPECT_TRUE(Bluish(sea)) << print(sea);

  // A face wound towards the camera is drawn where the game's convention puts it (a mirrored
  // view would miss it); one wound away is culled and the sky shows through.
  const Image::Px red = at(s.facing), behind = at(s.away);
  EXPECT_GT(red.r, red.g + 0.5f) << print(red);
  EXPECT_GT(behind.b, behind.g) << print(behind);

  // The spot's distant land stands on the horizon, darker than the sky there.
  GameObject::Create("Backdrop")->AddComponent<SkyBackdrop>()->kind = 2;
  engine_.RunFrames(1);
  const Image land = Shot(renderer(), "ride_scene_backdrop");
  const Vec2 hp = Project(*s.camera, horizon, land.width, land.height);
  EXPECT_LT(Brightness(land.Mean(static_cast<int>(hp.x), static_cast<int>(hp.y))),
            Brightness(nearHorizon) - 0.15f);
}

// The low graphics level draws the wave, its foam strip and the flat sea with one cheaper
// program; it must still be the same water: the same colours within a little, the thin water
// high on the face lighter than the face, the foot of the face water coloured (no white water).
TEST_F(RenderGl, LowGraphicsWaterShowsTheSameWave) {
  RideScene s = BuildRideScene();
  engine_.RunFrames(2);
  const Image full = Shot(renderer(), "water_full");
  auto slow = MakeMaterial(ShaderKind::WaterLow, {0.05f, 0.42f, 0.52f, 1});
  s.wave->SetSharedMaterial(0, slow);
  s.wave->SetSharedMaterial(1, slow);
  GameObject::Find("flatface")->GetComponent<MeshRenderer>()->SetSharedMaterial(0, slow);
  engine_.RunFrames(1);
  const Image cheap = Shot(renderer(), "water_low");
  ASSERT_EQ(cheap.width, full.width);

  auto print = [](Image::Px p) {
    return std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b);
  };
  auto pixel = [&](Vec3 world) {
    const Vec2 p = Project(*s.camera, world, full.width, full.height);
    return glm::ivec2(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const struct {
    const char* what;
    glm::ivec2 at;
  } points[] = {
      {"face", pixel({2, WaveY(1.5f), 1.5f})},
      {"high on the face", pixel({2, WaveY(0.35f), 0.35f})},
      {"near sea", {320, 345}},
      {"far sea, left of the wave", {60, 200}},
  };
  for (const auto& p : points) {
    const Image::Px a = full.Mean(p.at.x, p.at.y, 4), b = cheap.Mean(p.at.x, p.at.y, 4);
    EXPECT_TRUE(Bluish(b)) << p.what << ": " << print(b);
    EXPECT_NEAR(Brightness(a), Brightness(b), 0.08f) << p.what << ": " << print(a) << " / " << print(b);
    EXPECT_NEAR(a.g - a.r, b.g - b.r, 0.08f) << p.what << ": " << print(a) << " / " << print(b);
  }
  auto low = [&](glm::ivec2 p) { return cheap.Mean(p.x, p.y, 4); };
  EXPECT_GT(Brightness(low(points[1].at)), Brightness(low(points[0].at)) + 0.05f);
  EXPECT_FALSE(Whitish(low(pixel({2, WaveY(2.8f) + 0.06f, 2.83f}))));
}

TEST_F(RenderGl, DeformedMeshGoesUpOnlyWhenAWeightChanged) {
  RideScene s = BuildRideScene();
  engine_.RunFrames(2);
  const Image before = Shot(renderer(), "wave_rest");
  const uint64_t uploads = renderer().MeshUploads();
  engine_.RunFrames(3);
  EXPECT_EQ(renderer().MeshUploads(), uploads) << "nothing changed, nothing to upload";

  s.wave->SetBlendShapeWeight(0, 100);
  engine_.RunFrames(3);
  EXPECT_EQ(renderer().MeshUploads(), uploads + 1);
  const Image after = Shot(renderer(), "wave_lifted");
  // The lifted crest covers sky that showed just above it at rest.
  const Vec2 p = Project(*s.camera, {4, kCrest + 0.4f, 0}, before.width, before.height);
  EXPECT_GT(before.Mean(static_cast<int>(p.x), static_cast<int>(p.y)).b, 0.7f);
  EXPECT_LT(Brightness(after.Mean(static_cast<int>(p.x), static_cast<int>(p.y))),
            Brightness(before.Mean(static_cast<int>(p.x), static_cast<int>(p.y))) - 0.1f);

  // A destroyed wave takes its GPU copy with it.
  const size_t cached = renderer().CachedMeshes();
  GameObject::Destroy(s.wave->gameObject());
  engine_.RunFrames(1);
  EXPECT_EQ(renderer().CachedMeshes(), cached - 1);
}

// Draws two commands in the immediate-mode pass: a full-screen fade at depth -100 and a white
// square at depth 0 that the fade must cover.
class FadeOverlay : public ComponentT<FadeOverlay> {
 public:
  float alpha = 1;
  void OnGUI() override {
    GUI::DrawTexture({50, 50, 100, 100}, nullptr, Color::White(), 0);
    GUI::DrawTexture({0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                     nullptr, {0.1f, 0.2f, 0.3f, alpha}, -100);
  }
};

TEST_F(RenderGl, OverlayAtDepthMinus100CoversTheFrameWhenOpaque) {
  BuildRideScene();
  auto* fade = GameObject::Create("Fader")->AddComponent<FadeOverlay>();
  engine_.RunFrames(2);
  const Image covered = Shot(renderer(), "overlay_opaque");
  for (auto [x, y] : {std::pair{0, 0}, {100, 100}, {320, 180}, {639, 359}}) {
    const Image::Px p = covered.At(x, y);
    EXPECT_NEAR(p.r, 0.1f, 0.01f);
    EXPECT_NEAR(p.g, 0.2f, 0.01f);
    EXPECT_NEAR(p.b, 0.3f, 0.01f);
  }
  fade->alpha = 0.5f;
  engine_.RunFrames(1);
  const Image half = Shot(renderer(), "overlay_half");
  // Half faded: the white square shows through, greyed by the fade over it.
  const Image::Px square = half.At(100, 100);
  EXPECT_NEAR(square.r, 0.55f, 0.02f);
  EXPECT_NEAR(square.b, 0.65f, 0.02f);
}

TEST_F(RenderGl, ViewRectangleLeavesTheLetterboxBlack) {
  RideScene s = BuildRideScene();
  s.camera->rect = {0.125f, 0, 0.75f, 1};
  engine_.RunFrames(2);
  const Image img = Shot(renderer(), "letterbox");
  for (int y : {5, 180, 355}) {
    for (int x : {0, 70, 570, 639}) {
      const Image::Px p = img.At(x, y);
      EXPECT_LT(p.r + p.g + p.b, 0.01f) << x << "," << y;
    }
    EXPECT_GT(Brightness(img.At(320, y)), 0.1f) << y;
  }
}

// Stands in for the UI toolkit's drawer: each visible widget as one plain quad.
void WidgetQuads(std::vector<UiQuad>& out) {
  for (GameObject* o : Engine::Current()->Objects()) {
    for (const auto& c : o->Components()) {
      if (auto* w = dynamic_cast<UIWidget*>(c.get()); w && w->IsVisible()) {
        out.push_back({w->ScreenRect(), nullptr, {0, 0, 1, 1}, w->DrawColor(), w->depth, 0});
      }
    }
  }
}

TEST_F(RenderGl, ResizeChangesTheScreenTheFrameAndWhereAnchoredUiLands) {
  BuildRideScene();
  GameObject* root = GameObject::Create("UI Root");
  root->AddComponent<UIRoot>();
  GameObject* button = GameObject::Create("BtnPause", &root->transform);
  auto* sprite = button->AddComponent<UISprite>();
  sprite->width = 120;
  sprite->height = 80;
  sprite->color = {1, 0.5f, 0, 1};
  sprite->anchor = UIAnchor::BottomRight;
  sprite->anchorOffset = {-100, 60};
  button->AddComponent<UIButton>();
  renderer().SetUiSource(WidgetQuads);

  for (auto [w, h] : {std::pair{640, 360}, {960, 400}, {400, 600}}) {
    renderer().Resize(w, h);
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);
    engine_.RunFrames(2);
    const Image img = Shot(renderer(), "ui_anchor_" + std::to_string(w) + "x" + std::to_string(h));
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    // The button's centre: 100 design pixels left of and 60 above the bottom-right corner.
    const float scale = std::min(w / 1280.0f, h / 720.0f);
    const Image::Px centre = img.Mean(static_cast<int>(w - 100 * scale), static_cast<int>(h - 60 * scale));
    EXPECT_NEAR(centre.r, 1.0f, 0.02f) << w << "x" << h;
    EXPECT_NEAR(centre.g, 0.5f, 0.02f) << w << "x" << h;
    EXPECT_NEAR(centre.b, 0.0f, 0.02f) << w << "x" << h;
  }
}

// A texture goes up to the GPU the first frame it is drawn and again when it changed (a label's
// new text): the quads drawn before it must keep their own texture.
TEST_F(RenderGl, UiQuadsKeepTheirTexturesWhileALaterOneGoesUp) {
  BuildRideScene();
  struct Swatch {
    Rect screen;
    Color color;
  };
  std::vector<Swatch> swatches = {{{40, 40, 80, 80}, {0.9f, 0.1f, 0.1f, 1}},
                                  {{160, 40, 80, 80}, {0.1f, 0.1f, 0.9f, 1}},
                                  {{280, 40, 80, 80}, {0.1f, 0.9f, 0.1f, 1}}};
  std::vector<TexturePtr> textures;
  for (const Swatch& s : swatches) textures.push_back(std::make_shared<Texture>(4, 4, s.color));
  renderer().SetUiSource([&](std::vector<UiQuad>& out) {
    for (size_t i = 0; i < swatches.size(); ++i) {
      out.push_back({swatches[i].screen, textures[i], {0, 0, 1, 1}, Color::White(), 0, 0});
    }
  });
  auto check = [&](const char* when) {
    const Image img = Shot(renderer(), "ui_textures");
    for (const Swatch& s : swatches) {
      const Image::Px p = img.Mean(static_cast<int>(s.screen.x + s.screen.width / 2),
                                   static_cast<int>(s.screen.y + s.screen.height / 2));
      EXPECT_NEAR(p.r, s.color.r, 0.02f) << when << " at x " << s.screen.x;
      EXPECT_NEAR(p.g, s.color.g, 0.02f) << when << " at x " << s.screen.x;
      EXPECT_NEAR(p.b, s.color.b, 0.02f) << when << " at x " << s.screen.x;
    }
  };
  engine_.RunFrames(1);
  check("every texture new");
  engine_.RunFrames(1);
  check("every texture up already");
  // The middle one changes colour: only it goes up again, between the other two.
  swatches[1].color = {0.9f, 0.9f, 0.1f, 1};
  textures[1]->SetPixels(std::vector<Color>(16, swatches[1].color));
  textures[1]->Apply();
  engine_.RunFrames(1);
  check("the middle texture changed");
}

TEST_F(RenderGl, BlurFollowsTheStrongestActiveVolumeAndNoneIsSharp) {
  BuildRideScene();
  engine_.RunFrames(2);
  const double sharp = Shot(renderer(), "blur_0").Detail();
  auto detailWith = [&](const char* name) {
    engine_.RunFrames(1);
    return Shot(renderer(), name).Detail();
  };
  auto* strong = GameObject::Create("RideEndBlur")->AddComponent<PostProcessVolume>();
  strong->weight = 0.5f;
  const double half = detailWith("blur_half");
  strong->weight = 1;
  const double full = detailWith("blur_1");
  strong->weight = 3;
  const double over = detailWith("blur_over");
  strong->weight = 0.5f;
  auto* weak = GameObject::Create("FadingBlur")->AddComponent<PostProcessVolume>();
  weak->weight = 0.25f;
  const double both = detailWith("blur_both");
  strong->SetEnabled(false);
  const double weakOnly = detailWith("blur_weak");
  weak->gameObject()->SetActive(false);
  const double none = detailWith("blur_off");

  EXPECT_LT(full, sharp * 0.5);
  EXPECT_LT(full, half);
  EXPECT_LT(half, sharp);
  EXPECT_NEAR(over, full, full * 0.01) << "a weight past 1 blurs as much as 1";
  EXPECT_NEAR(both, half, half * 0.01) << "the weaker volume must not add to the stronger";
  EXPECT_GT(weakOnly, half) << "a disabled volume still blurs";
  EXPECT_LT(weakOnly, sharp);
  EXPECT_NEAR(none, sharp, sharp * 0.02) << "a volume on an inactive object still blurs";
}

// A level view towards azimuth 160 over open sea, where every backdrop look has land.
struct HorizonView {
  static constexpr float kAzimuth = 160, kEyeHeight = 1.3f;
  Camera* camera = nullptr;
};

HorizonView BuildHorizonView() {
  HorizonView v;
  BuildLightAndSea();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  const float a = HorizonView::kAzimuth * math::kDeg2Rad;
  cam->transform.localPosition = {0, HorizonView::kEyeHeight, 0};
  cam->transform.LookAt(cam->transform.localPosition + Vec3(std::sin(a), 0, std::cos(a)) * 100.0f);
  v.camera = cam->AddComponent<Camera>();
  v.camera->fieldOfView = 55;
  v.camera->farClipPlane = 800;
  return v;
}

// The image row at `elevation` degrees above the horizon, straight ahead of a level camera.
int RowAt(const Camera& cam, float elevation, int height) {
  const float t = std::tan(elevation * math::kDeg2Rad) / std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
  return static_cast<int>(std::lround((1 - t) * 0.5f * static_cast<float>(height)));
}

// Where two frames of the horizon view differ: columns with land (a pixel clearly darker) between
// the horizon and the hills' highest tops, and the largest change above or below that band.
struct HorizonChange {
  int columnsWithLand = 0;
  float outsideBand = 0;
};

HorizonChange Compare(const Image& open, const Image& shown, const Camera& cam) {
  // The land runs from 1 degree under the horizon to at most about 12 above it.
  const int top = RowAt(cam, 12.5f, open.height), bottom = RowAt(cam, -1.5f, open.height);
  HorizonChange c;
  for (int x = 0; x < open.width; ++x) {
    bool land = false;
    for (int y = 0; y < open.height; ++y) {
      const float d = Brightness(open.At(x, y)) - Brightness(shown.At(x, y));
      if (y >= top && y <= bottom) {
        land = land || d > 0.08f;
      } else {
        c.outsideBand = std::max(c.outsideBand, std::fabs(d));
      }
    }
    c.columnsWithLand += land ? 1 : 0;
  }
  return c;
}

TEST_F(RenderGl, EachBackdropLookStandsOnTheHorizonAndNowhereElse) {
  const HorizonView view = BuildHorizonView();
  engine_.RunFrames(2);
  const Image open = Shot(renderer(), "horizon_open");
  for (int kind = 1; kind <= SkyBackdrop::kKinds; ++kind) {
    GameObject* o = GameObject::Create("Backdrop");
    o->AddComponent<SkyBackdrop>()->kind = kind;
    engine_.RunFrames(1);
    const HorizonChange c = Compare(open, Shot(renderer(), "horizon_" + std::to_string(kind)), *view.camera);
    EXPECT_GT(c.columnsWithLand, open.width * 9 / 10) << "kind " << kind;
    EXPECT_LT(c.outsideBand, 0.02f) << "kind " << kind << ": land high in the sky or over the sea";
    GameObject::Destroy(o);
  }
}

TEST_F(RenderGl, ABackdropShowsOnlyWhenActiveAndAKnownLookAndTheFirstOneCounts) {
  const HorizonView view = BuildHorizonView();
  engine_.RunFrames(2);
  const Image open = Shot(renderer(), "horizon_open");
  struct Case {
    const char* what;
    std::vector<int> kinds;  // one backdrop object each, in this order
    bool inactive = false, disabled = false;
    int showsKind = 0;  // whose land must show; 0 none
  };
  const std::vector<Case> cases = {
      {"none", {0}},
      {"past the last look", {SkyBackdrop::kKinds + 1}},
      {"negative", {-1}},
      {"on an inactive object", {3}, true},
      {"disabled", {3}, false, true},
      {"the first of two", {3, 2}, false, false, 3},
  };
  for (const Case& c : cases) {
    std::vector<GameObject*> made;
    for (int kind : c.kinds) {
      GameObject* o = GameObject::Create("Backdrop");
      auto* b = o->AddComponent<SkyBackdrop>();
      b->kind = kind;
      b->SetEnabled(!c.disabled);
      o->SetActive(!c.inactive);
      made.push_back(o);
    }
    Log::StartCapture();
    engine_.RunFrames(1);
    Log::StopCapture();
    const Image shot = Shot(renderer(), std::string("backdrop_case_") + std::to_string(&c - cases.data()));
    for (GameObject* o : made) GameObject::Destroy(o);
    if (c.showsKind == 0) {
      const HorizonChange change = Compare(open, shot, *view.camera);
      EXPECT_EQ(change.columnsWithLand, 0) << c.what;
      EXPECT_LT(change.outsideBand, 0.02f) << c.what;
    } else {
      GameObject* alone = GameObject::Create("Backdrop");
      alone->AddComponent<SkyBackdrop>()->kind = c.showsKind;
      engine_.RunFrames(1);
      const Image expected = Shot(renderer(), "backdrop_alone");
      GameObject::Destroy(alone);
      float largest = 0;
      for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x)
          largest = std::max(largest, std::fabs(Brightness(shot.At(x, y)) - Brightness(expected.At(x, y))));
      }
      EXPECT_LT(largest, 0.02f) << c.what;
    }
    const bool unknown = c.kinds[0] < 0 || c.kinds[0] > SkyBackdrop::kKinds;
    EXPECT_EQ(Log::Contains("SkyBackdrop kind " + std::to_string(c.kinds[0])), unknown)
        << c.what << ": an unknown look is named in the log, a known one is not";
  }
}

// Headless, no swap waits for a frame: unless the renderer does, the driver queues frame after
// frame, each holding its binned triangles. A big frame takes long enough to draw that one left
// unwaited for is still queued when the next has been handed over. (No blur: sampling the frame
// for it makes the driver finish the frame anyway.)
TEST_F(RenderGl, AFrameNotShownIsFinishedBeforeTheNextIsDrawn) {
  BuildRideScene();
  renderer().Resize(3840, 2160);
  engine_.RunFrames(1);
  for (int frame = 0; frame < 3; ++frame) {
    // Signalled when everything handed to the driver so far, the last frame included, is drawn.
    const GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    engine_.RunFrames(1);
    GLint status = GL_UNSIGNALED;
    glGetSynciv(drawn, GL_SYNC_STATUS, 1, nullptr, &status);
    glDeleteSync(drawn);
    EXPECT_EQ(status, GL_SIGNALED) << "frame " << frame << " was still queued behind the next";
  }
}

TEST_F(RenderGl, ReloadingASceneKeepsAsManyGpuCopiesAsOneLoad) {
  // Each load makes its own meshes and textures, as the game's scenes do.
  Engine::RegisterScene("RenderGlReload", [] {
    RideScene s = BuildRideScene();
    s.spray->Play();
    s.wave->SetBlendShapeWeight(0, 40);
    auto texture = std::make_shared<Texture>(32, 32, Color{0.8f, 0.6f, 0.2f, 1});
    for (const float x : {-2.0f, 2.0f}) {
      GameObject* o = GameObject::Create("Textured");
      o->AddComponent<MeshFilter>()->mesh = Quad({x, 4, 0}, {0, 0, 1}, 1);
      auto m = MakeMaterial(ShaderKind::Lit, Color::White());
      m->mainTexture = texture;
      o->AddComponent<MeshRenderer>()->SetSharedMaterial(0, m);
    }
  });
  struct Held {
    size_t meshes, textures;
    uint64_t uploads;  // over the load and its frames
  };
  std::vector<Held> loads;
  for (int load = 0; load < 5; ++load) {
    const uint64_t before = renderer().MeshUploads();
    ASSERT_TRUE(engine_.LoadSceneNow("RenderGlReload"));
    engine_.RunFrames(3);
    loads.push_back(
        {renderer().CachedMeshes(), renderer().CachedTextures(), renderer().MeshUploads() - before});
  }
  // 1 sea + 1 wave + 2 markers + 2 textured quads; the textured quads share their texture.
  EXPECT_EQ(loads[0].meshes, 6u);
  EXPECT_EQ(loads[0].textures, 1u);
  for (size_t i = 1; i < loads.size(); ++i) {
    EXPECT_EQ(loads[i].meshes, loads[0].meshes) << "load " << i;
    EXPECT_EQ(loads[i].textures, loads[0].textures) << "load " << i;
    EXPECT_EQ(loads[i].uploads, loads[0].uploads) << "load " << i;
  }
}

TEST_F(RenderGl, ShaderThatFailsToCompileOrLinkIsNamedWithTheDriversWords) {
  const std::string vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
  const std::string fragment =
      "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
  struct Case {
    const char* what;
    std::string vs, fs;
    const char* expected;
  };
  for (const Case& c : {Case{"syntax", vertex, "#version 300 es\nvoid main( {",
                             "the broken fragment shader didn't compile: "},
                        Case{"vertex", "#version 300 es\nvoid main() { undefinedCall(); }", fragment,
                             "the broken vertex shader didn't compile: "},
                        Case{"link",
                             "#version 300 es\nout vec3 vOnlyHere;\nvoid main() { vOnlyHere = vec3(1.0); "
                             "gl_Position = vec4(0.0); }",
                             "#version 300 es\nprecision mediump float;\nin vec4 vOnlyHere;\nout vec4 "
                             "c;\nvoid main() { c = vOnlyHere; }",
                             "the broken shader didn't link: "}}) {
    std::string error;
    EXPECT_FALSE(CompileGlProgram("broken", c.vs, c.fs, &error)) << c.what;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    EXPECT_GT(error.size(), std::string(c.expected).size() + 3) << c.what << ": the driver's log is missing";
  }
  std::string error;
  EXPECT_TRUE(CompileGlProgram("fine", vertex, fragment, &error)) << error;
}

}  // namespace
}  // namespace kelpa
