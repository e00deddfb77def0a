/*
 * Imitates playback by moving positions instead of driving a device. The play, stop and pause
 * calls only change the Voice of a channel or of the music; Present then advances them all by the
 * frame's unscaled time. Advance mixes the stretch for the tap before it steps the voices, so the
 * samples handed out begin where each voice stood at the start of the frame.
 */
#include "platform/audio/null_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {

void NullAudioBackend::Start(Voice& v, AudioClipPtr clip, bool loop) {
  v.clip = std::move(clip);
  v.loop = loop;
  // A null clip still replaces the old one and leaves the voice stopped. Step relies on this: it
  // uses the clip of a playing voice without a null test.
  v.playing = v.clip != nullptr;
  v.paused = false;
  v.position = 0;
}

void NullAudioBackend::Step(Voice& v, double seconds) {
  if (!v.playing || v.paused) return;
  // The position counts clip time, so at pitch 2 half a second of real time moves it a full
  // second.
  v.position += seconds * v.pitch;
  const double length = v.clip->length();
  if (v.position < length) return;
  if (v.loop && length > 0) {
    // Keeps the overshoot, so a 2 s loop that reaches 2.3 s goes on from 0.3 s. The length test
    // above keeps a zero length out of fmod, which would give NaN.
    v.position = std::fmod(v.position, length);
  } else if (!v.loop) {
    v.playing = false;
    v.position = 0;
  }
}

void NullAudioBackend::PlayChannel(int channel, AudioClipPtr clip, bool loop) {
  if (!CheckChannel(channel, "PlayChannel")) return;
  if (!clip) Log::Warning("PlayChannel " + std::to_string(channel) + ": no clip to play");
  Voice& v = channels_[static_cast<size_t>(channel)];
  Start(v, std::move(clip), loop);
  ++v.plays;
}

void NullAudioBackend::StopChannel(int channel) {
  if (!CheckChannel(channel, "StopChannel")) return;
  Voice& v = channels_[static_cast<size_t>(channel)];
  v.playing = v.paused = false;
  v.position = 0;
}

void NullAudioBackend::PauseChannel(int channel) {
  if (!CheckChannel(channel, "PauseChannel")) return;
  Voice& v = channels_[static_cast<size_t>(channel)];
  // Copying playing means that pausing an idle channel leaves it unpaused.
  v.paused = v.playing;
}

void NullAudioBackend::ResumeChannel(int channel) {
  if (!CheckChannel(channel, "ResumeChannel")) return;
  channels_[static_cast<size_t>(channel)].paused = false;
}

bool NullAudioBackend::IsChannelPlaying(int channel) const {
  const Voice& v = Channel(channel);
  return v.playing && !v.paused;
}

void NullAudioBackend::SetChannelVolume(int channel, float volume) {
  if (!CheckChannel(channel, "SetChannelVolume")) return;
  channels_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
}

float NullAudioBackend::ChannelVolume(int channel) const {
  return Channel(channel).volume;
}

void NullAudioBackend::SetChannelPitch(int channel, float pitch) {
  if (!CheckChannel(channel, "SetChannelPitch")) return;
  // A negative pitch becomes 0, which holds the position still while the channel goes on counting
  // as playing.
  channels_[static_cast<size_t>(channel)].pitch = std::max(pitch, 0.0f);
}

void NullAudioBackend::SetChannelMute(int channel, bool mute) {
  if (!CheckChannel(channel, "SetChannelMute")) return;
  channels_[static_cast<size_t>(channel)].mute = mute;
}

void NullAudioBackend::PlayMusic(AudioClipPtr clip, bool loop) {
  if (!clip) Log::Warning("PlayMusic: no clip to play");
  Start(music_, std::move(clip), loop);
  ++music_.plays;
}

void NullAudioBackend::StopMusic() {
  music_.playing = music_.paused = false;
  music_.position = 0;
}

void NullAudioBackend::PauseMusic() {
  music_.paused = music_.playing;
}
void NullAudioBackend::ResumeMusic() {
  music_.paused = false;
}
bool NullAudioBackend::IsMusicPlaying() const {
  return music_.playing && !music_.paused;
}
void NullAudioBackend::SetMusicVolume(float volume) {
  music_.volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::Advance(double seconds) {
  if (seconds <= 0) return;
  FeedTap(seconds);  // from the positions the voices start this stretch at
  for (Voice& v : channels_) Step(v, seconds);
  Step(music_, seconds);
}

void NullAudioBackend::MixVoice(const Voice& v, std::vector<float>& mix, int frames) {
  // A muted voice adds nothing here, but Step still moves it, so after unmuting it is heard from
  // where it would have been.
  if (!v.playing || v.paused || v.mute || !v.clip || v.volume <= 0) return;
  const AudioClip& clip = *v.clip;
  const int64_t length = clip.frames();
  if (length <= 0) return;
  const int channels = clip.channels();
  // A 22050 Hz clip at pitch 1 steps by 0.5, so each of its frames is used for two mix frames.
  const double step = v.pitch * clip.sampleRate() / kMixRate;  // clip frames per mix frame
  double at = v.position * clip.sampleRate();
  for (int i = 0; i < frames; ++i, at += step) {
    auto frame = static_cast<int64_t>(at);
    if (frame >= length) {
      // A clip that ends inside the block leaves the rest of the mix as the other voices made it.
      if (!v.loop) return;
      frame %= length;
    }
    for (int c = 0; c < kMixChannels; ++c) {
      // For a mono clip the min picks sample 0 for both sides; of more than two channels only the
      // first two are heard.
      const size_t index = static_cast<size_t>(frame * channels + std::min(c, channels - 1));
      const float sample =
          clip.IsFloat() ? clip.FloatSamples()[index] : clip.Int16Samples()[index] / 32768.0f;
      mix[static_cast<size_t>(i) * kMixChannels + static_cast<size_t>(c)] += sample * v.volume;
    }
  }
}

void NullAudioBackend::FeedTap(double seconds) {
  if (!tap_) return;
  tapFrames_ += seconds * kMixRate;
  // The small addend keeps a sum such as 734.9999999 from being cut to 734. The remainder is
  // carried: at 306.25 frames a call, three calls hand out 306 and the fourth 307.
  const int frames = static_cast<int>(tapFrames_ + 1e-6);
  if (frames <= 0) return;
  tapFrames_ -= frames;
  // The mix a recording hears: what the mixer would play, without its resampling filters.
  std::vector<float> mix(static_cast<size_t>(frames) * kMixChannels, 0.0f);
  for (const Voice& v : channels_) MixVoice(v, mix, frames);
  MixVoice(music_, mix, frames);
  tapBlock_.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    tapBlock_[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
  // The next call reuses the block, so a tap that wants to keep the samples must copy them.
  tap_(tapBlock_.data(), frames);
}

void NullAudioBackend::Present() {
  Advance(Time::unscaledDeltaTime());
}

const NullAudioBackend::Voice& NullAudioBackend::Channel(int channel) const {
  // Static, so the returned reference stays valid after the call.
  static const Voice kSilent;
  if (channel < 0 || channel >= kChannelCount) return kSilent;
  return channels_[static_cast<size_t>(channel)];
}

}  // namespace kelpa
