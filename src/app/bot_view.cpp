#include "app/bot_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/animator.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "surfer/player_physic.h"
#include "surfer/power_bar.h"
#include "wave/wave_point.h"

namespace kelpa::bot {
namespace {

using PP = PlayerPhysic;

const Vec3 kUp{0, 1, 0};

// Pocket: the breaking part of the wave begins where the lip has thrown, state 150 and on.
constexpr int kBreakingState = 150;

// The wave's top is probed from this far behind the surfer (over the crest) to this far in front,
// in units of a reference segment (scaled by the wave's size).
constexpr float kFaceProbeBack = 4, kFaceProbeFront = 0.5f, kFaceProbeStep = 0.2f;

}  // namespace

View::View(Ref<PlayerPhysic> pp, Ref<WavePoint> wp) : pp_(pp), wp_(wp) {}

// How far (scene units along the wave) the surfer is ahead of the breaking part of the wave:
// the nearest point behind the surfer whose state says the lip has thrown. 0 when the surfer is in
// it; large when nothing behind is breaking.
float View::PocketDistance() const {
  return DistanceBackTo(kBreakingState);
}

// The distance back along the wave to the nearest point whose state code is `state` or more (the
// codes of a mellow section, from 600, count as further on than any hollow one) or past the wave's
// end; 60 when there is none that near.
float View::DistanceBackTo(int state) const {
  const PlayerPhysic& pp = *pp_.Get();
  const float back = pp.waveDirectionLeft ? 1.0f : -1.0f;
  for (float d = 0; d < 60; d += 1) {
    const int s = StateAt(pp.surferPos.x + back * d);
    if (s < 0 || s >= state) return d;
  }
  return 60;
}

// The wave's state at x as the surfer would read it, without the surfer's side effect (reading
// past the wave's dead line starts the far end breaking).
int View::StateAt(float x) const {
  WavePoint& wp = *wp_.Get();
  return wp.PeekWaveState(x);
}

// The surfer's heading in the wave's terms (see the constants above), -90..270, measured in the
// plane of the face under the board: on a steep face the figure's yaw hardly tells a board going
// along the wave from one climbing it.
float View::Heading() const {
  const PlayerPhysic& pp = *pp_.Get();
  const Vec3 n = math::Normalized(pp.BoardUp());
  const Vec3 f = pp.BoardForward();
  const Vec3 along = Vec3(pp.waveDirectionLeft ? -1.0f : 1.0f, 0, 0);
  const Vec3 alongFace = math::Normalized(along - n * glm::dot(n, along));
  const Vec3 upFace = math::Normalized(kUp - n * glm::dot(n, kUp));
  float h = 90 + math::kRad2Deg * std::atan2(glm::dot(f, upFace), glm::dot(f, alongFace));
  if (h <= -90) h += 360;
  return h > 270 ? h - 360 : h;
}

// The figure's world yaw in the wave's terms (0 toward the beach, 90 along the wave), -90..270:
// the heading the game's own rules (the slash's window) read.
float View::YawHeading() const {
  float h = pp_->Heading();
  if (pp_->waveDirectionLeft) h = 360 - h;
  h = std::fmod(h + 360.0f, 360.0f);
  return h > 270 ? h - 360 : h;
}

float View::BoardTilt() const {
  return math::Angle(pp_->BoardUp(), kUp);
}

// The top of the wave at the surfer's x: the highest point of the surface from a little in front of
// the surfer back over the crest, probed straight down. Cached for the frame.
float View::FaceTop() const {
  const PlayerPhysic& pp = *pp_.Get();
  if (faceTopFrame_ == Time::frameCount()) return faceTop_;
  const float r = pp.waveSizeRatio > 0 ? pp.waveSizeRatio : 1.0f;
  const float from = pp.waveHeightMax * 2 + 5;
  float top = 0;
  const Physics::RayBatch batch;
  for (float dz = -kFaceProbeBack * r; dz <= kFaceProbeFront * r; dz += kFaceProbeStep * r) {
    RaycastHit hit;
    const Vec3 origin(pp.surferPos.x, from, pp.surferPos.z + dz);
    if (Physics::Raycast(origin, Vec3(0, -1, 0), from + 2, &hit)) top = std::max(top, hit.point.y);
  }
  faceTopFrame_ = Time::frameCount();
  faceTop_ = top;
  return top;
}

float View::AlongSpeed() const {
  return pp_->waveDirectionLeft ? -pp_->surferVel.x : pp_->surferVel.x;
}

float View::Speed() const {
  return glm::length(pp_->surferVel);
}

float View::FaceShare() const {
  return pp_->waveHeightMax > 0 ? pp_->surferPos.y / pp_->waveHeightMax : 0.0f;
}

float View::FigureUpDot() const {
  const PlayerPhysic& pp = *pp_.Get();
  return glm::dot(kUp, pp.surfer ? pp.surfer->transform.Up() : pp.BoardUp());
}

// Figure up . world up once the figure's roll has reached what holding `dir` asks (-1 Left, +1
// Right, 0 neither): 45 degrees into the turn, 20 during an off-the-lip, upright without a turn.
float View::LeanHolding(int dir) const {
  const PlayerPhysic& pp = *pp_.Get();
  if (!pp.player) return 1;
  const float amount = pp.offTheLipTime > 0 ? 20.0f : 45.0f;
  const float roll = dir > 0 ? -amount : dir < 0 ? amount : 0.0f;
  const Quat figure = pp.player->transform.Rotation() * math::Euler(pp.pitch, 0, roll);
  return glm::dot(kUp, figure * kUp);
}

int View::TurnActionNow() const {
  return pp_->surferAnim ? pp_->surferAnim->GetInteger("TurnAction") : 0;
}

float View::PowerLeft() const {
  return pp_->powerBar ? pp_->powerBar->getValue() : 1.0f;
}

bool View::Gripping() const {
  const PlayerPhysic& pp = *pp_.Get();
  return pp.landing && (pp.surferState == PP::STATE_RIDE_GRIP || pp.surferState == PP::STATE_RIDE_STALL) &&
         !pp.autoPullout;
}

}  // namespace kelpa::bot
