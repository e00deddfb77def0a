#include "content/figure/surfer_poses.h"

#include <algorithm>
#include <cmath>

#include "content/figure/surfer_board.h"

namespace kelpa {
namespace {

// Stance feet, regular foot: the front (left) foot ahead of the middle of the board.
constexpr float kStanceCentreZ = -0.24f;
constexpr float kStanceWidth = 0.6f;  // between the ankles, for a 0.87 leg
constexpr float kFrontFootYaw = 55;   // degrees from the nose towards the toe side
constexpr float kRearFootYaw = 95;
constexpr float kHeadTurnLimit = 75;  // degrees the head turns from the chest at most
constexpr float kTwoPi = 6.2831853f;

// A hand aim: relative to its shoulder (x the rider's right, y up, z where the chest faces, kept
// level), or a place in the figure (a grip on the deck or a rail).
struct Aim {
  Vec3 p{0};
  bool onBoard = false;
};
Aim Arm(float x, float y, float z) {
  return {Vec3(x, y, z), false};
}
Aim Grip(Vec3 p) {
  return {p, true};
}

// A standing pose in a few numbers (regular foot; index 0 is the front, left, limb).
struct Stance {
  float crouch = 0.72f;  // hips above the ankles as a share of the leg length
  float width = 1;       // stance width factor
  Vec2 hipsShift{0, 0};  // hips off the middle of the feet: x towards the toes, y towards the nose
  float hipsYaw = 22;    // degrees the hips open from the toe side towards the nose
  float hipsPitch = 15;  // bend forward at the hips
  float hipsRoll = 0;    // + tips the hips over towards the nose
  float spinePitch = 8, chestPitch = 6;
  float chestYaw = 12;         // + turns the shoulders towards the nose
  float chestRoll = 0;         // + bends the trunk over towards the nose
  Vec3 look{0.35f, -0.3f, 1};  // figure frame
  Aim hand[2]{Arm(-0.4f, -0.3f, 0.25f), Arm(0.25f, -0.45f, 0.2f)};
  Vec3 elbow[2]{{-0.3f, 0, -1}, {0.3f, 0, -1}};  // where the elbows point, in the hand aims' frame
};

float DeckAt(float z) {
  return BoardDeckHeight(z);
}

// A grip on a rail: side +1 the toe side, -1 the heel side; the wrist just above and outside it.
Vec3 Rail(float side, float z) {
  return {side * (BoardHalfWidth(z) + 0.03f), DeckAt(z) + 0.11f, z};
}

Quat FootOnDeck(float z, float yawDegrees) {
  constexpr float dz = 0.02f;
  const float slope = (DeckAt(z + dz) - DeckAt(z - dz)) / (2 * dz);
  return math::FromToRotation(Vec3(0, 1, 0), math::Normalized(Vec3(0, 1, -slope))) *
         math::AngleAxis(yawDegrees, Vec3(0, 1, 0));
}

// The ankle above a foot whose sole's middle is at `sole`.
Vec3 AnkleOver(const SurferSkeleton& s, Vec3 sole, const Quat& foot) {
  return sole + foot * Vec3(0, s.ankleHeight, -0.5f * (s.toe - s.heel));
}

// The head turned to look along `look` (figure frame), within what a neck does.
Quat LookLocal(const BoneFrame& chest, Vec3 look) {
  const Quat want = math::LookRotation(math::Normalized(look), Vec3(0, 1, 0));
  Quat local = glm::normalize(glm::inverse(chest.rotation) * want);
  const float angle = math::Angle(Quat(1, 0, 0, 0), local);
  if (angle > kHeadTurnLimit) local = math::Slerp(Quat(1, 0, 0, 0), local, kHeadTurnLimit / angle);
  return local;
}

// Arm aims are taken in the chest's heading kept level, so "up" stays up however far the rider
// folds over.
Quat LevelHeading(const Quat& chest) {
  Vec3 f = chest * Vec3(0, 0, 1);
  f.y = 0;
  if (glm::length(f) < 1e-3f) return chest;
  return math::LookRotation(math::Normalized(f), Vec3(0, 1, 0));
}

void PlaceHands(const SurferSkeleton& s, SurferBonePose& p, const Aim hand[2], const Vec3 elbow[2]) {
  const BoneFrame chest = ChestFrame(s, p);
  const Quat level = LevelHeading(chest.rotation);
  for (int i = 0; i < 2; ++i) {
    p.wrist[i] = hand[i].onBoard ? hand[i].p : chest.Point(s.shoulder[i]) + level * hand[i].p;
    p.elbowPole[i] = level * elbow[i];
  }
}

SurferBonePose StancePose(const SurferSkeleton& s, const Stance& st) {
  SurferBonePose p;
  const float width = kStanceWidth * st.width * s.LegLength() / 0.87f;
  const float zFront = kStanceCentreZ + 0.5f * width, zRear = kStanceCentreZ - 0.5f * width;
  p.foot[kLeft] = FootOnDeck(zFront, kFrontFootYaw);
  p.foot[kRight] = FootOnDeck(zRear, kRearFootYaw);
  p.ankle[kLeft] = AnkleOver(s, {0, DeckAt(zFront), zFront}, p.foot[kLeft]);
  p.ankle[kRight] = AnkleOver(s, {0, DeckAt(zRear), zRear}, p.foot[kRight]);
  // Knees point over the toes, the rear one in towards the front foot.
  p.kneePole[kLeft] = math::Normalized(Vec3(1, 0.1f, 0.45f));
  p.kneePole[kRight] = math::Normalized(Vec3(1, 0.1f, 0.75f));
  const float ankleY = 0.5f * (p.ankle[0].y + p.ankle[1].y);
  p.hipsPosition =
      Vec3(st.hipsShift.x, ankleY + st.crouch * s.LegLength() - s.hip[0].y, kStanceCentreZ + st.hipsShift.y);
  p.hips = math::Euler(st.hipsPitch, 90 - st.hipsYaw, st.hipsRoll);
  p.spine = math::Euler(st.spinePitch, -0.4f * st.chestYaw, 0.5f * st.chestRoll);
  p.chest = math::Euler(st.chestPitch, -0.6f * st.chestYaw, 0.5f * st.chestRoll);
  p.head = LookLocal(ChestFrame(s, p), st.look);
  PlaceHands(s, p, st.hand, st.elbow);
  return p;
}

// How far a grip lies beyond its arm's reach (0 when it is within it).
float GripShortfall(const SurferSkeleton& s, const SurferBonePose& p, const Stance& st, int i) {
  if (!st.hand[i].onBoard) return 0;
  const Vec3 shoulder = ChestFrame(s, p).Point(s.shoulder[i]);
  return std::max(0.0f, glm::length(st.hand[i].p - shoulder) - 0.98f * s.ArmLength());
}

// A stance whose grips on the board are out of reach folds the rider down towards them: lower,
// the hips shifted over, the trunk bent their way. So one grab pose fits every body.
SurferBonePose FromStance(const SurferSkeleton& s, Stance st) {
  constexpr int kTries = 30;
  SurferBonePose p = StancePose(s, st);
  for (int t = 0; t < kTries; ++t) {
    const float miss[2] = {GripShortfall(s, p, st, 0), GripShortfall(s, p, st, 1)};
    const int i = miss[0] >= miss[1] ? 0 : 1;
    if (miss[i] <= 0) break;
    const Vec3 shoulder = ChestFrame(s, p).Point(s.shoulder[i]);
    const Vec3 to = st.hand[i].p - shoulder;
    const Vec3 facing = p.hips * Vec3(0, 0, 1);
    st.crouch = std::max(0.28f, st.crouch - 0.02f);
    Vec2 shift = st.hipsShift + 0.4f * miss[i] * glm::normalize(Vec2(to.x, to.z) + Vec2(1e-6f));
    if (glm::length(shift) > 0.22f) shift *= 0.22f / glm::length(shift);
    st.hipsShift = shift;
    const float lean = glm::dot(Vec2(to.x, to.z), Vec2(facing.x, facing.z)) >= 0 ? 3.0f : -3.0f;
    st.spinePitch = std::clamp(st.spinePitch + lean, -30.0f, 40.0f);
    st.chestPitch = std::clamp(st.chestPitch + lean, -30.0f, 40.0f);
    p = StancePose(s, st);
  }
  return p;
}

// The turn poses by "TurnAction": 1/3/5 lean over the toes for a regular rider (a right turn),
// 2/4/6/7 sit back on the heels (a left turn).
Stance RideStance(int turnAction) {
  Stance st;
  switch (turnAction) {
    case 1:  // turning onto the toe side
      st.crouch = 0.68f;
      st.hipsShift = {0.06f, 0.02f};
      st.hipsPitch = 18;
      st.spinePitch = 12;
      st.chestPitch = 10;
      st.chestYaw = 18;
      st.look = {0.6f, -0.35f, 1};
      st.hand[0] = Arm(-0.35f, -0.2f, 0.4f);
      st.hand[1] = Arm(0.1f, -0.5f, 0.35f);
      break;
    case 2:  // turning onto the heels
      st.crouch = 0.66f;
      st.hipsShift = {-0.07f, 0};
      st.hipsPitch = 22;
      st.spinePitch = 5;
      st.chestPitch = 4;
      st.chestYaw = 30;
      st.look = {-0.1f, -0.25f, 1};
      st.hand[0] = Arm(-0.45f, -0.1f, -0.05f);
      st.hand[1] = Arm(-0.05f, -0.35f, 0.35f);
      break;
    case 3:  // hard toe-side turn, the rear hand in the face
      st.crouch = 0.56f;
      st.hipsShift = {0.1f, 0};
      st.hipsPitch = 25;
      st.spinePitch = 15;
      st.chestPitch = 15;
      st.chestYaw = 10;
      st.look = {0.7f, -0.5f, 0.8f};
      st.hand[0] = Arm(-0.3f, -0.15f, 0.45f);
      st.hand[1] = Arm(0.3f, -0.5f, 0.25f);
      break;
    case 4:  // hard heel-side turn, the rear hand trailing behind
      st.crouch = 0.52f;
      st.hipsShift = {-0.12f, -0.02f};
      st.hipsPitch = 28;
      st.spinePitch = 8;
      st.chestPitch = 8;
      st.chestYaw = 35;
      st.look = {-0.2f, -0.3f, 1};
      st.hand[0] = Arm(-0.5f, 0.05f, -0.1f);
      st.hand[1] = Arm(0.3f, -0.45f, -0.35f);
      break;
    case 5:  // toe-side slash: the shoulders thrown round towards the tail
      st.crouch = 0.62f;
      st.hipsShift = {0.05f, -0.05f};
      st.hipsYaw = 5;
      st.hipsPitch = 20;
      st.spinePitch = 12;
      st.chestPitch = 12;
      st.chestYaw = -25;
      st.look = {0.8f, -0.2f, -0.2f};
      st.hand[0] = Arm(0.1f, -0.3f, 0.45f);
      st.hand[1] = Arm(0.45f, 0, -0.1f);
      break;
    case 6:  // heel-side slash
      st.crouch = 0.6f;
      st.hipsShift = {-0.09f, -0.04f};
      st.hipsYaw = 10;
      st.hipsPitch = 22;
      st.spinePitch = 4;
      st.chestPitch = 0;
      st.chestYaw = -20;
      st.look = {-0.3f, -0.1f, -0.6f};
      st.hand[0] = Arm(-0.35f, 0.25f, 0.15f);
      st.hand[1] = Arm(0.4f, 0.05f, -0.35f);
      break;
    case 7:  // fast slash: laid back over the tail, the rear hand reaching for the water
      st.crouch = 0.56f;
      st.hipsShift = {-0.14f, -0.06f};
      st.hipsPitch = 5;
      st.spinePitch = -22;
      st.chestPitch = -18;
      st.chestYaw = -15;
      st.look = {-0.2f, 0.1f, -1};
      st.hand[0] = Arm(-0.3f, 0.45f, 0.2f);
      st.hand[1] = Arm(0.25f, -0.4f, -0.4f);
      break;
    default:
      break;
  }
  return st;
}

Stance FakieStance() {
  Stance st;
  st.crouch = 0.7f;
  st.hipsShift = {0, -0.06f};
  st.hipsYaw = -5;
  st.chestYaw = -40;
  st.look = {0.3f, -0.2f, -1};
  st.hand[0] = Arm(0.05f, -0.4f, 0.3f);
  st.hand[1] = Arm(0.35f, -0.2f, 0.1f);
  return st;
}

Stance StallStance(bool left) {
  Stance st;
  st.crouch = 0.68f;
  st.hipsShift = {left ? -0.04f : 0.02f, -0.2f};
  st.hipsPitch = 2;
  st.spinePitch = -4;
  st.chestPitch = -8;
  st.chestYaw = left ? 22 : 6;
  st.chestRoll = left ? 6 : -6;
  st.look = left ? Vec3(-0.4f, -0.1f, 1) : Vec3(0.6f, -0.1f, 1);
  st.hand[0] = Arm(-0.2f, -0.32f, -0.42f);
  st.hand[1] = Arm(0.2f, -0.3f, -0.45f);
  st.elbow[0] = {-0.5f, 0.3f, -1};
  st.elbow[1] = {0.5f, 0.3f, -1};
  return st;
}

Stance BarrelStance(bool left) {
  Stance st;
  st.crouch = left ? 0.44f : 0.46f;
  st.hipsShift = {left ? -0.08f : 0.06f, -0.04f};
  st.hipsPitch = 30;
  st.spinePitch = left ? 14 : 20;
  st.chestPitch = left ? 12 : 18;
  st.chestYaw = left ? 30 : 12;
  st.look = left ? Vec3(-0.5f, -0.1f, 0.8f) : Vec3(0.7f, -0.2f, 0.7f);
  st.hand[0] = left ? Arm(-0.35f, -0.05f, 0.35f) : Arm(-0.25f, -0.15f, 0.45f);
  st.hand[1] = left ? Arm(0.3f, -0.4f, -0.4f) : Arm(0.3f, -0.45f, 0.3f);
  return st;
}

// Tucked in the air; grabs 1..8 put a hand on the board.
Stance AerialStance(int grab) {
  Stance st;
  st.crouch = 0.52f;
  st.hipsPitch = 22;
  st.spinePitch = 14;
  st.chestPitch = 12;
  st.chestYaw = 10;
  st.look = {0.4f, -0.4f, 1};
  st.hand[0] = Arm(-0.5f, 0, 0.15f);
  st.hand[1] = Arm(0.45f, -0.05f, 0);
  // A grab folds the rider right down to the rail.
  auto fold = [&st](float crouch) {
    st.crouch = crouch;
    st.hipsPitch = 30;
    st.spinePitch = 24;
    st.chestPitch = 22;
  };
  switch (grab) {
    case 1:  // rear hand on the toe rail behind the front foot
      fold(0.44f);
      st.hand[1] = Grip(Rail(1, -0.2f));
      st.hand[0] = Arm(-0.45f, 0.2f, 0.1f);
      break;
    case 2:  // front hand on the toe rail between the feet
      fold(0.44f);
      st.chestYaw = 20;
      st.hand[0] = Grip(Rail(1, -0.05f));
      st.hand[1] = Arm(0.4f, 0.2f, -0.15f);
      break;
    case 3:  // rear hand reaching back to the heel rail
      fold(0.42f);
      st.chestYaw = -10;
      st.hand[1] = Grip(Rail(-1, -0.38f));
      st.hand[0] = Arm(-0.45f, 0.15f, 0.2f);
      break;
    case 4:  // front hand behind to the heel rail
      fold(0.42f);
      st.chestYaw = 25;
      st.hand[0] = Grip(Rail(-1, -0.12f));
      st.hand[1] = Arm(0.4f, 0.25f, 0);
      break;
    case 5:  // rear hand at the tail
      fold(0.4f);
      st.hipsShift = {0.02f, -0.08f};
      st.hand[1] = Grip(Rail(1, -0.66f));
      st.hand[0] = Arm(-0.4f, 0.3f, 0.2f);
      break;
    case 7:  // spinning grab: rear hand on the toe rail, the front arm thrown up
      fold(0.43f);
      st.hand[1] = Grip(Rail(1, -0.4f));
      st.hand[0] = Arm(-0.2f, 0.5f, 0.1f);
      break;
    case 8:  // heel-side grab with the back arched and the rear arm up
      fold(0.46f);
      st.hipsShift = {-0.05f, 0};
      st.spinePitch = 10;
      st.chestPitch = 0;
      st.chestYaw = 30;
      st.look = {0, -0.1f, 1};
      st.hand[0] = Grip(Rail(-1, -0.02f));
      st.hand[1] = Arm(0.35f, 0.45f, -0.15f);
      break;
    default:
      break;
  }
  return st;
}

// Both hands on the nose rails, the body stretched out behind, the feet off the board.
SurferBonePose SupermanPose(const SurferSkeleton& s) {
  SurferBonePose p;
  p.hipsPosition = {0, DeckAt(-0.3f) + 0.42f, -0.3f};
  p.hips = math::Euler(72, 0, 0);
  p.spine = math::Euler(-8, 0, 0);
  p.chest = math::Euler(-10, 0, 0);
  p.head = LookLocal(ChestFrame(s, p), {0, 0.2f, 1});
  const Aim hands[2] = {Grip(Rail(-1, 0.45f)), Grip(Rail(1, 0.45f))};
  const Vec3 elbows[2] = {{-1, 0, -0.5f}, {1, 0, -0.5f}};
  PlaceHands(s, p, hands, elbows);
  for (int i = 0; i < 2; ++i) {
    const float side = i == kLeft ? -1.0f : 1.0f;
    p.ankle[i] = {side * 0.16f, DeckAt(-0.9f) + 0.7f + 0.08f * side, -1.05f};
    p.kneePole[i] = {0, -1, 0.2f};
    p.foot[i] = math::AngleAxis(150, Vec3(1, 0, 0));
  }
  return p;
}

// Prone: belly on the deck, head towards the nose, legs out over the tail.
SurferBonePose ProneBase(const SurferSkeleton& s, float chestLift, float hipsLift, float shinLift) {
  SurferBonePose p;
  const float hipsZ = -0.38f;
  p.hipsPosition = {0, DeckAt(hipsZ) + 0.1f + hipsLift, hipsZ};
  p.hips = math::Euler(90, 0, 0);
  p.spine = math::Euler(-8 - chestLift, 0, 0);
  p.chest = math::Euler(-12 - chestLift, 0, 0);
  p.head = LookLocal(ChestFrame(s, p), {0, 0.2f, 1});
  const BoneFrame hips{p.hipsPosition, p.hips};
  for (int i = 0; i < 2; ++i) {
    const float side = i == kLeft ? -1.0f : 1.0f;
    // Thighs along the deck, shins lifted a little off it.
    const Vec3 hip = hips.Point(s.hip[i]);
    const Vec3 knee(side * 0.11f, hip.y, hip.z - s.upperLeg);
    p.ankle[i] = knee + s.lowerLeg * Vec3(side * 0.01f, std::sin(shinLift), -std::cos(shinLift));
    p.kneePole[i] = {0, -1, 0};
    // Toes pointed back, soles up.
    p.foot[i] = math::AngleAxis(160, Vec3(1, 0, 0));
  }
  return p;
}

SurferBonePose PaddlePose(const SurferSkeleton& s, const SurferPoseInput& in) {
  SurferBonePose p = ProneBase(s, 0, 0, 0.3f);
  const float amount = std::clamp(in.strokeAmount, 0.0f, 1.0f);
  for (int i = 0; i < 2; ++i) {
    const float side = i == kLeft ? -1.0f : 1.0f;
    // Reach forward, pull down through the water beside the rail, recover high and wide.
    const float a = kTwoPi * (in.strokePhase + (i == kLeft ? 0.0f : 0.5f));
    const float deck = DeckAt(0.1f);
    const Vec3 stroke(side * (0.33f - 0.08f * std::sin(a)), deck - 0.04f - 0.22f * std::sin(a),
                      0.12f + 0.38f * std::cos(a));
    const Vec3 rest(side * 0.27f, deck + 0.06f, 0.12f);
    p.wrist[i] = glm::mix(rest, stroke, amount);
    p.elbowPole[i] = {side * 1.0f, 1.0f, -0.3f};
  }
  return p;
}

SurferBonePose PushUpPose(const SurferSkeleton& s) {
  // Chest pressed up, hips just off the deck, toes down ready to spring.
  SurferBonePose p = ProneBase(s, 18, 0.05f, 0.1f);
  for (int i = 0; i < 2; ++i) {
    const float side = i == kLeft ? -1.0f : 1.0f;
    p.wrist[i] = {side * 0.2f, DeckAt(0.02f) + 0.05f, 0.02f};
    p.elbowPole[i] = {side * 0.4f, 0.2f, -1};
    p.foot[i] = math::AngleAxis(100, Vec3(1, 0, 0));
  }
  return p;
}

Stance PopCrouchStance() {
  Stance st;
  st.crouch = 0.42f;
  st.hipsYaw = 45;
  st.hipsPitch = 45;
  st.spinePitch = 25;
  st.chestPitch = 20;
  st.chestYaw = 20;
  st.look = {0.2f, -0.1f, 1};
  st.hand[0] = Grip({0.08f, DeckAt(0.3f) + 0.12f, 0.3f});
  st.hand[1] = Grip({0.2f, DeckAt(-0.05f) + 0.14f, -0.05f});
  return st;
}

Stance LandingStance() {
  Stance st;
  st.crouch = 0.5f;
  st.hipsPitch = 28;
  st.spinePitch = 18;
  st.chestPitch = 16;
  st.look = {0.4f, -0.4f, 1};
  st.hand[0] = Arm(-0.3f, -0.3f, 0.45f);
  st.hand[1] = Arm(0.2f, -0.35f, 0.45f);
  return st;
}

// Sitting astride the board, legs down in the water either side.
SurferBonePose SitPose(const SurferSkeleton& s, bool lookBack) {
  SurferBonePose p;
  const float z = lookBack ? -0.3f : -0.42f;
  p.hipsPosition = {0, DeckAt(z) + 0.1f, z};
  p.hips = math::Euler(-8, lookBack ? 15.0f : 0.0f, 0);
  p.spine = math::Euler(6, lookBack ? 15.0f : 0.0f, 0);
  p.chest = math::Euler(4, lookBack ? 20.0f : 0.0f, 0);
  p.head = LookLocal(ChestFrame(s, p), lookBack ? Vec3(0.9f, 0.05f, -1) : Vec3(0, -0.05f, 1));
  for (int i = 0; i < 2; ++i) {
    const float side = i == kLeft ? -1.0f : 1.0f;
    // Thighs over the rails, knees just outside them.
    p.ankle[i] = {side * 0.4f, DeckAt(z) - 0.45f, z + 0.15f};
    p.kneePole[i] = {side * 1.0f, 0.1f, 0.6f};
    p.foot[i] = math::AngleAxis(30, Vec3(1, 0, 0));
    p.wrist[i] = {side * 0.17f, DeckAt(z) + 0.2f, z + 0.3f};
    p.elbowPole[i] = {side * 0.7f, 0, -1};
  }
  if (lookBack) {
    p.wrist[kRight] = {0.22f, DeckAt(z - 0.22f) + 0.05f, z - 0.22f};
  }
  return p;
}

SurferBonePose FallPose(const SurferSkeleton& s, float t) {
  SurferBonePose p;
  p.hipsPosition = {0, DeckAt(-0.45f) + 0.78f, -0.45f};
  p.hips = math::Euler(-35, 70, 15);
  p.spine = math::Euler(-15, 0, 0);
  p.chest = math::Euler(-15, 0, 0);
  p.head = LookLocal(ChestFrame(s, p), {0.3f, 0.6f, 0.6f});
  const float a = kTwoPi * 2.2f * t;
  const BoneFrame chest = ChestFrame(s, p);
  for (int i = 0; i < 2; ++i) {
    const float side = i == kLeft ? -1.0f : 1.0f;
    const float w = a + (i == kLeft ? 0.0f : 3.14159f);
    const Vec3 rel(side * (0.25f + 0.2f * std::sin(w)), 0.42f, 0.2f * std::cos(w));
    p.wrist[i] = chest.Point(s.shoulder[i]) + chest.rotation * rel;
    p.elbowPole[i] = chest.rotation * Vec3(side, -0.5f, -0.5f);
    p.kneePole[i] = math::Normalized(Vec3(1, 0.2f, 0.3f));
  }
  p.ankle[kLeft] = {0.1f, DeckAt(0.35f) + 0.55f, 0.35f};
  p.ankle[kRight] = {0.15f, DeckAt(-0.6f) + 0.2f, -0.6f};
  p.foot[kLeft] = math::Euler(-30, 60, 0);
  p.foot[kRight] = math::Euler(20, 95, 0);
  return p;
}

// The builders above aim elbows and knees in the figure's frame; the pose keeps them in the
// trunk's.
SurferBonePose TrunkPoles(const SurferSkeleton& s, SurferBonePose p) {
  const Quat chest = glm::inverse(ChestFrame(s, p).rotation), hips = glm::inverse(p.hips);
  for (int i = 0; i < 2; ++i) {
    p.elbowPole[i] = chest * p.elbowPole[i];
    p.kneePole[i] = hips * p.kneePole[i];
  }
  return p;
}

SurferBonePose FigurePose(const SurferSkeleton& s, SurferPoseKind kind, const SurferPoseInput& in) {
  switch (kind) {
    case SurferPoseKind::Paddle:
      return PaddlePose(s, in);
    case SurferPoseKind::PushUp:
      return PushUpPose(s);
    case SurferPoseKind::PopCrouch:
      return FromStance(s, PopCrouchStance());
    case SurferPoseKind::Ride:
      return FromStance(s, RideStance(in.variant));
    case SurferPoseKind::Fakie:
      return FromStance(s, FakieStance());
    case SurferPoseKind::Stall:
      return FromStance(s, StallStance(in.variant == 1));
    case SurferPoseKind::Barrel:
      return FromStance(s, BarrelStance(in.variant == 1));
    case SurferPoseKind::Aerial:
      return in.variant == 6 ? SupermanPose(s) : FromStance(s, AerialStance(in.variant));
    case SurferPoseKind::Landing:
      return FromStance(s, LandingStance());
    case SurferPoseKind::PullOut:
      return SitPose(s, false);
    case SurferPoseKind::FailCatch:
      return SitPose(s, true);
    case SurferPoseKind::Fall:
      return FallPose(s, in.time);
  }
  return FromStance(s, Stance{});
}

}  // namespace

SurferBonePose RegularPose(const SurferSkeleton& s, SurferPoseKind kind, const SurferPoseInput& in) {
  return TrunkPoles(s, FigurePose(s, kind, in));
}

SurferBonePose LimpPose(const SurferSkeleton& s, float time) {
  // The water rocks him: each limb on its own slow beat, so he never looks posed.
  auto sway = [time](float rate, float phase) { return std::sin(kTwoPi * rate * time + phase); };
  SurferBonePose p;
  p.hipsPosition = s.rigPosition + SurferBoneOffset(s, kBoneHips);
  p.hips = math::Euler(10 + 6 * sway(0.23f, 0), 0, 4 * sway(0.17f, 1));
  p.spine = math::Euler(12 + 5 * sway(0.29f, 2), 0, 0);
  p.chest = math::Euler(8, 0, 3 * sway(0.21f, 3));
  p.head = math::Euler(-18 + 10 * sway(0.19f, 4), 8 * sway(0.13f, 5), 0);
  const BoneFrame chest = ChestFrame(s, p);
  const BoneFrame hips{p.hipsPosition, p.hips};
  for (int i = 0; i < 2; ++i) {
    const float side = i == kLeft ? -1.0f : 1.0f;
    const float beat = i == kLeft ? 0.0f : 1.7f;
    const Vec3 hand(side * (0.38f + 0.05f * sway(0.31f, beat)), 0.08f + 0.1f * sway(0.27f, beat + 1),
                    0.2f + 0.1f * sway(0.23f, beat + 2));
    p.wrist[i] = chest.Point(s.shoulder[i]) + chest.rotation * hand;
    p.elbowPole[i] = chest.rotation * Vec3(side * 0.4f, -1, -0.6f);
    const Vec3 foot(side * (0.12f + 0.04f * sway(0.19f, beat + 3)), -0.8f * s.LegLength(),
                    0.12f + 0.12f * sway(0.25f, beat + 4));
    p.ankle[i] = hips.Point(s.hip[i]) + p.hips * foot;
    p.kneePole[i] = p.hips * Vec3(side * 0.2f, 0, 1);
    p.foot[i] = p.hips * math::AngleAxis(35 + 10 * sway(0.3f, beat), Vec3(1, 0, 0));
  }
  return TrunkPoles(s, p);
}

float KneeAboveDeck(Vec3 p) {
  constexpr float kKneeRadius = 0.05f;
  if (p.z < kBoardTailZ || p.z > kBoardNoseZ || std::abs(p.x) > BoardHalfWidth(p.z) + kKneeRadius)
    return -1e9f;
  return DeckAt(p.z) + kKneeRadius;
}

}  // namespace kelpa
