#include "content/game_scenes.h"

#include <optional>

#include "competition/surfers_manager.h"
#include "content/audio_clips.h"
#include "content/content_path.h"
#include "content/materials.h"
#include "content/scenes/config_scene.h"
#include "content/scenes/ride_scene.h"
#include "content/spot_config.h"

namespace kelpa {

namespace {
std::string& Roster() {
  static std::string text;
  return text;
}
}  // namespace

const std::string& GameRosterText() { return Roster(); }

namespace {
std::string& AudioCacheDir() {
  static std::string dir;
  return dir;
}
}  // namespace

void SetAudioCacheDir(const std::string& dir) { AudioCacheDir() = dir; }

const AudioClipSet& GameAudioClips() {
  static const AudioClipSet clips = LoadAudioClips(AudioCacheDir());
  return clips;
}

bool RegisterGameScenes(std::string* error) {
  if (!SpotConfigs::Loaded() && !SpotConfigs::LoadDefault(error)) return false;
  // A malformed roster is a content error: stop here with the line it is on.
  if (Roster().empty()) {
    std::optional<std::string> text = SurfersManager::LoadRosterText(ContentPath("data/surfers.csv"), error);
    if (!text) return false;
    Roster() = std::move(*text);
  }
  RegisterMaterialResources();
  RegisterRideScenes();
  RegisterConfigScene();
  return true;
}

}  // namespace kelpa
