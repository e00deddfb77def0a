// The surfer figure drawn by the game's own renderer, close up at 1280 x 720 over the sea: every
// body in the main poses (standing, crouched in the barrel, paddling, a grab in the air, falling)
// and a portrait of its head, written to $KELPA_CHART_DIR when set to look at by eye. Drawn flat
// with the ride's recolouring, the standing rider shows its suit, its bib and its skin from the front.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/figure/surfer_atlas.h"
#include "content/figure/surfer_figure.h"
#include "content/figure/surfer_pose.h"
#include "content/materials.h"
#include "content/surfer_figure_test_util.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/render/visibility.h"

namespace kelpa {
namespace {

using namespace surfer_test;

constexpr int kWidth = 1280, kHeight = 720;
// The figure stands this high over the sea, so the board's bottom and fins show.
constexpr float kLift = 0.35f;

const Color kSuitColour{0.1f, 0.2f, 0.9f, 1}, kBibColour{0.95f, 0.85f, 0.1f, 1};

struct Shot {
  const char* name;
  std::function<void(Animator&)> set;
  float seconds = 1.5f;
};

const Shot kShots[] = {
    {"stand", [](Animator& a) { a.SetBool("TakeOff", true); }},
    {"barrel",
     [](Animator& a) {
       a.SetBool("TakeOff", true);
       a.SetBool("Stall", true);
       a.SetBool("Barrel", true);
     }},
    {"paddle", [](Animator& a) { a.SetFloat("PaddleSpeed", 1.0f); }, 0.8f},
    {"grab",
     [](Animator& a) {
       a.SetBool("TakeOff", true);
       a.SetBool("Aerial", true);
       a.SetInteger("Grab", 1);
     }},
    {"fall",
     [](Animator& a) {
       a.SetBool("TakeOff", true);
       a.SetTrigger("TakeOff");
     },
     1.0f},
};

// The ride's recolouring: pure green takes the suit colour, pure red the bib's.
TexturePtr Recoloured(const Texture& tex) {
  auto out = std::make_shared<Texture>(tex);
  std::vector<Color> px = out->Pixels();
  for (Color& c : px) {
    if (c == Color{0, 1, 0, 1}) c = kSuitColour;
    if (c == Color{1, 0, 0, 1}) c = kBibColour;
  }
  out->SetPixels(std::move(px));
  out->Apply();
  return out;
}

class SurferFigureCloseUp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    renderer_ = std::make_unique<GlRenderer>(true);
    RendererConfig config;
    config.width = kWidth;
    config.height = kHeight;
    Log::SetEchoToStderr(false);
    if (!renderer_->Init(config)) renderer_.reset();
    Log::SetEchoToStderr(true);
  }
  static void TearDownTestSuite() { renderer_.reset(); }

  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no GLES 3.0 context can be made here";
    engine.AddSystem(&visibility);
    engine.AddSystem(renderer_.get());
    GameObject* light = GameObject::Create("Directional Light");
    auto* lighting = light->AddComponent<SceneLighting>();
    lighting->sunDirection = glm::normalize(Vec3(-0.5f, -0.75f, -0.45f));
    GameObject* sea = GameObject::Create("Sea");
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}};
    m->normals.assign(4, Vec3(0, 1, 0));
    m->uv = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    m->subMeshes = {{0, 2, 1, 0, 3, 2}};
    sea->AddComponent<MeshFilter>()->mesh = m;
    sea->AddComponent<MeshRenderer>()->SetSharedMaterial(0, MakeOceanMaterial(0));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 34;
    camera->nearClipPlane = 0.05f;
    camera->backgroundColor = lighting->skyHorizon;
  }
  void TearDown() override {
    if (!renderer_) return;
    engine.DestroyAll();
    engine.RemoveSystem(renderer_.get());
    engine.RemoveSystem(&visibility);
  }

  GameObject* Figure(int body, const Shot& shot) {
    GameObject* f = BuildSurferFigure(body);
    f->transform.localPosition = Vec3(0, kLift, 0);
    shot.set(Anim(f));
    Settle(f, shot.seconds);
    return f;
  }
  void Look(Vec3 from, Vec3 at) {
    camera->transform().localPosition = from;
    camera->transform().LookAt(at);
  }
  // The rider from in front (it faces +X), a little towards the nose and from above.
  void LookAtRider() { Look(Vec3(3.3f, kLift + 1.7f, 2.1f), Vec3(0, kLift + 0.75f, 0.05f)); }
  void Draw(const std::string& name) {
    engine.RunFrame();
    if (const char* dir = std::getenv("KELPA_CHART_DIR"); dir && *dir) {
      std::filesystem::create_directories(dir);
      ASSERT_TRUE(renderer_->Screenshot((std::filesystem::path(dir) / (name + ".png")).string()));
    }
  }

  Engine engine;
  VisibilitySystem visibility;
  Camera* camera = nullptr;
  static std::unique_ptr<GlRenderer> renderer_;
};

std::unique_ptr<GlRenderer> SurferFigureCloseUp::renderer_;

TEST_F(SurferFigureCloseUp, EveryBodyInTheMainPoses) {
  for (int body = 0; body < 4; ++body) {
    for (const Shot& shot : kShots) {
      SCOPED_TRACE(shot.name);
      GameObject* f = Figure(body, shot);
      LookAtRider();
      Draw("closeup_body" + std::to_string(body) + "_" + shot.name);
      if (std::string(shot.name) == "stand") {
        // The face, from where the head looks.
        const Transform& head = Bone(f, kBoneHead)->transform;
        const Vec3 centre = head.TransformPoint(Vec3(0, 0.16f, 0));
        Look(centre + head.TransformDirection(Vec3(0.25f, 0.12f, 1)) * 1.1f, centre);
        Draw("closeup_body" + std::to_string(body) + "_head");
      }
      if (body == 0 && std::string(shot.name) == "stand") {
        // The board from the heel side, low down (rocker, rails and fins), and from under the nose.
        Look(Vec3(-2.6f, kLift + 0.12f, 0.1f), Vec3(0, kLift + 0.1f, 0.05f));
        Draw("closeup_board_side");
        Look(Vec3(-0.9f, kLift - 0.3f, 1.9f), Vec3(0, kLift, -0.2f));
        Draw("closeup_board_below");
      }
      GameObject::Destroy(f);
      engine.RunFrame();
    }
  }
}

TEST_F(SurferFigureCloseUp, TheStandingRiderShowsSuitBibAndSkinInTheRidesColours) {
  for (int body = 0; body < 4; ++body) {
    SCOPED_TRACE(body);
    GameObject* f = Figure(body, kShots[0]);
    auto* own = f->GetComponent<MeshRenderer>();
    const TexturePtr plain = own->sharedMaterials[0]->mainTexture;
    const Color skin = plain->GetPixel(surfer_atlas::kSkin.x + 2, surfer_atlas::kSkin.y + 2);
    // Flat, so a colour on screen is the texture's.
    MaterialPtr flat = MakeSurferMaterial(Recoloured(*plain));
    flat->shader = ShaderKind::Unlit;
    own->SetSharedMaterial(0, flat);
    Pose(f).Step(kFrame);
    LookAtRider();
    engine.RunFrame();
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer_->ReadPixels(rgba));
    auto count = [&](Color c) {
      int n = 0;
      for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const auto near = [](uint8_t v, float f) {
          return std::abs(static_cast<float>(v) / 255 - f) < 0.02f;
        };
        if (near(rgba[i], c.r) && near(rgba[i + 1], c.g) && near(rgba[i + 2], c.b)) ++n;
      }
      return n;
    };
    // A thousandth of the frame each at least: the rider fills about a tenth.
    const int least = kWidth * kHeight / 1000;
    EXPECT_GT(count(kSuitColour), least);
    EXPECT_GT(count(kBibColour), least);
    EXPECT_GT(count(skin), least);
    EXPECT_EQ(count({0, 1, 0, 1}), 0);
    EXPECT_EQ(count({1, 0, 0, 1}), 0);
    GameObject::Destroy(f);
    engine.RunFrame();
  }
}

}  // namespace
}  // namespace kelpa
