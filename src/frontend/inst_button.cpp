/*
 * Mirrors a stored on/off setting into Global::showPractice at start, and on each press flips it,
 * updates the labels and commits it to the store.
 */
#include "frontend/inst_button.h"

#include "frame/global.h"
#include "frame/stored_keys.h"
#include "platform/core/game_object.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

void ShowChild(GameObject* go, const char* name, bool shown) {
  if (Transform* t = go->transform.Find(name)) t->gameObject()->SetActive(shown);
}

}  // namespace

void InstButton::Start() {
  // Any stored value but 0 becomes 1, so the flag begins as a plain 0 or 1.
  Global::showPractice = Stored::ShowPractice.Get() != 0 ? 1 : 0;
  ShowState();
}

void InstButton::OnButton() {
  // Keeps the lowest bit: 0 becomes 1, and 1 becomes 2, which masks to 0.
  Global::showPractice = (Global::showPractice + 1) & 1;
  ShowState();
  Stored::ShowPractice.Set(Global::showPractice);
  Stored::Commit();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_SELECT, 1);
}

void InstButton::ShowState() {
  const bool on = Global::showPractice != 0;
  ShowChild(gameObject(), "ON", on);
  ShowChild(gameObject(), "OFF", !on);
}

}  // namespace kelpa
