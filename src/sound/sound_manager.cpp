#include "sound/sound_manager.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "sound/video_manager.h"

namespace kelpa {
namespace {

AudioBackend* gBackend = nullptr;

}  // namespace

void SoundManager::SetBackend(AudioBackend* backend) {
  gBackend = backend;
}

AudioBackend* SoundManager::Backend() {
  return gBackend;
}

void SoundManager::SetUp() {
  BuildChannels();
}

void SoundManager::TearDown() {
  AudioBackend* out = Backend();
  if (!out) return;
  if (bgmClip_) out->StopMusic();
  for (const SFX& sfx : SEsources) out->StopChannel(sfx.source);
}

void SoundManager::SetClips(std::vector<AudioClipPtr> bgm, std::vector<AudioClipPtr> se) {
  BGM = std::move(bgm);
  SE = std::move(se);
  BuildChannels();
}

// One channel per effect number: effect n plays on backend channel n.
void SoundManager::BuildChannels() {
  const size_t n = std::min(SE.size(), static_cast<size_t>(AudioBackend::kChannelCount));
  SEsources.clear();
  for (size_t i = 0; i < n; ++i) SEsources.push_back(SFX{static_cast<int>(i), 1, false});
  pitch_.assign(n, 1.0f);
  loop_.assign(n, false);
}

bool SoundManager::ValidSE(int index) const {
  return index >= 0 && static_cast<size_t>(index) < SE.size() &&
         static_cast<size_t>(index) < SEsources.size();
}

bool SoundManager::IsSEPlaying(int index) const {
  AudioBackend* out = Backend();
  return ValidSE(index) && out && out->IsChannelPlaying(SEsources[static_cast<size_t>(index)].source);
}

bool SoundManager::IsBGMPlaying() const {
  AudioBackend* out = Backend();
  return out && out->IsMusicPlaying();
}

void SoundManager::ApplyMusicVolume() {
  if (AudioBackend* out = Backend()) out->SetMusicVolume(volume.Mute ? 0.0f : bgmVolume_);
}

// Master volumes and mute reach every channel on the next frame, playing effects included.
void SoundManager::Update() {
  if (!bgmFadeOut) bgmVolume_ = volume.BGM;
  ApplyMusicVolume();
  AudioBackend* out = Backend();
  if (!out) return;
  for (const SFX& sfx : SEsources) {
    out->SetChannelMute(sfx.source, volume.Mute);
    if (out->IsChannelPlaying(sfx.source)) out->SetChannelVolume(sfx.source, volume.SE * sfx.vol);
  }
}

void SoundManager::PlayBGM(int index) {
  if (index < 0 || static_cast<size_t>(index) >= BGM.size()) return;
  const AudioClipPtr& track = BGM[static_cast<size_t>(index)];
  if (bgmClip_ && bgmClip_ == track) return;  // already there: it plays on (or fades on)
  currentBGM = index;
  ++fadeGeneration_;
  StopBGM();
  bgmFadeOut = false;
  bgmClip_ = track;
  if (AudioBackend* out = Backend()) out->PlayMusic(bgmClip_, true);
}

void SoundManager::StopBGM() {
  Log::Info("StopBGM");
  if (AudioBackend* out = Backend()) out->StopMusic();
  bgmClip_ = nullptr;
}

void SoundManager::StopBGM(int index) {
  if (index == currentBGM) StopBGM();
}

void SoundManager::PauseBGM(bool pause) {
  AudioBackend* out = Backend();
  if (!out) return;
  if (pause) {
    out->PauseMusic();
    for (SFX& sfx : SEsources) {
      if (!out->IsChannelPlaying(sfx.source)) continue;
      sfx.pause = true;
      out->PauseChannel(sfx.source);
    }
    return;
  }
  if (!out->IsMusicPlaying()) out->ResumeMusic();
  for (SFX& sfx : SEsources) {
    if (!sfx.pause) continue;
    sfx.pause = false;
    out->ResumeChannel(sfx.source);
  }
}

void SoundManager::FadeOutBGM(float duration) {
  if (!bgmClip_) return;
  Log::Info("FadeOutBGM");
  bgmFadeOut = true;
  StartCoroutine(FadeOutRoutine(duration, fadeGeneration_));
}

// Runs on the game's frame time, so a pause holds the fade where it is.
Routine SoundManager::FadeOutRoutine(float duration, int generation) {
  const float start = volume.BGM;
  const int track = currentBGM;
  float t = 0;
  while (t < duration) {
    co_await EndOfFrame();
    if (generation != fadeGeneration_) co_return;
    bgmVolume_ = start + (0 - start) * t / duration;
    ApplyMusicVolume();
    t += Time::deltaTime();
  }
  if (currentBGM == track) StopBGM();
}

void SoundManager::PlaySE(int index, float vol, bool loop, float duration, float delay) {
  if (!ValidSE(index)) return;
  if (VideoManager* video = VideoManager::Existing(); video && video->recording) return;
  AudioBackend* out = Backend();
  if (!out) return;
  const size_t i = static_cast<size_t>(index);
  SFX& sfx = SEsources[i];
  if (out->IsChannelPlaying(sfx.source)) return;

  out->SetChannelMute(sfx.source, false);
  if (duration != 0) {
    sfx.vol = 0;
    StartCoroutine(SEFadeRoutine(index, duration, vol));
  } else {
    sfx.vol = vol;
    out->SetChannelVolume(sfx.source, volume.SE * vol);
  }
  if (loop) loop_[i] = true;
  // A delay starts at once as well; it only gives the sound a slightly different pitch each time.
  if (delay != 0) {
    pitch_[i] += PitchJitter();
    out->SetChannelPitch(sfx.source, pitch_[i]);
  }
  out->PlayChannel(sfx.source, SE[i], loop_[i]);
}

// Whether an effect draws depends on its channel still sounding, which in a window follows the
// sound card's clock; drawing from the game's generator would make a seed's ride differ between a
// window and a headless run. The sound keeps a stream of its own, seeded by the run's seed.
float SoundManager::PitchJitter() {
  uint64_t z = Random::CurrentSeed() + 0x9E3779B97F4A7C15ull * ++jitterDraws_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);  // [0, 1)
  return -0.1f + 0.2f * unit;
}

void SoundManager::StopSE(int index) {
  if (!ValidSE(index)) return;
  AudioBackend* out = Backend();
  SFX& sfx = SEsources[static_cast<size_t>(index)];
  if (!out || !out->IsChannelPlaying(sfx.source)) return;
  out->StopChannel(sfx.source);
  sfx.vol = 1;
}

void SoundManager::SetSEVol(int index, float vol, float duration) {
  if (!IsSEPlaying(index)) return;
  StartCoroutine(SEFadeRoutine(index, duration, vol));
}

// Several fades may run on one channel; each writes the factor every frame.
Routine SoundManager::SEFadeRoutine(int index, float duration, float target) {
  AudioBackend* out = Backend();
  if (!out || !ValidSE(index)) co_return;
  // From the effect's own level: a fade-in that PlaySE began at 0 rises from silence, whatever the
  // channel's source last played at.
  const float initial = SEsources[static_cast<size_t>(index)].vol;
  float t = 0;
  while (t < duration) {
    co_await EndOfFrame();
    if (!ValidSE(index)) co_return;
    SEsources[static_cast<size_t>(index)].vol = initial + (target - initial) * t / duration;
    t += Time::deltaTime();
  }
  if (target == 0) StopSE(index);
}

}  // namespace kelpa
