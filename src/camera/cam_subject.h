#pragma once
// What the riding cameras read of the surfer they follow. The surfer implements CamSubject on
// "Player", so the cameras need nothing of its class; a camera asks for a fresh view each time
// it reads, as the surfer's own fields may change within a frame (the tube spit's push).

#include "platform/core/math.h"

namespace kelpa {

struct CamView {
  // The surfer's state as the views tell it apart; later stages compare greater.
  enum class Stage { Paddling, TakingOff, Riding, Airborne };
  Stage stage = Stage::Paddling;
  Vec3 surferPos{0};
  Vec3 surferVel{0};  // displacement per step
  bool pullout = false;
  bool wipeout = false;
  bool isWhiteWater = false;
  float slash = 0;     // seconds left of a slash
  float tube = 0;      // seconds of tube presence left
  float tubeTime = 0;  // seconds in the tube so far
  int waveState = 0;   // wave state code under the surfer
  // The spot's (or the wave variant's) limits.
  float waveHeightMin = 0;
  float tubeLimitMax = 0;
  float tubeLimitMin = 0;
  // Where the figure's chest and head are drawn, when it has them (a wipe-out lets it go); the
  // cameras draw their lines of sight to these.
  bool hasFigure = false;
  Vec3 chestPos{0};
  Vec3 headPos{0};
};

class CamSubject {
 public:
  virtual ~CamSubject() = default;
  virtual CamView CamState() const = 0;
};

}  // namespace kelpa
