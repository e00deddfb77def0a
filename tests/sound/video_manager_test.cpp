// VideoManager over a stand-in recorder whose answers the test gives: the recording state, what
// the sound player may start meanwhile, and what a failure leaves behind.

#include "sound/video_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/global.h"
#include "platform/video/video_recorder.h"
#include "sound_fixture.h"
#include "temp_data_folder.h"

namespace kelpa::test {
namespace {

class StandInRecorder : public VideoRecorder {
 public:
  bool Start(const std::string& path, std::string* error) override {
    if (!refuse.empty()) {
      *error = refuse;
      return false;
    }
    started = path;
    busy = true;
    return true;
  }
  void Pause() override { ++pauses; }
  void Resume() override { ++resumes; }
  void Finish(Finished done) override { pending = std::move(done); }
  bool Busy() const override { return busy; }
  void WaitUntilFinished() override {}

  // The worker's answer, as the main thread gets it.
  void Answer(bool ok, const std::string& detail) {
    busy = false;
    Finished done = std::move(pending);
    pending = nullptr;
    done(ok, detail);
  }

  std::string refuse;
  std::string started;
  bool busy = false;
  int pauses = 0, resumes = 0;
  Finished pending;
};

class VideoManagerTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    sound = MakeManager();
    GameObject* obj = GameObject::Create("VideoManager");
    obj->tag = VideoManager::kClassName;
    video = obj->AddComponent<VideoManager>();
    VideoRecorder::SetInstance(&recorder);
    VideoManager::tellPlayer = [this](const std::string& message) { told.push_back(message); };
    Global::GameMode = Global::GAMEMODE_REC;
  }
  void TearDown() override {
    VideoRecorder::SetInstance(nullptr);
    Global::GameMode = Global::GAMEMODE_TOUR;
    SoundTest::TearDown();
  }
  bool EffectStarts() {
    sound->StopSE(SoundManager::SE_TURN);
    sound->PlaySE(SoundManager::SE_TURN);
    return audio.IsChannelPlaying(SoundManager::SE_TURN);
  }

  TempDataFolder data{"kelpa_video_manager"};
  StandInRecorder recorder;
  SoundManager* sound = nullptr;
  VideoManager* video = nullptr;
  std::vector<std::string> told;
};

// Effects stay off from the start until the file's answer, which may come frames later.
TEST_F(VideoManagerTest, AFinishedRecordingKeepsItsFileAndGoesBackToFreeSurf) {
  Log::StartCapture();
  video->StartRecording();
  EXPECT_TRUE(video->IsRecording());
  EXPECT_EQ(recorder.started.rfind(VideoManager::VideosFolder() + "/ride-", 0), 0u) << recorder.started;
  EXPECT_FALSE(EffectStarts());
  video->PauseRecording();
  EXPECT_TRUE(video->IsPaused());
  video->ResumeRecording();
  EXPECT_FALSE(video->IsPaused());
  EXPECT_EQ(recorder.pauses, 1);
  EXPECT_EQ(recorder.resumes, 1);

  video->StopRecording();
  EXPECT_TRUE(video->IsRecording()) << "still finishing";
  EXPECT_FALSE(EffectStarts());
  recorder.Answer(true, recorder.started);
  EXPECT_FALSE(video->IsRecording());
  EXPECT_TRUE(video->hasRecorded);
  EXPECT_EQ(video->filePath, recorder.started);
  EXPECT_EQ(Global::GameMode, Global::GAMEMODE_FREE);
  EXPECT_EQ(Count("Saved recording to: " + recorder.started), 1);
  EXPECT_TRUE(EffectStarts());
  EXPECT_TRUE(told.empty());
  Log::StopCapture();
}

// A recording that cannot start or finish tells the player why and leaves the game with its
// sound; a failed finish keeps the earlier file on offer.
TEST_F(VideoManagerTest, AFailureEndsTheRecordingStateAndIsShown) {
  Log::StartCapture();
  recorder.refuse = "no H.264 encoder in this FFmpeg";
  video->StartRecording();
  EXPECT_FALSE(video->IsRecording());
  EXPECT_TRUE(EffectStarts());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("no H.264 encoder"), std::string::npos) << told[0];
  video->StopRecording();  // the ride's end: back to free surf, as after a recording
  EXPECT_EQ(Global::GameMode, Global::GAMEMODE_FREE);
  EXPECT_FALSE(video->hasRecorded);

  recorder.refuse.clear();
  video->StartRecording();
  video->StopRecording();
  recorder.Answer(true, "/videos/first-ride.mp4");
  video->StartRecording();
  video->StopRecording();
  recorder.Answer(false, "cannot write to /videos/second-ride.mp4: No space left on device");
  EXPECT_FALSE(video->IsRecording());
  EXPECT_TRUE(EffectStarts());
  EXPECT_TRUE(video->hasRecorded);
  EXPECT_EQ(video->filePath, "/videos/first-ride.mp4");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find("No space left"), std::string::npos) << told[1];
  EXPECT_NE(video->lastError.find("No space left"), std::string::npos);
  Log::StopCapture();
}

TEST_F(VideoManagerTest, RemoveFileDeletesTheLastFile) {
  const std::string path = data.path() + "/videos/ride-1.mp4";
  std::filesystem::create_directories(data.path() + "/videos");
  std::ofstream(path) << "video";
  video->hasRecorded = true;
  video->filePath = path;
  video->RemoveFile();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(video->hasRecorded);
  EXPECT_EQ(video->filePath, "");

  // A path of 10 characters or fewer is not taken for a file of ours.
  video->hasRecorded = true;
  video->filePath = "/a/b.mp4";
  video->RemoveFile();
  EXPECT_TRUE(video->hasRecorded);
}

}  // namespace
}  // namespace kelpa::test
