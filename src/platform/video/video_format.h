#pragma once
// What a gameplay video is made of: H.264 video at half the screen's size, 30 frames a second,
// 5,909,760 bit/s with a key frame every 3 s, and AAC audio at the mixer's rate and channels, in MP4.

#include <cstdint>

namespace kelpa {

struct VideoFormat {
  static constexpr int kFrameRate = 30;
  static constexpr int64_t kBitRate = 5'909'760;
  static constexpr int kKeyFrameSeconds = 3;
  static constexpr int64_t kAudioBitRate = 160'000;

  int width = 640;  // even: 4:2:0 colour planes are half size
  int height = 360;
  int frameRate = kFrameRate;
  int64_t bitRate = kBitRate;
  int keyFrameSeconds = kKeyFrameSeconds;
  int sampleRate = 44100;
  int channels = 2;
  // Encoder threads; 1 keeps the encoding to its one worker thread beside the game.
  int encoderThreads = 1;

  // Half the screen in each direction (integer division), rounded down to even, at least 2 x 2.
  static VideoFormat ForScreen(int screenWidth, int screenHeight, int sampleRate, int channels);
};

inline VideoFormat VideoFormat::ForScreen(int screenWidth, int screenHeight, int sampleRate, int channels) {
  VideoFormat f;
  const auto evenHalf = [](int size) { return size / 2 < 2 ? 2 : (size / 2) & ~1; };
  f.width = evenHalf(screenWidth);
  f.height = evenHalf(screenHeight);
  f.sampleRate = sampleRate;
  f.channels = channels;
  return f;
}

}  // namespace kelpa
