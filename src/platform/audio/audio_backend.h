#pragma once
// Sound output as the game sees it: numbered effect channels (one per effect number) that each
// play one clip at a time, one music stream, and a tap on the final mix for the video recorder.
// Channel volume, pitch and mute belong to the channel and outlast the clips played on it, as
// with a sound source. The SDL2_mixer backend plays for real; the null backend keeps the same
// states silently. Volumes are 0..1; pitch 1 plays as recorded, 2 an octave up and twice as fast.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/resources.h"

namespace kelpa {

// Interleaved PCM, held as float (-1..1, as synthesised) or as int16 (as the mixer wants it).
class AudioClip : public Asset {
 public:
  AudioClip(std::string clipName, int sampleRate, int channels, std::vector<float> samples);
  AudioClip(std::string clipName, int sampleRate, int channels, std::vector<int16_t> samples);

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int64_t frames() const;  // samples per channel
  float length() const;    // seconds
  bool IsFloat() const { return isFloat_; }
  const std::vector<float>& FloatSamples() const { return floatSamples_; }
  const std::vector<int16_t>& Int16Samples() const { return int16Samples_; }
  // The samples as int16, whichever way they are held (float is clamped to -1..1).
  std::vector<int16_t> ToInt16() const;

 private:
  int sampleRate_;
  int channels_;
  bool isFloat_;
  std::vector<float> floatSamples_;
  std::vector<int16_t> int16Samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Called from the audio thread with every mixed block: interleaved stereo int16 at kMixRate.
using PostMixTap = std::function<void(const int16_t* samples, int frames)>;

class AudioBackend : public EngineSystem {
 public:
  static constexpr int kMixRate = 44100;
  static constexpr int kMixChannels = 2;
  static constexpr int kChannelCount = 32;  // effect channels 0..31

  // Opens the device once. False when there is no sound (the reason is logged); the game then
  // carries on, and every call below stays safe.
  virtual bool Init() = 0;
  virtual const char* Name() const = 0;

  // Starts clip on the channel from its beginning, replacing what played there.
  virtual void PlayChannel(int channel, AudioClipPtr clip, bool loop) = 0;
  virtual void StopChannel(int channel) = 0;
  virtual void PauseChannel(int channel) = 0;
  virtual void ResumeChannel(int channel) = 0;
  // Playing and not paused; a muted channel is still playing.
  virtual bool IsChannelPlaying(int channel) const = 0;
  virtual void SetChannelVolume(int channel, float volume) = 0;
  virtual float ChannelVolume(int channel) const = 0;
  virtual void SetChannelPitch(int channel, float pitch) = 0;
  virtual void SetChannelMute(int channel, bool mute) = 0;

  virtual void PlayMusic(AudioClipPtr clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;

  // An empty function removes the tap.
  virtual void SetPostMixTap(PostMixTap tap) = 0;

 protected:
  // False, with an error line naming the call, for a channel outside 0..kChannelCount-1.
  static bool CheckChannel(int channel, const char* call);
};

}  // namespace kelpa
