#include "frontend/pause_menu.h"

#include <string>

#include "competition/score_manager.h"
#include "competition/timer.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/my_behaviour.h"
#include "frontend/board_buy.h"
#include "frontend/ride_hold.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "sound/sound_manager.h"
#include "sound/video_manager.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

// The menu's buttons, by their objects' names under the menu.
struct MenuButton {
  const char* name;
  void (PauseMenu::*handler)();
};
constexpr MenuButton kButtons[] = {
    {"Panel/BtnResume", &PauseMenu::onResume},
    {"BoardShop", &PauseMenu::onShop},
    {"Panel/BtnExit", &PauseMenu::onExit},
    {"BtnSaveVideo", &PauseMenu::onSaveVideo},
};

GameObject* Child(GameObject* menu, const char* name) {
  Transform* t = menu->transform.Find(name);
  return t ? t->gameObject() : nullptr;
}

// Effects the pause held would come back at the next resume of any ride: the ride is over, so they
// stop here.
void StopHeldEffects(SoundManager& sound) {
  AudioBackend* out = SoundManager::Backend();
  for (SFX& sfx : sound.SEsources) {
    if (!sfx.pause) continue;
    sfx.pause = false;
    if (out) out->StopChannel(sfx.source);
  }
}

}  // namespace

void PauseMenu::Awake() {
  Ref<PauseMenu> self(this);
  for (const MenuButton& b : kButtons) {
    GameObject* obj = Child(gameObject(), b.name);
    UIButton* button = obj ? obj->GetComponent<UIButton>() : nullptr;
    if (!button) {
      Log::Error(std::string("PauseMenu: no button ") + b.name + " under " + gameObject()->name);
      continue;
    }
    button->onClick.Add([self, handler = b.handler] {
      if (PauseMenu* menu = self.Get()) (menu->*handler)();
    });
  }
}

void PauseMenu::Start() {
  button = GameObject::Find("BtnPause");
  if (GameObject* b = button.Get()) b->SetActive(false);
  const bool shop = Global::GameMode == Global::GAMEMODE_TOUR;
  if (!shop) {
    if (GameObject* b = Child(gameObject(), "BoardShop")) b->SetActive(false);
  }
  // The last ride's video, made in the background: offered only when there is a kept ride to film.
  if (GameObject* save = Child(gameObject(), "BtnSaveVideo")) {
    VideoManager* video = VideoManager::Existing();
    save->SetActive(video && video->CanSaveLastRideVideo());
    if (!shop) save->transform.localPosition.y = kFirstBelowPanelY;
  }
  if (FadeRunning()) {
    col = LevelLoadFade::FadeColor();
    heldFade_ = true;
    ClearFadeOverlay();
  }
}

void PauseMenu::LateUpdate() {
  // A fade may also set off while the menu is up (a request made in the frame of the pause).
  if (!heldFade_ && FadeRunning()) {
    col = LevelLoadFade::FadeColor();
    heldFade_ = true;
  }
  if (heldFade_) ClearFadeOverlay();
}

void PauseMenu::onResume() {
  ResumeExec();
}

void PauseMenu::ResumeExec() {
  if (heldFade_ && FadeRunning()) LevelLoadFade::SetFadeColor(col);
  heldFade_ = false;
  MyBehaviour::SetPause(false);
  GameObject* b = button.Get();
  Log::Info("resume button=" + (b ? b->name : std::string("None")));
  if (b) b->SetActive(true);
  HoldRide(false);
  GameObject::Destroy(gameObject());
}

void PauseMenu::onShop() {
  if (GameObject::Find(BoardBuy::kObjectName)) return;
  GameObject* player = GameObject::Find("Player");
  if (auto* pp = player ? player->GetComponent<PlayerPhysic>() : nullptr) pp->OpenBoardBuyPanel();
}

void PauseMenu::onSaveVideo() {
  VideoManager* video = VideoManager::Existing();
  if (!video || !video->SaveLastRideVideo()) return;
  if (GameObject* save = Child(gameObject(), "BtnSaveVideo")) save->SetActive(false);
}

void PauseMenu::onExit() {
  ExitExec();
}

void PauseMenu::ExitExec() {
  // A recording is finished first, so the file up to here is kept.
  if (VideoManager* video = VideoManager::Existing(); video && video->IsRecording()) video->StopRecording();
  // The fade that was running is dropped, and the title comes at once.
  LevelLoadFade::SetCancel(true);
  if (Engine* engine = Engine::Current()) engine->LoadScene("Title");
  MyBehaviour::SetPause(false);
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopBGM();
    StopHeldEffects(*sound);
    sound->PlaySE(SoundManager::SE_BUTTON_PUSH);
  }
  if (GameObject::FindWithTag("Timer")) {
    if (Timer* timer = Timer::Instance()) timer->DestroyTimer();
  }
  // Nothing of the ride is scored: the heat's board goes with it.
  if (auto* score = GameObject::FindObjectOfType<ScoreManager>()) score->DestroyScoreManager();
  // A cancelled fader still counts as fading; without it the next change of scene makes a fresh one.
  if (GameObject* fader = GameObject::Find("LevelLoadFade")) GameObject::Destroy(fader);
  GameObject::Destroy(gameObject());
}

}  // namespace kelpa
