#pragma once
// Sound through SDL2_mixer: effect channels 0..kChannelCount-1 are mixer channels, the music is a
// looping chunk on one more channel kept for it. Clips are converted once to the mix format
// (44100 Hz stereo int16) and kept while a channel holds them. A pitch other than 1 is a
// resampled copy of the clip, so a pitch set while a channel plays is heard from its next play.
// The post-mix tap runs on the audio thread.

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace kelpa {

class SdlMixerAudioBackend : public AudioBackend {
 public:
  SdlMixerAudioBackend();
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  bool Init() override;
  const char* Name() const override { return "sdl_mixer"; }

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
  float MusicVolume() const override { return voices_[kMusicChannel].volume; }

  void SetPostMixTap(PostMixTap tap) override;

  // A clip as the mixer plays it: interleaved stereo int16 at kMixRate, played `pitch` times as fast.
  static std::vector<int16_t> ToMixFormat(const AudioClip& clip, float pitch);

 private:
  struct Chunk;
  using ChunkPtr = std::shared_ptr<Chunk>;
  struct Voice {
    ChunkPtr chunk;  // what the mixer channel plays or last played
    float volume = 1;
    float pitch = 1;
    bool mute = false;
  };
  static constexpr int kMusicChannel = kChannelCount;

  ChunkPtr ChunkFor(const AudioClipPtr& clip, float pitch);
  void Play(int mixChannel, const AudioClipPtr& clip, bool loop);
  void ApplyVolume(int mixChannel);
  static void PostMix(void* self, unsigned char* stream, int bytes);

  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  std::array<Voice, kChannelCount + 1> voices_;
  struct CacheEntry {
    std::weak_ptr<const AudioClip> clip;  // tells a freed clip from a new one at the same address
    std::weak_ptr<Chunk> chunk;
  };
  std::map<std::pair<const AudioClip*, float>, CacheEntry> cache_;
  std::mutex tapMutex_;
  PostMixTap tap_;
};

// The backend for a run, already initialised: the silent one when headless (its channel states
// follow the virtual clock), else SDL2_mixer, falling back to the silent one with a log line when no
// audio device opens.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace kelpa
