#pragma once
// The bot's hands on one ride (RideBot keeps one per ride scene). Its member functions are
// defined by role in src/app, each group below naming its file; what it sees of the ride is
// app/bot_view.h.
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

#include <cstdint>
#include <optional>
#include <vector>

#include "app/bot.h"
#include "app/bot_hands.h"
#include "app/bot_view.h"
#include "platform/core/game_object.h"

namespace kelpa {
class UIButton;
}

namespace kelpa::bot {

// Headings of the line (see app/bot_view.h); the maneuvers leave it and come back to it.
inline constexpr float kFastLine = 62;   // near the break: down the line
inline constexpr float kTrimLine = 82;   // in the pocket
inline constexpr float kSlowLine = 108;  // on the shoulder: up the face, trading speed for height
inline constexpr float kLowestLine = 25;
// Behind the crest line (z below this) the surfer is on the top of the wave, not its face.
inline constexpr float kCrestZ = 0;
inline constexpr float kPowerForTurn = 0.25f;  // gauge share kept back: a power turn needs some left
// A held direction may lean the figure this far from upright (figure up . world up): a climb up a
// face that steepens under the lean turns it over well before level; the line and the other
// maneuvers lean on purpose, down to a little past level.
inline constexpr float kClimbMinLean = 0.25f;
inline constexpr float kMinLean = -0.1f;

class Pilot {
 public:
  // wave: the rides begun in this run, this one included (the mixed style's order turns with it);
  // human: held to a person's reaction, press length and press rate (app/bot_hands.h).
  // air: the kind of air the aerial style sets up (--bot-air).
  Pilot(Ref<PlayerPhysic> pp, Ref<WavePoint> wp, BotStyle style, uint64_t seed, int wave, bool human = false,
        BotAir air = BotAir::Any);

  // This frame's presses and releases; takeOffTime: when the surfer stood up (game time).
  void Drive(double takeOffTime);
  // Every button up; with human hands as soon as they can, or at once (now: the bot is switched off).
  void LetGo(bool now = false);

 private:
  // The buttons the bot works, and whether it holds each now.
  struct Finger {
    Ref<UIButton> button;
    bool held = false;  // as the pilot wants it; with human hands the button follows later
    Hand hand;
  };
  // A maneuver in progress, and the step of it.
  enum class Move { None, Cutback, OffTheLip, Reentry, Slash, Floater, Aerial, Tube, PullOut };

  // Paddling into the wave (bot_takeoff.cpp), then a maneuver or the line (bot_pilot.cpp).
  void Paddle();
  void Steer();

  // The line (bot_line.cpp).
  void Trim();
  void GuardLean();
  void SteerTo(float heading);
  void TurnFull(bool withWave, bool power);

  // Which maneuver comes next (bot_plan.cpp): the first of the plan's that may start now.
  void PickMove();
  // The maneuvers to try now, in order.
  std::vector<Move> Plan() const;
  std::vector<Move> MixedPlan() const;
  // The ride's score as it would end now: its points, the variety and the best rips.
  int ScoreIfEndedNow() const;

  // The maneuvers (bot_maneuvers.cpp): whether one may start now, and one step of the one in
  // progress (false: it is over).
  bool MoveReady(Move move) const;
  void StartMove(Move move);
  bool StepMove();
  bool StepCutback();
  bool StepRip(bool reentry);
  bool StepSlash();
  bool SlashWindow() const;
  bool StepFloater();
  bool StepAerial();
  // How the climb into the next air goes: its heading, and A held for the ollie at the top.
  struct AirSetUp {
    float climb;
    bool ollie;
  };
  AirSetUp AirSetUpNow() const;
  bool StepTube();
  bool StepPullOut();
  void NextPhase();
  double PhaseTime() const;

  // The fingers (bot_fingers.cpp). The direction buttons as the wave runs: with it and back
  // against it.
  void FindButtons();
  Finger& With();
  Finger& Against();
  int AgainstDir() const;  // the button Against() as a direction: -1 Left, +1 Right
  void Set(Finger& f, bool held, bool click = false);
  void Tap(Finger& f);
  // With human hands: the changes of every finger that are due now.
  void MoveFingers();

  View view_;
  BotStyle style_ = BotStyle::Mixed;
  BotAir air_ = BotAir::Any;
  uint64_t seed_ = 0;
  int wave_ = 0;
  double takeOffTime_ = 0;
  Finger a_, b_, left_, right_;
  std::optional<Hands> hands_;  // --bot-human
  bool stalling_ = false;       // holding B on the shoulder until the break comes close again

  Move move_ = Move::None;
  int phase_ = 0;
  int tries_ = 0;  // presses of a slash that did not take
  double phaseStart_ = 0;
  double nextMoveAt_ = 0;      // the line between two maneuvers
  bool sawMoveState_ = false;  // the maneuver's own state was seen on (armed, slashing, airborne ...)
  int movesTried_ = 0;
};

}  // namespace kelpa::bot
