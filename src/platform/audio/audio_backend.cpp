/*
 * Holds PCM in one of two sample formats, fixed by the constructor used, and works out its length
 * and an int16 copy from whichever vector is filled; it also gives backends a shared channel range
 * check.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace kelpa {

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, std::vector<float> samples)
    : sampleRate_(sampleRate), channels_(channels), isFloat_(true), floatSamples_(std::move(samples)) {
  name = std::move(clipName);
}

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, std::vector<int16_t> samples)
    : sampleRate_(sampleRate), channels_(channels), isFloat_(false), int16Samples_(std::move(samples)) {
  name = std::move(clipName);
}

int64_t AudioClip::frames() const {
  if (channels_ <= 0) return 0;
  const size_t n = IsFloat() ? floatSamples_.size() : int16Samples_.size();
  // Counts whole frames only: 5 samples in 2 channels make 2 frames.
  return static_cast<int64_t>(n) / channels_;
}

float AudioClip::length() const {
  return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate_) : 0.0f;
}

std::vector<int16_t> AudioClip::ToInt16() const {
  if (!IsFloat()) return int16Samples_;
  std::vector<int16_t> out(floatSamples_.size());
  std::transform(floatSamples_.begin(), floatSamples_.end(), out.begin(), [](float s) {
    // Clamping before scaling keeps the result within int16: 1.5 becomes 32767, and -1 becomes
    // -32767.
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return out;
}

bool AudioBackend::CheckChannel(int channel, const char* call) {
  if (channel >= 0 && channel < kChannelCount) return true;
  Log::Error(std::string(call) + ": audio channel " + std::to_string(channel) + " is outside 0.." +
             std::to_string(kChannelCount - 1));
  return false;
}

}  // namespace kelpa
