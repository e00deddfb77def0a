#pragma once
// The autopilot of --bot (and the script's `bot on|off`): it watches the wave and the surfer of a
// ride scene and works the ride buttons "BtnA", "BtnB", "BtnLeft", "BtnRight" as a player's fingers
// would, through the buttons' press, release and click events, so a bot ride records and replays
// like any other. It acts in PollEvents, before the frame's fixed steps (and so before the input
// recorder and the input manager read the buttons). It decides from game state only: the same seed
// gives the same ride, headless or in a window.
//
// A ride: paddle strokes until the board is one stroke short of take-off speed, the last stroke
// once the face has tilted the board down it; after the take-off's settling, a line across the
// face at about a third of its height (in mixed style of the face where the surfer is, which is
// lower where the wave has not stood up yet), steeper down the line when the break is close
// behind, and a stall (B) when the surfer has run onto the shoulder, until the break comes close
// again. A held direction whose lean would turn the figure over is let go, in a climb early. From that
// line it sets up maneuvers where the wave allows them, each a short sequence of button holds that
// ends back on the line:
//   cutback    ahead of the break, a full turn back toward it, and back with the wave once the
//              break has reached the surfer
//   offthelip  up the face to its top, then a hard power turn (A with the turn) back down; now and
//              then turned the other way round, against the wave, for a re-entry
//   slash      on the breaking part, leaning back against the wave, a fresh press of A
//   floater    over the white water along the wave for more than a second, then back onto the face
//   aerial     straight up the face at speed with A held, off the top, spun in the air, landed
//   tube       in the pocket high enough to be under the lip, a stall (B) that lets the barrel
//              close over the surfer, and out down the line before the lip comes down
// A climb (off-the-lip, aerial) is given up when the figure leans too far from upright on a top
// that steepens under it. The style favours one of them (tried wherever its conditions hold);
// mixed tries the kinds not yet done in this ride first, in an order that turns with the wave
// number, keeps the aerial (which often ends over the back) for after two kinds, and leaves out
// the climbs and floaters that turn the figure over most: on crumbling tops and high faces.
// A ride already good (two kinds, worth 4.50 if it ended now) is ended the game's way, over the
// back of the wave, with an aerial first if it has none, before the closing sections end it.
//
// Whether or not it drives, it watches every ride and logs one line when a ride ends:
//   ride end: scene=Ocean1 seed=5 style=mixed kinds=3 moves=tube+cutback+slashback wave=1
//             direction=right result=pullout takeoff=yes seconds=14.62 score=57
// (one line; kinds: the maneuver kinds of the ride's variety, moves: their names; seconds: from the
// take-off to the end of the ride, 0 without a take-off), and keeps the tally that Summary()
// reports at the end of a run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kelpa {

class PlayerPhysic;
class UIButton;
class WavePoint;

// What --bot-style asks the autopilot to favour.
enum class BotStyle { Cutback, OffTheLip, Slash, Floater, Aerial, Tube, Mixed };

class RideBot : public EngineSystem {
 public:
  RideBot(const Session& session, uint64_t seed, BotStyle style = BotStyle::Mixed);

  // Before the frame's fixed steps: reports a ride that ended, then works the buttons while the
  // session's bot flag is on (and lets go of them when it is turned off).
  void PollEvents() override;
  // A new scene: a new ride, nothing held.
  void OnSceneLoaded() override;

  struct Tally {
    int rides = 0;                   // rides that ended
    int takeoffs = 0;                // of them, stood up
    int wipeouts = 0;                // of them, ended in a wipe-out (failed take-offs included)
    std::vector<float> rideSeconds;  // of the rides that stood up
  };
  const Tally& tally() const { return tally_; }
  // The "ride end: ..." lines of this run, in order.
  const std::vector<std::string>& rideEnds() const { return rideEnds_; }
  // "bot summary: ..." with the rides, the share of take-offs, the median ride and the share of
  // wipe-outs; empty when no ride ended.
  std::string Summary() const;


  // The style of a --bot-style name ("cutback", "offthelip", "slash", "floater", "aerial", "tube",
  // "mixed"); nothing for another word.
  static std::optional<BotStyle> StyleNamed(std::string_view name);
  static const char* StyleName(BotStyle style);
  // "cutback+tube" for a ride's variety bits, in the bits' order; "none" without any.
  static std::string MoveNames(int variety);

 private:
  // The buttons the bot works, and whether it holds each now.
  struct Finger {
    Ref<UIButton> button;
    bool held = false;
  };
  // A maneuver in progress, and the step of it.
  enum class Move { None, Cutback, OffTheLip, Reentry, Slash, Floater, Aerial, Tube, PullOut };

  bool FindRide();
  void WatchRide();
  void Drive();
  void Paddle();
  void Steer();
  void Trim();
  void GuardLean();
  float LeanHolding(int dir) const;
  void SteerTo(float heading);
  void TurnFull(bool withWave, bool power);

  // Maneuvers: whether one may start now, and one step of the one in progress (false: it is over).
  void PickMove();
  bool MoveReady(Move move) const;
  void StartMove(Move move);
  bool StepMove();
  bool StepCutback();
  bool StepRip(bool reentry);
  bool StepSlash();
  bool SlashWindow() const;
  bool StepFloater();
  bool StepAerial();
  bool StepTube();
  bool StepPullOut();
  // The ride's score as it would end now: its points, the variety and the best rips.
  int ScoreIfEndedNow() const;
  void NextPhase();
  double PhaseTime() const;

  // Game state in the wave's own terms.
  float PocketDistance() const;
  float DistanceBackTo(int state) const;
  int StateAt(float x) const;
  float Heading() const;
  float YawHeading() const;
  float AlongSpeed() const;
  float Speed() const;
  float FaceShare() const;
  float FaceTop() const;
  float FigureUpDot() const;
  int TurnActionNow() const;
  float PowerLeft() const;
  bool Gripping() const;
  // The direction buttons as the wave runs: with it and back against it.
  Finger& With();
  Finger& Against();
  int AgainstDir() const;  // the button Against() as a direction: -1 Left, +1 Right
  void Set(Finger& f, bool held);
  void Tap(Finger& f);
  void LetGo();

  const Session& session_;
  uint64_t seed_ = 0;
  BotStyle style_ = BotStyle::Mixed;
  int wave_ = 0;  // rides begun in this run
  Tally tally_;
  std::vector<std::string> rideEnds_;

  // The ride in this scene.
  Ref<PlayerPhysic> pp_;
  Ref<WavePoint> wp_;
  bool found_ = false;
  bool reported_ = false;
  bool stoodUp_ = false;
  double takeOffTime_ = 0;
  Finger a_, b_, left_, right_;
  bool stalling_ = false;  // holding B on the shoulder until the break comes close again

  Move move_ = Move::None;
  int phase_ = 0;
  int tries_ = 0;  // presses of a slash that did not take
  double phaseStart_ = 0;
  double nextMoveAt_ = 0;  // the line between two maneuvers
  bool sawMoveState_ = false;  // the maneuver's own state was seen on (armed, slashing, airborne ...)
  int movesTried_ = 0;
  mutable int64_t faceTopFrame_ = -1;
  mutable float faceTop_ = 0;
};

}  // namespace kelpa
