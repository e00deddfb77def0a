/*
 * Assembles the attract demo: a wave, a surfer in recoloured clothes, a camera on a dolly, and an
 * overlay with the logo and the tap hint. The builder creates the objects first and then hands
 * them to DemoRide, which from then on moves the surfer, the dolly, the camera and the spray each
 * frame. The wave preset is used twice, for the segments and for the ride's height scale, and the
 * two must agree. A tap on the hint and the end of the ride both lead to Opening::DemoCancel.
 */
#include "content/scenes/opening_scene.h"

#include <memory>
#include <vector>

#include "competition/surfers_manager.h"
#include "content/art/logos.h"
#include "content/figure/surfer_figure.h"
#include "content/game_content.h"
#include "content/materials.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/opening_ride.h"
#include "content/scenes/opening_wave.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ride_scene.h"
#include "content/scenes/ui_build.h"
#include "content/wave_mesh/wave_segment_mesh.h"
#include "frontend/opening.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "wave/surroundings/demo_scroller.h"

namespace kelpa {
namespace {

// The demo rides a big hollow wave with the first spot's water and sky.
constexpr const char* kWaterOf = "Ocean1";
constexpr const char* kWavePreset = "pipeline";
constexpr int kSegments = 40;
constexpr int kSkyline = 1;
// The figure: roster body 0 in blue trunks with a gold vest.
constexpr int kBody = 0;
constexpr const char* kTrunks = "Blue";
constexpr Color kVest{1, 0.85f, 0.1f, 1};

// A single quad at height 0, facing up. zNear must be greater than zFar, or the triangles turn
// over and face down. The texture repeats 40 times each way whatever the size: a plane 2000 wide
// and 1000 deep gets tiles of 50 by 25 units.
MeshPtr FlatPlane(float halfSizeX, float zNear, float zFar) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-halfSizeX, 0, zFar}, {halfSizeX, 0, zFar}, {halfSizeX, 0, zNear}, {-halfSizeX, 0, zNear}};
  m->normals.assign(4, Vec3(0, 1, 0));
  m->uv = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  // Counter-clockwise seen from above.
  m->subMeshes = {{0, 2, 1, 0, 3, 2}};
  return m;
}

// The figure's texture with the suit and vest colours in place of the marker colours.
TexturePtr DressedTexture() {
  // The recolouring works on a Texture of its own, copied from the one the figure builder returns.
  auto tex = std::make_shared<Texture>(*BuildSurferTexture(kBody));
  const Color suit = SurfersManager::GetPantsColor(kTrunks);
  std::vector<Color> pixels = tex->Pixels();
  for (Color& c : pixels) {
    // The match is exact, so just pure green and pure red count as markers; a blended shade
    // between two areas keeps its colour. The pixel's own alpha is carried over to the new colour.
    if (c.r == 0 && c.g == 1 && c.b == 0) {
      c = suit.WithAlpha(c.a);
    } else if (c.r == 1 && c.g == 0 && c.b == 0) {
      c = kVest.WithAlpha(c.a);
    }
  }
  tex->SetPixels(std::move(pixels));
  tex->Apply();
  return tex;
}

// The figure hangs under an empty parent because DemoRide places and turns "Surfer" itself and
// looks for the Animator among its children.
GameObject* BuildSurfer() {
  GameObject* surfer = GameObject::Create("Surfer");
  GameObject* figure = BuildSurferFigure(kBody, &surfer->transform);
  figure->name = "kaito_trunks";
  figure->GetComponent<MeshRenderer>()->SetSharedMaterial(0, MakeSurferMaterial(DressedTexture()));
  return surfer;
}

GameObject* BuildBlow() {
  GameObject* blow = GameObject::Create("Blow");
  auto* ps = blow->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 260;
  ps->startSpeed = 9;
  ps->startLifetime = 0.8f;
  ps->startSize = 0.4f;
  ps->spread = 0.35f;
  ps->gravity = 3;
  // Not looping, it gives one burst: 260 a second for 0.8 s is about 208 particles. At speed 9
  // they cover some 7 units in their lifetime, enough to reach the rider, whom DemoRide keeps at
  // most 6 units ahead of it.
  ps->loop = false;
  ps->duration = 0.8f;
  ps->material = MakeSprayMaterial();
  return blow;
}

void BuildOverlay(Opening* opening) {
  GameObject* root = MakeMenuRoot();

  auto* logo = MakeObject("KELPA", root, {0, 0})->AddComponent<UITexture>();
  logo->texture = ProductLogoTexture();
  logo->width = 420;
  logo->height = 210;
  logo->depth = 5;
  logo->anchor = UIAnchor::TopLeft;
  // Offsets go to the logo's centre, so at 420 x 210 it stands 40 from the left edge and 20 from
  // the top.
  logo->anchorOffset = Vec2(250, -125);

  // "TAP TO START", breathing; the label is a button too, for a tap right on it.
  UILabel* tap = MakeMenuLabel("TapToStart", root, {0, 0}, "opening_tap", 34, 700);
  tap->anchor = UIAnchor::Bottom;
  tap->anchorOffset = Vec2(0, 64);
  tap->outlineColor = Color{0.02f, 0.09f, 0.19f, 0.6f};
  AddBreathingFade(tap->gameObject());
  auto* button = tap->gameObject()->AddComponent<UIButton>();
  // The callback holds a plain pointer, so the Opening component must live as long as this button.
  button->onClick.Add([opening] { opening->DemoCancel(); });
}

}  // namespace

void BuildOpeningScene(GameContent& content) {
  const SpotConfig* water = content.spots().ForScene(kWaterOf);
  // Leaves before any object is created, so a missing spot gives an empty scene and a log entry,
  // not half a demo.
  if (!water) {
    Log::Error(std::string("Opening: no spot \"") + kWaterOf + "\" for the demo's water");
    return;
  }
  // A copy, so the preset change below stays out of the spot held by the content. Its number is
  // kept and still selects the water material.
  SpotConfig spot = *water;
  spot.segmentPreset = kWavePreset;

  // The dolly first: the demo takes up the stored graphics level before the wave starts with it.
  GameObject* dolly = GameObject::Create("Opening");
  auto* opening = dolly->AddComponent<Opening>();
  auto* ride = dolly->AddComponent<DemoRide>();
  // A child of the dolly: DemoRide moves the parent and just turns the camera towards the surfer.
  GameObject* cam = GameObject::Create("Main Camera", &dolly->transform);
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  // A starting value; DemoRide::Place overwrites it with the framing's own angle, 50 at the start.
  camera->fieldOfView = 52;
  // Must reach past the far edge of the flat water at z -600.
  camera->farClipPlane = 800;

  GameObject* light = GameObject::Create("Directional Light");
  light->AddComponent<SceneLighting>();
  light->AddComponent<SkyBackdrop>()->kind = kSkyline;

  BuildWaveSegmentObject(spot, -1, true);
  GameObject* wp = GameObject::Create("WavePoint");
  auto* point = wp->AddComponent<OpeningWave>();
  point->spotNo = spot.spotNo;
  // OpeningWave::Awake takes the left or the right count depending on mirror mode, so both are
  // equal to keep the wave the same length.
  point->quantityLeft = kSegments;
  point->quantityRight = kSegments;
  // DemoRide's keyframes are timed by eye against these rates; changing them means retiming the
  // ride.
  point->waveSpeed = {60, 50, 42, 55, 35, 60, 40, 35, 30, 25};

  GameObject* flat = GameObject::Create("flatface");
  flat->AddComponent<MeshFilter>()->mesh = FlatPlane(1000, 400, -600);
  flat->AddComponent<MeshRenderer>()->SetSharedMaterial(0, MakeOceanMaterial(spot.spotNo));

  GameObject* rider = GameObject::Create("Player");
  rider->AddComponent<DemoRider>();
  GameObject* surfer = BuildSurfer();
  GameObject* blow = BuildBlow();
  GameObject::Create("DemoScroller")->AddComponent<DemoScroller>();

  ride->surfer = surfer;
  ride->camera = cam;
  ride->blow = blow;
  ride->rider = rider;
  ride->wave = point;
  // Face heights in the ride are fractions of this, so it has to come from the preset the segments
  // were built with. At a height of 3.6, a key of 0.3 puts the surfer 1.08 up the face.
  ride->waveHeight = PresetFor(kWavePreset, 0).height;
  ride->onEnd = [opening] { opening->DemoCancel(); };

  BuildOverlay(opening);
  BuildMenuManagers(content);
}

void RegisterOpeningScene(const std::shared_ptr<GameContent>& content) {
  // The lambda keeps its own shared_ptr, so the content stays alive for as long as the scene is
  // registered.
  Engine::RegisterScene("Opening", [content] { BuildOpeningScene(*content); });
}

}  // namespace kelpa
