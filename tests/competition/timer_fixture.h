#pragma once
// A running engine on the virtual clock (60 frames a second) with the silent audio backend, and a
// small ride scene "HeatRide": a SoundManager, the heat Timer and the "TimeLeft" label.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "competition/timer.h"
#include "frame/global.h"
#include "frame/my_behaviour.h"
#include "sound/sound_manager.h"
#include "platform/audio/null_audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"

namespace kelpa::test {

inline std::vector<AudioClipPtr> ShortClips(const std::string& prefix, int count, float seconds) {
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < count; ++i) {
    const auto samples = static_cast<size_t>(seconds * 1000);
    clips.push_back(
        std::make_shared<AudioClip>(prefix + std::to_string(i), 1000, 1, std::vector<float>(samples)));
  }
  return clips;
}

// An object carrying a single-instance manager, tagged before the component wakes.
template <class T>
T* AddTagged(const std::string& name) {
  GameObject* obj = GameObject::Create(name);
  obj->tag = T::kClassName;
  return obj->AddComponent<T>();
}

class HeatTest : public ::testing::Test {
 protected:
  static constexpr int kFps = 60;
  static constexpr const char* kSceneText = "--:--";  // the label's text as the scene holds it

  void SetUp() override {
    Global::ResetForTests();
    MyBehaviour::SetPause(false);
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    Log::ClearCaptured();
    engine.AddSystem(&audio);
    SoundManager::SetBackend(&audio);
    Engine::RegisterScene("HeatRide", [] {
      // Short effects: a horn that sounded has ended long before a second one could be refused.
      AddTagged<SoundManager>("SoundManager")
          ->SetClips(ShortClips("bgm", 11, 0.05f), ShortClips("se", 10, 0.05f));
      AddTagged<Timer>("Timer");
      GameObject::Create("TimeLeft")->AddComponent<UILabel>()->text = kSceneText;
    });
  }
  void TearDown() override {
    engine.DestroyAll();
    SoundManager::SetBackend(nullptr);
    engine.RemoveSystem(&audio);
    MyBehaviour::SetPause(false);
    Log::StopCapture();
    Log::SetEchoToStderr(true);
  }

  // Loads the ride scene and runs its first frame (the scene start).
  Timer* LoadRide() {
    EXPECT_TRUE(engine.LoadSceneNow("HeatRide"));
    engine.RunFrame();
    return Timer::Instance();
  }

  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * kFps + 0.5)); }

  // StartTimer and the frames until the clock counts (2 s later).
  void StartAndWaitForCount(Timer* timer) {
    timer->StartTimer();
    ASSERT_TRUE(engine.RunUntil([timer] { return timer->timerStarted; }, 3 * kFps));
  }

  static std::string ClockLabel() {
    GameObject* obj = GameObject::Find("TimeLeft");
    return obj ? obj->GetComponent<UILabel>()->text : "(none)";
  }

  int HornPlays() const { return audio.Channel(SoundManager::SE_HORN_END).plays; }

  NullAudioBackend audio;
  Engine engine;
};

}  // namespace kelpa::test
