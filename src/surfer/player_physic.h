#pragma once
// The player's surfer in a ride scene: one instance on "Player", whose kinematic rigid body it moves.
// It owns the whole ride: the state machine, paddling and take-off, the riding physics over the
// wave's collision mesh, the maneuvers, the endings and the ride's score.
//
// Fixed-step clock: everything runs in MyFixedUpdate (0.02 s steps, not while paused), in the order
// written out above MyFixedUpdate in player_setup.cpp. surferVel is a displacement per step, so the
// speed cap, gravity (g * dt * dt) and the 1.01 growth are per step. The class is split by role:
//   player_setup.cpp            creation, scene start, the per-step order, checkMaterialIndex
//   player_paddle.cpp           paddling, take-off, the failed take-off, pose easing, geometry
//   player_ride.cpp             the wave's push and the riding step
//   player_endings.cpp          pull-out, wipe-out, the waits after them, WaveEnd, the result
//   player_scoring.cpp          the end adjustments and SetMyScore
//   player_turns.cpp            steering, the power turn, slash, cutback, off-the-lip, floater
//   player_aerials.cpp          launch, the kinds of aerial and their grabs, the air, the landing
//   player_stall_tube.cpp       the stall, the tube ride's time and score, roof, soup and carry-out
//   player_spray.cpp            the spray's play, stop and emission
//   player_maneuver_hooks.cpp   the prompt, line, gauge and camera steps the set-up and the
//                               riding step call
//
// The wave point finds this class as the WaveRider on "Player" and writes the spot's height, tube
// and pull-out limits into it at creation, before this class wakes: those keep their values here.

#include <array>
#include <string>
#include <vector>

#include "camera/cam_subject.h"
#include "frame/my_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "wave/wave_rider.h"

namespace kelpa {

class Animator;
class BoardDamage;
class CamController;
class GameObject;
class LineRenderer;
class ManeuverLine;
class ParticleSystem;
class PowerBar;
class Rigidbody;
class WavePoint;

class PlayerPhysic : public ComponentT<PlayerPhysic, MyBehaviour>, public WaveRider, public CamSubject {
 public:
  // Surfer states.
  static constexpr int STATE_PADDLE = 0;      // at creation
  static constexpr int STATE_TAKEOFF = 1;     // never entered
  static constexpr int STATE_RIDE_GRIP = 2;   // take-off, landing, end of a stall, pull-out
  static constexpr int STATE_RIDE_SLIDE = 3;  // never entered
  static constexpr int STATE_RIDE_FAKIE = 4;  // never entered
  static constexpr int STATE_RIDE_AERIAL = 5;
  static constexpr int STATE_RIDE_STALL = 6;
  static constexpr int STATE_WIPEOUT = 7;  // never entered: the wipeout flag is used
  static constexpr int STATE_PULLOUT = 8;  // never entered: the pullout flag is used
  static constexpr int STATE_RIDE_DROP = 9;

  // Ride outcomes.
  static constexpr int RESULT_PULLOUT = 0;
  static constexpr int RESULT_WIPEOUT = 1;
  static constexpr int RESULT_WIN = 2;
  static constexpr int RESULT_LOSE = 3;
  // Grades for the heat result display.
  static constexpr int RESULT_POOR = 0;
  static constexpr int RESULT_FAIR = 1;
  static constexpr int RESULT_AVERAGE = 2;
  static constexpr int RESULT_GOOD = 3;
  static constexpr int RESULT_EXCELLENT = 4;
  static constexpr int RESULT_STARTNEXT = 5;
  static constexpr int RESULT_NEWRECORD = 6;

  static constexpr int STALLSTATE_NONE = 0;
  static constexpr int STALLSTATE_NOSEUP = 1;
  static constexpr int STALLSTATE_STAY = 2;
  static constexpr int STALLSTATE_RELEASE = 3;
  static constexpr int STALLSTATE_OUT = 4;  // never entered

  static constexpr int AIRSTATE_NONE = 0;
  static constexpr int AIRSTATE_TAILHIT = 1;
  static constexpr int AIRSTATE_BASIC_FS = 2;
  static constexpr int AIRSTATE_BASIC_BS = 3;
  static constexpr int AIRSTATE_SPIN_FS = 4;
  static constexpr int AIRSTATE_SPIN_BS = 5;
  static constexpr int AIRSTATE_ALLEY_FS = 6;
  static constexpr int AIRSTATE_ALLEY_BS = 7;
  static constexpr int AIRSTATE_BACKFLIP_FS = 8;
  static constexpr int AIRSTATE_RODEO_BS = 9;
  static constexpr int AIRSTATE_KERRUPT_FS = 10;
  static constexpr int AIRSTATE_SUSHIROLL = 11;
  static constexpr int AIRSTATE_SUPERMAN = 12;
  static constexpr int AIRSTATE_METHOD = 13;
  static constexpr int AIRSTATE_LANDING = 16;  // there are no codes 14 and 15

  // Maneuver kinds done in a ride (bits of `variety`). Only the first nine earn variety points.
  static constexpr int VARIETY_OFFTHELIP = 1;
  static constexpr int VARIETY_TUBE = 2;
  static constexpr int VARIETY_CUTBACK = 4;
  static constexpr int VARIETY_SLASHBACK = 8;
  static constexpr int VARIETY_AERIAL = 16;
  static constexpr int VARIETY_ALLEYOOP = 32;
  static constexpr int VARIETY_FLOATER = 64;
  static constexpr int VARIETY_CURVINGTOPTURN = 128;
  static constexpr int VARIETY_REENTRY = 256;
  static constexpr int VARIETY_RODEO = 512;
  static constexpr int VARIETY_KERRUPT = 1024;
  static constexpr int VARIETY_SUSHIROLL = 2048;

  // Sub-mesh number (1-based, checkMaterialIndex) of the wave's white water.
  static constexpr int SUBMESH_WHITE_WATER = 2;

  // ---- state and flags (inherited from WaveRider: surferPos, surferVel, landing, offTheLipTime and
  // the spot limits waveHeightMax, waveHeightMin, tubeLimitMax, tubeLimitMin, pullOutZ)
  int surferState = STATE_PADDLE;
  int stallState = STALLSTATE_NONE;
  int airState = AIRSTATE_NONE;
  bool pullout = false;           // the ride ends by pull-out (terminal)
  bool wipeout = false;           // the ride ends by wipe-out (terminal): the step stops early
  const char* wipeOutCause = "";  // what ended the ride by wipe-out (WipeOut's cause)
  bool autoPullout = false;       // carried out of the soup
  bool takeoff = false;           // took off while heat time remained: the ride may score
  bool fakie = false;
  float fakieWait = 0;  // seconds before the "Reverse" pose is dropped
  bool isWhiteWater = false;
  bool lastWhiteWater = false;
  float whiteWaterTime = 0;  // seconds on white water with sideways speed
  int waveState = 0;         // wave state code at the surfer's x, this step
  bool waveDirectionLeft = false;
  bool isGoofy = false;

  // ---- kinematics
  Vec3 g{0, -9.8f, 0};
  Quat q{1, 0, 0, 0};  // the board's orientation as simulated
  Vec3 lastNormal{0, 1, 0};
  Vec3 frontLeftPos{0.25f, 0.5f, 1};  // board-local probe points ahead of the surfer
  Vec3 frontRightPos{-0.25f, 0.5f, 1};
  Vec3 waveVelocity{0, 1, -10};  // push of the face, units per second
  float turnRadius = 100;        // turn rate, degrees per second
  float tame = 0;                // seconds left of the tail release after a hard turn
  float slash = 0;               // seconds left of a slash
  float spinVal = 0;             // spin rate in the air, degrees per second

  // ---- figure pose, eased toward the targets every step (degrees, units)
  float pitch = -10, pitchTarget = -10;
  float pitchDelta = 40;  // scene: degrees per second
  float roll = 0, rollTarget = 0;
  float rollDelta = 120;  // scene: degrees per second
  float rollAdjust = 1;
  float locY = -0.25f, locYTarget = -0.25f;
  float locZ = -1.2f, locZTarget = -1.2f;

  // ---- paddling and take-off
  float paddleSpeed = 0;      // grows 0.17 a press, decays 0.01 a second
  float takeOffSpeed = 1.4f;  // nine quick presses
  float takeOffWait = 1;      // seconds of settling after the take-off

  // ---- tube
  float tube = 0;  // seconds of tube presence left
  float tubeTime = 0;
  int tubeDepth = 0;
  int tubeDepthLimit = 480;
  float caughtBySoup = 0;
  float stallWait = 0;

  // ---- maneuvers and scoring
  int myScore = 0;  // hundredths of a point
  float tempScore = 0;
  int variety = 0;
  std::array<int, 3> best3rip{0, 0, 0};  // largest first
  int airTimes = 0;
  float airHeight = 0, airBase = 0, airRotation = 0;
  float ollieValue = 10;
  float offTheLipStartAngle = 0;
  float cutbackStartHeight = 0, cutbackTime = 0, cutbackDrop = 0;
  float totalTurnAngle = 0;
  float criticalTime = 0;
  float climbFlippedTime = 0;  // s climbing with the board upside down
  int turnPose = 0;
  bool pressingA = false;
  bool powerResponse = false;
  int surferPower = 3;  // roster stats, read at scene start (mid values without a roster)
  int surferTechnic = 3;
  float scoreMagAerial = 1, scoreMagRipping = 1, scoreMagTuberide = 1, scoreMagFloater = 1;

  // ---- the maneuvers as they score, for the ride screen's label
  struct ScoredMove {
    int kind = 0;          // a VARIETY_* bit
    int points = 0;        // hundredths added to myScore
    int airState = 0;      // an air's kind
    float spin = 0;        // an air's degrees of spin
    bool reverse = false;  // an air landed backwards
    float seconds = 0;     // a tube's time inside
    double at = 0;         // game time it scored
  };
  ScoredMove lastMove;
  int movesScored = 0;  // changes with every maneuver that scores (or goes on scoring)

  // ---- spot and scene values
  float waveSizeRatio = 1;  // wave segment width / 5, set at scene start
  std::array<Color, 2> bibs{Color{1, 1, 0, 1}, Color{1, 0, 0, 1}};  // scene: vest colours by round parity
  std::vector<GameObject*> surfers;     // scene: figure templates by the roster's `body`
  std::string animController;           // scene: the figure's animator set-up
  GameObject* boardBuyPanel = nullptr;  // scene: template of the board panel

  // ---- references found at creation and scene start
  GameObject* player = nullptr;
  Rigidbody* playerBody = nullptr;  // the kinematic body of "Player" that carries the surfer
  GameObject* surfer = nullptr;     // the figure instance; none once a wipe-out let it go
  GameObject* surfboard = nullptr;
  GameObject* rig = nullptr;
  GameObject* brokenBoard = nullptr;
  GameObject* waveObject = nullptr;
  WavePoint* wp = nullptr;
  CamController* camCon = nullptr;
  PowerBar* powerBar = nullptr;
  ManeuverLine* maneuverLine = nullptr;  // the component on "Line"
  BoardDamage* boardDamage = nullptr;
  LineRenderer* line = nullptr;
  GameObject* trail = nullptr;  // "Spray"
  ParticleSystem* ps = nullptr;
  float maxEmission = 0;
  Animator* surferAnim = nullptr;
  GameObject* WinLoseBG = nullptr;
  GameObject* instLeft = nullptr;
  GameObject* instRight = nullptr;
  GameObject* instA = nullptr;
  GameObject* instB = nullptr;
  GameObject* instATurn = nullptr;
  GameObject* instPower = nullptr;
  int instStep = 0;
  std::vector<int> subMeshedFaceTotals;  // triangles of each sub-mesh of the wave mesh
  int totalSubMeshes = 0;

  // ---- engine hooks
  // Creation: prompts, frame rate, defaults, the press count discarded, the camera controller.
  void Awake() override;
  // Scene start: roster record, figure, board, spray, colours, wave, direction, clock, labels.
  void Start() override;
  // One step of the ride, every fixed step while not paused.
  void MyFixedUpdate() override;
  // What the riding cameras read of this surfer (player_maneuver_hooks.cpp).
  CamView CamState() const override;

  // ---- riding (player_ride.cpp)
  // The wave's push; reached through the wave point's own push rule.
  void AddWaveForce() override;
  // One riding step: gravity, travel over the surface, surface kind, alignment, maneuver calls,
  // drag and limits.
  void SurferPhysic();
  // y of the unit vector of board forward's x-y part: +1 up the face, -1 down, 0 along the wave.
  float GetDotPlayerAndUp() const;
  // Turns the board about its right axis by at most 20 degrees a second toward upright.
  void StandUpright();

  // ---- paddling and take-off (player_paddle.cpp)
  // The wave's drag on a paddling surfer, toward the back at 5 units a second.
  void AddPaddleForce();
  // Gravity, contact, paddling speed, the take-off test, board alignment, pose easing.
  void PaddlePhysic();
  // Ends the ride as a fall at take-off.
  void FailTakeOff();
  // Eases the figure's pose (pitch, roll, height, distance) toward its targets.
  void SurferLocalTransformManipulation();
  // Where the figure is drawn under the surfer for its lean: from `locY` and `locZ`, kept on the
  // surface for a figure that carries its own board.
  Vec3 FigureSeat(const Quat& lean) const;
  // The direction prompt after the take-off.
  Routine InstDir();

  // Displacement `spd` without its part along the surface normal `nor`.
  static Vec3 MakeSlide(Vec3 spd, Vec3 nor);
  // `vel` with its part along the unit axis `side` reduced by fraction t.
  static Vec3 AdjustSideSlip(Vec3 vel, Vec3 side, float t);
  // Unit normal of the triangle a, b, c: unit((b - a) x (c - a)).
  static Vec3 CreatePolygonNormal(Vec3 a, Vec3 b, Vec3 c);

  // ---- endings (player_endings.cpp)
  void PullOut();
  // boardBreakCheck: the board is already known to be broken.
  // cause: a short name of what threw the surfer, kept in wipeOutCause for the bot's ride log.
  void WipeOut(bool boardBreakCheck, const char* cause = "other");
  // Shows the broken board; opens the board panel when the tour stock is empty.
  void BreakBoard();
  // The board panel from `boardBuyPanel` under "UI Root".
  void OpenBoardBuyPanel();
  // After a ride: the next wave of the heat, or the heat's end.
  void WaveEnd();
  Routine WaitForPullOut();
  Routine WaitForWipeOut();
  Routine WaitForResult();

  // ---- scoring (player_scoring.cpp)
  // End adjustments of a pull-out and of a wipe-out, applied before SetMyScore.
  void PullOutScoreAdjust();
  void WipeOutScoreAdjust();
  // Finishes the ride's score and posts it; once per ride, from PullOut or WipeOut.
  void SetMyScore();
  // Heat result grade of a ride score.
  static int ScoreGrade(int score);

  // 1-based sub-mesh of the wave mesh holding a triangle; 0 for none (2 is the white water).
  int checkMaterialIndex(int triangleIndex) const;

  // ---- turns and rail maneuvers (player_turns.cpp), each called once per step on the surface
  // Steering on the face; upDiff is not used.
  void TurnControll(Vec3 upDiff);
  // Off-the-lip, re-entry and curving top turn.
  void CheckRipping();
  void CheckCutback();
  // Back from the white water onto the face.
  void CheckFloater();
  // Records a maneuver that just added `points` to myScore; one that scores step after step (the
  // floater) stays one move and adds up.
  void Scored(int kind, int points, float seconds = 0);
  // Keeps best3rip as the three best off-the-lip scores, largest first; below 50 ignored.
  void SetBestRipScore(int score);
  // Whether a cutback ending now scores: the wave breaking (80 on) and 1 s < time < 3 s.
  static bool CutbackScores(int waveState, float cutbackTime);
  // A cutback's points before flooring: the height it dropped and climbed back, its quickness
  // and the wave state (less 500 for mellow sections, at most 200).
  static float CutbackTempScore(float startHeight, float drop, float y, float cutbackTime, int waveState);
  // The wave state's share of a rip (W): deeper in the breaking wave is worth more, at most 280.
  static int RipWaveStatePoints(int waveState, bool inTube);
  // Rips over 25 points get five times their excess on top.
  static float RipBoost(float p);
  // The variety bit of a rip of p points (boosted): a soft one is a curving top turn, else an
  // off-the-lip, or a re-entry when it ends against the wave.
  static int RipKind(float p, bool against);

  // ---- aerials (player_aerials.cpp)
  // Leaving the face upward while gripping: the ollie, the kind of aerial, BeginBreak.
  void LaunchAerial();
  // Each airborne step of an aerial: pitch, spin, levelling.
  void AirControl();
  // Touch-down from an aerial: fakie, damage, the score; back to STATE_RIDE_GRIP.
  void LandAerial();
  // The grab (and for the later aerials of a ride the kind and spin) chosen at launch.
  void SetFSAir();
  void SetBSAir();
  void SetFSAlley();
  void SetBSAlley();
  // Fires "justLanded" a second late (after a rodeo).
  Routine JustLandedDelay();
  // An aerial's points before the multiplier: 10 a unit of height, 1 per 10 degrees of spin.
  static float AirTempScore(float airHeight, float airBase, float airRotation);
  // The variety bit a landed air earns: VARIETY_AERIAL for the basic air along the wave, else
  // VARIETY_ALLEYOOP; a left-running wave scores as its mirror.
  static int AirVariety(int airState, bool waveDirectionLeft);

  // ---- stall and tube ride (player_stall_tube.cpp)
  // One stall step with board up as taken at the start of the steering.
  void StallControll(Vec3 up);
  // The facing pose of the stall and barrel: "TowardLeft" and "TurnAction" from board right.
  void PreStallTurn();
  // Holding the stall: steering out, or the hold toward heading 0 with its drag.
  void KeepStall(Vec3 up);
  // B released: stallWait runs out, then back to gripping.
  void ReleaseStall(Vec3 up);
  // The stall's drag in the riding step.
  void StallDrag();
  // Tube time and depth while inside, the score of a finished tube ride, and the spray.
  void TubeBookkeeping();
  // Scores the tube visit that just ended (tubeTime, tubeDepth); nothing for 0.3 s or less.
  void ScoreTubeVisit();
  // A roof over the surfer in the tube wipes out.
  void CheckTubeRoof();
  // The caught-by-soup clock and the too-deep wipe-out.
  void CheckSoupAndDepth();
  // Carried out of the soup while autoPullout is set.
  void CarryOut();

  // ---- spray (player_spray.cpp)
  static constexpr float MIN_SPRAY = 10;  // emission rate inside the tube
  // The spray's emission while riding outside the tube.
  void SprayControl();
  void PlaySpray();
  void StopSpray();
  // Starts StopEmittingWithDelay.
  void StopSprayWithDelay();
  // Waits 0.7 s, then stops the spray unless the board touches the surface again.
  Routine StopEmittingWithDelay();

  // ---- other steps called at fixed points of the ride (player_maneuver_hooks.cpp)
  // The prompt chain of the practice rides, at the start of every riding step.
  void InstructionStep();
  // The maneuver line: height limits at scene start, a fresh trail at the take-off.
  void SetUpManeuverLine();
  void ResetManeuverLine();
  // The power gauge on "PowerGauge" and its drain per use.
  void SetUpPowerBar(float dulability);
  // The riding camera on "Main Camera".
  void FindCamController();

  // ---- board vectors of q
  Vec3 BoardUp() const { return q * Vec3(0, 1, 0); }
  Vec3 BoardForward() const { return q * Vec3(0, 0, 1); }
  Vec3 BoardRight() const { return q * Vec3(1, 0, 0); }
  // q turned by the shortest rotation taking `up` (board up) onto n.
  Quat TurnedToward(Vec3 n, Vec3 up) const;
  Quat TurnedToward(Vec3 n) const { return TurnedToward(n, BoardUp()); }
  // The figure's world yaw, 0..360.
  float Heading() const;
  // The object tagged "Surfer": the figure itself when it carries the tag.
  GameObject* TaggedSurfer() const;

 private:
  // The figure's chest and head bones for CamState, found once per figure.
  mutable Ref<GameObject> camFigure_, camChest_, camHead_;

  // Steps of MyFixedUpdate, in order.
  void CheckWaveEdge();
  void CheckBackOfWave();
  void FloatAfterPullOut();
  void RideStep();
  void ApplyWavePush();
  void OpponentStep();
  void OrientBody();

  // Scene start pieces.
  void ReadRosterRecord(int* body);
  void CreateFigure(int body);
  void ColourSurferTexture();
  void ReadWaveMesh();
  void MirrorStart();
  void StartModeClock();
  void SetRoundLabel();

  // Riding step pieces.
  bool TravelOverSurface(int* contactTriangle);
  void ApplySurfaceKind(int contactTriangle);
  void RideOnSurface();
  void RideInAir();
  void AlignToSurface(const Vec3& frontLeft, const Vec3& frontRight, const Vec3& up);

  // Maneuver pieces.
  void SteerFakie();
  void ReleaseHardTurn();
  void Balance(float u);
  void PowerTurn(float u);
  void StartSlash(float u);
  void CountTurnAngle();
  void EndSlash();
  void Turn(float n);
  void CompleteRip();
  // `v` shortened by `loss`, never below zero.
  static Vec3 Slowed(Vec3 v, float loss);
  // One step of the power gauge while A is held; a scene without a gauge does not limit power.
  bool UsePower();
  // Moving along the wave in the direction it peels.
  bool MovingWithWave() const;
  // The figure's up vector (board up without a figure).
  Vec3 FigureUp() const;
  // The current "TurnAction" of the figure (0 without one).
  int CurrentTurnAction() const;
  bool AnimBoolValue(const char* name) const;
  void PlaySE(int index, float vol);
  void FadeSE(int index);
  void RotateAbout(Vec3 axis, float degrees);

  // Endings pieces.
  void ReleaseBoardAndFigure();
  void AddBoardDamage(float amount);

  // Animator calls that are skipped once the figure is gone.
  void AnimBool(const char* name, bool v);
  void AnimInt(const char* name, int v);
  void AnimFloat(const char* name, float v);
  void AnimTrigger(const char* name);
};

}  // namespace kelpa
