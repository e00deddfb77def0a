#pragma once
// The sound fixture's engine (virtual clock, 60 frames a second, silent audio backend) with a
// small ride scene "HeatRide": a SoundManager, the heat Timer and the "TimeLeft" label.

#include <gtest/gtest.h>

#include <string>

#include "competition/timer.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_fixture.h"
#include "sound/sound_manager.h"

namespace kelpa::test {

// An object carrying a single-instance manager, tagged before the component wakes.
template <class T>
T* AddTagged(const std::string& name) {
  GameObject* obj = GameObject::Create(name);
  obj->tag = T::kClassName;
  return obj->AddComponent<T>();
}

class HeatTest : public SoundTest {
 protected:
  static constexpr int kFps = 60;
  static constexpr const char* kSceneText = "--:--";  // the label's text as the scene holds it

  void SetUp() override {
    SoundTest::SetUp();
    Engine::RegisterScene("HeatRide", [] {
      // Short effects: a horn that sounded has ended long before a second one could be refused.
      AddTagged<SoundManager>("SoundManager")
          ->SetClips(SilentClips("bgm", kTracks, 0.05f), SilentClips("se", kEffects, 0.05f));
      AddTagged<Timer>("Timer");
      GameObject::Create("TimeLeft")->AddComponent<UILabel>()->text = kSceneText;
    });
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
};

}  // namespace kelpa::test
