#include "content/scenes/ride_surfer.h"

#include "content/figure/surfer_body.h"
#include "content/figure/surfer_figure.h"
#include "content/materials.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_components.h"
#include "surfer/maneuver_line.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

// The body that carries the rider: the board's size, so a failed take-off that lets it go lands
// it on the water like a board.
constexpr Vec3 kPlayerBoxCentre{0, 0.15f, 0};
constexpr Vec3 kPlayerBoxSize{0.5f, 0.3f, 1.9f};
constexpr float kPlayerMass = 70;

// The spray comes off the tail; the ride turns it with the lean.
constexpr Vec3 kSprayAt{0, 0.1f, -0.7f};

void ApplySpotValues(PlayerPhysic& pp, const SurferSpotValues& v) {
  pp.waveHeightMax = v.waveHeightMax;
  pp.waveHeightMin = v.waveHeightMin;
  pp.tubeLimitMax = v.tubeLimitMax;
  pp.tubeLimitMin = v.tubeLimitMin;
  pp.pullOutZ = v.pullOutZ;
  pp.pitchDelta = v.pitchDelta;
  pp.rollDelta = v.rollDelta;
  pp.bibs = v.bibs;
  pp.takeOffSpeed = v.takeOffSpeed;
  pp.takeOffWait = v.takeOffWait;
  pp.waveVelocity = v.waveVelocity;
  pp.tubeDepthLimit = v.tubeDepthLimit;
  pp.scoreMagAerial = v.scoreMagAerial;
  pp.scoreMagRipping = v.scoreMagRipping;
  pp.scoreMagTuberide = v.scoreMagTuberide;
  pp.scoreMagFloater = v.scoreMagFloater;
  pp.animController = kSurferController;
}

GameObject* BuildSpray(Transform* parent) {
  GameObject* spray = GameObject::Create("Spray", parent);
  spray->transform.localPosition = kSprayAt;
  auto* ps = spray->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 90;
  ps->startSpeed = 2.5f;
  ps->startLifetime = 0.6f;
  ps->startSize = 0.22f;
  ps->spread = 0.5f;
  ps->gravity = 6;
  ps->material = MakeSprayMaterial();
  return spray;
}

// The trail hangs from "Player", so its newest point follows the board; the renderer's points are
// in the world.
GameObject* BuildLine(const LineSpotValues& v, Transform* parent) {
  GameObject* obj = GameObject::Create("Line", parent);
  auto* line = obj->AddComponent<LineRenderer>();
  line->startWidth = 0.12f;
  line->endWidth = 0.02f;
  line->startColor = Color{1, 1, 1, 0.7f};
  line->endColor = Color{1, 1, 1, 0};
  line->material = MakeSprayMaterial();
  auto* trail = obj->AddComponent<ManeuverLine>();
  trail->updateInterval = v.updateInterval;
  trail->waveSpeed = v.waveSpeed;
  trail->arrayLength = v.arrayLength;
  return obj;
}

}  // namespace

GameObject* BuildRideSurfer(const SpotConfig& spot) {
  GameObject* player = GameObject::Create("Player");
  player->transform.localPosition = spot.surfer.start;
  auto* body = player->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->mass = kPlayerMass;
  auto* box = player->AddComponent<BoxCollider>();
  box->center = kPlayerBoxCentre;
  box->size = kPlayerBoxSize;
  box->SetEnabled(false);

  auto* pp = player->AddComponent<PlayerPhysic>();
  ApplySpotValues(*pp, spot.surfer);

  // The broken board rides along hidden, so a break shows it where the board was.
  BuildBrokenBoard(&player->transform);
  BuildSpray(&player->transform);

  // Templates only: the surfer makes its own copy, and an active template would be found by name
  // and tag in its place.
  for (int b = 0; b < kSurferBodyCount; ++b) {
    GameObject* figure = BuildSurferFigure(b);
    figure->SetActive(false);
    pp->surfers.push_back(figure);
  }
  BuildLine(spot.line, &player->transform);
  return player;
}

}  // namespace kelpa
