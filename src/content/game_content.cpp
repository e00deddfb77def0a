#include "content/game_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "competition/surfers_manager.h"
#include "content/content_path.h"
#include "platform/storage/json_io.h"
#include "platform/ui/localization.h"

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

// One file of texts: {"en": {"key": "text", ...}, "ja": {...}}.
bool LoadTextFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto doc = in ? ParseJson(text.str()) : std::nullopt;
  auto fail = [&](const std::string& what) {
    if (error) *error = path.string() + ": " + what;
    return false;
  };
  if (!doc || !doc->is_object()) return fail("not a JSON object of languages");
  for (const auto& [language, table] : doc->items()) {
    if (language != "en" && language != "ja") return fail("unknown language \"" + language + "\" (en or ja)");
    if (!table.is_object()) return fail("\"" + language + "\" is not an object of texts");
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : table.items()) {
      if (!value.is_string()) return fail(language + "." + key + " is not a string");
      entries[key] = value.get<std::string>();
    }
    Localization::LoadTable(language, entries);
  }
  return true;
}

// Every data/texts/*.json, in name order.
bool LoadTexts(std::string* error) {
  const std::filesystem::path dir = ContentPath("data/texts");
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) {
    if (error) *error = dir.string() + ": the game's texts cannot be read (" + ec.message() + ")";
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    if (!LoadTextFile(f, error)) return false;
  }
  return true;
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
  if (!textsLoaded_) {
    if (!LoadTexts(error)) return false;
    textsLoaded_ = true;
  }
  return true;
}

namespace {

// The music is most of the clips' memory (tens of MB); a silent run neither reads nor makes it.
AudioClipSet MakeAudio(bool silentMusic, const std::string& cacheDir) {
  return silentMusic ? AudioClipSet{BuildEffectClips(), SilentMusic()} : LoadAudioClips(cacheDir);
}

}  // namespace

const AudioClipSet& GameContent::audio() {
  if (!audio_) audio_ = preparing_.valid() ? preparing_.get() : MakeAudio(silentMusic, audioCacheDir);
  return *audio_;
}

void GameContent::PrepareAudio() {
  if (audio_ || preparing_.valid()) return;
  preparing_ = std::async(std::launch::async, MakeAudio, silentMusic, audioCacheDir);
}

void GameContent::WaitForPreparedAudio() {
  if (preparing_.valid()) preparing_.wait();
}

}  // namespace kelpa
