// PlayerPhysic: paddling and take-off, the failed take-off, the figure's pose easing and the
// geometry the riding physics shares.

#include <algorithm>
#include <cmath>
#include <string>

#include "competition/board_damage.h"
#include "competition/timer.h"
#include "frame/global.h"
#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

constexpr float kPaddleDrag = 5;        // units per second toward the back of the wave
constexpr float kPaddleGravity = 0.3f;  // share of gravity while lying on the board
constexpr float kPressSpeed = 0.17f;    // paddle speed a press of A adds
constexpr float kPaddleDecay = 0.01f;   // paddle speed lost per second
constexpr float kTakeOffMinTilt = 25;   // degrees: the board must point down the face
constexpr float kTakeOffMaxTilt = 60;   // degrees: steeper than this is a fall
constexpr float kContactRange = 1.2f;   // ray length factor of the paddling contact
constexpr float kSurfaceGap = 0.05f;    // the board rests this far above the surface
constexpr float kAlignProbe = 1;        // length of the alignment rays while paddling
constexpr float kFailBoardSpeed = 5;    // released board, units per second along its nose
constexpr int kMaxContactPasses = 8;    // a guard: each pass consumes the distance to its hit
// Drawing the figure, which carries its own board (its origin under the board's middle, where
// the bottom meets the water): the height offset goes no lower than a paddler's board lying a
// few centimetres in the water; a tenth of the distance offset moves it back along its line; the
// middle of a tail or rail dips at most this far under the surface before the pitch or roll lifts it.
constexpr float kSeatLowest = -0.08f;
constexpr float kSeatShare = 0.1f;
constexpr float kSeatDip = 0.07f;
// The board's bottom outline when the figure has no board collider to read it from.
constexpr float kSeatHalfWidth = 0.25f, kSeatHalfLength = 0.95f;

}  // namespace

// ---------------------------------------------------------------- geometry

Vec3 PlayerPhysic::MakeSlide(Vec3 spd, Vec3 nor) {
  const float nn = glm::dot(nor, nor);
  if (nn == 0) return spd;
  return spd - (glm::dot(spd, nor) / nn) * nor;
}

Vec3 PlayerPhysic::AdjustSideSlip(Vec3 vel, Vec3 side, float t) {
  return vel - t * glm::dot(vel, side) * side;
}

Vec3 PlayerPhysic::CreatePolygonNormal(Vec3 a, Vec3 b, Vec3 c) {
  return math::Normalized(glm::cross(b - a, c - a));
}

// ---------------------------------------------------------------- paddling

void PlayerPhysic::AddPaddleForce() {
  const float dt = Time::fixedDeltaTime();
  Vec3 drag = Vec3(0, 0, -kPaddleDrag) * dt;
  float length = kPaddleDrag * dt;
  landing = false;
  Vec3 origin = surferPos + Vec3(0, 0, 1);
  for (int pass = 0; length > 0 && pass < kMaxContactPasses; ++pass) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, drag, length + 1, &hit)) {
      surferPos += math::Normalized(drag) * length;
      break;
    }
    const float d = glm::length(origin - hit.point);
    drag = MakeSlide(drag, hit.normal);
    surferPos = hit.point + kSurfaceGap * hit.normal;
    origin = surferPos + Vec3(0, 0, 1);
    landing = true;
    lastNormal = hit.normal;
    length -= d;
  }
}

void PlayerPhysic::PaddlePhysic() {
  const float dt = Time::fixedDeltaTime();
  // A lying surfer feels only part of gravity.
  surferVel += kPaddleGravity * g * dt * dt;

  // Contact along the velocity; without a surface ahead the surfer is not moved by it.
  float length = glm::length(surferVel);
  for (int pass = 0; length > 0 && pass < kMaxContactPasses; ++pass) {
    RaycastHit hit;
    if (!Physics::Raycast(surferPos, surferVel, kContactRange * length, &hit)) {
      if (landing) break;
      const Vec3 up = math::Normalized(BoardUp());
      RaycastHit below;
      if (Physics::Raycast(surferPos + up, -up, kContactRange, &below)) {
        q = TurnedToward(below.normal);
        surferPos = below.point + kSurfaceGap * math::Normalized(below.normal);
        lastNormal = below.normal;
        landing = true;
      }
      break;
    }
    const Vec3 n = math::Normalized(hit.normal);
    const float d = glm::length(surferPos - hit.point);
    surferVel = MakeSlide(surferVel, n);
    q = TurnedToward(n);
    surferPos = hit.point + kSurfaceGap * n;
    landing = true;
    lastNormal = n;
    length -= d;
  }

  // The board's tilt.
  const Vec3 up = BoardUp();
  const float tilt = math::Angle(up, Vec3(0, 1, 0));

  // Paddling speed: presses add, time takes away; no upper bound.
  paddleSpeed += kPressSpeed * static_cast<float>(InputManager::NumOfReleasedA());
  paddleSpeed -= kPaddleDecay * dt;
  AnimFloat("PaddleSpeed", paddleSpeed);

  // Take-off.
  if (tilt > kTakeOffMaxTilt) {
    FailTakeOff();
  } else if (paddleSpeed > takeOffSpeed) {
    locYTarget = -0.1f;
    if (tilt > kTakeOffMinTilt) {
      if (instA) instA->SetActive(false);
      if (Global::practice > 0 || Global::showPractice != 0) StartCoroutine(InstDir());
      AnimBool("TakeOff", true);
      surferState = STATE_RIDE_GRIP;
      if (line) line->SetEnabled(true);
      ResetManeuverLine();
      locYTarget = -0.03f;
      // A late drop, caught falling down the face, is worth its height.
      if (surferVel.y < 0 && surferVel.z > 0) myScore += static_cast<int>(std::floor(surferPos.y));
      Timer* timer = Timer::Instance();
      const float timeLeft = timer ? timer->timeLeft() : static_cast<float>(Global::HEAT_TIME * 60);
      takeoff = timeLeft != 0;
    }
  }

  // Alignment to the water under the nose.
  Vec3 target = lastNormal;
  RaycastHit left, right;
  if (Physics::Raycast(surferPos + q * frontLeftPos, -up, kAlignProbe, &left) &&
      Physics::Raycast(surferPos + q * frontRightPos, -up, kAlignProbe, &right)) {
    target = CreatePolygonNormal(surferPos, right.point, left.point);
  }
  q = TurnedToward(target, up);

  SurferLocalTransformManipulation();
}

void PlayerPhysic::FailTakeOff() {
  if (wipeout) return;
  if (GameObject* boke = GameObject::Find("Boke")) boke->SendMessage("StartBoke");
  Log::Info("fail takeoff");
  wipeout = true;
  wipeOutCause = "takeoff";
  AnimTrigger("TakeOff");
  StartCoroutine(WaitForWipeOut());
  AddBoardDamage(surferPos.y * 0.01f);

  if (surfboard) {
    // The figure comes off the board: the carrying body goes free, board and rider tumble apart.
    GameObject* figure = surfer ? surfer : gameObject();
    if (auto* body = figure->GetComponentInParent<Rigidbody>()) body->isKinematic = false;
    if (auto* box = figure->GetComponentInParent<BoxCollider>()) box->SetEnabled(true);
    const Vec3 up = BoardUp();
    const Vec3 forward = BoardForward();
    surfboard->transform.SetParent(nullptr);
    if (GameObject* tagged = TaggedSurfer()) tagged->transform.SetParent(nullptr);
    auto* boardBox = surfboard->GetComponent<BoxCollider>();
    if (boardBox) boardBox->SetEnabled(true);
    auto* rigSphere = rig ? rig->GetComponent<SphereCollider>() : nullptr;
    if (rigSphere) rigSphere->SetEnabled(true);
    Log::Info("boxcollider=" + (boardBox ? surfboard->name + " (BoxCollider)" : std::string()));
    auto* boardBody = surfboard->GetComponent<Rigidbody>();
    auto* rigBody = rig ? rig->GetComponent<Rigidbody>() : nullptr;
    if (boardBody) boardBody->isKinematic = false;
    if (rigBody) {
      rigBody->isKinematic = false;
      rigBody->SetAngularVelocity(Vec3(30, 0, 0));
    }
    surfboard->transform.SetPosition(surferPos + 0.2f * up);
    if (boardBody) boardBody->SetVelocity(kFailBoardSpeed * forward);
    if (rigBody) rigBody->SetVelocity(-1.0f * forward);
  }

  if (Global::boardDamage >= 1) {
    if (boardDamage) boardDamage->ResetDamage();
    BreakBoard();
  }
}

// ---------------------------------------------------------------- pose easing

void PlayerPhysic::SurferLocalTransformManipulation() {
  const float dt = Time::fixedDeltaTime();
  rollAdjust = 1;
  if (InputManager::DirH() != 0) rollAdjust = 1.5f;
  if (InputManager::A()) rollAdjust = 2.5f;
  // A board in the white water stays flatter.
  if (isWhiteWater) rollTarget = glm::clamp(rollTarget, -20.0f, 20.0f);
  roll = math::MoveTowards(roll, rollTarget, rollDelta * rollAdjust * dt);
  pitch = math::MoveTowards(pitch, pitchTarget, pitchDelta * dt);
  locY = math::MoveTowards(locY, locYTarget, 0.25f * dt);
  locZ = math::MoveTowards(locZ, locZTarget, 1.0f * dt);
  // Only while the figure rides on the player: a failed take-off lets it go into the world, where
  // a local place would be a world one and throw the rider to the scene's origin.
  if (surfer && player && surfer->transform.Parent() == &player->transform) {
    surfer->transform.SetLocalEulerAngles(Vec3(pitch, 0, roll));
    surfer->transform.localPosition = FigureSeat(surfer->transform.localRotation);
  }
  if (trail) trail->transform.Rotate(Vec3(0, 2 * roll, 0));
}

Vec3 PlayerPhysic::FigureSeat(const Quat& lean) const {
  // The offsets were made for a rider above a board placed on its own: taken as they stand they
  // sink this figure's paddler 20 cm under the face and slide its board 1.2 m off its contact.
  Vec3 centre(0), half(kSeatHalfWidth, 0, kSeatHalfLength);
  if (surfboard && surfboard->transform.Parent() == &surfer->transform) {
    if (auto* box = surfboard->GetComponent<BoxCollider>()) {
      centre = Vec3(box->center.x, box->center.y - 0.5f * box->size.y, box->center.z);
      half = Vec3(0.5f * box->size.x, 0, 0.5f * box->size.z);
    }
  }
  // The middles of the tail, the nose and the two rails: a corner may go deeper, as a rail set in
  // the face does.
  float lowest = 0;
  for (const Vec3 edge : {Vec3(half.x, 0, 0), Vec3(-half.x, 0, 0), Vec3(0, 0, half.z), Vec3(0, 0, -half.z)}) {
    lowest = std::min(lowest, (lean * (centre + edge)).y);
  }
  const float lift = std::max(0.0f, -lowest - kSeatDip);
  return Vec3(0, std::max(locY, kSeatLowest) + lift, kSeatShare * locZ);
}

// ---------------------------------------------------------------- the direction prompt

Routine PlayerPhysic::InstDir() {
  if (!waveDirectionLeft) {
    if (instRight) instRight->SetActive(true);
    co_await WaitForSeconds(3);
    if (instRight) instRight->SetActive(false);
    instStep = 1;
  } else {
    // The chain after it runs only on waves to the right: instStep stays 0.
    if (instLeft) instLeft->SetActive(true);
    co_await WaitForSeconds(2);
    if (instB) instB->SetActive(true);
    co_await WaitForSeconds(1);
    if (instLeft) instLeft->SetActive(false);
    co_await WaitForSeconds(2);
    if (instB) instB->SetActive(false);
  }
}

}  // namespace kelpa
