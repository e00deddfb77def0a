// PlayerPhysic: the two ways a ride ends, the waits after them, and what follows a ride: the next
// wave of the heat, or the heat's end with its banner and the next screen.

#include <string>

#include "competition/board_damage.h"
#include "competition/break_board.h"
#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "competition/timer.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"
#include "sound/video_manager.h"
#include "surfer/player_physic.h"
#include "surfer/player_text.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

constexpr float kEdgeX = 15;
constexpr float kLowestY = -0.2f;
constexpr float kReleasedBoardSpeed = 5;  // units per second along the nose, or times surferVel
constexpr float kWaitStep = 1;            // seconds: two of them from the ending to WaveEnd
constexpr float kBannerTime = 3;          // seconds the win or lose banner shows
constexpr float kHeatSeconds = Global::HEAT_TIME * 60.0f;

void SetActive(const char* name, bool active) {
  if (GameObject* obj = GameObject::Find(name)) obj->SetActive(active);
}

// "WIN" or "LOSE": a part of the banner, hidden or not, else any object of that name.
GameObject* BannerPart(GameObject* banner, const char* name) {
  if (banner) {
    if (Transform* t = banner->transform.Find(name)) return t->gameObject();
  }
  return GameObject::Find(name);
}

}  // namespace

// ---------------------------------------------------------------- pull-out

void PlayerPhysic::PullOut() {
  if (wipeout || pullout) return;
  Log::Info("PullOut");
  PullOutScoreAdjust();
  if (landing) AnimTrigger("PullOut");
  pullout = true;
  surferState = STATE_RIDE_GRIP;
  SetMyScore();
  StartCoroutine(WaitForPullOut());
  SetActive("Line", false);
  if (ps) ps->Stop();
  // Over the back: keep a little of the sideways speed, and keep going away from the face.
  surferVel = Vec3(0.1f * surferVel.x, 0, std::min(surferVel.z, -0.05f));
}

// ---------------------------------------------------------------- wipe-out

void PlayerPhysic::WipeOut(bool boardBreakCheck, const char* cause) {
  if (wipeout || pullout) return;
  WipeOutScoreAdjust();
  wipeout = true;
  wipeOutCause = cause;
  Log::Info("Wipe out");

  if ((!waveDirectionLeft && surferPos.x >= kEdgeX) ||
      (waveDirectionLeft && surferPos.y >= kLowestY && surferPos.x <= -kEdgeX)) {
    isWhiteWater = true;
  }

  // Damage from falls in the breaking part of the wave; a fall right after a heavy one takes less.
  if (!boardBreakCheck && waveState >= 101 && waveState <= 500 && surferPos.z < tubeLimitMax) {
    if (Global::brokeLastTime) {
      if (waveState > 300) AddBoardDamage(0.1f);
      Global::brokeLastTime = false;
    } else {
      const float damage = waveState < 300
                               ? (static_cast<float>(waveState) - 100 + 50 * (waveHeightMax - 3)) * 0.0001f
                               : 0.05f * waveHeightMax;
      AddBoardDamage(damage);
      Global::brokeLastTime = true;
    }
  }
  const bool breaks = boardBreakCheck || Global::boardDamage >= 1;

  SetMyScore();

  if (surfboard) ReleaseBoardAndFigure();
  // A ride without a board to let go ends all the same.
  StartCoroutine(WaitForWipeOut());
  SetActive("Line", false);

  if (breaks) {
    if (boardDamage) boardDamage->ResetDamage();
    BreakBoard();
  }
}

void PlayerPhysic::ReleaseBoardAndFigure() {
  if (ps) ps->Stop();
  const Vec3 up = BoardUp();
  const Vec3 forward = BoardForward();
  GameObject* tagged = TaggedSurfer();
  surfboard->transform.SetParent(nullptr);
  if (rig) rig->transform.SetParent(nullptr);
  if (tagged) tagged->transform.SetParent(nullptr);
  if (auto* box = surfboard->GetComponent<BoxCollider>()) box->SetEnabled(true);
  if (auto* sphere = rig ? rig->GetComponent<SphereCollider>() : nullptr) sphere->SetEnabled(true);
  auto* boardBody = surfboard->GetComponent<Rigidbody>();
  auto* rigBody = rig ? rig->GetComponent<Rigidbody>() : nullptr;
  if (boardBody) boardBody->isKinematic = false;
  if (rigBody) rigBody->isKinematic = false;
  surfboard->transform.SetPosition(surferPos + 0.2f * up);
  if (landing) {
    if (boardBody) boardBody->SetVelocity(kReleasedBoardSpeed * forward);
    if (rigBody) rigBody->SetVelocity(-1.0f * forward);
  } else if (boardBody) {
    // Thrown off in the air: the board flies on with the surfer's speed, the rig keeps its own.
    boardBody->SetVelocity(kReleasedBoardSpeed * surferVel);
  }
  if (surfer) {
    GameObject::Destroy(surfer);
    surfer = nullptr;
    surferAnim = nullptr;
  }
}

void PlayerPhysic::AddBoardDamage(float amount) {
  if (boardDamage) boardDamage->AddDamage(amount);
}

// ---------------------------------------------------------------- the broken board

void PlayerPhysic::BreakBoard() {
  // BreakBoard writes the stock's log line itself.
  if (::kelpa::BreakBoard(brokenBoard, surfboard)) OpenBoardBuyPanel();
}

void PlayerPhysic::OpenBoardBuyPanel() {
  GameObject* root = GameObject::Find("UI Root");
  if (!boardBuyPanel || !root) return;
  GameObject* panel = GameObject::Instantiate(boardBuyPanel, &root->transform);
  panel->SetActive(true);
}

// ---------------------------------------------------------------- after the ride

Routine PlayerPhysic::WaitForPullOut() {
  Log::Info("wait for pullout");
  co_await WaitForSeconds(kWaitStep);
  if (playerBody) playerBody->isKinematic = false;
  co_await WaitForSeconds(kWaitStep);
  WaveEnd();
}

Routine PlayerPhysic::WaitForWipeOut() {
  Log::Info("wait for wipeout");
  co_await WaitForSeconds(kWaitStep);
  if (auto* sphere = rig ? rig->GetComponent<SphereCollider>() : nullptr) {
    Log::Info("waitforwaipeout rig=" + rig->name + " (SphereCollider)");
    sphere->SetEnabled(false);
  }
  co_await WaitForSeconds(kWaitStep);
  WaveEnd();
}

void PlayerPhysic::WaveEnd() {
  if (!GameObject::Find("Timer")) return;
  Timer* timer = Timer::Instance();
  const float timeLeft = timer ? timer->timeLeft() : kHeatSeconds;
  const int mode = Global::GameMode;
  if (timeLeft != 0 && (Global::boardLeft != 0 || mode != Global::GAMEMODE_TOUR) &&
      mode != Global::GAMEMODE_REC) {
    // The next wave of the same heat.
    Engine* engine = Engine::Current();
    if (engine) LevelLoadFade::FadeAndLoadLevel(engine->ActiveSceneName(), 0.5f, 0.5f, Color::White());
    Global::freerideRepeatNum += 1;
    return;
  }
  StartCoroutine(WaitForResult());
}

Routine PlayerPhysic::WaitForResult() {
  co_await WaitForSeconds(kWaitStep);
  const int mode = Global::GameMode;
  if (mode == Global::GAMEMODE_REC) {
    LevelLoadFade::FadeAndLoadLevel("AreaSelect", 1, 0.5f, Color::Black());
    if (VideoManager* video = VideoManager::Instance()) video->StopRecording();
  } else {
    if (WinLoseBG) WinLoseBG->SetActive(true);
    if (mode == Global::GAMEMODE_TOUR) {
      ScoreManager* score = ScoreManager::Instance();
      const bool win = score && score->GetPlayerWin();
      if (GameObject* other = BannerPart(WinLoseBG, win ? "LOSE" : "WIN")) other->SetActive(false);
      co_await WaitForSeconds(kBannerTime);
      if (SurfersManager* roster = SurfersManager::Instance()) roster->AdvanceTournament();
      // A won final moves the round on to 4: the tour stop is over.
      const bool nextRound = win && Global::roundNo != 4;
      LevelLoadFade::FadeAndLoadLevel(nextRound ? "Round" : "Result", 0.5f, 0.5f, Color::Black());
      Stored::Commit();
    } else if (mode == Global::GAMEMODE_SCORE) {
      if (GameObject* lose = BannerPart(WinLoseBG, "LOSE")) lose->SetActive(false);
      ScoreManager* score = ScoreManager::Instance();
      const int total = score ? score->playerScoreTotal : 0;
      if (GameObject* winObj = BannerPart(WinLoseBG, "WIN")) {
        if (auto* label = winObj->GetComponentInChildren<UILabel>(true))
          label->text = std::to_string(total) + " PTS.";
        winObj->SetActive(true);
      }
      if (score) score->SetNewScore(total);
      co_await WaitForSeconds(kBannerTime);
      LevelLoadFade::FadeAndLoadLevel("ScoreRank2", 0.5f, 0.5f, Color::Black());
    }
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopSE(SoundManager::SE_WAVE1);
    sound->FadeOutBGM(0.5f);
  }
  if (GameObject* timerObj = GameObject::FindWithTag("Timer")) GameObject::Destroy(timerObj);
}

}  // namespace kelpa
