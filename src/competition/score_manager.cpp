/*
 * Holds the scores across ride scenes and redraws the boards from them. Restart has to come first
 * in a scene, because it looks up the boards, labels and panel positions that the drawing uses. A
 * tour ride goes through EnterRide into a side's two best, then UpdateScoreBoard picks the leader
 * and ShowLeader sets the texts, swaps the boards and brings in the difference panels. playerWin
 * and diffHide carry the last leader and the panels' state from one update to the next. Score
 * attack works on playerScoreTotal and the stored best list instead.
 */
#include "competition/score_manager.h"

#include <algorithm>
#include <vector>

#include "competition/surfers_manager.h"
#include "competition/timer.h"
#include "frame/global.h"
#include "frame/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {
namespace {

constexpr int kPerfectRide = 1000;
constexpr int kAlreadyPerfectBase = 990;  // a second 10.00 becomes 9.91 to 9.98
constexpr float kPanelSlide = 1;          // seconds of every panel and board slide
constexpr float kShowDelay = 2;           // panels in after a board update
constexpr float kShowDelayAfterSwap = 3;  // the same when the boards swapped first

// An object of the scene by name or path; a missing one is a content error worth a line.
GameObject* Require(const std::string& path) {
  GameObject* obj = GameObject::Find(path);
  if (!obj) Log::Warning("ScoreManager: the scene has no object " + path);
  return obj;
}

UILabel* RequireLabel(const std::string& path) {
  GameObject* obj = Require(path);
  return obj ? obj->GetComponent<UILabel>() : nullptr;
}

void SetText(const Ref<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->text = text;
}

// A missing label says nothing either.
bool Blank(const Ref<UILabel>& label) {
  const UILabel* l = label.Get();
  return !l || l->text.find_first_not_of(' ') == std::string::npos;
}

void Hide(const Ref<GameObject>& obj) {
  if (GameObject* o = obj.Get()) o->SetActive(false);
}

void SetX(GameObject* obj, float x) {
  if (!obj) return;
  // A slide still running would carry the panel on from where it was.
  if (auto* tween = obj->GetComponent<TweenPosition>()) tween->SetEnabled(false);
  obj->transform.localPosition.x = x;
}

TweenPosition* SlideToX(GameObject* obj, float duration, float x, float delay = 0) {
  if (!obj) return nullptr;
  Vec3 to = obj->transform.localPosition;
  to.x = x;
  TweenPosition* tween = TweenPosition::Begin(obj, duration, to);
  tween->delay = delay;
  return tween;
}

// Enters a ride into a side's two best; false when it does not count.
bool EnterRide(int score, int& best, int& second, int& total) {
  if (score > best) {
    second = best;
    best = score;
  } else if (score > second) {
    second = score;
  } else {
    return false;
  }
  total = best + second;
  return true;
}

// Bib colours by spot: the pair for an odd round, swapped for an even one.
struct BibPair {
  Color oddPlayer, oddOpponent;
};

BibPair BibColors(int spot) {
  const Color white{1, 1, 1, 1};
  const Color black{0, 0, 0, 1};
  const Color blue{0, 0, 1, 1};
  const Color red{1, 0, 0, 1};
  const Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  const Color orange{1, 0.5f, 0, 1};
  const Color cyan{0, 0.8f, 0.94f, 1};
  switch (spot) {
    case Global::SPOT_TEAHUPOO:
      return {white, blue};
    case Global::SPOT_TRESTLES:
      return {orange, black};
    case Global::SPOT_BRAZIL:
      return {red, cyan};
    case Global::SPOT_PORTUGAL:
      return {yellow, white};
    default:
      return {yellow, red};
  }
}

int TimerMinutes() {
  Timer* timer = Timer::Instance();
  return timer ? timer->min : Global::HEAT_TIME;
}

}  // namespace

void ScoreManager::SetUp() {
  ResetScore();
}

void ScoreManager::ResetScore() {
  playerScoreTotal = playerScore1st = playerScore2nd = 0;
  opponentScoreTotal = opponentScore1st = opponentScore2nd = 0;
  playerScoreDelay = 0;
  // The player's board stays the upper one until the opponent leads, so a first lead by the player
  // causes no swap.
  playerWin = true;
  nextOpponentScoreTime = Global::HEAT_TIME - Random::Range(4, 8);

  const std::vector<int> stored = Stored::Hiscores(Global::spotNo).Get();
  hiscores.fill(0);
  std::copy_n(stored.begin(), std::min(stored.size(), hiscores.size()), hiscores.begin());
}

void ScoreManager::Restart() {
  FindObjects();
  switch (Global::GameMode) {
    case Global::GAMEMODE_TOUR:
      UpdateScoreBoard();
      // Puts the boards in the order of the last known leader before the waiting ride is entered,
      // so that a ride that turns the lead slides them from there.
      SetInitialScoreBoardPosition();
      if (playerScoreDelay != 0) {
        SetPlayerScore(playerScoreDelay);
        playerScoreDelay = 0;
      } else {
        // diffHide may still be false from the scene before, and ShowDiffBG would then slide
        // nothing; putting the panels out first makes them come in.
        PlaceDiffBGHidden();
        ShowDiffBG(kPanelSlide, kShowDelay);
      }
      break;
    case Global::GAMEMODE_SCORE:
      ShowTotalScore();
      break;
    default:
      if (GameObject* timeAndRound = GameObject::Find("TimeAndRound")) timeAndRound->SetActive(false);
      break;
  }
}

void ScoreManager::FindObjects() {
  scoreAttackBoard = Require("ScoreBoard");
  playerScoreBoard = Require("ScoreBoardPlayer");
  opponentScoreBoard = Require("ScoreBoardOpponent");

  switch (Global::GameMode) {
    case Global::GAMEMODE_TOUR:
      Hide(scoreAttackBoard);
      FindHeatBoards();
      break;
    case Global::GAMEMODE_SCORE:
      Hide(playerScoreBoard);
      Hide(opponentScoreBoard);
      labelTotalScore = RequireLabel("TotalScore");
      break;
    default:
      Hide(scoreAttackBoard);
      Hide(playerScoreBoard);
      Hide(opponentScoreBoard);
      break;
  }
}

void ScoreManager::FindHeatBoards() {
  labelPlayerName = RequireLabel("ScoreBoardPlayer/Name");
  labelPlayerTotal = RequireLabel("ScoreBoardPlayer/ScoreTotal");
  labelPlayer1st = RequireLabel("ScoreBoardPlayer/Score1st");
  labelPlayer2nd = RequireLabel("ScoreBoardPlayer/Score2nd");
  labelPlayerDiff = RequireLabel("ScoreBoardPlayer/DiffBG/ScoreDiff");
  playerDiffBG = Require("ScoreBoardPlayer/DiffBG");
  playerBib = Require("ScoreBoardPlayer/bib");
  labelOpponentName = RequireLabel("ScoreBoardOpponent/Name");
  labelOpponentTotal = RequireLabel("ScoreBoardOpponent/ScoreTotal");
  labelOpponent1st = RequireLabel("ScoreBoardOpponent/Score1st");
  labelOpponent2nd = RequireLabel("ScoreBoardOpponent/Score2nd");
  labelOpponentDiff = RequireLabel("ScoreBoardOpponent/DiffBG/ScoreDiff");
  opponentDiffBG = Require("ScoreBoardOpponent/DiffBG");
  opponentBib = Require("ScoreBoardOpponent/bib");

  if (SurfersManager* surfers = SurfersManager::Instance()) {
    const Surfers* player = surfers->playerData();
    const Surfers* opponent = surfers->opponentData();
    SetNames(player ? player->nameText() : "", opponent ? opponent->nameText() : "");
  }
  SetBibColors();
  // Takes the shown position from the scene's layout, so it has to run before PlaceDiffBGHidden or
  // a slide moves the panel. The opponent's panel uses the same x and width.
  if (GameObject* panel = playerDiffBG.Get()) {
    if (auto* sprite = panel->GetComponent<UIWidget>()) diffBGWidth = static_cast<float>(sprite->width);
    diffBGPosX = panel->transform.localPosition.x;
  }
}

void ScoreManager::SetBibColors() {
  const BibPair pair = BibColors(Global::spotNo);
  const bool odd = Global::roundNo % 2 != 0;
  auto paint = [](const Ref<GameObject>& bib, Color c) {
    if (GameObject* obj = bib.Get()) {
      if (auto* sprite = obj->GetComponent<UIWidget>()) sprite->color = c;
    }
  };
  paint(playerBib, odd ? pair.oddPlayer : pair.oddOpponent);
  paint(opponentBib, odd ? pair.oddOpponent : pair.oddPlayer);
}

void ScoreManager::SetNames(const std::string& player, const std::string& opponent) {
  SetText(labelPlayerName, player);
  SetText(labelOpponentName, opponent);
}

void ScoreManager::SetPlayerScore(int score) {
  if (!EnterRide(score, playerScore1st, playerScore2nd, playerScoreTotal)) return;
  PlaceDiffBGHidden();
  UpdateScoreBoard();
}

// Unlike the player's ride, this one lets the panels slide out first and draws the new figures
// afterwards. The schedule moves on only when the ride counts; otherwise the scheduled minute
// stays as it is.
void ScoreManager::SetOpponentScore(int score) {
  if (!EnterRide(score, opponentScore1st, opponentScore2nd, opponentScoreTotal)) return;
  HideDiffBG(kPanelSlide);
  AdvanceOpponentSchedule();
}

void ScoreManager::AdvanceOpponentSchedule() {
  if (nextOpponentScoreTime <= 0) {
    nextOpponentScoreTime = kNoMoreRides;
    return;
  }
  // At spot 0 in round 1 the gap is drawn with the bounds 9 and 12, so a ride at minute 24 is
  // followed by one some ten minutes further down the clock. Higher spots and rounds lower the
  // bounds and bring the rides closer together.
  nextOpponentScoreTime -= Random::RangeExclusive(9 - Global::spotNo, 13 - Global::roundNo);
  // The clock never falls to kNoMoreRides, so OpponentRideDue stays false until ResetScore.
  if (nextOpponentScoreTime <= 0) nextOpponentScoreTime = kNoMoreRides;
}

// With s at 0, minute 30 and round 1, the change to the average is drawn between -550 and 40; with
// s at 2, minute 10 and round 3, between -310 and 120.
int ScoreManager::MakeOpponentScore() const {
  int a = 0;
  if (SurfersManager* surfers = SurfersManager::Instance()) {
    if (const Surfers* opponent = surfers->opponentData()) a = opponent->avgScore;
  }
  // Rio and Peniche score like Jeffreys Bay and Lower Trestles.
  int s = Global::spotNo;
  if (s >= Global::SPOT_BRAZIL) s -= 3;
  // Later in the heat, at later spots and in later rounds the opponent scores higher.
  a += Random::RangeExclusive(20 * s - 10 * TimerMinutes() - 250, 40 * Global::roundNo);
  // The first stop of the first season is made easier: 780 becomes 730 and 850 becomes 750.
  if (Global::years == 0 && Global::spotNo == Global::SPOT_SNAPPER) a -= a <= 800 ? 50 : 100;
  if (a >= kPerfectRide) {
    return opponentScore1st == kPerfectRide ? kAlreadyPerfectBase + Random::Range(1, 8) : kPerfectRide;
  }
  return a;
}

// Tests for at or below the minute, not equal to it, because the ride may be held back while the
// player ends a ride and the clock runs on. Without a timer no ride is due.
bool ScoreManager::OpponentRideDue(bool playerEndingRide, bool playerPaddling) const {
  if (Global::GameMode != Global::GAMEMODE_TOUR || playerEndingRide) return false;
  if (playerPaddling && playerScoreDelay != 0) return false;
  Timer* timer = Timer::Instance();
  return timer && timer->min <= nextOpponentScoreTime && timer->timeLeft() > kOpponentRideMinTimeLeft;
}

void ScoreManager::UpdateScoreBoard() {
  SetText(labelPlayer1st, ConvScoreToString(playerScore1st));
  SetText(labelPlayer2nd, ConvScoreToString(playerScore2nd));
  SetText(labelPlayerTotal, ConvScoreToString(playerScoreTotal));
  SetText(labelOpponent1st, ConvScoreToString(opponentScore1st));
  SetText(labelOpponent2nd, ConvScoreToString(opponentScore2nd));
  SetText(labelOpponentTotal, ConvScoreToString(opponentScoreTotal));
  if (playerScoreTotal > opponentScoreTotal) {
    ShowLeader(true);
  } else if (opponentScoreTotal > playerScoreTotal) {
    ShowLeader(false);
  }
  // Equal totals: the texts and panels stay as they are.
}

// The texts go in before ShowDiffBG, which keeps blank panels out, and playerWin changes last,
// since the swap depends on the leader before. With the player at 1450 and the opponent at 1300
// with a best of 700, the panels read "WIN BY 1.50" and "NEEDS 7.51".
void ScoreManager::ShowLeader(bool playerLeads) {
  const int leader = playerLeads ? playerScoreTotal : opponentScoreTotal;
  const int trailer = playerLeads ? opponentScoreTotal : playerScoreTotal;
  const int trailerBest = playerLeads ? opponentScore1st : playerScore1st;
  const std::string winBy = "WIN BY " + ConvScoreToString(leader - trailer);
  const std::string needs = NeedsText(leader, trailerBest);
  SetText(labelPlayerDiff, playerLeads ? winBy : needs);
  SetText(labelOpponentDiff, playerLeads ? needs : winBy);

  const bool leaderChanged = playerWin != playerLeads;
  if (leaderChanged) SwapScoreBoard(kPanelSlide);
  ShowDiffBG(kPanelSlide, leaderChanged ? kShowDelayAfterSwap : kShowDelay);
  playerWin = playerLeads;
}

std::string ScoreManager::NeedsText(int leaderTotal, int trailingBest) {
  // The ride that, in place of the second-best, would beat the leader.
  const int needed = leaderTotal - trailingBest + 1;
  // A leader at 1834 against a best of 600 would take 1235, more than one ride can give, so the
  // text is "COMB. 18.35". Exactly 1000 can still be ridden and reads "NEEDS 10.00".
  if (needed > kPerfectRide) return "COMB. " + ConvScoreToString(leaderTotal + 1);
  return "NEEDS " + ConvScoreToString(needed);
}

// Below 1000, zeros in front make sure of three digits: 5 becomes "005", then "0.05". From 1000
// on, the first two digits are the points, which needs a score below 10000.
std::string ScoreManager::ConvScoreToString(int score) {
  std::string d = std::to_string(score);
  if (score < 1000) {
    d = "00" + d;
    d = d.substr(d.size() - 3);
    return d.substr(0, 1) + "." + d.substr(d.size() - 2);
  }
  return d.substr(0, 2) + "." + d.substr(d.size() - 2);
}

// Both positions are copied before either slide begins, so each board gets the place the other had
// at the call.
void ScoreManager::SwapScoreBoard(float duration) {
  GameObject* player = playerScoreBoard.Get();
  GameObject* opponent = opponentScoreBoard.Get();
  if (!player || !opponent) return;
  const Vec3 playerAt = player->transform.localPosition;
  const Vec3 opponentAt = opponent->transform.localPosition;
  TweenPosition::Begin(player, duration, opponentAt);
  TweenPosition::Begin(opponent, duration, playerAt);
}

// Moves the boards without a slide. The y check leaves them alone when the player's board is
// already the lower one, so a repeated call does not swap them back.
void ScoreManager::SetInitialScoreBoardPosition() {
  GameObject* player = playerScoreBoard.Get();
  GameObject* opponent = opponentScoreBoard.Get();
  if (playerWin || !player || !opponent) return;
  if (player->transform.localPosition.y <= opponent->transform.localPosition.y) return;
  std::swap(player->transform.localPosition, opponent->transform.localPosition);
}

// The hidden place is one panel width to the left: shown at 120 with a width of 80, it is 40.
// Setting diffHide lets the next ShowDiffBG slide the panels in.
void ScoreManager::PlaceDiffBGHidden() {
  SetX(playerDiffBG.Get(), diffBGPosX - diffBGWidth);
  SetX(opponentDiffBG.Get(), diffBGPosX - diffBGWidth);
  diffHide = true;
}

// Leaving early for blank texts keeps diffHide true, so the next HideDiffBG takes the panels as
// out and redraws at once.
void ScoreManager::ShowDiffBG(float duration, float delay) {
  Log::Info(std::string("ShowDiffBG diffHide=") + (diffHide ? "True" : "False"));
  // Before anyone leads (the heat's start) the panels have nothing to say: an empty pill beside
  // the boards reads as a fault, so they stay out until a lead gives them a text.
  if (diffHide && Blank(labelPlayerDiff) && Blank(labelOpponentDiff)) return;
  if (diffHide) {
    SlideToX(playerDiffBG.Get(), duration, diffBGPosX, delay);
    SlideToX(opponentDiffBG.Get(), duration, diffBGPosX, delay);
  }
  diffHide = false;
}

void ScoreManager::HideDiffBG(float duration) {
  Log::Info(std::string("HideDiffBG diffHide=") + (diffHide ? "True" : "False"));
  if (diffHide) {
    // Already out of view (after a tie): nothing to wait for, so the new ride shows at once.
    UpdateScoreBoard();
    return;
  }
  // Set before the slide ends, so that the redraw at its end finds the panels hidden and
  // ShowDiffBG brings them back.
  diffHide = true;
  SlideToX(playerDiffBG.Get(), duration, diffBGPosX - diffBGWidth);
  TweenPosition* last = SlideToX(opponentDiffBG.Get(), duration, diffBGPosX - diffBGWidth);
  if (!last) {
    UpdateScoreBoard();
    return;
  }
  // The board is redrawn when the panels are out of view.
  last->onFinished.Add([self = Ref<ScoreManager>(this)] {
    if (ScoreManager* manager = self.Get()) manager->UpdateScoreBoard();
  });
}

void ScoreManager::SetScoreAttack(int score) {
  playerScoreTotal += score;
  ShowTotalScore();
}

void ScoreManager::ShowTotalScore() {
  SetText(labelTotalScore, std::to_string(playerScoreTotal) + " PTS.");
}

// With 900, 800, 700, 600 and 500 stored, a 750 takes place 2 and the 500 drops out. The loop
// keeps the last match, so a tie gets the lower place: a second 800 is placed at 2, not 1.
int ScoreManager::SetNewScore(int newScore) {
  std::vector<int> all(hiscores.begin(), hiscores.end());
  all.push_back(newScore);
  std::sort(all.begin(), all.end());
  // The five largest, best first.
  std::copy(all.rbegin(), all.rbegin() + kRankCount, hiscores.begin());
  localRank = kRankCount;
  for (int i = 0; i < kRankCount; ++i) {
    if (hiscores[static_cast<size_t>(i)] == newScore) localRank = i;
  }
  Stored::Hiscores(Global::spotNo).Set(hiscores);
  Stored::Commit();
  return localRank;
}

// A total that was not placed has the rank kRankCount, which gives 0 here.
int ScoreManager::GetRankedScore(int rank) const {
  if (rank < 0 || rank >= kRankCount) return 0;
  return hiscores[static_cast<size_t>(rank)];
}

// playerWin is left alone on equal totals, so a tie goes to the side that led last, or to the
// player if nobody has led.
bool ScoreManager::GetPlayerWin() const {
  return Global::boardLeft != 0 && playerWin;
}

void ScoreManager::DestroyScoreManager() {
  GameObject::Destroy(gameObject());
}

}  // namespace kelpa
