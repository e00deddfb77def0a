#pragma once
// The maneuver line on "Line": a trail on the wave face behind the surfer that drifts with the
// wave. The trail is a fixed ring of points; the newest one follows this object while the board
// touches the surface, and a timed sequence moves the ring on every updateInterval seconds.
//
// Per-frame clock: the drift and the renderer's positions are presentation, so they run in MyUpdate
// with the frame time. The ring is allocated once at scene start.

#include <vector>

#include "frame/my_behaviour.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace kelpa {

class GameObject;
class LineRenderer;
class PlayerPhysic;

class ManeuverLine : public ComponentT<ManeuverLine, MyBehaviour> {
 public:
  GameObject* surfer = nullptr;          // "Player"
  PlayerPhysic* playerPhysic = nullptr;  // the surfer on "Player"
  LineRenderer* lineRenderer = nullptr;  // on this object
  std::vector<Vec3> linePos;             // ring of trail points, arrayLength of them
  std::vector<Vec3> lineNormal;          // wave-surface normal stored with each point
  int bufferPos = 0;                     // ring index of the newest point
  float maxHeight = 0;                   // height limit while the wave stands (set by the surfer)
  float minHeight = 0;                   // height limit otherwise (set by the surfer)
  float updateInterval = 0;              // scene: seconds between new points
  float waveSpeed = 0;                   // scene: drift along z, units per second
  int arrayLength = 0;                   // scene: number of points

  // Scene start: the surfer, the ring, the points laid behind the surfer, the buffer stepping.
  void Start() override;
  // Every rendered frame while not paused: the newest point, then the drift of every point.
  void MyUpdate() override;
  // Re-lays the trail behind the surfer (the take-off).
  void ResetPosition();

 private:
  Routine StepBuffer();
};

}  // namespace kelpa
