#include "content/scenes/opening_ride.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/animator.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

// The ride is timed against the demo's own wave and its rates (the scene's): the barrel stands over
// x 15 to 29 from about 6 s to 7.6 s, and the peel goes on at about 6 units a second. A change to
// either needs the other retimed, by eye.
struct Key {
  float t;
  float value;
};

// Along the wave: paddling, the take-off, a bottom turn, a stall for the barrel to catch up, the
// barrel from x 15 to 29 (pumping), racing out ahead of the spit, a top turn, a bottom turn and an
// air over the lip, riding off.
constexpr Key kSurferX[] = {
    {0.0f, 4.0f},   {1.5f, 5.5f},   {2.6f, 7.5f},   {3.4f, 9.5f},   {5.0f, 12.0f},  {6.1f, 15.0f},
    {7.6f, 29.5f},  {8.3f, 37.0f},  {9.0f, 44.0f},  {9.8f, 50.5f},  {10.5f, 55.0f}, {11.1f, 60.0f},
    {11.5f, 63.5f}, {11.9f, 67.0f}, {12.6f, 71.5f}, {13.1f, 74.5f},
};
// Height on the face as a fraction of the wave's: low in the barrel, high at the turns.
constexpr Key kFaceHeight[] = {
    {0.0f, 0.45f},  {1.5f, 0.6f},  {2.6f, 0.12f}, {3.4f, 0.5f},   {5.0f, 0.36f}, {6.1f, 0.3f},
    {7.6f, 0.3f},   {8.3f, 0.32f}, {9.0f, 0.4f},  {9.8f, 0.85f},  {10.5f, 0.2f}, {11.1f, 0.93f},
    {11.5f, 1.55f}, {11.9f, 0.7f}, {12.6f, 0.3f}, {13.1f, 0.25f},
};

// The camera from the surfer (dolly place, and where it looks), eased from one framing to the next.
struct Framing {
  float t;
  Vec3 offset;
  Vec3 look;
  float fov;
};
constexpr Framing kFramings[] = {
    {0.0f, {13, 4.5f, 17}, {-4, 1.5f, -2}, 50},      // the wave standing up and the take-off
    {2.6f, {9, 2.6f, 10}, {-3, 1.2f, -1}, 52},       // the bottom turn
    {5.0f, {7, 1.4f, 2.5f}, {-3, 1.0f, -0.5f}, 60},  // in the barrel's mouth, looking in
    {7.8f, {7, 1.4f, 2.5f}, {-3, 1.0f, -0.5f}, 60},
    {8.8f, {7, 2.5f, 9}, {-2, 1.4f, -1}, 54},   // out ahead of the spit
    {10.9f, {6, 0.9f, 9}, {-1, 2.4f, -1}, 54},  // the air, from low against the sky
    {11.9f, {6, 1.2f, 9}, {-1, 1.8f, -1}, 54},
    {13.1f, {10, 4, 15}, {-2, 1.5f, -2}, 50},
};

// What the figure does, in order: the Animator's parameters as the ride sets them.
struct Cue {
  float t;
  void (*set)(Animator&);
};
constexpr Cue kCues[] = {
    {0.0f, [](Animator& a) { a.SetFloat("PaddleSpeed", 1.2f); }},
    {1.5f,
     [](Animator& a) {
       a.SetFloat("PaddleSpeed", 0);
       a.SetBool("TakeOff", true);
     }},
    {2.6f, [](Animator& a) { a.SetInteger("TurnAction", 1); }},
    {3.4f, [](Animator& a) { a.SetInteger("TurnAction", 0); }},
    {3.6f, [](Animator& a) { a.SetBool("Stall", true); }},
    {4.5f, [](Animator& a) { a.SetBool("Barrel", true); }},
    {8.7f,
     [](Animator& a) {
       a.SetBool("Stall", false);
       a.SetBool("Barrel", false);
     }},
    {9.3f, [](Animator& a) { a.SetInteger("TurnAction", 2); }},
    {10.0f, [](Animator& a) { a.SetInteger("TurnAction", 1); }},
    {10.7f, [](Animator& a) { a.SetInteger("TurnAction", 0); }},
    {11.0f,
     [](Animator& a) {
       a.SetBool("Aerial", true);
       a.SetInteger("Grab", 2);
     }},
    {11.7f,
     [](Animator& a) {
       a.SetBool("Aerial", false);
       a.SetTrigger("justLanded");
     }},
};

// Cubic through the keys (Catmull-Rom tangents on uneven times), flat beyond the ends.
float Spline(std::span<const Key> keys, float t) {
  if (t <= keys.front().t) return keys.front().value;
  if (t >= keys.back().t) return keys.back().value;
  size_t i = 0;
  while (keys[i + 1].t < t) ++i;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  auto slope = [&](size_t k) {
    if (k == 0 || k + 1 >= keys.size()) {
      const Key& p = keys[k == 0 ? 0 : k - 1];
      const Key& q = keys[k == 0 ? 1 : k];
      return (q.value - p.value) / (q.t - p.t);
    }
    return (keys[k + 1].value - keys[k - 1].value) / (keys[k + 1].t - keys[k - 1].t);
  };
  const float h = b.t - a.t;
  const float s = (t - a.t) / h;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * slope(i) + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * h * slope(i + 1);
}

float Smooth(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  return s * s * (3 - 2 * s);
}

// The framing at t: each change eased in over the time to the next framing.
Framing FramingAt(float t) {
  const std::span<const Framing> f(kFramings);
  if (t <= f.front().t) return f.front();
  if (t >= f.back().t) return f.back();
  size_t i = 0;
  while (f[i + 1].t < t) ++i;
  const float s = Smooth((t - f[i].t) / (f[i + 1].t - f[i].t));
  return {t, glm::mix(f[i].offset, f[i + 1].offset, s), glm::mix(f[i].look, f[i + 1].look, s),
          f[i].fov + (f[i + 1].fov - f[i].fov) * s};
}

constexpr float kRayReach = 80;
constexpr float kFrontZ = 40;  // rays start this far in front of the wave
// Face heights are kept in this band for the ray: lower the face runs out flat, higher the lip
// curls over and the air takes over.
constexpr float kLowestFace = 0.04f, kHighestFace = 0.95f;
// Share of the face's tilt the rider takes (a little more upright than the water).
constexpr float kLean = 0.75f;
// s: how quickly the rider's tilt and heading follow the water and the line.
constexpr float kTurnTime = 0.12f;
constexpr float kLineBias = 3;       // units per second
constexpr float kAirOut = 0.8f;      // units out from the face per unit of height in the air
constexpr float kLipDownCode = 300;  // breaking code from which the lip has landed: the tube's hole
constexpr float kSpitBehind = 5;     // where the spit leaves from when the wave has no hole yet
constexpr float kSpitNearest = 2.5f, kSpitFarthest = 6;  // behind the rider

float Follow(float dt, float time) {
  return 1 - std::exp(-std::max(dt, 0.0f) / time);
}

}  // namespace

void DemoRide::Start() {
  time_ = 0;
  nextCue_ = 0;
  ended_ = false;
  placed_ = false;
  Pose(0);
  Place(0, 0);
}

void DemoRide::Update() {
  const float dt = Time::deltaTime();
  time_ += dt;
  Pose(time_);
  Place(time_, dt);
  if (!ended_ && time_ >= kLength) {
    ended_ = true;
    if (onEnd) onEnd();
  }
}

void DemoRide::Pose(float t) {
  GameObject* s = surfer.Get();
  Animator* anim = s ? s->GetComponentInChildren<Animator>() : nullptr;
  if (!anim) return;
  while (nextCue_ < static_cast<int>(std::size(kCues)) && kCues[nextCue_].t <= t) {
    kCues[nextCue_].set(*anim);
    ++nextCue_;
  }
}

float DemoRide::TubeHoleX(float surferX) const {
  WavePoint* w = wave.Get();
  if (!w || !w->Built()) return surferX - kSpitBehind;
  // The peel runs towards +X: the hole is the furthest place where the lip has come down.
  for (float x = surferX; x > surferX - 40; x -= 1) {
    if (static_cast<float>(w->PeekWaveState(x)) >= kLipDownCode) return x;
  }
  return surferX - kSpitBehind;
}

void DemoRide::Place(float t, float dt) {
  GameObject* s = surfer.Get();
  if (!s) return;
  const float x = Spline(kSurferX, t);
  const float h = Spline(kFaceHeight, t);
  const float faceY = std::clamp(h, kLowestFace, kHighestFace) * waveHeight;

  Vec3 p{x, faceY, placed_ ? lastPos_.z : 0};
  Vec3 n{0, 1, 0};
  RaycastHit hit;
  if (Physics::Raycast({x, faceY, kFrontZ}, {0, 0, -1}, kRayReach, &hit)) {
    p = hit.point;
    n = hit.normal;
  } else if (Physics::Raycast({x, waveHeight * 3, p.z}, {0, -1, 0}, kRayReach, &hit)) {
    p = hit.point;
    n = hit.normal;
  }
  const Vec3 onWater = p;
  if (h > kHighestFace) {
    // In the air: up over the lip and out in front of it, coming off the water's tilt.
    p.y += (h - kHighestFace) * waveHeight;
    p.z += (h - kHighestFace) * waveHeight * kAirOut;
    n = glm::mix(n, Vec3(0, 1, 0), std::clamp((h - kHighestFace) * 2, 0.0f, 1.0f));
  }

  // Heading from the line itself; while paddling the nose points to the shore (+Z).
  const Vec3 targetUp = math::Normalized(glm::mix(Vec3(0, 1, 0), n, kLean));
  // A little way along the wave is added so the slow parts (the stall) keep the nose down the line.
  Vec3 along = (placed_ && dt > 0 ? (p - lastPos_) / dt : Vec3(0)) + Vec3(kLineBias, 0, 0);
  along -= targetUp * glm::dot(along, targetUp);
  if (glm::length(along) < 1e-3f) along = Vec3(1, 0, 0);
  const float shore = 1 - Smooth((t - 1.4f) / 1.0f);
  const Vec3 forward = math::Normalized(glm::mix(math::Normalized(along), Vec3(0, 0, 1), shore));

  const float k = placed_ ? Follow(dt, kTurnTime) : 1;
  up_ = math::Normalized(glm::mix(up_, targetUp, k));
  const Quat target = math::LookRotation(forward, up_);
  s->transform.SetPosition(p);
  s->transform.SetRotation(placed_ ? math::Slerp(s->transform.Rotation(), target, k) : target);
  lastPos_ = p;
  placed_ = true;
  if (GameObject* r = rider.Get()) {
    if (auto* wr = r->GetComponent<DemoRider>()) {
      wr->surferVel = p - wr->surferPos;
      wr->surferPos = p;
    }
  }

  // The dolly and the camera on it; in the air it stays down by the water and looks up.
  const Framing f = FramingAt(t);
  transform().SetPosition(onWater + f.offset);
  if (GameObject* cam = camera.Get()) {
    cam->transform.LookAt(p + f.look);
    if (auto* c = cam->GetComponent<Camera>()) c->fieldOfView = f.fov;
  }

  // The spit leaves the tube behind the rider, aimed past him and out of the face; it is kept
  // close enough behind him to reach him, as the spray that chases a rider out of the barrel.
  if (GameObject* b = blow.Get()) {
    const float mouth = std::clamp(TubeHoleX(x) + 1, x - kSpitFarthest, x - kSpitNearest);
    const float y = waveHeight * 0.3f;
    float z = p.z + 1;
    if (Physics::Raycast({mouth, y, kFrontZ}, {0, 0, -1}, kRayReach, &hit)) z = hit.point.z + 0.8f;
    b->transform.SetPosition({mouth, y, z});
    b->transform.SetRotation(math::FromToRotation({0, 1, 0}, math::Normalized({1, 0.25f, 0.4f})));
  }
}

}  // namespace kelpa
