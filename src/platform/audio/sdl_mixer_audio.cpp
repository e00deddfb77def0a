/*
 * Plays clips on SDL_mixer channels, with one Voice of settings and current chunk per channel.
 * Init must succeed before any sound comes out; until then volume, pitch and mute are merely
 * stored. Play halts a channel, takes a converted clip from ChunkFor, which asks ToMixFormat on a
 * cache miss, and starts it; the voices own the converted samples and the cache only watches them.
 * The audio thread enters through PostMix, which shares tap_ with SetPostMixTap under tapMutex_.
 */
#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/null_audio.h"
#include "platform/core/log.h"

namespace kelpa {
namespace {

constexpr int kMixBufferFrames = 1024;  // about 23 ms at 44.1 kHz

// One sample of a clip as float -1..1, whichever way the clip holds it.
float SampleAt(const AudioClip& clip, int64_t frame, int channel) {
  const size_t i = static_cast<size_t>(frame * clip.channels() + channel);
  if (clip.IsFloat()) return clip.FloatSamples()[i];
  return static_cast<float>(clip.Int16Samples()[i]) / 32768.0f;
}

// Clamping comes first so the scaled value fits: 1.5 becomes 32767 and -1.5 becomes -32767.
int16_t ToInt16(float s) {
  return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

// Owns the samples a Mix_Chunk points into; freeing the chunk first halts any channel playing it.
struct SdlMixerAudioBackend::Chunk {
  std::vector<int16_t> samples;
  // Declared after samples because members are destroyed in reverse order: the mixer lets go of
  // the buffer before the vector frees it.
  std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, Mix_FreeChunk};
};

SdlMixerAudioBackend::SdlMixerAudioBackend() = default;

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  if (open_) {
    // The callback holds a pointer to this object, so it goes first.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    // Chunks are freed while the mixer is still open; left to the array's own destruction, they
    // would go after Mix_CloseAudio.
    for (Voice& v : voices_) v.chunk.reset();
    Mix_CloseAudio();
  }
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::Init() {
  if (open_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: SDL audio could not start: ") + SDL_GetError());
      return false;
    }
    ownsAudioSubsystem_ = true;
  }
  // No format changes allowed: SDL converts for the device, and our chunks stay in one format.
  if (Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, kMixChannels, kMixBufferFrames, nullptr, 0) != 0) {
    Log::Warning(std::string("Audio: no audio device opened: ") + Mix_GetError());
    // Undoes the subsystem start, so a later Init begins afresh and the destructor does not quit
    // it a second time.
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannelCount + 1);
  // Volumes and mutes set before the device opened reached only voices_, so they are sent to the
  // mixer now.
  for (int c = 0; c <= kMusicChannel; ++c) ApplyVolume(c);
  Mix_SetPostMix(&SdlMixerAudioBackend::PostMix, this);
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio: SDL2_mixer on ") + (driver ? driver : "an unknown driver"));
  return true;
}

std::vector<int16_t> SdlMixerAudioBackend::ToMixFormat(const AudioClip& clip, float pitch) {
  const int64_t frames = clip.frames();
  const int channels = clip.channels();
  // An unusable clip or a pitch of 0 gives an empty result, which ChunkFor turns into a moment of
  // silence; past this line step is above zero.
  if (frames <= 0 || channels <= 0 || clip.sampleRate() <= 0 || pitch <= 0) return {};
  if (clip.sampleRate() == kMixRate && channels == kMixChannels && pitch == 1.0f) return clip.ToInt16();

  // Source frames per output frame; linear interpolation between neighbours.
  const double step = static_cast<double>(clip.sampleRate()) * pitch / kMixRate;
  // A 22050 Hz clip of 1000 frames has step 0.5 at pitch 1 and gives 2000 frames; at pitch 2 step
  // is 1 and it gives 1000.
  const auto outFrames = static_cast<int64_t>(std::floor(static_cast<double>(frames) / step));
  std::vector<int16_t> out(static_cast<size_t>(std::max<int64_t>(outFrames, 0)) * kMixChannels);
  for (int64_t f = 0; f < outFrames; ++f) {
    const double pos = static_cast<double>(f) * step;
    const auto i0 = static_cast<int64_t>(pos);
    // The last frame has no right neighbour and is blended with itself: of 1000 frames, pos 999.5
    // reads frame 999 twice.
    const int64_t i1 = std::min(i0 + 1, frames - 1);
    const auto w = static_cast<float>(pos - static_cast<double>(i0));
    for (int c = 0; c < kMixChannels; ++c) {
      const int src = std::min(c, channels - 1);  // mono feeds both sides; extra channels are dropped
      const float s = SampleAt(clip, i0, src) * (1 - w) + SampleAt(clip, i1, src) * w;
      out[static_cast<size_t>(f * kMixChannels + c)] = ToInt16(s);
    }
  }
  return out;
}

// Channels playing the same clip at the same pitch share one chunk. The lookup fails once no voice
// holds the chunk, and the clip is then converted again.
SdlMixerAudioBackend::ChunkPtr SdlMixerAudioBackend::ChunkFor(const AudioClipPtr& clip, float pitch) {
  const auto key = std::make_pair(clip.get(), pitch);
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (!it->second.clip.expired()) {
      if (ChunkPtr held = it->second.chunk.lock()) return held;
    }
  }
  // Dead entries are swept on a miss, so the map does not grow with clips long gone.
  std::erase_if(cache_, [](const auto& e) { return e.second.clip.expired() || e.second.chunk.expired(); });

  auto made = std::make_shared<Chunk>();
  made->samples = ToMixFormat(*clip, pitch);
  if (made->samples.empty()) made->samples.assign(kMixChannels, 0);  // the mixer wants some data
  // The mixer keeps this pointer without copying, so samples must not be resized from here on.
  made->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->samples.data()),
                                      static_cast<Uint32>(made->samples.size() * sizeof(int16_t))));
  if (!made->chunk) {
    Log::Error("Audio: clip \"" + clip->name + "\" could not be loaded: " + Mix_GetError());
    return nullptr;
  }
  cache_[key] = CacheEntry{clip, made};
  return made;
}

void SdlMixerAudioBackend::Play(int mixChannel, const AudioClipPtr& clip, bool loop) {
  if (!open_) return;
  Voice& v = voices_[static_cast<size_t>(mixChannel)];
  // Halting before the checks below means a null clip, or one that fails to load, leaves the
  // channel silent.
  Mix_HaltChannel(mixChannel);
  if (!clip) return;
  ChunkPtr chunk = ChunkFor(clip, v.pitch);
  if (!chunk) return;
  v.chunk = std::move(chunk);  // after the halt: the old chunk is no longer being read
  ApplyVolume(mixChannel);
  if (Mix_PlayChannel(mixChannel, v.chunk->chunk.get(), loop ? -1 : 0) < 0) {
    Log::Error("Audio: clip \"" + clip->name + "\" could not play: " + Mix_GetError());
  }
}

void SdlMixerAudioBackend::ApplyVolume(int mixChannel) {
  if (!open_) return;
  const Voice& v = voices_[static_cast<size_t>(mixChannel)];
  // Muting leaves the stored volume alone, so unmuting restores it. A volume of 0.5 becomes 64 on
  // the mixer's scale of 128.
  const float level = v.mute ? 0.0f : v.volume;
  Mix_Volume(mixChannel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlMixerAudioBackend::PlayChannel(int channel, AudioClipPtr clip, bool loop) {
  if (!CheckChannel(channel, "PlayChannel")) return;
  if (!clip) Log::Warning("PlayChannel " + std::to_string(channel) + ": no clip to play");
  Play(channel, clip, loop);
}

void SdlMixerAudioBackend::StopChannel(int channel) {
  if (!CheckChannel(channel, "StopChannel") || !open_) return;
  Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::PauseChannel(int channel) {
  if (!CheckChannel(channel, "PauseChannel") || !open_) return;
  if (Mix_Playing(channel)) Mix_Pause(channel);
}

void SdlMixerAudioBackend::ResumeChannel(int channel) {
  if (!CheckChannel(channel, "ResumeChannel") || !open_) return;
  Mix_Resume(channel);
}

bool SdlMixerAudioBackend::IsChannelPlaying(int channel) const {
  if (channel < 0 || channel >= kChannelCount || !open_) return false;
  // Mix_Playing also counts paused channels, so both tests are needed.
  return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlMixerAudioBackend::SetChannelVolume(int channel, float volume) {
  if (!CheckChannel(channel, "SetChannelVolume")) return;
  voices_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(channel);
}

float SdlMixerAudioBackend::ChannelVolume(int channel) const {
  if (channel < 0 || channel >= kChannelCount) return 1;
  return voices_[static_cast<size_t>(channel)].volume;
}

void SdlMixerAudioBackend::SetChannelPitch(int channel, float pitch) {
  if (!CheckChannel(channel, "SetChannelPitch")) return;
  // Pitch is read when Play fetches a chunk; negative values become 0, which plays as silence.
  voices_[static_cast<size_t>(channel)].pitch = std::max(pitch, 0.0f);
}

void SdlMixerAudioBackend::SetChannelMute(int channel, bool mute) {
  if (!CheckChannel(channel, "SetChannelMute")) return;
  voices_[static_cast<size_t>(channel)].mute = mute;
  ApplyVolume(channel);
}

void SdlMixerAudioBackend::PlayMusic(AudioClipPtr clip, bool loop) {
  if (!clip) Log::Warning("PlayMusic: no clip to play");
  Play(kMusicChannel, clip, loop);
}

void SdlMixerAudioBackend::StopMusic() {
  if (open_) Mix_HaltChannel(kMusicChannel);
}

void SdlMixerAudioBackend::PauseMusic() {
  if (open_ && Mix_Playing(kMusicChannel)) Mix_Pause(kMusicChannel);
}

void SdlMixerAudioBackend::ResumeMusic() {
  if (open_) Mix_Resume(kMusicChannel);
}

bool SdlMixerAudioBackend::IsMusicPlaying() const {
  return open_ && Mix_Playing(kMusicChannel) != 0 && Mix_Paused(kMusicChannel) == 0;
}

void SdlMixerAudioBackend::SetMusicVolume(float volume) {
  voices_[kMusicChannel].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(kMusicChannel);
}

void SdlMixerAudioBackend::SetPostMixTap(PostMixTap tap) {
  // PostMix holds the same lock while it calls the tap, so the old tap has finished once this
  // returns. A tap must not call this method: the mutex is not recursive.
  std::lock_guard lock(tapMutex_);
  tap_ = std::move(tap);
}

void SdlMixerAudioBackend::PostMix(void* self, unsigned char* stream, int bytes) {
  auto* backend = static_cast<SdlMixerAudioBackend*>(self);
  std::lock_guard lock(backend->tapMutex_);
  if (!backend->tap_) return;
  // A stereo int16 frame takes 4 bytes, so 4096 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(int16_t) * kMixChannels);
  backend->tap_(reinterpret_cast<const int16_t*>(stream), frames);
}

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
  if (!headless) {
    auto mixer = std::make_unique<SdlMixerAudioBackend>();
    if (mixer->Init()) return mixer;
    Log::Warning("Audio: no sound device; the game runs silent");
  }
  auto silent = std::make_unique<NullAudioBackend>();
  silent->Init();
  return silent;
}

}  // namespace kelpa
