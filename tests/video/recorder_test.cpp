// The recorder on a stand-in renderer whose frames are one colour: pauses, failures, the rate.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/null_audio.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/renderer.h"
#include "platform/video/ffmpeg_video_recorder.h"
#include "temp_data_folder.h"
#include "video/video_probe.h"

namespace kelpa::test {
namespace {

// Frames of the colour `color` at the moment each is requested, read back a frame later as a GPU
// would give them.
class ColourRenderer : public Renderer {
 public:
  bool Init(const RendererConfig&) override { return true; }
  bool Screenshot(const std::string&) override { return false; }
  int Width() const override { return 128; }
  int Height() const override { return 72; }
  void Resize(int, int) override {}
  const char* Name() const override { return "colour"; }
  bool RequestFrame(int width, int height) override {
    std::vector<uint8_t> frame(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < frame.size(); i += 4) {
      frame[i] = color[0];
      frame[i + 1] = color[1];
      frame[i + 2] = color[2];
      frame[i + 3] = 255;
    }
    queued.push_back(std::move(frame));
    return true;
  }
  bool TakeFrame(std::vector<uint8_t>& rgba, bool wait) override {
    if (queued.empty() || (!wait && queued.size() < 2)) return false;
    rgba = std::move(queued.front());
    queued.erase(queued.begin());
    return true;
  }

  std::array<uint8_t, 3> color{0, 0, 255};
  std::vector<std::vector<uint8_t>> queued;
};

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::SetTargetFrameRate(60);
    engine.AddSystem(&renderer);
    engine.AddSystem(&audio);
    engine.AddSystem(&recorder);
  }
  void TearDown() override {
    recorder.WaitUntilFinished();
    engine.RemoveSystem(&recorder);
    engine.RemoveSystem(&audio);
    engine.RemoveSystem(&renderer);
  }
  // Finishes the recording and waits for the answer, as the end of a run does.
  std::pair<bool, std::string> FinishNow() {
    std::pair<bool, std::string> answer{false, "no answer"};
    recorder.Finish([&answer](bool ok, const std::string& detail) { answer = {ok, detail}; });
    recorder.WaitUntilFinished();
    return answer;
  }

  TempFolder folder{"kelpa_recorder"};
  Engine engine;
  ColourRenderer renderer;
  NullAudioBackend audio;
  FfmpegVideoRecorder recorder{renderer, audio, true};
};

// Half a second, a second paused (the frames turn green meanwhile), half a second: one second of
// video and sound, every frame 1/30 s after the one before, and no green frame in it.
TEST_F(Recorder, PauseAndResumeLeaveNoGapAndNothingOfThePause) {
  const std::string path = folder.path() + "/videos/paused.mp4";
  std::string error;
  ASSERT_TRUE(recorder.Start(path, &error)) << error;
  EXPECT_TRUE(recorder.Busy());
  EXPECT_EQ(recorder.format().width, 64);
  EXPECT_EQ(recorder.format().height, 36);
  engine.RunFrames(30);
  recorder.Pause();
  renderer.color = {0, 255, 0};
  engine.RunFrames(60);
  renderer.color = {0, 0, 255};
  recorder.Resume();
  engine.RunFrames(30);
  const auto [ok, detail] = FinishNow();
  ASSERT_TRUE(ok) << detail;
  EXPECT_EQ(detail, path);
  EXPECT_FALSE(recorder.Busy());
  EXPECT_EQ(recorder.DroppedFrames(), 0);

  const VideoProbe probe = ProbeVideo(path);
  ASSERT_EQ(probe.error, "");
  EXPECT_NEAR(probe.VideoSeconds(), 1.0, 1.5 / 30);
  EXPECT_NEAR(probe.audioSeconds, 1.0, 0.05);
  for (size_t i = 1; i < probe.frameTimes.size(); ++i)
    ASSERT_NEAR(probe.frameTimes[i] - probe.frameTimes[i - 1], 1.0 / 30, 1e-3) << "frame " << i;
  std::vector<int> all;
  for (size_t i = 0; i < probe.frameTimes.size(); ++i) all.push_back(static_cast<int>(i));
  const auto frames = DecodeFrames(path, all);
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_FALSE(frames[i].empty()) << "frame " << i;
    EXPECT_LT(frames[i][1], 64) << "frame " << i << " shows the pause";
    EXPECT_GT(frames[i][2], 192) << "frame " << i;
  }
}

// What the player is told: the reason, and nothing left on disk (a device named as the file is
// never removed).
TEST_F(Recorder, FailuresComeBackWithTheirReason) {
  const std::string aFile = folder.path() + "/a_file";
  std::ofstream(aFile) << "x";
  std::string error;
  EXPECT_FALSE(recorder.Start(aFile + "/videos/ride.mp4", &error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
  EXPECT_FALSE(recorder.Busy());

  // A full disk refuses the header already.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(recorder.Start("/dev/full", &error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_FALSE(recorder.Busy());
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  }

  // The recorder is good for the next file after both.
  const std::string path = folder.path() + "/after.mp4";
  ASSERT_TRUE(recorder.Start(path, &error)) << error;
  EXPECT_FALSE(recorder.Start(folder.path() + "/second.mp4", &error));
  EXPECT_EQ(error, "a recording is already running");
  engine.RunFrames(10);
  EXPECT_TRUE(FinishNow().first);
  EXPECT_EQ(ProbeVideo(path).error, "");
}

}  // namespace
}  // namespace kelpa::test
