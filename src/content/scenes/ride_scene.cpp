#include "content/scenes/ride_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "camera/cam_controller.h"
#include "camera/cam_peniche.h"
#include "camera/cam_teahupoo.h"
#include "content/game_content.h"
#include "content/materials.h"
#include "content/ride_replays.h"
#include "content/scenes/ride_hud.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ride_panels.h"
#include "content/scenes/ride_splashes.h"
#include "content/scenes/ride_surfer.h"
#include "content/wave_classes.h"
#include "content/wave_mesh/wave_segment_mesh.h"
#include "frame/global.h"
#include "frontend/boke_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"
#include "wave/surroundings/teahupoo_bg_controller.h"
#include "wave/surroundings/tube_spit.h"
#include "wave/wave_builder.h"
#include "wave/wave_move.h"
#include "wave/wave_sets.h"

namespace kelpa {
namespace {

// A flat quad mesh facing up, for the open sea.
MeshPtr FlatPlane(float halfSizeX, float zNear, float zFar) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-halfSizeX, 0, zFar}, {halfSizeX, 0, zFar}, {halfSizeX, 0, zNear}, {-halfSizeX, 0, zNear}};
  m->normals.assign(4, Vec3(0, 1, 0));
  m->uv = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  // Counter-clockwise seen from above: (0, 2, 1) and (0, 3, 2) with z growing towards the viewer.
  m->subMeshes = {{0, 2, 1, 0, 3, 2}};
  return m;
}

GameObject* MakeSpray(const std::string& name, Transform* parent, Vec3 localPos) {
  GameObject* s = GameObject::Create(name, parent);
  s->transform.localPosition = localPos;
  auto* ps = s->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 120;
  ps->startSpeed = 3.5f;
  ps->startLifetime = 0.9f;
  ps->startSize = 0.35f;
  ps->spread = 0.6f;
  ps->loop = false;
  ps->duration = 1.2f;
  ps->material = MakeSprayMaterial();
  return s;
}

// Teahupoo's mountains: an arc of peaks round the origin, from the shore behind the take-off to
// far down the line where the ride looks, symmetric about the diagonal (-1, 0, 1), so the quarter
// turn of mirror mode lays it exactly where the mirrored ride sees it (the turn takes (-a, 0, a)
// to (a, 0, a)). Flat-shaded, far enough for the fog to haze it.
MeshPtr RidgeMesh() {
  constexpr float kRadius = 340, kHalfWidth = 45;
  constexpr float kFrom = 40, kTo = 230;  // degrees from +x toward +z
  constexpr int kSteps = 64;
  auto m = std::make_shared<Mesh>();
  std::vector<uint32_t> tris;
  auto face = [&](Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = math::Normalized(glm::cross(b - a, c - a));
    if (n.y < 0) n = -n;
    for (const Vec3& v : {a, b, c}) {
      tris.push_back(static_cast<uint32_t>(m->vertices.size()));
      m->vertices.push_back(v);
      m->normals.push_back(n);
      m->uv.emplace_back(0, 0);
    }
  };
  // Height at an angle: the high peaks down the line, lower hills toward the diagonal.
  auto height = [](float deg) {
    const float d = std::fabs(deg - 135) / 95;  // 0 on the diagonal, 1 at the ends
    auto bump = [d](float at, float width) { return std::exp(-(d - at) * (d - at) / (width * width)); };
    return 6 + 55 * bump(0.76f, 0.13f) + 30 * bump(0.55f, 0.12f) + 18 * bump(0.3f, 0.2f) +
           5 * std::cos(d * 47);
  };
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = kFrom + (kTo - kFrom) * static_cast<float>(i) / kSteps;
    const float a1 = kFrom + (kTo - kFrom) * static_cast<float>(i + 1) / kSteps;
    const Vec3 dir0(std::cos(glm::radians(a0)), 0, std::sin(glm::radians(a0)));
    const Vec3 dir1(std::cos(glm::radians(a1)), 0, std::sin(glm::radians(a1)));
    const Vec3 top0 = dir0 * kRadius + Vec3(0, height(a0), 0);
    const Vec3 top1 = dir1 * kRadius + Vec3(0, height(a1), 0);
    for (const float side : {-1.0f, 1.0f}) {
      const Vec3 foot0 = dir0 * (kRadius + side * kHalfWidth);
      const Vec3 foot1 = dir1 * (kRadius + side * kHalfWidth);
      face(foot0, top0, top1);
      face(foot0, top1, foot1);
    }
  }
  m->subMeshes = {tris};
  return m;
}

void BuildTeahupooBackground(GameObject* player) {
  GameObject* bg = GameObject::Create("TeahupooBG");
  bg->AddComponent<MeshFilter>()->mesh = RidgeMesh();
  auto material = std::make_shared<Material>();
  material->shader = ShaderKind::Lit;
  material->color = {0.13f, 0.27f, 0.19f, 1};
  material->doubleSided = true;
  bg->AddComponent<MeshRenderer>()->SetSharedMaterial(0, material);
  PlayerPhysic* surfer = player->GetComponent<PlayerPhysic>();
  bg->AddComponent<TeahupooBGController>()->Follow(surfer, surfer);
}

// The segment meshes depend only on the preset: made once per run, shared by every load
// (segments deform copies of their own, so sharing the rest shape is safe).
struct SegmentMeshes {
  MeshPtr water;
  MeshPtr wall;
};

const SegmentMeshes& MeshesFor(const std::string& preset, int variant, const WaveSegmentParams& params) {
  static std::map<std::pair<std::string, int>, SegmentMeshes> cache;
  SegmentMeshes& m = cache[{preset, variant}];
  if (!m.water) {
    m.water = BuildWaveSegmentMesh(params);
    m.wall = BuildWaveWallMesh(params);
  }
  return m;
}

}  // namespace

GameObject* BuildWaveSegmentObject(const SpotConfig& spot, int variant, bool active) {
  const WaveSegmentParams params = PresetFor(spot.segmentPreset, variant);
  const SegmentMeshes& meshes = MeshesFor(spot.segmentPreset, variant, params);
  GameObject* w = GameObject::Create(variant < 0 ? "wave" : "wave" + std::to_string(variant));
  w->tag = "wave";
  w->SetActive(active);
  auto* skin = w->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(meshes.water);
  skin->SetSharedMaterial(0, MakeWaterMaterial(spot.spotNo));
  skin->SetSharedMaterial(1, MakeFoamMaterial());
  w->AddComponent<MeshCollider>();
  WaveMove* move = FindSegmentClass(spot.segmentClass)->add(w);

  GameObject* wall = GameObject::Create("wall", &w->transform);
  wall->tag = "wall";
  auto* wallCollider = wall->AddComponent<MeshCollider>();
  wallCollider->SetMesh(meshes.wall);

  GameObject* lip = MakeSpray("LipSpray", &w->transform, Vec3(0, params.height * 0.1f, params.height * 1.3f));
  move->bottomHitParticle = lip;
  return w;
}

void BuildRideScene(const SpotConfig& spot, GameContent& content) {
  // Before anything draws a random number: the ride is kept (or replayed) from here.
  RideReplays::BeginRide(spot.scene);
  GameObject::Create("RideReplayWatch")->AddComponent<RideReplayWatch>();
  GameObject* light = GameObject::Create("Directional Light");
  light->AddComponent<SceneLighting>();
  // The skyline behind each spot: headland, jungle peaks, dunes, coastal hills, far ridge, rock domes,
  // cliffs.
  static constexpr int kBackdrops[7] = {1, 2, 3, 4, 5, 6, 7};
  light->AddComponent<SkyBackdrop>()->kind = kBackdrops[spot.spotNo];

  const bool isSet = !spot.variants.empty();
  BuildWaveSegmentObject(spot, -1, true);

  GameObject* wp = GameObject::Create("WavePoint");
  WavePoint* point = FindWaveClass(spot.waveClass)->add(wp);
  point->spotNo = spot.spotNo;
  point->quantityLeft = spot.quantityLeft;
  point->quantityRight = spot.quantityRight;
  point->waveSpeed = spot.waveSpeed;
  if (isSet) {
    for (int v : spot.variants) point->waves.push_back(BuildWaveSegmentObject(spot, v, false));
  }
  if (auto* peniche = dynamic_cast<WavePeniche*>(point)) {
    GameObject* hit = MakeSpray("BottomHit", nullptr, Vec3(0, 0.3f, 2));
    hit->SetActive(false);
    peniche->bottomHitParticle = hit;
    // The spray the tube spits out, aimed along -X (it turns itself for waves running the other way).
    GameObject* blow = MakeSpray("Blow", nullptr, Vec3(0, 1.0f, 0.5f));
    blow->transform.localRotation = math::Euler(0, 0, 90);
    auto* blowSpray = blow->GetComponent<ParticleSystem>();
    blowSpray->duration = 0.8f;
    blowSpray->emission.rateOverTime = 250;
    blowSpray->startSpeed = 8;
    blow->AddComponent<TubeSpit>();
  }
  if (auto* tea = dynamic_cast<WaveTeahupooNew*>(point)) {
    for (size_t v = 0; v < spot.variants.size(); ++v) {
      GameObject* marker = GameObject::Create("TubeCamPos" + std::to_string(v));
      const float h = PresetFor(spot.segmentPreset, spot.variants[v]).height;
      // Beside the surfer on the origin side, whichever way the wave runs.
      marker->transform.localPosition = Vec3(0, h * 0.45f, h * 0.2f);
      tea->tubeCams.push_back(marker);
    }
  }

  GameObject* flat = GameObject::Create("flatface");
  flat->AddComponent<MeshFilter>()->mesh = FlatPlane(1000, 400, -600);
  flat->AddComponent<MeshRenderer>()->SetSharedMaterial(0, MakeOceanMaterial(spot.spotNo));

  // The ride screen and the input before the surfer: objects step in creation order, and the input
  // recorder and the input manager must have stepped before the surfer reads the buttons, so a
  // replay hands the surfer each step exactly what the buttons did.
  BuildRideHud(spot);
  const RidePanels panels = BuildRidePanels();
  BuildRideManagers(content);
  // The ride-end blur, sharp at every ride's start.
  GameObject* boke = GameObject::Create("Boke");
  boke->AddComponent<PostProcessVolume>();
  boke->AddComponent<BokeController>();
  GameObject* player = BuildRideSurfer(spot);
  player->GetComponent<PlayerPhysic>()->boardBuyPanel = panels.boardBuyPanel;
  if (spot.spotNo == Global::SPOT_TEAHUPOO) BuildTeahupooBackground(player);
  auto* splashes = GameObject::Create("Splashes")->AddComponent<RideSplashes>();
  const WaveSegmentParams shape = PresetFor(spot.segmentPreset, isSet ? spot.variants.front() : -1);
  // The lip lands about as far in front of the face as the spray of its foot sits (see above).
  splashes->lipFootZ = shape.height * 1.3f;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = spot.surfer.start + Vec3(-6, 2.5f, 9);
  cam->transform.LookAt(spot.surfer.start + Vec3(4, 1, -1));
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 55;
  camera->farClipPlane = 800;
  // The riding camera; Peniche and Teahupoo have their own tube views.
  CamController* rideCam = nullptr;
  if (spot.waveClass == "WavePeniche") {
    auto* peniche = cam->AddComponent<CamPeniche>();
    peniche->tubeCamPosition = spot.camera.tubeCamPosition;
    rideCam = peniche;
  } else if (spot.spotNo == Global::SPOT_TEAHUPOO) {
    rideCam = cam->AddComponent<CamTeahupoo>();
  } else {
    rideCam = cam->AddComponent<CamController>();
  }
  rideCam->surfer = player;
  rideCam->sideCamPos = GameObject::Find("SideCamPos");
  if (spot.camera.tubeCamPos) {
    GameObject* tube = GameObject::Create("TubeCamPos");
    tube->transform.localPosition = *spot.camera.tubeCamPos;
    rideCam->tubeCamPos = tube;
  }
  rideCam->limX = spot.camera.limX;
  rideCam->limZ = spot.camera.limZ;
}

void RegisterRideScenes(const std::shared_ptr<GameContent>& content) {
  for (const SpotConfig& spot : content->spots().All()) {
    Engine::RegisterScene(spot.scene, [content, &spot] { BuildRideScene(spot, *content); });
  }
}

}  // namespace kelpa
