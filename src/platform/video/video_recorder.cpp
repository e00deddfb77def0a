/*
 * Keeps one process-wide recorder pointer, null until set; it is neither owned nor locked.
 */
#include "platform/video/video_recorder.h"

namespace kelpa {
namespace {
VideoRecorder* g_recorder = nullptr;
}  // namespace

VideoRecorder* VideoRecorder::Instance() {
  return g_recorder;
}

void VideoRecorder::SetInstance(VideoRecorder* recorder) {
  g_recorder = recorder;
}

}  // namespace kelpa
