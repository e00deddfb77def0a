/*
 * Runs the spot screen: Start works out which spots are open and locks the other cards, the arrows
 * change pos and slide the row, and a tap on a card or on the recording button fades to a ride
 * scene. The moving flag ties these together: Slide raises it, the end of the tween clears it, and
 * spot taps are refused in between. The player's choices travel to the next scene through Global,
 * so they are set before the fade is started. A running fade blocks the arrows, the spot taps,
 * recording and going back.
 */
#include "frontend/area_select.h"

#include "competition/surfers_manager.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "frontend/dark_side_button.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_toggle.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

constexpr float kFadeTime = 0.5f;
// Barra da Tijuca and Peniche are open from the first start.
constexpr int kAlwaysOpen = (1 << Global::SPOT_BRAZIL) | (1 << Global::SPOT_PORTUGAL);
// One bit a spot: with seven spots this is (1 << 7) - 1 = 127, bits 0 to 6.
constexpr int kAllSpots = (1 << Global::SPOT_COUNT) - 1;

// For objects the scene is expected to have. The mirror toggle and the recording button are looked
// up with plain Find, so a scene without them logs nothing.
GameObject* FindOrWarn(const char* name) {
  GameObject* obj = GameObject::Find(name);
  if (!obj) Log::Error(std::string("AreaSelect: the scene has no \"") + name + "\"");
  return obj;
}

void PlaySE(int index) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(index);
}

}  // namespace

void AreaSelect::Start() {
  // The ride prompts for a new player: on until the stored switch turns them off.
  Global::showPractice = Stored::ShowPractice.Get();
  areaEnabled = Stored::AreaEnabled.Get() | kAlwaysOpen;
  // The hidden switch opens every card, so the recording button serves them all too.
  if (Global::cheatUnlock) areaEnabled |= kAllSpots;
  worldChamp = Stored::WorldChamp.Get();
  areaNum = static_cast<int>(GameObject::FindGameObjectsWithTag(kAreaTag).size());

  // The mirror toggle stays for a player with at least one world title, or with the cheat switch
  // on.
  if (worldChamp == 0 && !Global::cheatMirror) {
    if (GameObject* mirror = GameObject::Find("MirrorModeToggle")) mirror->SetActive(false);
  }
  if (SurfersManager* surfers = SurfersManager::Instance()) surfers->tex.reset();

  pos = 0;
  moving = true;
  GameObject* rec = GameObject::Find("RecButton");
  if (FreeOrRecording()) {
    if (GameObject* mode = FindOrWarn("ModeLabel")) {
      if (auto* label = mode->GetComponent<UILabel>()) {
        label->key = kFreeSurfKey;
        label->Localize();
      }
    }
    // Left null in score attack, where the later checks on it then keep the recording button
    // hidden.
    recButton = rec;
  }
  // Shown once the first slide ends on an open card; never in score attack.
  if (rec) rec->SetActive(false);

  areaParent = FindOrWarn("AreaParent");
  left = FindOrWarn("Left");
  if (left) left->SetActive(false);
  right = FindOrWarn("Right");

  for (size_t k = 0; k < surfArea.size(); ++k) {
    GameObject* card = surfArea[k].obj;
    if (!card) continue;
    // Card k is tested against bit k. With nothing stored the mask is 1 | 32 | 64 = 97, so cards
    // 0, 5 and 6 lose their lock while the rest are tinted and disabled.
    if ((areaEnabled >> k) & 1) {
      if (Transform* lock = card->transform.Find("Lock")) lock->gameObject()->SetActive(false);
      continue;
    }
    if (auto* picture = card->GetComponent<UITexture>()) picture->color = kLockedTint;
    if (auto* button = card->GetComponent<UIButton>()) {
      // The button keeps the tint while disabled.
      button->disabledColor = kLockedTint;
      button->isEnabled = false;
    }
  }

  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(5);
  Global::freerideRepeatNum = 0;
}

bool AreaSelect::FreeOrRecording() const {
  return Global::GameMode == Global::GAMEMODE_FREE || Global::GameMode == Global::GAMEMODE_REC;
}

void AreaSelect::onPressLeft() {
  // Only a fade or the end of the row stops an arrow. The moving flag is not asked, so a press
  // during a slide goes on to the next card.
  if (LevelLoadFade::Fading() || pos <= 0) return;
  --pos;
  if (left) left->SetActive(pos != 0);
  if (right) right->SetActive(true);
  Slide();
}

void AreaSelect::onPressRight() {
  if (LevelLoadFade::Fading() || pos >= areaNum - 1) return;
  ++pos;
  // Hidden on the last card: with seven cards, going from pos 5 to 6 reaches areaNum - 1. The left
  // arrow returns because there is now a card before this one.
  if (right) right->SetActive(pos != areaNum - 1);
  if (left) left->SetActive(true);
  Slide();
}

// The row's target is one card spacing to the left for each position, so pos 2 slides it to x =
// -2048. The flag has to be raised before RecButtonCheck, which hides the recording button only
// while the row moves.
void AreaSelect::Slide() {
  moving = true;
  if (TweenPosition* tween =
          TweenPosition::Begin(areaParent, kSlideTime, Vec3(static_cast<float>(pos) * -kCardSpacing, 0, 0))) {
    tween->easing = UIEasing::EaseOutCubic;
    // The callback holds a Ref instead of a bare this, so a tween that ends after the screen has
    // gone calls nothing.
    Ref<AreaSelect> self = this;
    tween->onFinished.Add([self] {
      if (AreaSelect* screen = self.Get()) screen->onFinishTween();
    });
  }
  PlaySE(SoundManager::SE_SELECT);
  RecButtonCheck();
}

void AreaSelect::RecButtonCheck() {
  if (!FreeOrRecording() || !recButton) return;
  if (moving) recButton->SetActive(false);
}

void AreaSelect::onFinishTween() {
  FinishedMovingAreaImage();
  moving = false;
}

void AreaSelect::FinishedMovingAreaImage() {
  // Goes by sceneNo, not pos, and the methods here only read sceneNo: it must already name the
  // card in view when the slide ends.
  if (((areaEnabled >> sceneNo) & 1) && recButton) recButton->SetActive(true);
}

// The toggle reports its state once when it starts; that report is no choice of the player's.
// Clicks during a fade still count: the toggle has already flipped and the flag must follow it.
void AreaSelect::onMirrorToggle() {
  UIToggle* toggle = UIToggle::current;
  // Without a current toggle there is no state to read, and the call does not count as the first
  // report.
  if (!toggle) return;
  if (!initCheck) {
    initCheck = true;
    return;
  }
  Global::mirror = toggle->value;
  PlaySE(SoundManager::SE_SELECT);
}

void AreaSelect::OnSnapper() {
  ChooseSpot(Global::SPOT_SNAPPER, kSpotScenes[Global::SPOT_SNAPPER]);
}
void AreaSelect::OnTeahupoo() {
  ChooseSpot(Global::SPOT_TEAHUPOO, kSpotScenes[Global::SPOT_TEAHUPOO]);
}
void AreaSelect::OnJBay() {
  ChooseSpot(Global::SPOT_JBAY, kSpotScenes[Global::SPOT_JBAY]);
}
void AreaSelect::OnTrestles() {
  ChooseSpot(Global::SPOT_TRESTLES, kSpotScenes[Global::SPOT_TRESTLES]);
}
void AreaSelect::OnPipeline() {
  ChooseSpot(Global::SPOT_PIPELINE, PipelineScene());
}
void AreaSelect::OnBrazil() {
  ChooseSpot(Global::SPOT_BRAZIL, kSpotScenes[Global::SPOT_BRAZIL]);
}
void AreaSelect::OnPortugal() {
  ChooseSpot(Global::SPOT_PORTUGAL, kSpotScenes[Global::SPOT_PORTUGAL]);
}

std::string AreaSelect::PipelineScene() {
  // Found only while shown: a hidden switch means the Pipeline side.
  const DarkSideButton* darkSide = GameObject::FindObjectOfType<DarkSideButton>();
  if (darkSide && darkSide->IsActiveAndEnabled() && darkSide->CheckDarkSideEnabled()) return kDarkSideScene;
  return kSpotScenes[Global::SPOT_PIPELINE];
}

// The open mask is not looked at here; a locked card is held back by its disabled button.
// showPractice is cleared in Global alone, so the stored switch keeps its value and Start reads it
// again on the next visit.
void AreaSelect::ChooseSpot(int spot, const std::string& scene) {
  if (LevelLoadFade::Fading() || moving) return;
  // The instruction prompts belong to the first spot only.
  if (spot != Global::SPOT_SNAPPER) Global::showPractice = 0;
  OnAreaPressed();
  LevelLoadFade::FadeAndLoadLevel(scene, kFadeTime, kFadeTime, Color::White());
}

void AreaSelect::OnAreaPressed() {
  Global::firstCall = true;
  if (SoundManager* sound = SoundManager::Instance()) {
    // The music takes as long to fade as the screen does to cover, 0.5 s, so both end together.
    sound->FadeOutBGM(kFadeTime);
    sound->PlaySE(SoundManager::SE_BUTTON_PUSH);
  }
}

// No test of moving is needed for the button itself, since it is hidden as a slide begins and
// shown again at its end.
void AreaSelect::onRec() {
  if (LevelLoadFade::Fading()) return;
  Global::showPractice = 0;
  Global::practice = 0;
  Global::GameMode = Global::GAMEMODE_REC;
  OnAreaPressed();
  // Recording starts from the scene name of the card in view, not from a spot number, so Pipeline
  // is recognised by its name, whatever the case, and sent through the dark-side choice. Other
  // names are loaded as they stand.
  const bool pipeline = EqualsIgnoreCase(sceneName, kSpotScenes[Global::SPOT_PIPELINE]);
  LevelLoadFade::FadeAndLoadLevel(pipeline ? PipelineScene() : sceneName, kFadeTime, kFadeTime,
                                  Color::White());
}

void AreaSelect::onBack() {
  if (LevelLoadFade::Fading()) return;
  PlaySE(SoundManager::SE_BACK);
  LevelLoadFade::FadeAndLoadLevel("SurferSelect", kFadeTime, kFadeTime, Color::Black());
}

}  // namespace kelpa
