#pragma once
#include <string>

namespace kelpa {

// Loads the content the scenes need (data/spots.json) and registers every scene of the game with
// the engine. Returns false with a message naming the bad file or entry.
bool RegisterGameScenes(std::string* error);
struct AudioClipSet;
// Where the synthesised clips are cached between runs (the app sets <data>/cache; empty: no cache).
void SetAudioCacheDir(const std::string& dir);
// A run whose sound goes nowhere (the silent backend: headless, or no audio device) keeps the
// effects but gives every music track a second of silence in place of its minutes of samples.
void SetGameMusicSilent(bool silent);
// The game's clips, made once per run (from the cache when an earlier run left them there).
const AudioClipSet& GameAudioClips();

// The roster asset's text, read and checked by RegisterGameScenes (empty before).
const std::string& GameRosterText();

}  // namespace kelpa
