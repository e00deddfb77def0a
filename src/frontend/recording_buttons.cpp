/*
 * Shows the replay and share buttons when a finished video exists, and passes clicks on to the
 * screen or the video manager. Start finds the buttons and picks the state for the game mode.
 * Update then polls HasFile until ShowFileButtons sets fileButtonsShown_, after which the poll
 * stops at the flag.
 */
#include "frontend/recording_buttons.h"

#include "frame/global.h"
#include "frontend/area_select.h"
#include "platform/core/log.h"
#include "platform/video/desktop_files.h"
#include "sound/video_manager.h"

namespace kelpa {
namespace {

bool HasFile() {
  VideoManager* video = VideoManager::Existing();
  return video && video->hasRecorded && !video->filePath.empty();
}

}  // namespace

void RecordingButtons::Start() {
  recButton = GameObject::Find("RecButton");
  replayButton = GameObject::Find("ReplayButton");
  uploadButton = GameObject::Find("UploadButton");
  if (Global::GameMode != Global::GAMEMODE_FREE && Global::GameMode != Global::GAMEMODE_REC) {
    // showButtons stays false on this path, so Update cannot bring the file buttons back.
    ShowFileButtons(false);
    gameObject()->SetActive(false);
    return;
  }
  showButtons = true;
  ShowFileButtons(HasFile());
}

void RecordingButtons::Update() {
  if (showButtons && !fileButtonsShown_ && HasFile()) ShowFileButtons(true);
}

void RecordingButtons::ShowFileButtons(bool show) {
  fileButtonsShown_ = show;
  if (replayButton) replayButton->SetActive(show);
  if (uploadButton) uploadButton->SetActive(show);
}

void RecordingButtons::OnRec() {
  if (AreaSelect* screen = GameObject::FindObjectOfType<AreaSelect>()) screen->onRec();
}

void RecordingButtons::OnReplay() {
  if (VideoManager* video = VideoManager::Existing()) video->OnReplay();
}

void RecordingButtons::OnUpload() {
  // Asked again at the click, as Update never hides the buttons once shown; it also guarantees the
  // manager used below exists.
  if (!HasFile()) return;
  const std::string path = VideoManager::Existing()->filePath;
  Log::Info("Share recording: " + path);
  DesktopFiles::Reveal(path);
}

}  // namespace kelpa
