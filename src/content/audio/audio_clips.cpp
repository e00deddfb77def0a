/*
 * Makes the effect and music clips by synthesis, or reads them back from a per-build cache folder
 * of WAV files. LoadAudioClips tries ReadCache first; if that fails, it builds effects and music
 * side by side and hands the finished set to WriteCache. The threads write to separate elements of
 * presized vectors and are joined at the end of the enclosing block, so the clips need no locks.
 * Clip names double as cache file names, so writer and reader must agree on them.
 */
#include "content/audio/audio_clips.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <thread>

#include "content/audio/synth_effects.h"
#include "content/audio/synth_pcm.h"
#include "content/audio/synth_sequencer.h"
#include "content/audio/synth_songs.h"
#include "content/audio/wav_export.h"
#include "platform/core/log.h"

namespace kelpa {
namespace {

static_assert(kEffectClipCount == kEffectCount && kMusicClipCount == kMusicTrackCount);

// Bump when the sound changes in a way the cache key cannot see (it sees rebuilds).
constexpr const char* kAudioClipsVersion = "1";
// WriteCache deletes the other entries of the cache directory that start with this, so nothing
// else there may use the prefix.
constexpr const char* kCachePrefix = "audio-";

// -16 dBFS RMS: music sits under the effects, which peak near full scale.
constexpr float kMusicRms = 0.16f;

constexpr std::array<const char*, kEffectCount> kEffectNames = {
    "se0_horn_start", "se1_horn_end",    "se2_wave1",  "se3_wave1_hicut", "se4_lip",
    "se5_turn",       "se6_button_push", "se7_select", "se8_back",        "se9_spit"};

constexpr std::array<const char*, kMusicTrackCount> kMusicNames = {
    "bgm00_snapper_rocks",   "bgm01_teahupoo", "bgm02_jeffreys_bay", "bgm03_lower_trestles",
    "bgm04_pipeline",        "bgm05_menu",     "bgm06_result",       "bgm07_ending",
    "bgm08_barra_da_tijuca", "bgm09_peniche",  "bgm10_spare"};

std::shared_ptr<AudioClip> ToClip(int number, const EffectSound& sound) {
  return std::make_shared<AudioClip>(EffectClipName(number), kEffectSampleRate, sound.channels,
                                     SynthToPcm(sound.samples));
}

std::shared_ptr<AudioClip> MusicClip(int track, SynthSequencer& sequencer) {
  return std::make_shared<AudioClip>(MusicClipName(track), kMusicSampleRate, 2,
                                     sequencer.RenderLoop(ComposeSong(MusicStyle(track)), kMusicRms));
}

namespace fs = std::filesystem;

// A cached clip is used only if it has the shape this build makes.
bool Fits(const std::shared_ptr<AudioClip>& clip, int sampleRate, int channels) {
  // A channels value of 0 accepts mono or stereo, since effects come as either; music is checked
  // for 2. A null or empty clip never fits.
  return clip && clip->sampleRate() == sampleRate && (channels == 0 || clip->channels() == channels) &&
         clip->frames() > 0;
}

bool ReadCache(const fs::path& folder, AudioClipSet& set) {
  std::error_code ec;
  // A missing folder is the ordinary first start of a build, so it gives no warning.
  if (!fs::is_directory(folder, ec)) return false;
  // Clips gather here and reach set only when the whole lot has been read, so a failure halfway
  // leaves the caller's set untouched.
  AudioClipSet read;
  std::string error;
  for (int i = 0; i < kEffectCount; ++i) {
    auto clip =
        ReadWav((folder / (std::string(EffectClipName(i)) + ".wav")).string(), EffectClipName(i), &error);
    if (!Fits(clip, kEffectSampleRate, 0)) {
      Log::Warning("Sound cache: " +
                   (error.empty() ? std::string(EffectClipName(i)) + " has the wrong format" : error) +
                   "; synthesising the clips again");
      return false;
    }
    read.effects.push_back(std::move(clip));
  }
  for (int i = 0; i < kMusicTrackCount; ++i) {
    auto clip =
        ReadWav((folder / (std::string(MusicClipName(i)) + ".wav")).string(), MusicClipName(i), &error);
    if (!Fits(clip, kMusicSampleRate, 2)) {
      Log::Warning("Sound cache: " +
                   (error.empty() ? std::string(MusicClipName(i)) + " has the wrong format" : error) +
                   "; synthesising the clips again");
      return false;
    }
    read.music.push_back(std::move(clip));
  }
  set = std::move(read);
  return true;
}

// Stores the set under folder and drops the folders of other builds. A failure only costs the
// next start the synthesis again.
void WriteCache(const fs::path& cacheDir, const fs::path& folder, const AudioClipSet& set) {
  std::error_code ec;
  // If cacheDir does not exist yet, the error code makes this an empty loop, and
  // create_directories below makes both levels.
  for (const auto& entry : fs::directory_iterator(cacheDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path() != folder && name.rfind(kCachePrefix, 0) == 0) fs::remove_all(entry.path(), ec);
  }
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Warning("Sound cache: cannot create " + folder.string() + ": " + ec.message());
    return;
  }
  std::string error;
  for (const auto* clips : {&set.effects, &set.music}) {
    for (const auto& clip : *clips) {
      // Stopping here leaves a partly filled folder. The next ReadCache fails at the first clip it
      // cannot read, and the set is synthesised and written again.
      if (!WriteWav((folder / (clip->name + ".wav")).string(), *clip, &error)) {
        Log::Warning("Sound cache: " + error);
        return;
      }
    }
  }
}

}  // namespace

std::string AudioCacheKey() {
  std::string key = kAudioClipsVersion;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc/self/exe the key is the bare version, so the folder stays the same
  // across rebuilds until the version is raised.
  if (ec) return key;
  const auto size = fs::file_size(exe, ec);
  if (ec) return key;
  const auto time = fs::last_write_time(exe, ec);
  if (ec) return key;
  // FNV-1a over size and time: short enough for a folder name.
  uint64_t hash = 14695981039346656037ull;
  for (uint64_t v : {static_cast<uint64_t>(size), static_cast<uint64_t>(time.time_since_epoch().count())}) {
    for (int b = 0; b < 8; ++b) {
      hash ^= (v >> (8 * b)) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  char hex[17];
  static constexpr char kDigits[] = "0123456789abcdef";
  // Highest four bits first: i = 0 shifts by 60, i = 15 by 0. Leading zeros are kept, so the hash
  // part is 16 digits long whatever its value.
  for (int i = 0; i < 16; ++i) hex[i] = kDigits[(hash >> (60 - 4 * i)) & 0xF];
  hex[16] = '\0';
  return key + "-" + hex;
}

AudioClipSet LoadAudioClips(const std::string& cacheDir) {
  AudioClipSet set;
  const fs::path folder = fs::path(cacheDir) / (kCachePrefix + AudioCacheKey());
  // The empty check comes first because folder would otherwise be a relative path in the working
  // directory.
  if (!cacheDir.empty() && ReadCache(folder, set)) return set;
  {
    // The effects beside the music's threads: they are a quarter of the work.
    std::jthread effects([&set] { set.effects = BuildEffectClips(); });
    // The two threads fill different members of set. The closing brace joins the effects thread,
    // so WriteCache and the return see both finished.
    set.music = BuildMusicClips();
  }
  if (!cacheDir.empty()) WriteCache(cacheDir, folder, set);
  return set;
}

const char* EffectClipName(int number) {
  assert(number >= 0 && number < kEffectCount);
  return kEffectNames[static_cast<size_t>(number)];
}

const char* MusicClipName(int track) {
  assert(track >= 0 && track < kMusicTrackCount);
  return kMusicNames[static_cast<size_t>(track)];
}

bool EffectClipLoops(int number) {
  return number == 2 || number == 3;
}

std::shared_ptr<AudioClip> BuildEffectClip(int number) {
  return ToClip(number, RenderEffect(number));
}

std::shared_ptr<AudioClip> BuildMusicClip(int track) {
  SynthSequencer sequencer(static_cast<float>(kMusicSampleRate));
  return MusicClip(track, sequencer);
}

std::vector<std::shared_ptr<AudioClip>> BuildEffectClips() {
  std::vector<std::shared_ptr<AudioClip>> clips(kEffectCount);
  const std::vector<EffectSound> sounds = RenderEffects();
  {
    // The two surf loops are most of the samples to convert.
    std::jthread surf([&] { clips[2] = ToClip(2, sounds[2]); });
    // Element 2 belongs to the thread above, so this loop leaves it out; the other surf loop, 3,
    // is converted here meanwhile.
    for (int i = 0; i < kEffectCount; ++i) {
      if (i != 2) clips[static_cast<size_t>(i)] = ToClip(i, sounds[static_cast<size_t>(i)]);
    }
  }
  return clips;
}

// The tracks share nothing but the drum kit, which each thread renders for itself: the clips are
// the same as one after another, in a fraction of the start-up time.
std::vector<std::shared_ptr<AudioClip>> BuildMusicClips() {
  std::vector<std::shared_ptr<AudioClip>> clips(kMusicTrackCount);
  std::atomic<int> next{0};
  auto work = [&] {
    SynthSequencer sequencer(static_cast<float>(kMusicSampleRate));
    // The atomic next++ hands out each track once. A thread that finishes early takes another, so
    // long and short tracks even out.
    for (int i = next++; i < kMusicTrackCount; i = next++)
      clips[static_cast<size_t>(i)] = MusicClip(i, sequencer);
  };
  // hardware_concurrency may return 0, which the clamp turns into 1. Threads beyond the number of
  // tracks would have nothing to do.
  const unsigned threads =
      std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMusicTrackCount));
  {
    std::vector<std::jthread> helpers;
    // Counts from 1 because the calling thread works too; with threads at 1 there are no helpers.
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
  }
  return clips;
}

}  // namespace kelpa
