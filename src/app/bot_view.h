#pragma once
// What the bot sees of its ride: the surfer's and the wave's state in the wave's own terms, read
// without changing either.
//
// Headings in the wave's own terms: 0 straight down the face, 90 along the wave the way it
// breaks, 180 up the face, 270 (or -90) back toward the break.

#include <cstdint>

#include "platform/core/game_object.h"

namespace kelpa {
class PlayerPhysic;
class WavePoint;
}  // namespace kelpa

namespace kelpa::bot {

class View {
 public:
  View(Ref<PlayerPhysic> pp, Ref<WavePoint> wp);

  const PlayerPhysic& pp() const { return *pp_.Get(); }

  float PocketDistance() const;
  float DistanceBackTo(int state) const;
  float Heading() const;
  float YawHeading() const;
  float BoardTilt() const;  // degrees between the board's up and the world's
  float AlongSpeed() const;
  float Speed() const;
  float FaceShare() const;
  float FaceTop() const;
  float FigureUpDot() const;
  float LeanHolding(int dir) const;
  int TurnActionNow() const;
  float PowerLeft() const;
  bool Gripping() const;

 private:
  int StateAt(float x) const;

  Ref<PlayerPhysic> pp_;
  Ref<WavePoint> wp_;
  mutable int64_t faceTopFrame_ = -1;
  mutable float faceTop_ = 0;
};

}  // namespace kelpa::bot
