#pragma once
// Owner of the gameplay video recording; it lives for the whole run. It drives the run's video
// recorder (a platform service: frames and the final mix into MP4 on a worker thread) and keeps
// what the spot screen and the sound player read: `recording` from the start of a recording until
// its file is finished (no sound effect starts meanwhile), `hasRecorded` and `filePath` of the last
// finished file. Files go to <data>/videos/ under a time-stamped name.
//
// A recording that cannot start or finish logs the reason, shows it to the player in a short
// dialog and ends the recording state, so the game stays playable with its sound.

#include <cstdint>
#include <functional>
#include <string>

#include "frame/singleton_behaviour.h"

namespace kelpa {

class VideoManager : public SingletonBehaviour<VideoManager, "VideoManager", OnQuit::KeepInstance> {
 public:
  // The live manager, or none, without the error line of Instance(): for callers that merely
  // ask whether a recording runs, in scenes that may carry no manager.
  static VideoManager* Existing();

  // <data>/videos
  static std::string VideosFolder();
  // A new file's name in it, from the local time: "ride-20261226-113005.mp4" (a second
  // recording within the same second gets "-2" and so on).
  static std::string NewVideoPath();

  void StartRecording();
  void PauseRecording();
  void ResumeRecording();
  // Finishes the file on the recorder's worker; the answer comes on the main thread a frame or
  // more later: filePath and hasRecorded set, the game mode back to free surf.
  void StopRecording();
  bool IsRecording() const { return recording; }
  bool IsPaused() const { return isPaused; }
  // The last finished file in the desktop's default player; nothing without one.
  void OnReplay();
  // Deletes the last finished file; a failure is shown in `text`.
  void RemoveFile();

  std::string filePath;      // the last finished video file
  bool recording = false;    // from the start of a recording until its file is finished
  bool isPaused = false;     // the capture is paused
  bool hasRecorded = false;  // a finished video file exists
  std::string text;          // the message of a failed deletion
  std::string lastError;     // why the last recording failed, if it did

  // The video of the last ride made after the fact, in the background (the pause menu's "Save
  // video" during the next ride); false when there is no kept ride or a film is under way. The
  // game content provides it (the kept rides live above this layer).
  bool SaveLastRideVideo() const { return filmLastRide && filmLastRide(); }
  static std::function<bool()> filmLastRide;
  // Whether SaveLastRideVideo could start now (a kept ride and no film under way).
  bool CanSaveLastRideVideo() const { return lastRideFilmable && lastRideFilmable(); }
  static std::function<bool()> lastRideFilmable;

  // Where the player is told of a failed recording (the alert dialog by default; tests swap it).
  static std::function<void(const std::string& message)> tellPlayer;

 protected:
  // Quitting mid-recording still finishes the file (the run waits for it).
  void Quitting() override { StopRecording(); }

 private:
  void Failed(const std::string& what, const std::string& reason);
};

}  // namespace kelpa
