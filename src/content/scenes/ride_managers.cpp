/*
 * Creates the manager objects for a ride, a menu screen or a run outside any scene, and hands the
 * roster text and audio clips from GameContent to those that need them. AddManager tags each
 * object with its class name, and FirstCopy looks for that tag to tell whether an earlier copy
 * exists. Only a first copy is filled, so later loads skip the file read and the clip setup.
 */
#include "content/scenes/ride_managers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "competition/timer.h"
#include "content/audio/audio_clips.h"
#include "content/content_path.h"
#include "content/game_content.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "sound/sound_manager.h"
#include "sound/video_manager.h"

namespace kelpa {
namespace {

constexpr const char* kRosterAsset = "data/surfers.csv";

// Only the first copy of a manager lives on, so the work of filling one is done only for it.
bool FirstCopy(const char* className) {
  return GameObject::FindGameObjectsWithTag(className).empty();
}

// The tag goes on before the component: the copy decides at its wake whether it is a duplicate.
template <class T>
T* AddManager() {
  GameObject* obj = GameObject::Create(T::kClassName);
  obj->tag = T::kClassName;
  return obj->AddComponent<T>();
}

void AddSurfersManager(const GameContent& content) {
  // Ask before AddManager: the new object carries the same tag, so a later check would find it and
  // no copy would ever be filled.
  const bool first = FirstCopy(SurfersManager::kClassName);
  auto* surfers = AddManager<SurfersManager>();
  if (!first) return;
  if (!content.rosterText().empty()) {  // read and checked at start-up
    surfers->surfersText = content.rosterText();
    return;
  }
  std::string error;
  if (std::optional<std::string> text = SurfersManager::LoadRosterText(ContentPath(kRosterAsset), &error)) {
    surfers->surfersText = std::move(*text);
  } else {
    // A failed read is only logged: surfersText keeps its initial value and the build goes on.
    Log::Error(error);
  }
}

}  // namespace

GameObject* AddSoundManager(GameContent& content) {
  const bool first = FirstCopy(SoundManager::kClassName);
  auto* sound = AddManager<SoundManager>();
  if (first) {
    const AudioClipSet& clips = content.audio();
    sound->SetClips(clips.music, clips.effects);
  }
  // On later loads this is the duplicate, not the copy holding the clips, so don't keep the
  // pointer.
  return sound->gameObject();
}

void BuildRideManagers(GameContent& content) {
  GameObject::Create("InputRecorder")->AddComponent<InputRecorder>();
  GameObject::Create("InputManager")->AddComponent<InputManager>();
  InputManager::BindButtons();

  AddManager<Timer>();
  AddManager<ScoreManager>();
  AddSurfersManager(content);
  AddSoundManager(content);
  AddManager<VideoManager>();
}

void BuildLongLivedManagers(GameContent& content, bool heat) {
  if (heat) {
    AddManager<Timer>();
    AddManager<ScoreManager>();
  }
  BuildMenuManagers(content);
}

void BuildMenuManagers(GameContent& content) {
  AddSurfersManager(content);
  AddSoundManager(content);
  AddManager<VideoManager>();
}

}  // namespace kelpa
