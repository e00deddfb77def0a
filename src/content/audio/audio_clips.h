#pragma once
// The game's sound effects and music tracks, synthesised by our own code (no recorded samples).
// Effects follow the sound manager's effect numbers (0 start horn .. 9 spray), music its track
// numbers (0-4, 8, 9 ride music by spot, 5 menus, 6 results, 7 ending, 10 a spare spot theme).
// Same code, same samples: nothing here draws from the game's seeded generator.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace kelpa {

// Effects: 44100 Hz int16, mono (the two surf loops stereo). Music: 22050 Hz int16 stereo, each
// track a seamless loop of 30-90 s; the mixer resamples both to its own rate.
constexpr int kMusicSampleRate = 22050;
constexpr int kEffectClipCount = 10;
constexpr int kMusicClipCount = 11;

std::vector<std::shared_ptr<AudioClip>> BuildEffectClips();  // 10 clips, by effect number
std::vector<std::shared_ptr<AudioClip>> BuildMusicClips();   // 11 clips, by track number

std::shared_ptr<AudioClip> BuildEffectClip(int number);
std::shared_ptr<AudioClip> BuildMusicClip(int track);

struct AudioClipSet {
  std::vector<std::shared_ptr<AudioClip>> effects;  // by effect number
  std::vector<std::shared_ptr<AudioClip>> music;    // by track number
};

// The clips of this build: read from cacheDir when an earlier start left them there, otherwise
// synthesised (about half a second on one core) and stored there for the next start. cacheDir
// holds one folder per build, "audio-<AudioCacheKey()>"; older ones are removed. With an empty
// cacheDir, or one that cannot be written (a warning says so), the clips are only synthesised.
AudioClipSet LoadAudioClips(const std::string& cacheDir);

// The clips' version with the running program's size and modification time: any rebuild, which
// may change how the clips sound, gets a fresh cache.
std::string AudioCacheKey();

// Clip names, also the file names of the exported WAVs: "se0_horn_start", "bgm05_menu".
const char* EffectClipName(int number);
const char* MusicClipName(int track);
// The surf and its muffled version loop; every music track does.
bool EffectClipLoops(int number);

}  // namespace kelpa
