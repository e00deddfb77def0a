#pragma once
// One MP4 file being written with FFmpeg: H.264 video (libx264, else any H.264 encoder FFmpeg
// has) and AAC audio. Not thread-safe: the video recorder drives it from its worker thread only.
// Every failure comes back as false with the reason in error(); the first one sticks, and once a
// write failed the writer takes nothing more.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/video/video_format.h"

namespace kelpa {

class Mp4Writer {
 public:
  Mp4Writer();
  ~Mp4Writer();  // an unfinished file is closed and removed
  Mp4Writer(const Mp4Writer&) = delete;
  Mp4Writer& operator=(const Mp4Writer&) = delete;

  // Creates the file and the encoders and writes the header. With audio false the file has no
  // audio stream (for the encoder benchmark).
  bool Open(const std::string& path, const VideoFormat& format, bool audio = true);
  // One picture of format's size, 8-bit RGBA rows (bottom row first when bottomUp, as GL reads
  // them), shown from frame pts (in frames of the format's rate) for `repeat` frames.
  bool WriteVideo(const uint8_t* rgba, bool bottomUp, int64_t pts, int repeat = 1);
  // Interleaved int16 samples of the format's channel count, following the last ones written.
  bool WriteAudio(const int16_t* samples, int frames);
  // Drains the encoders, writes the index and closes the file; on failure the file is removed.
  bool Finish();

  const std::string& error() const { return error_; }
  const char* VideoEncoderName() const;
  int64_t VideoFramesWritten() const { return videoFrames_; }
  int64_t AudioFramesWritten() const { return audioSamples_; }

 private:
  struct Ffmpeg;
  bool Fail(const std::string& what, int code = 0);
  bool OpenVideo();
  bool OpenAudio();
  bool EncodeVideo(bool flush);
  bool EncodeAudio(bool flush);
  bool Drain(void* codec, void* stream);
  void Abandon();

  std::unique_ptr<Ffmpeg> ff_;
  VideoFormat format_;
  std::string path_;
  std::string error_;
  bool open_ = false;
  bool failed_ = false;
  int64_t videoFrames_ = 0;
  int64_t audioSamples_ = 0;
  int64_t nextVideoPts_ = 0;
};

}  // namespace kelpa
