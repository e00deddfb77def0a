#pragma once
// The styles of the game's music tracks, by track number: ride music by spot, menus, results,
// the ending and a spare spot theme.

#include "content/audio/synth_composer.h"

namespace kelpa {

constexpr int kMusicTrackCount = 11;

// track 0..kMusicTrackCount-1.
const SongStyle& MusicStyle(int track);

}  // namespace kelpa
