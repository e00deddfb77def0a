#pragma once
// Reads an MP4 back with libavformat and libavcodec, as a player would: its streams, every video
// packet's time and key flag, the decoded sound's loudness per tenth of a second, and chosen
// frames decoded to RGB.

#include <cstdint>
#include <string>
#include <vector>

namespace kelpa::test {

struct VideoProbe {
  std::string error;  // empty when the file was read
  int videoStreams = 0, audioStreams = 0;
  int width = 0, height = 0;
  double frameRate = 0;            // the stream's average rate
  std::vector<double> frameTimes;  // seconds, in presentation order
  std::vector<double> keyTimes;    // seconds of the key frames
  int sampleRate = 0, channels = 0;
  double audioSeconds = 0;      // decoded samples / rate
  std::vector<float> loudness;  // RMS (0..1) per 0.1 s of decoded sound
  std::string videoCodec, audioCodec;

  double VideoSeconds() const;  // last frame's time plus one frame
};

VideoProbe ProbeVideo(const std::string& path);

// Frames number `indices` (in presentation order) as packed RGB rows, top row first; empty
// entries for frames the file does not have.
std::vector<std::vector<uint8_t>> DecodeFrames(const std::string& path, const std::vector<int>& indices,
                                               int* width = nullptr, int* height = nullptr);

// Mean absolute difference of two RGB pictures of the same size, 0..255, over the rows from
// the top down to `rows` (all when 0).
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width = 0,
                      int rows = 0);

}  // namespace kelpa::test
