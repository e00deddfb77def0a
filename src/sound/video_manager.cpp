/*
 * Turns requests to record, pause and stop into calls on the shared video recorder and mirrors its
 * progress in flags. Starting picks an unused file name and sets `recording`; stopping hands over
 * a callback, and that flag stays set until the callback runs. Only a successful finish stores the
 * path that replay and deletion then work on.
 */
#include "sound/video_manager.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "frame/global.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/alert_dialog.h"
#include "platform/storage/data_folder.h"
#include "platform/video/desktop_files.h"
#include "platform/video/video_recorder.h"

namespace kelpa {

std::function<void(const std::string&)> VideoManager::tellPlayer = [](const std::string& message) {
  AlertDialog::Show("Video", message);
};

std::function<bool()> VideoManager::filmLastRide;
std::function<bool()> VideoManager::lastRideFilmable;

VideoManager* VideoManager::Existing() {
  // A found manager is cached in `instance`; a failed search is repeated on the next call.
  if (!instance) instance = GameObject::FindObjectOfType<VideoManager>();
  return instance.Get();
}

std::string VideoManager::VideosFolder() {
  return DataFolder::Path() + "/videos";
}

std::string VideoManager::NewVideoPath() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = VideosFolder() + "/ride-" + stamp;
  std::string path = base + ".mp4";
  std::error_code ec;
  // With ride-X.mp4 and ride-X-2.mp4 present, n reaches 3 and ride-X-3.mp4 is returned. A failing
  // exists() reports false, which ends the loop instead of throwing.
  for (int n = 2; std::filesystem::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".mp4";
  return path;
}

void VideoManager::Failed(const std::string& what, const std::string& reason) {
  lastError = reason;
  Log::Error(what + ": " + reason);
  if (tellPlayer) tellPlayer(what + ".\n" + reason);
}

void VideoManager::StartRecording() {
  if (recording) return;
  VideoRecorder* recorder = VideoRecorder::Instance();
  // This text is reported when there is no recorder; otherwise Start gets the string to fill in
  // its own reason.
  std::string error = "this run has no video recorder";
  if (!recorder || !recorder->Start(NewVideoPath(), &error)) {
    Failed("The video could not start", error);
    return;
  }
  lastError.clear();
  // PauseRecording sets this flag even when nothing is being recorded, so a leftover pause is
  // dropped here.
  isPaused = false;
  recording = true;
}

void VideoManager::PauseRecording() {
  isPaused = true;
  if (VideoRecorder* recorder = VideoRecorder::Instance(); recorder && recording) recorder->Pause();
}

void VideoManager::ResumeRecording() {
  isPaused = false;
  if (VideoRecorder* recorder = VideoRecorder::Instance(); recorder && recording) recorder->Resume();
}

void VideoManager::StopRecording() {
  VideoRecorder* recorder = VideoRecorder::Instance();
  if (!recording || !recorder || !recorder->Busy()) {
    // A recording that never started ends its mode all the same.
    recording = false;
    if (Global::GameMode == Global::GAMEMODE_REC) Global::GameMode = Global::GAMEMODE_FREE;
    return;
  }
  // The manager outlives every scene, so the answer finds it whatever scene is loaded by then.
  recorder->Finish([this](bool ok, const std::string& detail) {
    // A failed finish ends the recording state too: left on, it would keep every effect silent.
    recording = false;
    isPaused = false;
    Global::GameMode = Global::GAMEMODE_FREE;
    // A failure leaves filePath and hasRecorded untouched, so an earlier finished video can still
    // be replayed or deleted.
    if (!ok) {
      Failed("The video could not be saved", detail);
      return;
    }
    Log::Info("Saved recording to: " + detail);
    hasRecorded = true;
    filePath = detail;
  });
}

void VideoManager::OnReplay() {
  if (filePath.empty()) return;
  Log::Info("Saved recording to: " + filePath);
  DesktopFiles::Open(filePath);
}

void VideoManager::RemoveFile() {
  Log::Info("videomanager remove files");
  if (filePath.size() <= 10) return;
  std::error_code ec;
  // remove() also returns false, but without an error code, when the file is already gone; that
  // case counts as deleted and clears the state below.
  if (!std::filesystem::remove(filePath, ec) && ec) {
    text = ec.message();
    return;
  }
  filePath.clear();
  hasRecorded = false;
}

}  // namespace kelpa
