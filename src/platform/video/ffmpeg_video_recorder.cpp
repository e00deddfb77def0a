/*
 * Moves rendered frames and mixed sound through one job queue to a worker thread that feeds the
 * MP4 writer. Present asks the renderer for frames and queues those that have come back, while the
 * audio tap queues blocks of samples. Finish closes the intake, the worker empties the queue and
 * completes the file, and PollEvents or WaitUntilFinished then joins it and runs the callback. The
 * recording state and the clock fields are used without the mutex, so they belong to the calling
 * thread; the queue and its flags are guarded by it.
 */
#include "platform/video/ffmpeg_video_recorder.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {

FfmpegVideoRecorder::FfmpegVideoRecorder(Renderer& renderer, AudioBackend& audio, bool waitForEncoder)
    : renderer_(renderer), audio_(audio), waitForEncoder_(waitForEncoder) {}

// If a finish is already under way, its callback still runs from here.
FfmpegVideoRecorder::~FfmpegVideoRecorder() {
  if (state_ == State::Capturing) Finish(nullptr);
  WaitUntilFinished();
}

// Started at 10 s, paused at 14 and resumed at 20, the clock reads 21 - 10 - 6 = 5 at 21 s. During
// the pause it stands at 4.
double FfmpegVideoRecorder::Clock() const {
  const double now = paused_ ? pausedAt_ : Time::realtimeSinceStartupAsDouble();
  return now - startedAt_ - pausedFor_;
}

bool FfmpegVideoRecorder::Start(const std::string& path, std::string* error) {
  const auto refuse = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (state_ != State::Idle) return refuse("a recording is already running");
  format_ = VideoFormat::ForScreen(renderer_.Width(), renderer_.Height(), AudioBackend::kMixRate,
                                   AudioBackend::kMixChannels);
  // The frame on screen now is the video's first; a renderer that draws nothing has none.
  if (!renderer_.RequestFrame(format_.width, format_.height))
    return refuse("this run draws no frames to record (started with --no-render?)");
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    // Collects the frame asked for above, so that a later Start does not receive it as its own.
    renderer_.TakeFrame(lastFrame_, true);
    return refuse("cannot make the folder " + folder.string() + ": " + ec.message());
  }
  if (!writer_.Open(path, format_)) {
    renderer_.TakeFrame(lastFrame_, true);
    return refuse(writer_.error());
  }
  path_ = path;
  paused_ = false;
  startedAt_ = Time::realtimeSinceStartupAsDouble();
  pausedFor_ = 0;
  // These two lines stand for the frame already requested above: its stamp is 0, and Capture next
  // asks for stamp 1.
  requestedPts_ = 0;
  inFlight_.assign(1, 0);
  {
    std::lock_guard lock(mutex_);
    jobs_.clear();
    queuedFrames_ = 0;
    // Still true from the recording before; left so, the new worker would quit as soon as it found
    // the queue empty.
    finishAsked_ = false;
    finished_.reset();
    dropped_ = frames_ = 0;
    mixOpen_ = true;
  }
  // Before the worker owns the writer.
  Log::Info("recording video to " + path + " (" + std::to_string(format_.width) + " x " +
            std::to_string(format_.height) + ", " + writer_.VideoEncoderName() + ")");
  worker_ = std::thread([this] { Work(); });
  audio_.SetPostMixTap([this](const int16_t* samples, int frames) { OnMix(samples, frames); });
  state_ = State::Capturing;
  return true;
}

void FfmpegVideoRecorder::Present() {
  if (state_ == State::Capturing && !paused_) Capture(false);
}

void FfmpegVideoRecorder::Capture(bool last) {
  // A frame a video frame: at 60 frames a second every other one is read back.
  const auto pts = static_cast<int64_t>(std::floor(Clock() * format_.frameRate + 1e-6));
  if (!last && pts > requestedPts_ && renderer_.RequestFrame(format_.width, format_.height)) {
    inFlight_.push_back(pts);
    requestedPts_ = pts;
  }
  std::vector<uint8_t> rgba;
  // Frames carry no stamp of their own, so they are matched with inFlight_ in the order they were
  // requested.
  while (!inFlight_.empty() && renderer_.TakeFrame(rgba, last)) {
    PushFrame(std::move(rgba), inFlight_.front());
    inFlight_.pop_front();
    rgba.clear();
  }
  // A stamp left behind would be given to the first frame captured after a pause.
  if (last) inFlight_.clear();
}

void FfmpegVideoRecorder::PushFrame(std::vector<uint8_t> rgba, int64_t pts) {
  std::unique_lock lock(mutex_);
  if (queuedFrames_ >= kQueuedFrames) {
    if (!waitForEncoder_) {
      ++dropped_;  // the worker repeats the frame before it, so the video keeps its rate
      return;
    }
    // Waiting releases the mutex, which the worker needs to take a job and make room.
    changed_.wait(lock, [this] { return queuedFrames_ < kQueuedFrames; });
  }
  jobs_.push_back(Job{std::move(rgba), {}, pts});
  ++queuedFrames_;
  changed_.notify_all();
}

// Sound does not count towards kQueuedFrames and is not dropped: it carries no stamp, so a lost
// block would pull all later sound forward.
void FfmpegVideoRecorder::OnMix(const int16_t* samples, int frames) {
  std::lock_guard lock(mutex_);
  if (!mixOpen_ || frames <= 0) return;
  jobs_.push_back(
      Job{{}, std::vector<int16_t>(samples, samples + static_cast<size_t>(frames) * format_.channels), 0});
  changed_.notify_all();
}

void FfmpegVideoRecorder::Pause() {
  if (state_ != State::Capturing || paused_) return;
  // Must run before paused_ is set, while Clock still reads the running time.
  Capture(true);
  {
    std::lock_guard lock(mutex_);
    mixOpen_ = false;
  }
  pausedAt_ = Time::realtimeSinceStartupAsDouble();
  paused_ = true;
}

void FfmpegVideoRecorder::Resume() {
  if (state_ != State::Capturing || !paused_) return;
  pausedFor_ += Time::realtimeSinceStartupAsDouble() - pausedAt_;
  paused_ = false;
  std::lock_guard lock(mutex_);
  mixOpen_ = true;
}

void FfmpegVideoRecorder::Finish(Finished done) {
  if (state_ != State::Capturing) {
    if (done) done(false, "no recording is running");
    return;
  }
  if (!paused_) Capture(true);
  audio_.SetPostMixTap({});
  done_ = std::move(done);
  state_ = State::Finishing;
  std::lock_guard lock(mutex_);
  mixOpen_ = false;
  finishAsked_ = true;
  changed_.notify_all();
}

void FfmpegVideoRecorder::Work() {
  std::vector<uint8_t> previous;
  int64_t previousPts = -1;
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return !jobs_.empty() || finishAsked_; });
    // The queue is checked before the finish flag counts, so everything queued before Finish is
    // still written.
    if (jobs_.empty()) break;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    const bool frame = !job.rgba.empty();
    if (frame) {
      --queuedFrames_;
      changed_.notify_all();
    }
    // Encoding runs unlocked so that the audio tap and PushFrame are not held up by it.
    lock.unlock();
    if (frame) {
      // A gap (frames dropped, or a game slower than the video) is filled with the frame before it.
      if (previousPts >= 0 && job.pts > previousPts + 1)
        writer_.WriteVideo(previous.data(), true, previousPts + 1,
                           static_cast<int>(job.pts - previousPts - 1));
      if (job.pts > previousPts) {
        writer_.WriteVideo(job.rgba.data(), true, job.pts);
        previous = std::move(job.rgba);
        previousPts = job.pts;
      }
    } else {
      writer_.WriteAudio(job.audio.data(), static_cast<int>(job.audio.size()) / format_.channels);
    }
    lock.lock();
    // Copied under the mutex so that EncodedFrames need not touch the writer while the worker uses
    // it.
    frames_ = writer_.VideoFramesWritten();
  }
  lock.unlock();
  const bool ok = writer_.Finish();
  lock.lock();
  finished_ = ok;
  changed_.notify_all();
}

void FfmpegVideoRecorder::PollEvents() {
  if (state_ != State::Finishing) return;
  {
    std::lock_guard lock(mutex_);
    if (!finished_) return;
  }
  // Called with the mutex released, because the callback may ask for DroppedFrames, which locks it
  // again.
  Deliver();
}

void FfmpegVideoRecorder::WaitUntilFinished() {
  if (state_ != State::Finishing) return;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_.has_value(); });
  }
  Deliver();
}

void FfmpegVideoRecorder::Deliver() {
  // Once the worker has been joined, its results and the writer's error can be read without the
  // lock.
  worker_.join();
  const bool ok = finished_.value_or(false);
  const std::string detail = ok ? path_ : writer_.error();
  if (dropped_ > 0)
    Log::Warning("video " + path_ + ": " + std::to_string(dropped_) +
                 " frames dropped because the encoder fell behind (each replaced by the frame before it)");
  // Idle is set and the callback moved out first, so that the callback can itself start a new
  // recording.
  state_ = State::Idle;
  Finished done = std::move(done_);
  done_ = nullptr;
  if (done) done(ok, detail);
}

int64_t FfmpegVideoRecorder::DroppedFrames() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

int64_t FfmpegVideoRecorder::EncodedFrames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

}  // namespace kelpa
