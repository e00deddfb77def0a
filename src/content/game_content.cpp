#include "content/game_content.h"

#include <memory>
#include <vector>

#include "competition/surfers_manager.h"
#include "content/content_path.h"

namespace kelpa {
namespace {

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

bool GameContent::Load(std::string* error) {
  if (!spots_.Loaded() && !spots_.LoadDefault(error)) return false;
  // A malformed roster is a content error: stop here with the line it is on.
  if (roster_.empty()) {
    std::optional<std::string> text = SurfersManager::LoadRosterText(ContentPath("data/surfers.csv"), error);
    if (!text) return false;
    roster_ = std::move(*text);
  }
  return true;
}

// The music is most of the clips' memory (tens of MB); a silent run neither reads nor makes it.
const AudioClipSet& GameContent::audio() {
  if (!audio_) {
    audio_ = silentMusic ? AudioClipSet{BuildEffectClips(), SilentMusic()} : LoadAudioClips(audioCacheDir);
  }
  return *audio_;
}

}  // namespace kelpa
