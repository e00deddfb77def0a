#include "content/game_scenes.h"

#include <optional>

#include "competition/surfers_manager.h"
#include "content/audio/audio_clips.h"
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

namespace {
bool& MusicSilent() {
  static bool silent = false;
  return silent;
}

// The tracks by number, each a looping second of silence at the music's own format: the sound
// manager plays and fades them as it would the real ones.
std::vector<std::shared_ptr<AudioClip>> SilentMusic() {
  std::vector<std::shared_ptr<AudioClip>> music;
  for (int track = 0; track < kMusicClipCount; ++track) {
    music.push_back(std::make_shared<AudioClip>(MusicClipName(track), kMusicSampleRate, 2,
                                                std::vector<int16_t>(2 * kMusicSampleRate, 0)));
  }
  return music;
}
}  // namespace

void SetGameMusicSilent(bool silent) { MusicSilent() = silent; }

// The music is most of the clips' memory (tens of MB); a silent run neither reads nor makes it.
const AudioClipSet& GameAudioClips() {
  static const AudioClipSet clips = MusicSilent() ? AudioClipSet{BuildEffectClips(), SilentMusic()}
                                                  : LoadAudioClips(AudioCacheDir());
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
