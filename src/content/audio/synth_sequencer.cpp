#include "content/audio/synth_sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "content/audio/synth_pcm.h"
#include "content/audio/synth_reverb.h"

namespace kelpa {
namespace {

using ToneKey = std::pair<SynthVoice, int>;

ToneKey KeyOf(const SynthNote& note) {
  return {note.voice, IsDrum(note.voice) ? 0 : note.pitch};
}

size_t Frames(double seconds, float sampleRate) {
  return static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate)));
}

// The fall after a note is let go: exponential, with its last fifth ramped to exactly 0.
std::vector<float> ReleaseCurve(size_t frames) {
  std::vector<float> curve(frames);
  const float n = static_cast<float>(frames);
  for (size_t j = 0; j < frames; ++j) {
    const float x = static_cast<float>(j) / n;
    curve[j] = std::exp(-5.0f * x) * std::min(1.0f, (1.0f - x) * 5.0f);
  }
  return curve;
}

// left/right += src (x env while releasing) x the gain of each side; send likewise. This is
// most of the mixing time: the body works four samples at a time, which the compiler's
// straight-line vectoriser turns into vector code at -O2, where its loop vectoriser stays off.
template <bool kReleasing, bool kSending>
void Accumulate(float* __restrict left, float* __restrict right, float* __restrict send,
                const float* __restrict src, const float* __restrict env, size_t n, float toLeft,
                float toRight, float toSend) {
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    float s[4];
    for (size_t j = 0; j < 4; ++j) s[j] = kReleasing ? src[k + j] * env[k + j] : src[k + j];
    for (size_t j = 0; j < 4; ++j) left[k + j] += s[j] * toLeft;
    for (size_t j = 0; j < 4; ++j) right[k + j] += s[j] * toRight;
    if (kSending) {
      for (size_t j = 0; j < 4; ++j) send[k + j] += s[j] * toSend;
    }
  }
  for (; k < n; ++k) {
    const float s = kReleasing ? src[k] * env[k] : src[k];
    left[k] += s * toLeft;
    right[k] += s * toRight;
    if (kSending) send[k] += s * toSend;
  }
}

// Sum of squares and peak of a channel: eight float lanes within blocks (vector code), the
// blocks summed in double so nothing drifts.
void Measure(const float* samples, size_t n, double& squares, float& peak) {
  constexpr size_t kLanes = 8, kBlock = 4096;
  for (size_t b = 0; b < n; b += kBlock) {
    const size_t end = std::min(n, b + kBlock);
    float sum[kLanes] = {}, top[kLanes] = {};
    size_t k = b;
    for (; k + kLanes <= end; k += kLanes) {
      for (size_t j = 0; j < kLanes; ++j) {
        sum[j] += samples[k + j] * samples[k + j];
        top[j] = std::max(top[j], std::fabs(samples[k + j]));
      }
    }
    for (; k < end; ++k) {
      sum[0] += samples[k] * samples[k];
      top[0] = std::max(top[0], std::fabs(samples[k]));
    }
    for (size_t j = 0; j < kLanes; ++j) {
      squares += sum[j];
      peak = std::max(peak, top[j]);
    }
  }
}

constexpr float kKnee = 0.6f, kRoom = 0.35f;

float RoundOff(float x) {
  const float a = std::fabs(x);
  return a <= kKnee ? x : std::copysign(kKnee + kRoom * std::tanh((a - kKnee) / kRoom), x);
}

}  // namespace

const std::vector<float>& SynthSequencer::Drum(SynthVoice voice) {
  auto it = drums_.find(voice);
  if (it == drums_.end()) it = drums_.emplace(voice, RenderVoice(voice, 0, 0.0f, sampleRate_)).first;
  return it->second;
}

std::vector<int16_t> SynthSequencer::RenderLoop(const SynthScore& score, float targetRms) {
  const size_t frames = 2 * Frames(score.seconds / 2.0, sampleRate_);
  if (frames == 0) return {};
  Mix(score, frames);
  SynthReverb(sampleRate_, score.reverbSeconds, score.reverbDampingHz).AddLooped(send_, left_, right_);
  const float gain = LevelGain(frames, targetRms);
  return SynthInterleavePcm(left_.data(), right_.data(), frames, [gain](float* block) {
    float top = 0;
    for (size_t j = 0; j < 8; ++j) {
      block[j] *= gain;
      top = std::max(top, std::fabs(block[j]));
    }
    if (top > kKnee) {
      for (size_t j = 0; j < 8; ++j) block[j] = RoundOff(block[j]);
    }
  });
}

void SynthSequencer::Mix(const SynthScore& score, size_t frames) {
  left_.assign(frames, 0.0f);
  right_.assign(frames, 0.0f);
  send_.assign(frames, 0.0f);

  // One rendering per voice and pitch, as long as its longest note needs.
  std::map<ToneKey, double> longest;
  for (const SynthNote& note : score.notes) {
    if (IsDrum(note.voice)) continue;
    double& held = longest[KeyOf(note)];
    held = std::max(held, note.length);
  }
  std::map<ToneKey, std::vector<float>> tones;
  for (const auto& [key, held] : longest) {
    const float seconds = static_cast<float>(held) + VoiceTraits(key.first).releaseSeconds;
    tones.emplace(key, RenderVoice(key.first, key.second, seconds, sampleRate_));
  }
  std::map<size_t, std::vector<float>> releases;

  for (const SynthNote& note : score.notes) {
    const std::vector<float>& tone = IsDrum(note.voice) ? Drum(note.voice) : tones.at(KeyOf(note));
    const SynthVoiceTraits& traits = VoiceTraits(note.voice);
    const size_t hold = IsDrum(note.voice) ? tone.size() : Frames(note.length, sampleRate_);
    const size_t releaseFrames = Frames(traits.releaseSeconds, sampleRate_);
    const size_t count = std::min(tone.size(), hold + releaseFrames);
    const float* release = nullptr;
    if (count > hold) {
      auto it = releases.find(releaseFrames);
      if (it == releases.end()) it = releases.emplace(releaseFrames, ReleaseCurve(releaseFrames)).first;
      release = it->second.data();
    }

    const float gain = note.gain * traits.level;
    const float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * static_cast<float>(M_PI);
    const float toLeft = gain * std::cos(angle), toRight = gain * std::sin(angle);
    const float toSend = gain * std::clamp(note.send, 0.0f, 1.0f);

    const long long loop = static_cast<long long>(frames);
    size_t pos = static_cast<size_t>(((std::llround(note.start * sampleRate_) % loop) + loop) % loop);
    // Walk the note in runs that cross neither the loop's end nor the hold/release boundary.
    size_t i = 0;
    while (i < count) {
      size_t run = std::min(count - i, frames - pos);
      const bool held = i < hold;
      if (held) run = std::min(run, hold - i);
      const float* env = held ? nullptr : release + (i - hold);
      float *l = &left_[pos], *r = &right_[pos], *f = &send_[pos];
      const float* src = &tone[i];
      if (held && toSend > 0) Accumulate<false, true>(l, r, f, src, env, run, toLeft, toRight, toSend);
      if (held && toSend <= 0) Accumulate<false, false>(l, r, f, src, env, run, toLeft, toRight, toSend);
      if (!held && toSend > 0) Accumulate<true, true>(l, r, f, src, env, run, toLeft, toRight, toSend);
      if (!held && toSend <= 0) Accumulate<true, false>(l, r, f, src, env, run, toLeft, toRight, toSend);
      i += run;
      pos += run;
      if (pos == frames) pos = 0;
    }
  }
}

float SynthSequencer::LevelGain(size_t frames, float targetRms) const {
  double squares = 0;
  float peak = 0;
  Measure(left_.data(), frames, squares, peak);
  Measure(right_.data(), frames, squares, peak);
  if (squares <= 0) return 1.0f;
  const double rms = std::sqrt(squares / static_cast<double>(2 * frames));
  // Loud enough to sit with the effects, but no peak is driven past 1.5 into the rounding knee.
  return static_cast<float>(std::min(targetRms / rms, 1.5 / peak));
}

}  // namespace kelpa
