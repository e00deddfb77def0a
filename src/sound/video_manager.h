#pragma once
// Owner of the gameplay video recording; it lives for the whole run. For now it holds only the
// state other classes read: the sound player starts no effect while `recording` is true.

#include "frame/singleton_behaviour.h"

namespace kelpa {

class VideoManager : public SingletonBehaviour<VideoManager, "VideoManager", OnQuit::KeepInstance> {
 public:
  // The live manager, or none, without the error line of Instance(): for callers that merely
  // ask whether a recording runs, in scenes that may carry no manager.
  static VideoManager* Existing();

  bool IsRecording() const { return recording; }

  bool recording = false;  // from the start of a recording until its file is finished
};

}  // namespace kelpa
