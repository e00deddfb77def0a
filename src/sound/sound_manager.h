#pragma once
// The one sound player of the game: a looping music channel and one effect channel per effect
// number, with fades, pause and resume and two master volumes. It survives scene changes; the
// copies that later scenes carry remove themselves. Playback goes to the AudioBackend set by the
// app (the SDL2_mixer one, or the silent one when headless or without a device).

#include <cstdint>
#include <memory>
#include <vector>

#include "frame/singleton_behaviour.h"
#include "platform/audio/audio_backend.h"
#include "sound/sound_volume.h"

namespace kelpa {

// One effect channel: `source` is its backend channel, `vol` its own volume factor.
struct SFX {
  int source = -1;
  float vol = 1;
  bool pause = false;  // held by PauseBGM(true)
};

class SoundManager : public SingletonBehaviour<SoundManager, "SoundManager"> {
 public:
  static constexpr int SE_HORN_START = 0;
  static constexpr int SE_HORN_END = 1;
  static constexpr int SE_WAVE1 = 2;
  static constexpr int SE_WAVE1_HICUT = 3;
  static constexpr int SE_LIP = 4;
  static constexpr int SE_TURN = 5;
  static constexpr int SE_BUTTON_PUSH = 6;
  static constexpr int SE_SELECT = 7;
  static constexpr int SE_BACK = 8;
  static constexpr int SE_SPIT = 9;

  // The backend every SoundManager plays on; not owned. With none set, calls change the
  // manager's own state only.
  static void SetBackend(AudioBackend* backend);
  static AudioBackend* Backend();

  // The scene's clips: music tracks and effects by number. Rebuilds the effect channels.
  void SetClips(std::vector<AudioClipPtr> bgm, std::vector<AudioClipPtr> se);
  template <class Clip>
  void SetClips(const std::vector<std::shared_ptr<Clip>>& bgm, const std::vector<std::shared_ptr<Clip>>& se) {
    SetClips(std::vector<AudioClipPtr>(bgm.begin(), bgm.end()),
             std::vector<AudioClipPtr>(se.begin(), se.end()));
  }

  void PlayBGM(int index);
  void StopBGM();
  void StopBGM(int index);
  void PauseBGM(bool pause);
  void FadeOutBGM(float duration);
  void PlaySE(int index, float vol = 1, bool loop = false, float duration = 0, float delay = 0);
  void StopSE(int index);
  void SetSEVol(int index, float vol, float duration);

  // The track the music channel holds (none after StopBGM).
  const AudioClip* BGMClip() const { return bgmClip_.get(); }
  bool IsBGMPlaying() const;
  bool IsSEPlaying(int index) const;

  void Update() override;

  SoundVolume volume;
  std::vector<AudioClipPtr> BGM;
  std::vector<AudioClipPtr> SE;
  std::vector<SFX> SEsources;
  int currentBGM = -1;
  bool bgmFadeOut = false;
  float bgmFadeVol = 0;  // unused, kept with the other music state

 protected:
  void SetUp() override;
  void TearDown() override;  // the run ends: nothing keeps sounding

 private:
  Routine FadeOutRoutine(float duration, int generation);
  Routine SEFadeRoutine(int index, float duration, float target);
  bool ValidSE(int index) const;
  void BuildChannels();

  void ApplyMusicVolume();
  float PitchJitter();

  AudioClipPtr bgmClip_;
  float bgmVolume_ = 1;       // the music source's own volume; muting does not change it
  int fadeGeneration_ = 0;    // a new track cancels the music fade-outs that run
  std::vector<float> pitch_;  // per effect channel
  std::vector<bool> loop_;    // per effect channel: once set to loop it stays so
  uint64_t jitterDraws_ = 0;  // draws of the sound's own pitch stream
};

}  // namespace kelpa
