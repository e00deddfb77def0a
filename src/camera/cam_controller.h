#pragma once
// The riding camera on "Main Camera". Each rendered frame it picks a behaviour from the surfer's
// flags (after the ride, normal ride, tube ride), sets a target, eases towards it and looks at its
// subject. It never jumps: the only move is the damped one.
//
// Frame clock: the work runs in Update, after the fixed steps that moved the surfer. It is not a
// MyBehaviour, so it keeps being called while paused, but every move is scaled by the frame time
// and stands still at time scale 0.
//
// The wave sets write camMode and tubeCamPos through WaveCameraLink at creation and scene start;
// this class never resets them.

#include <vector>

#include "camera/cam_subject.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "wave/wave_rider.h"

namespace kelpa {

struct RaycastHit;

class GameObject;
class WavePoint;

class CamController : public ComponentT<CamController>, public WaveCameraLink {
 public:
  GameObject* surfer = nullptr;      // scene: the surfer's object ("Player")
  GameObject* sideCamPos = nullptr;  // scene: side viewpoint; the camera starts there
  // tubeCamPos (scene, optional; Teahupoo's wave set replaces it) comes from WaveCameraLink.
  float camSpeed = 1;                  // sideways offset rate, units per second
  Vec3 camPos{0};                      // starting position (the side marker's)
  Vec3 targetPos{0};                   // where the camera is being eased towards
  float camOfsX = 0;                   // target X = surfer X - camOfsX
  float limX = 0;                      // scene: largest |camOfsX| the ride's own drift reaches
  float limZ = 0;                      // scene: the followed target's Z is at least this
  CamSubject* playerPhysic = nullptr;  // the surfer found on `surfer`
  Vec3 lastPos{0};                     // surfer position in the last normal or tube frame
  WavePoint* wp = nullptr;
  bool dir = false;              // the wave point's drawn directionLeft; mirror mode leaves it
  float tubeCamDist = 3;         // along X from the surfer in the tube view
  float tubeCamDistNear = 1.5f;  // the same when the state under the surfer is above 300
  float waveLastPartLimitX = 0;  // distance from the origin where the last 30 % of the wave starts
  float posX = 0;                // |surfer X| after the ride
  float posY = 0;                // target height while following (from the side marker's)
  float camDist = 0;             // distance in use in the tube view
  float tubeCamMoveTime = 3.5f;  // smoothing time of the tube view
  Vec3 camVel{0};                // the damped move's velocity, units per second
  // camMode (NORMAL trails the surfer, FRONT leads it and looks back) comes from WaveCameraLink.

  // Scene start: camera at the side marker, surfer, wave point, direction, last-part limit.
  // Spot cameras extend it (calling this first).
  void Start() override;
  // Every rendered frame: CamUpdate, then KeepSurferInSight.
  void Update() override;

  // The per-frame behaviour; spot cameras replace it.
  virtual void CamUpdate();
  void SetMode(int mode) { camMode = mode; }

  // Part of the way from `current` to `target` in `dt` seconds: a critically damped spring with a
  // smoothing time of kSmoothPerT * T that carries `velocity` from one frame to the next, so a
  // target that leaps (a change of view) changes how the camera accelerates, never its speed at
  // once. From rest it never passes a target that holds still. Larger T is slower; dt 0 stays put
  // and keeps the velocity.
  static Vec3 DampedStep(Vec3 current, Vec3 target, Vec3& velocity, float T, float dt);
  // Smoothing time per unit of T: the camera trails a target moving steadily by its speed times
  // kSmoothPerT * T, some 3 units behind a surfer at 10 units a second with the normal T of 2.5;
  // a T of 5 lets one at 15 draw some 10 units ahead, where Teahupoo's tube view speeds up.
  static constexpr float kSmoothPerT = 0.13f;

 protected:
  // After a pull-out or wipe-out: the target (surfer X - camOfsX, 1, z) with the offset before
  // this frame's drift; then the drift, reversed near the start and in the last part of the wave.
  Vec3 AfterRideTarget(float z);
  // Normal ride, steps 1 and 2: the sideways offset, then the followed height and depth.
  Vec3 FollowTarget();
  // The sideways offset of the normal ride: slash drift, then FRONT or NORMAL rules.
  void StepSideOffset();
  // Tube ride, steps 1 to 3: distance, marker ("tubeCam" logged when far along the wave), side.
  // `markerYScale` scales the marker's height (Teahupoo's tube marker).
  Vec3 TubeTarget(float tubeMarkerYScale = 1);
  // targetPos = target, then the damped move.
  void MoveTowards(Vec3 target, float T);
  // The damped move towards targetPos.
  void MoveToTarget(float T);
  // lastPos = the surfer's position; look at it.
  void LookAtSurfer();
  void LookAtLastPos();
  // The side marker's position (the starting position when the scene has none).
  Vec3 SidePos() const;
  bool AfterRide() const;
  bool InTube() const;
  Vec3 SurferPos() const;
  // What the surfer shows the camera now.
  CamView Subject() const { return playerPhysic->CamState(); }
  float Dt() const;

  // Where the wave stands between the surfer and the camera the behaviours placed (a tube's
  // curtain, the face under a low camera, the back of the wave), the camera is drawn in along the
  // line to the surfer to just short of the wave; it goes back out as the line clears. Where the
  // wave is at the surfer himself, and after a pull-out while he floats behind the wave, the
  // view rises over it instead. A camera close to him
  // looks a little higher, so his head stays in the picture. Where all that leaves him hidden,
  // the view turns round him to the nearest place that shows him; and a camera the spring left
  // behind a lip that swept in steps in at once. The behaviours keep easing from their own
  // position (easedPos_), so the pull never disturbs their motion.
  void KeepSurferInSight();
  // The points the lines of sight are drawn to: the figure's chest and head, or where they stand
  // over his feet without a figure.
  struct Sight {
    Vec3 chest{0};
    Vec3 head{0};
  };
  static Sight SightPoints(const CamView& v);
  // Whether the wave leaves both lines from `at` to him clear.
  static bool Sees(Vec3 at, const Sight& s);
  // The same with a margin: also the line to a point kSightPad over his head.
  static bool SeesWell(Vec3 at, const Sight& s);
  // Whether `at` is under the water's surface (by less than kAboveWater counts) and not under a
  // lip's underside.
  static bool InWater(Vec3 at);
  // A place a camera shows him from: both lines clear, out of the water, far enough to frame him.
  static bool GoodView(Vec3 at, const Sight& s);
  // Where the camera is to go, from where the behaviour put it (`eased`).
  Vec3 SightOffset(Vec3 eased);
  // The pull along the line to his chest (or the rise, or the view along the barrel) from `eased`.
  Vec3 PullOffset(Vec3 eased, const Sight& s, bool clear);
  // When that still leaves him hidden: the place of the least turn of the view round his chest
  // (bearing first, then height, then nearer) that shows him, kept while it does; false when
  // none does.
  bool EscapeView(Vec3 eased, const Sight& s, Vec3* at);
  struct EscapeTurn {
    float yaw;    // degrees round him from the view's bearing
    float pitch;  // degrees up from the view's height
    bool near;    // at kEscapeNear instead of the view's own distance
  };
  static const std::vector<EscapeTurn>& EscapeTurns();
  // Where the spring left the camera hidden or too near him (`placed`), the least step towards where it is to
  // go
  // (`wanted`) that shows him, when that place does; `placed` otherwise.
  Vec3 CatchUp(Vec3 placed, Vec3 wanted, Vec3 eased);
  // The least rise, in kRiseStep steps up to `most`, that clears the lines to the surfer; none
  // when no such rise does.
  Vec3 RiseOverWave(Vec3 eased, float most) const;
  // Deep in a barrel, where no place on the line to him shows him from far enough: a place along
  // the barrel behind or ahead of him from which both lines are clear, as an offset from
  // `eased`; false when there is none.
  bool BarrelView(Vec3 eased, Vec3* offset) const;
  // Where the camera stands at `at`, kept at least kFrameNearest from his chest and over the
  // water's surface by kAboveWater (the spring lags a quick change of view into the face).
  Vec3 KeptInFrame(Vec3 at) const;
  // Whether a face of the wave is straight over `at` seen from below (a lip's underside).
  static bool UnderALip(Vec3 at);
  // The same, with the wave's first hit straight over `at` (distance from `at`).
  static bool LipOver(Vec3 at, RaycastHit* lip);
  // The height of the water's surface over `at` (negative under `at`): -kWaterProbe without one.
  static float WaterAbove(Vec3 at);
  // How far along the line from `from` (on the surfer) to `to` (the camera) the wave is first
  // met; negative when the line is clear of it.
  static float WaveAlong(Vec3 from, Vec3 to);
  // The share of that line that is clear of the wave, short of kSightMargin; 1 when it is clear
  // or the wave is at the surfer himself.
  static float ClearShare(Vec3 from, Vec3 to);

 public:
  // The points on the surfer the lines are drawn to, above surferPos (his feet): chest and head.
  static constexpr float kSightChest = 0.95f;
  static constexpr float kSightHead = 1.45f;
  // The camera stops this short of the wave, and never comes nearer the surfer than kSightNearest.
  static constexpr float kSightMargin = 0.25f;
  static constexpr float kSightNearest = 1.0f;
  // The clear distance grows back by this many units a second as the line clears.
  static constexpr float kSightEaseOut = 3;
  // Smoothing time (T of DampedStep) of the pull's offset, and the offset under which it rests.
  static constexpr float kSightT = 1.5f;
  static constexpr float kSightRest = 0.01f;
  static constexpr float kSightPad = 0.2f;
  // How much higher than his feet a camera nearer than kSightLiftFrom looks, reaching the most
  // at kSightNearest.
  static constexpr float kSightLookLift = 1.0f;
  static constexpr float kSightLiftFrom = 6;
  // After a pull-out: the most the view rises to see him over the back of the wave, in steps of
  // kRiseStep; riding, where the wave is at the surfer himself, it rises less.
  static constexpr float kMostRise = 8;
  static constexpr float kMostRiseRiding = 3;
  static constexpr float kRiseStep = 0.5f;
  // The views along a barrel: this far from his chest along X, this much higher.
  static constexpr float kBarrelDistances[] = {3.0f, 2.5f, 2.0f};
  static constexpr float kBarrelRise = 0.3f;
  // Nearer his chest than this, a 55 degree view cannot hold head and chest with a margin.
  static constexpr float kFrameNearest = 2.0f;
  // The camera stays this far over the water, and looks for it this far up and down.
  static constexpr float kAboveWater = 0.3f;
  // Inside a tube the camera keeps this far off the lip's underside, across it.
  static constexpr float kOffTheLip = 0.6f;
  static constexpr float kWaterProbe = 60;
  // The turned views: between these distances from his chest (kEscapeNear also the near ring),
  // between these heights in degrees; the near ring costs as much as this much turn.
  static constexpr float kEscapeNear = 2.5f;
  static constexpr float kEscapeFar = 6;
  static constexpr float kEscapeLowest = -5;
  static constexpr float kEscapeHighest = 70;
  static constexpr float kEscapeNearCost = 50;
  // The pull's smoothing time while it escapes, or once he has been hidden more frames than this.
  static constexpr float kEscapeT = 0.6f;
  static constexpr int kHiddenFramesBeforeHurry = 2;
  // The shares of the way to where it is to go that a hidden camera tries, least first.
  static constexpr float kCatchUpSteps[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  // The most it steps so in one frame, units: more would read as a cut.
  static constexpr float kCatchUpMost = 3;
  // A camera this much nearer than kFrameNearest steps out as a hidden one steps in.
  static constexpr float kCatchUpNearSlack = 0.5f;

 private:
  bool pulled_ = false;
  Vec3 easedPos_{0};
  float pullDist_ = 0;  // the distance from his chest the wave leaves clear
  Vec3 pullOffset_{0};  // where the camera is drawn to, from easedPos_
  Vec3 pullVel_{0};     // the offset's spring velocity
  bool escaping_ = false;
  Vec3 escapeFromChest_{0};  // the turned view's place, from his chest
  int hiddenFrames_ = 0;     // frames in a row the placed camera's lines were hidden
};

}  // namespace kelpa
