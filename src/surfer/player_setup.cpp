// PlayerPhysic: creation, scene start and the per-step order.

#include <string>

#include "competition/board_damage.h"
#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "competition/timer.h"
#include "frame/global.h"
#include "input/input_manager.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/texture.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"
#include "sound/video_manager.h"
#include "surfer/player_physic.h"
#include "surfer/player_text.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

constexpr int kRideFrameRate = 30;
constexpr float kEdgeX = 15;        // behind this x the surfer is in the broken wave
constexpr float kLowestY = -0.2f;   // under this the surfer has gone over the back
constexpr float kFloatY = 0;        // where he lies on the sea after a pull-out
constexpr float kFloatDrag = 1.5f;  // share of his drift away from the wave lost per second there
constexpr float kFlatFaceX = 300;   // the flat sea is moved to the side the wave runs to
constexpr float kFlatFaceDrop = 0.2f;
constexpr float kSegmentWidth = 5;  // reference width of one wave segment
constexpr float kPaddleFollowSpeed = 0.6f;
constexpr float kPaddleFollow = 0.04f;  // body follows q while paddling fast
constexpr float kBigWaveHeight = 8;
constexpr int kHeatResultPracticeStart = 7;  // the heat result display's practice banner

void Hide(GameObject* obj) {
  if (obj) obj->SetActive(false);
}

GameObject* ChildNamed(GameObject* parent, const char* name) {
  Transform* t = parent ? parent->transform.Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// Colours compare on red, green and blue: the atlas marks suit and bib parts with pure colours.
bool SameRgb(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

// ---------------------------------------------------------------- creation

void PlayerPhysic::Awake() {
  instLeft = GameObject::Find("InstLeft");
  instRight = GameObject::Find("InstRight");
  instB = GameObject::Find("InstB");
  instATurn = GameObject::Find("InstATurn");
  instPower = GameObject::Find("InstPower");
  for (GameObject* prompt : {instLeft, instRight, instB, instATurn, instPower}) Hide(prompt);
  instA = GameObject::Find("InstA");
  if (Global::practice == 0 && Global::showPractice == 0) Hide(instA);
  instStep = 0;

  Time::SetTargetFrameRate(kRideFrameRate);

  // The ride starts afresh; the spot limits were handed over by the wave point and stay.
  surferState = STATE_PADDLE;
  stallState = STALLSTATE_NONE;
  airState = AIRSTATE_NONE;
  lastNormal = Vec3(0, 1, 0);
  landing = true;
  turnRadius = 100;
  pitch = pitchTarget = -10;
  locY = locYTarget = -0.25f;
  locZ = locZTarget = -1.2f;
  roll = rollTarget = 0;
  myScore = 0;
  variety = 0;
  airTimes = 0;
  best3rip = {0, 0, 0};
  pullout = wipeout = autoPullout = takeoff = fakie = false;
  // Presses made before the ride do not paddle.
  InputManager::NumOfReleasedA();

  FindCamController();
}

// ---------------------------------------------------------------- scene start

void PlayerPhysic::Start() {
  brokenBoard = GameObject::Find("brokenboard");
  Hide(brokenBoard);
  player = GameObject::Find("Player");
  if (!player) player = gameObject();
  playerBody = player->GetComponent<Rigidbody>();

  int body = 0;
  ReadRosterRecord(&body);
  if (GameObject* gauge = GameObject::Find("DamageGauge")) boardDamage = gauge->GetComponent<BoardDamage>();

  CreateFigure(body);
  if (GameObject* lineObj = GameObject::Find("Line")) {
    line = lineObj->GetComponent<LineRenderer>();
    if (line) line->SetEnabled(false);
  }
  SetUpManeuverLine();

  // The figure's own board and rig first: an active figure template would answer a search too.
  surfboard = ChildNamed(surfer, "surfboard");
  if (!surfboard) surfboard = GameObject::Find("surfboard");
  if (surfboard) {
    if (auto* box = surfboard->GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (auto* rb = surfboard->GetComponent<Rigidbody>()) rb->isKinematic = true;
  }
  rig = ChildNamed(surfer, "rig");
  if (rig) {
    if (auto* sphere = rig->GetComponent<SphereCollider>()) sphere->SetEnabled(false);
    if (auto* rb = rig->GetComponent<Rigidbody>()) rb->isKinematic = true;
  }

  trail = GameObject::Find("Spray");
  ps = trail ? trail->GetComponent<ParticleSystem>() : nullptr;
  if (ps) {
    maxEmission = ps->emission.rateOverTime;
    ps->Stop();
  }
  WinLoseBG = GameObject::Find("WinLoseBG");
  Hide(WinLoseBG);

  if (surferAnim) {
    if (!animController.empty()) surferAnim->controller = animController;
    surferAnim->SetBool("Goofy", isGoofy);
  }
  ColourSurferTexture();
  ReadWaveMesh();

  if (GameObject* wpObj = GameObject::Find("WavePoint")) wp = wpObj->GetComponent<WavePoint>();
  waveDirectionLeft = Global::mirror != (wp && wp->directionLeft);
  if (waveObject) {
    if (auto* skin = waveObject->GetComponent<SkinnedMeshRenderer>(); skin && skin->sharedMesh()) {
      waveSizeRatio = skin->sharedMesh()->GetBounds().Size().x / kSegmentWidth;
    }
  }
  MirrorStart();
  if (GameObject* flat = GameObject::Find("flatface")) {
    const Vec3 p = flat->transform.Position();
    flat->transform.SetPosition(Vec3(waveDirectionLeft ? -kFlatFaceX : kFlatFaceX, p.y - kFlatFaceDrop, p.z));
  }
  StartModeClock();
  SetRoundLabel();
  if (ScoreManager* score = ScoreManager::Instance()) score->Restart();
}

void PlayerPhysic::ReadRosterRecord(int* body) {
  SurfersManager* roster = SurfersManager::Instance();
  const Surfers* found = roster ? roster->playerData() : nullptr;
  if (!found) {
    SetUpPowerBar(0.5f);  // a scene started on its own: the gauge still works, the other defaults stand
    return;
  }
  const Surfers& record = *found;
  InputManager::turnWeight = record.agility == 5 ? 20.0f : record.agility == 4 ? 12.0f : 8.0f;
  SetUpPowerBar(record.durability == 5 ? 0.3f : record.durability == 4 ? 0.4f : 0.5f);
  surferPower = record.power;
  surferTechnic = record.technic;
  isGoofy = record.isGoofy;
  *body = record.body;
}

void PlayerPhysic::CreateFigure(int body) {
  if (body < 0 || body >= static_cast<int>(surfers.size()) || !surfers[static_cast<size_t>(body)]) {
    Log::Error("PlayerPhysic: no surfer figure for body " + std::to_string(body) + " in the scene's surfers");
    return;
  }
  surfer = GameObject::Instantiate(surfers[static_cast<size_t>(body)], &player->transform);
  surfer->SetActive(true);
  surfer->transform.SetLocalEulerAngles(Vec3(-10, 0, 0));
  surferAnim = surfer->GetComponentInChildren<Animator>();
}

void PlayerPhysic::ColourSurferTexture() {
  SurfersManager* roster = SurfersManager::Instance();
  const Surfers* record = roster ? roster->playerData() : nullptr;
  if (!record) return;
  GameObject* tagged = TaggedSurfer();
  RenderComponent* figureRenderer = tagged ? tagged->GetComponent<RenderComponent>() : nullptr;
  if (!roster->tex && figureRenderer && figureRenderer->material(0) &&
      figureRenderer->material(0)->mainTexture) {
    const Texture& source = *figureRenderer->material(0)->mainTexture;
    auto tex = std::make_shared<Texture>(source);
    Color suit;
    if (Global::spotNo == Global::SPOT_JBAY || Global::spotNo == Global::SPOT_PORTUGAL) {
      suit = Color::Black();
    } else if (Global::spotNo == Global::SPOT_TRESTLES) {
      suit = SurfersManager::GetWetColor(record->wetColor.value_or(""));
    } else {
      suit = SurfersManager::GetPantsColor(record->pantsColor.value_or(""));
    }
    const Color bib = bibs[static_cast<size_t>(Global::roundNo & 1)];
    std::vector<Color> pixels = tex->Pixels();
    for (Color& c : pixels) {
      if (SameRgb(c, Color{0, 1, 0, 1})) {
        c = suit.WithAlpha(c.a);
      } else if (SameRgb(c, Color{1, 0, 0, 1})) {
        c = bib.WithAlpha(c.a);
      }
    }
    tex->SetPixels(std::move(pixels));
    tex->Apply();
    roster->tex = tex;
  }
  if (!roster->tex) return;
  if (figureRenderer && figureRenderer->material(0)) figureRenderer->material(0)->mainTexture = roster->tex;
  if (surfboard) {
    if (auto* r = surfboard->GetComponent<RenderComponent>(); r && r->material(0)) {
      r->material(0)->mainTexture = roster->tex;
    }
  }
}

void PlayerPhysic::ReadWaveMesh() {
  waveObject = GameObject::FindWithTag("wave");
  subMeshedFaceTotals.clear();
  totalSubMeshes = 0;
  auto* skin = waveObject ? waveObject->GetComponent<SkinnedMeshRenderer>() : nullptr;
  if (!skin || !skin->sharedMesh()) return;
  const Mesh& mesh = *skin->sharedMesh();
  totalSubMeshes = mesh.SubMeshCount();
  for (int i = 0; i < totalSubMeshes; ++i) subMeshedFaceTotals.push_back(mesh.TriangleCount(i));
}

void PlayerPhysic::MirrorStart() {
  if (!waveDirectionLeft) return;
  Vec3 p = playerBody ? playerBody->position() : player->transform.Position();
  p.x = -p.x;
  if (playerBody) {
    playerBody->SetPosition(p);
  } else {
    player->transform.SetPosition(p);
  }
  if (GameObject* side = GameObject::Find("SideCamPos")) {
    Vec3 s = side->transform.Position();
    s.x = -s.x;
    side->transform.SetPosition(s);
  }
}

void PlayerPhysic::StartModeClock() {
  if (!Global::firstCall) return;
  if (ScoreManager* score = ScoreManager::Instance()) score->ResetScore();
  // A practice ride of the tour leaves the heat's first ride still to come.
  if (Global::practice != 0 && Global::GameMode == Global::GAMEMODE_TOUR) return;
  Global::firstCall = false;
  if (Global::GameMode == Global::GAMEMODE_REC) {
    if (VideoManager* video = VideoManager::Instance()) video->StartRecording();
  }
  if (Global::GameMode != Global::GAMEMODE_FREE && Global::GameMode != Global::GAMEMODE_REC) {
    if (Timer* timer = Timer::Instance()) timer->StartTimer();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_HORN_START);
  }
}

void PlayerPhysic::SetRoundLabel() {
  GameObject* obj = GameObject::Find("RoundName");
  UILabel* label = obj ? obj->GetComponentInChildren<UILabel>() : nullptr;
  std::string text;
  if (Global::GameMode == Global::GAMEMODE_SCORE) {
    text = "SCORE ATTACK";
  } else if (Global::practice != 0) {
    text = "PRACTICE";
    if (Global::practice == 2) {
      if (GameObject* result = GameObject::Find("HeatResult")) {
        result->SendMessage("SetHeatResult", kHeatResultPracticeStart);
      }
    }
  } else if (Global::roundNo >= 0 && Global::roundNo < static_cast<int>(Global::roundName.size())) {
    text = Global::roundName[static_cast<size_t>(Global::roundNo)];
  }
  if (label) label->text = text;
}

// ---------------------------------------------------------------- the per-step order
//
// Every fixed step:
//   1. surferPos from the rigid body
//   2. after a wipe-out nothing more (the released board and rig fall on their own)
//   3. behind the white-water edge: wipe-out
//   4. behind the back of the wave: pull-out (held there once the ride ends)
//   5. waveState at the surfer's x
//   6. paddling: tube = 3, AddPaddleForce, PaddlePhysic
//   7. riding: tube bookkeeping and spray, q from the body, the wave's push, SurferPhysic; after a
//      pull-out, floating on the sea behind the wave
//   8. the tour opponent's rides on the heat clock
//   9. the body's rotation toward q (eased during the take-off settling)
//  10. the body to surferPos

void PlayerPhysic::MyFixedUpdate() {
  surferPos = playerBody ? playerBody->position() : transform().Position();
  if (wipeout) return;
  CheckWaveEdge();
  CheckBackOfWave();
  waveState = wp ? wp->GetWaveState(surferPos.x) : 0;
  if (surferState == STATE_PADDLE) {
    tube = 3;
    AddPaddleForce();
    PaddlePhysic();
  } else {
    RideStep();
    FloatAfterPullOut();
  }
  OpponentStep();
  OrientBody();
  if (playerBody) {
    playerBody->MovePosition(surferPos);
  } else {
    transform().SetPosition(surferPos);
  }
}

void PlayerPhysic::CheckWaveEdge() {
  if ((!waveDirectionLeft && surferPos.x < kEdgeX) || (waveDirectionLeft && surferPos.x > -kEdgeX)) {
    WipeOut(false, "edge");
  }
}

void PlayerPhysic::CheckBackOfWave() {
  if (pullout || wipeout) {
    if (surferPos.z > pullOutZ) surferPos.z = pullOutZ;
    return;
  }
  const bool paddling = surferState == STATE_PADDLE;
  if ((surferPos.z < pullOutZ && ((landing && surferVel.z <= 0) || paddling)) || surferPos.y < kLowestY) {
    if (paddling) AnimBool("FailCatch", true);
    Log::Info("Fail Catch " + player_text::Float(surferPos.z) + " pulloutZ=" + player_text::Float(pullOutZ));
    PullOut();
  }
}

void PlayerPhysic::FloatAfterPullOut() {
  // Behind the wave the rays find no water under him and gravity alone would sink him out of view:
  // he lies on the sea there until the next wave.
  // The body, let go a second after the pull-out, would sink with no water in the physics world.
  if (!pullout || landing || surferPos.y >= kFloatY) return;
  surferPos.y = kFloatY;
  surferVel.y = std::max(surferVel.y, 0.0f);
  surferVel.z *= std::max(0.0f, 1 - kFloatDrag * Time::fixedDeltaTime());
  if (playerBody && !playerBody->isKinematic) {
    playerBody->useGravity = false;
    playerBody->SetVelocity(Vec3(0));
  }
}

void PlayerPhysic::RideStep() {
  TubeBookkeeping();
  if (playerBody) q = playerBody->rotation();
  ApplyWavePush();
  SurferPhysic();
}

void PlayerPhysic::ApplyWavePush() {
  // On white water the wave carries the board only while it faces back over the wave; after a
  // hard turn only low on the wave.
  if (pullout || ((!isWhiteWater || BoardUp().z < 0) && (waveState < 200 || tame == 0))) {
    if (wp) wp->AddWaveForce();
  } else if (tame > 0) {
    surferVel *= 1.01f;
  }
}

void PlayerPhysic::OpponentStep() {
  if (Global::GameMode != Global::GAMEMODE_TOUR) return;
  ScoreManager* score = ScoreManager::Instance();
  if (score && score->OpponentRideDue(wipeout || pullout, surferState == STATE_PADDLE)) {
    score->SetOpponentScore(score->MakeOpponentScore());
  }
}

void PlayerPhysic::OrientBody() {
  const float dt = Time::fixedDeltaTime();
  const Quat current = playerBody ? playerBody->rotation() : transform().Rotation();
  auto setRotation = [this](const Quat& r) {
    if (playerBody) {
      playerBody->MoveRotation(r);
    } else {
      transform().SetRotation(r);
    }
  };
  if (surferState > STATE_TAKEOFF) {
    if (takeOffWait > 0) {
      takeOffWait -= dt;
      float f = 0.06f;
      if (waveHeightMax >= kBigWaveHeight) {
        f = 0.2f;
      } else if (takeOffWait < 0.5f || surferPos.y > waveHeightMin - 0.1f) {
        f = 0.09f;
      }
      setRotation(math::Slerp(current, q, f));
      // Thrown up the face while still getting to the feet.
      if (surferPos.y > waveHeightMin + 0.3f) WipeOut(false, "standup");
    } else {
      setRotation(q);
    }
  } else if (surferState == STATE_PADDLE && paddleSpeed > kPaddleFollowSpeed) {
    setRotation(math::Slerp(current, q, kPaddleFollow));
    if (ps && !ps->isPlaying()) ps->Play();
  }
}

// ---------------------------------------------------------------- helpers

int PlayerPhysic::checkMaterialIndex(int triangleIndex) const {
  int sum = 0;
  for (size_t i = 0; i < subMeshedFaceTotals.size(); ++i) {
    sum += subMeshedFaceTotals[i];
    if (sum - 1 >= triangleIndex) return static_cast<int>(i) + 1;
  }
  return 0;
}

Quat PlayerPhysic::TurnedToward(Vec3 n, Vec3 up) const {
  return math::FromToRotation(up, n) * q;
}

float PlayerPhysic::Heading() const {
  return surfer ? surfer->transform.EulerAngles().y : math::EulerAngles(q).y;
}

GameObject* PlayerPhysic::TaggedSurfer() const {
  return surfer && surfer->CompareTag("Surfer") ? surfer : GameObject::FindWithTag("Surfer");
}

void PlayerPhysic::AnimBool(const char* name, bool v) {
  if (surferAnim) surferAnim->SetBool(name, v);
}

void PlayerPhysic::AnimInt(const char* name, int v) {
  if (surferAnim) surferAnim->SetInteger(name, v);
}

void PlayerPhysic::AnimFloat(const char* name, float v) {
  if (surferAnim) surferAnim->SetFloat(name, v);
}

void PlayerPhysic::AnimTrigger(const char* name) {
  if (surferAnim) surferAnim->SetTrigger(name);
}

}  // namespace kelpa
