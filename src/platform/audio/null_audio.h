#pragma once
// The silent backend: every channel and the music keep their exact state and play position,
// advanced by real (unscaled) frame time, so "is playing", pauses and fades behave as they would
// with sound, and a clip that does not loop stops at its end. The tap gets the voices mixed, of
// the right length, so a headless recording has the game's sound in step with its frames.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace kelpa {

class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    AudioClipPtr clip;
    bool loop = false;
    bool playing = false;  // started and not stopped or ended; stays true while paused
    bool paused = false;
    double position = 0;  // seconds into the clip
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    int plays = 0;  // PlayChannel calls so far
  };

  bool Init() override { return true; }
  const char* Name() const override { return "null"; }

  void PlayChannel(int channel, AudioClipPtr clip, bool loop) override;
  void StopChannel(int channel) override;
  void PauseChannel(int channel) override;
  void ResumeChannel(int channel) override;
  bool IsChannelPlaying(int channel) const override;
  void SetChannelVolume(int channel, float volume) override;
  float ChannelVolume(int channel) const override;
  void SetChannelPitch(int channel, float pitch) override;
  void SetChannelMute(int channel, bool mute) override;

  void PlayMusic(AudioClipPtr clip, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  bool IsMusicPlaying() const override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return music_.volume; }

  void SetPostMixTap(PostMixTap tap) override { tap_ = std::move(tap); }

  // Moves every playing voice on by `seconds` of real time (times its pitch).
  void Advance(double seconds);
  // Once a frame, after it is drawn: the frame's unscaled time has passed.
  void Present() override;

  // State for tests and the driver; an out-of-range channel reads as a silent voice.
  const Voice& Channel(int channel) const;
  const Voice& Music() const { return music_; }

 private:
  static void Start(Voice& v, AudioClipPtr clip, bool loop);
  static void Step(Voice& v, double seconds);
  void FeedTap(double seconds);
  static void MixVoice(const Voice& v, std::vector<float>& mix, int frames);

  std::array<Voice, kChannelCount> channels_;
  Voice music_;
  PostMixTap tap_;
  double tapFrames_ = 0;           // fraction of a mix frame carried to the next advance
  std::vector<int16_t> tapBlock_;  // the mixed block handed to the tap
};

}  // namespace kelpa
