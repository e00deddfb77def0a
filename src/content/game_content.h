#pragma once
// What the game's scenes are made from, read once per run: the spots' values (data/spots.json),
// the roster text (data/surfers.csv), the texts in both languages (data/texts/*.json) and the
// synthesised sound. The program owns one and hands it
// to RegisterGameScenes, whose scene builders share it.

#include <future>
#include <optional>
#include <string>

#include "content/audio/audio_clips.h"
#include "content/spot_config.h"

namespace kelpa {

class GameContent {
 public:
  // Reads and checks both data files; false with a message naming the bad file or entry.
  bool Load(std::string* error);
  bool Loaded() const { return spots_.Loaded() && !roster_.empty() && textsLoaded_; }
  const SpotConfigs& spots() const { return spots_; }
  const std::string& rosterText() const { return roster_; }

  // The clips, made on first use (from the cache when an earlier run left them there), or taken
  // from PrepareAudio's thread, waiting for it if it is not done yet.
  const AudioClipSet& audio();
  // Starts making the clips on a thread of their own, with audioCacheDir and silentMusic as they
  // stand now: the start-up does other work meanwhile.
  void PrepareAudio();
  // Until PrepareAudio's thread is done: a run that ends before it took the clips waits, so the
  // thread never outlives the program's own data.
  void WaitForPreparedAudio();

  // Where the clips are cached between runs (the app sets <data>/cache; empty: no cache).
  std::string audioCacheDir;
  // A run whose sound goes nowhere (the silent backend: headless, or no audio device) keeps the
  // effects but gives every music track a second of silence in place of its minutes of samples.
  bool silentMusic = false;

 private:
  SpotConfigs spots_;
  std::string roster_;
  bool textsLoaded_ = false;  // data/texts/*.json, into Localization
  std::optional<AudioClipSet> audio_;
  std::future<AudioClipSet> preparing_;
};

}  // namespace kelpa
