/*
 * Puts the sound manager's volumes on the two sliders when the screen starts, then writes every
 * slider or toggle change straight into the live values, so it takes hold at once. The store is
 * touched only in OnBack, which saves the live values, commits them and fades to the title.
 */
#include "frontend/configuration.h"

#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_toggle.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

void ShowOnSlider(const char* path, float value) {
  GameObject* obj = GameObject::Find(path);
  UISlider* slider = obj ? obj->GetComponent<UISlider>() : nullptr;
  if (!slider) {
    Log::Error(std::string("Configuration: no slider \"") + path + "\"");
    return;
  }
  slider->Set(value);
}

}  // namespace

void Configuration::Start() {
  SoundManager* sound = SoundManager::Instance();
  // Without a sound manager the sliders keep the positions the scene gave them.
  if (!sound) return;
  ShowOnSlider(kMusicSlider, sound->volume.BGM);
  ShowOnSlider(kSESlider, sound->volume.SE);
}

void Configuration::OnMusic() {
  SoundManager* sound = SoundManager::Instance();
  if (sound && UISlider::current) sound->volume.BGM = UISlider::current->value;
}

void Configuration::OnSE() {
  SoundManager* sound = SoundManager::Instance();
  if (sound && UISlider::current) sound->volume.SE = UISlider::current->value;
}

void Configuration::PlaySE() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_SELECT);
}

void Configuration::OnLowLevel() {
  if (UIToggle::current) Global::lowLevel = UIToggle::current->value ? Global::TRUE : Global::FALSE;
}

void Configuration::OnBack() {
  // A second tap during the fade must not store and load again.
  if (LevelLoadFade::Fading()) return;
  SoundManager* sound = SoundManager::Instance();
  if (sound) {
    sound->PlaySE(SoundManager::SE_BACK);
    Stored::Music.Set(sound->volume.BGM);
    Stored::SE.Set(sound->volume.SE);
  }
  // Kept outside the sound check, so the graphics setting is stored even without a sound manager.
  Stored::LowLevel.Set(Global::lowLevel);
  Stored::Commit();
  LevelLoadFade::FadeAndLoadLevel("Title", 0.1f, 0.2f, Color::White());
}

}  // namespace kelpa
