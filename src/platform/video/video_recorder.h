#pragma once
// The video recorder service as the game sees it: one recording at a time of the rendered frames
// and the final sound mix into an MP4 file. Start opens the file at once, so a missing encoder or
// an unwritable folder is known before the ride; the file is finished on a worker thread and the
// answer comes on the main thread with a later frame's events. The app sets the run's recorder.

#include <functional>
#include <string>

namespace kelpa {

class VideoRecorder {
 public:
  // ok: `detail` is the finished file's path; else the reason it failed (the file is removed).
  using Finished = std::function<void(bool ok, const std::string& detail)>;

  virtual ~VideoRecorder() = default;

  // Opens path (its folder is made when missing) and starts taking frames and sound. False with
  // the reason in `error` (nothing is left on disk then).
  virtual bool Start(const std::string& path, std::string* error) = 0;
  // Stop and restart the capture into the same file; the pause leaves no gap in the video.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Stops the capture and finishes the file; `done` runs on the main thread once it is written.
  virtual void Finish(Finished done) = 0;
  // From Start until `done` of Finish has run.
  virtual bool Busy() const = 0;
  // Blocks until a finish under way is written and delivers its answer (the end of a run).
  virtual void WaitUntilFinished() = 0;

  // The run's recorder; none in runs and tests that set none.
  static VideoRecorder* Instance();
  static void SetInstance(VideoRecorder* recorder);
};

}  // namespace kelpa
