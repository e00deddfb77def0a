// PlayerPhysic: the ride's end adjustments and the finished score, posted by game mode.

#include <cmath>
#include <string>

#include "competition/score_manager.h"
#include "competition/timer.h"
#include "frame/global.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

constexpr int kVarietyPoints = 30;
constexpr int kVarietyScoredBits = 9;      // VARIETY_OFFTHELIP (1) up to VARIETY_REENTRY (256)
constexpr int kPerfectRide = 1000;         // the tour's cap: 10.00
constexpr int kShowGradeFrom = 600;        // tour rides from 6.00 get the heat result banner
constexpr float kPostAtOnceTimeLeft = 40;  // heat seconds: later rides are posted at once
constexpr int kShortTubeScoreCap = 100;    // the short-tube bonus helps only small rides
constexpr int kAirPoints = 50;             // per landed aerial, in a wipe-out

int Floor(float v) {
  return static_cast<int>(std::floor(v));
}

void Send(const char* objectName, const char* message, int value) {
  if (GameObject* obj = GameObject::Find(objectName)) obj->SendMessage(message, value);
}

}  // namespace

void PlayerPhysic::PullOutScoreAdjust() {
  if (tubeTime > 1 && myScore < kShortTubeScoreCap) {
    myScore += Floor(tubeTime);
    tubeTime = 0;
  }
}

void PlayerPhysic::WipeOutScoreAdjust() {
  myScore += kAirPoints * airTimes;
  if (tubeTime > 1 && myScore < kShortTubeScoreCap) {
    myScore += Floor(0.5f * tubeTime);
    tubeTime = 0;
  }
  // A ride that was only a tube ride, ended in a fall, keeps four fifths.
  if (variety == VARIETY_TUBE) myScore = Floor(0.8f * static_cast<float>(myScore));
}

int PlayerPhysic::ScoreGrade(int score) {
  if (score < 200) return RESULT_POOR;
  if (score < 400) return RESULT_FAIR;
  if (score < 600) return RESULT_AVERAGE;
  if (score < 800) return RESULT_GOOD;
  return RESULT_EXCELLENT;
}

void PlayerPhysic::SetMyScore() {
  if (takeoff) {
    for (int bit = 0; bit < kVarietyScoredBits; ++bit) {
      if (variety & (1 << bit)) myScore += kVarietyPoints;
    }
    myScore += (best3rip[0] + best3rip[1] + best3rip[2]) / 4;

    const bool tour = Global::GameMode == Global::GAMEMODE_TOUR;
    int grade;
    if (tour && myScore > kPerfectRide) {
      myScore = kPerfectRide;
      grade = RESULT_EXCELLENT;
    } else {
      grade = ScoreGrade(myScore);
    }

    const bool heatRide = tour && Global::practice == 0;
    if (heatRide) {
      if (ScoreManager* score = ScoreManager::Instance()) {
        Timer* timer = Timer::Instance();
        // Without a clock the heat stands at its start.
        const float timeLeft = timer ? timer->timeLeft() : Global::HEAT_TIME * 60.0f;
        // Late in the heat the board takes the ride now; earlier it shows at the next ride's start.
        if (timeLeft <= kPostAtOnceTimeLeft) {
          score->SetPlayerScore(myScore);
        } else {
          score->playerScoreDelay = myScore;
        }
      }
    } else if (Global::GameMode == Global::GAMEMODE_SCORE) {
      if (ScoreManager* score = ScoreManager::Instance()) score->SetScoreAttack(myScore);
    } else if (Global::GameMode == Global::GAMEMODE_REC) {
      Log::Info("set meta data  score=" + std::to_string(myScore));
    }

    Send("BigScore", "ShowBigScore", myScore);
    if (heatRide && myScore >= kShowGradeFrom) Send("HeatResult", "SetHeatResult", grade);
    if (Global::practice > 0) {
      Global::practice -= 1;
      if (Global::practice == 0) Send("HeatResult", "SetHeatResult", RESULT_STARTNEXT);
    }
    Log::Warning("total score=" + std::to_string(myScore));
  }
  if (GameObject* boke = GameObject::Find("Boke")) boke->SendMessage("StartBoke");
}

}  // namespace kelpa
