#pragma once
// The spot screen's recording buttons: the recording button "RecButton" (AreaSelect shows and
// hides it with the row), and "ReplayButton" and "UploadButton" for the last finished video:
// replay opens it in the desktop's player, share opens the file manager on it with its path on
// the clipboard. Outside free surf and recording the whole set is hidden. Replay and share show
// only once a finished file exists; a file still being finished when the screen opens brings
// them up when it is done (the check runs each frame, on the presentation clock).

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class RecordingButtons : public ComponentT<RecordingButtons> {
 public:
  bool showButtons = false;
  GameObject* recButton = nullptr;
  GameObject* replayButton = nullptr;
  GameObject* uploadButton = nullptr;

  void Start() override;
  void Update() override;

  void OnRec();
  void OnReplay();
  void OnUpload();

 private:
  void ShowFileButtons(bool show);
  bool fileButtonsShown_ = false;
};

}  // namespace kelpa
