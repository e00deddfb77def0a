#pragma once
// The desktop's video recorder: frames of the renderer (scaled down on the GPU, read back a frame
// later) and the audio backend's final mix, encoded into MP4 by FFmpeg on one worker thread.
// Frames are stamped on the recording's clock (the run's clock less the pauses) at the format's
// rate; the sound follows sample by sample, so a pause leaves no gap in either. The queue to the
// worker is bounded: on a real clock a frame that finds it full is dropped (and counted in the
// log) rather than the game slowed; on the virtual clock of a headless run, where no player
// waits, the game waits for the encoder instead and every frame is kept.
//
// An engine system: add it after the renderer, so Present captures the finished frame; its
// PollEvents delivers a finished file's answer on the main thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/video/mp4_writer.h"
#include "platform/video/video_format.h"
#include "platform/video/video_recorder.h"

namespace kelpa {

class FfmpegVideoRecorder : public VideoRecorder, public EngineSystem {
 public:
  static constexpr size_t kQueuedFrames = 8;  // about a quarter second of video at 30 frames a second

  // waitForEncoder: the virtual clock's rule above.
  FfmpegVideoRecorder(Renderer& renderer, AudioBackend& audio, bool waitForEncoder);
  ~FfmpegVideoRecorder() override;

  bool Start(const std::string& path, std::string* error) override;
  void Pause() override;
  void Resume() override;
  void Finish(Finished done) override;
  bool Busy() const override { return state_ != State::Idle; }
  void WaitUntilFinished() override;

  void PollEvents() override;
  void Present() override;

  // Of the running or last recording.
  const VideoFormat& format() const { return format_; }
  int64_t DroppedFrames() const;
  int64_t EncodedFrames() const;

 private:
  enum class State { Idle, Capturing, Finishing };
  struct Job {
    std::vector<uint8_t> rgba;   // a video frame, else
    std::vector<int16_t> audio;  // a block of the mix
    int64_t pts = 0;
  };

  double Clock() const;  // seconds of the recording so far, pauses left out
  void Capture(bool last);
  void PushFrame(std::vector<uint8_t> rgba, int64_t pts);
  void OnMix(const int16_t* samples, int frames);
  void Work();
  void Deliver();

  Renderer& renderer_;
  AudioBackend& audio_;
  bool waitForEncoder_;
  VideoFormat format_;
  std::string path_;
  State state_ = State::Idle;
  bool paused_ = false;
  double startedAt_ = 0;
  double pausedAt_ = 0;
  double pausedFor_ = 0;
  int64_t requestedPts_ = -1;     // the last frame asked of the renderer
  std::deque<int64_t> inFlight_;  // pts of the frames the renderer still reads back
  std::vector<uint8_t> lastFrame_;
  Finished done_;

  // Shared with the worker and the audio thread.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  size_t queuedFrames_ = 0;
  bool finishAsked_ = false;
  bool mixOpen_ = false;  // the tap takes the mix
  std::optional<bool> finished_;
  int64_t dropped_ = 0;
  int64_t frames_ = 0;
  Mp4Writer writer_;
  std::thread worker_;
};

}  // namespace kelpa
