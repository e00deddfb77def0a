#pragma once
// A real ride scene played by a test rider: the scene is loaded with a seed (and mirror mode when
// asked), every frame is one fixed step, and the rider works the ride buttons of the HUD as a
// finger would (press; release and click a frame later). The rider knows the few moves these
// tests need: paddle strokes, holding a direction, a simple trim along the face, and a stall.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "content/game_scenes.h"
#include "content/spot_config.h"
#include "frame/global.h"
#include "frame/my_behaviour.h"
#include "game_content_for_tests.h"
#include "game_test_env.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/visibility.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_button.h"
#include "surfer/player_physic.h"
#include "wave/wave_point.h"

namespace kelpa::ride_play {

constexpr const char* kRideScenes[] = {"Ocean1", "teahupoo",      "Ocean4",  "Ocean5", "Pipeline",
                                       "Ocean7", "BarraDaTijuca", "Peniche", "Ocean2"};
constexpr int kStepsPerSecond = 50;

struct Wave {
  const char* scene;
  bool mirror;
};

inline std::string WaveName(const ::testing::TestParamInfo<Wave>& info) {
  return std::string(info.param.scene) + (info.param.mirror ? "_mirrored" : "");
}

inline std::vector<Wave> EveryWaveBothWays() {
  std::vector<Wave> waves;
  for (const char* scene : kRideScenes) {
    waves.push_back({scene, false});
    waves.push_back({scene, true});
  }
  return waves;
}

class RidePlay : public ::testing::TestWithParam<Wave> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
    Global::GameMode = Global::GAMEMODE_FREE;
    Global::practice = 0;
    env.UseDataFolder("kelpa_ride_play");
    engine.AddSystem(&visibility);
  }
  void TearDown() override {
    engine.DestroyAll();
    engine.RemoveSystem(&visibility);
  }

  // Loads the wave of the test's parameter; the first frame starts the scene.
  void Load(uint64_t seed = 1) {
    Global::mirror = GetParam().mirror;
    Random::Seed(seed);
    ASSERT_TRUE(engine.LoadSceneNow(GetParam().scene));
    pp = GameObject::Find("Player")->GetComponent<PlayerPhysic>();
    wp = GameObject::FindObjectOfType<WavePoint>();
    a = Button("BtnA");
    b = Button("BtnB");
    Step();
    // The surfer asks for 30 frames a second; here every frame is one fixed step.
    Time::SetTargetFrameRate(kStepsPerSecond);
    with = Button(pp->waveDirectionLeft ? "BtnLeft" : "BtnRight");
    start = pp->surferPos;
  }

  void Step() {
    engine.RunFrame();
    if (releaseA_) {
      a->Release();
      a->Click();
      releaseA_ = false;
    }
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  bool Over() const { return pp->pullout || pp->wipeout; }
  bool Standing() const { return pp->surferState != PlayerPhysic::STATE_PADDLE && !pp->wipeout; }

  // One stroke: A goes down now and comes up (with its click) after the next step.
  void Stroke() {
    a->Press();
    releaseA_ = true;
  }
  float Tilt() const { return math::Angle(pp->BoardUp(), Vec3(0, 1, 0)); }
  // Metres along the wave the way it breaks, from the start.
  float DownTheLine() const { return (pp->surferPos.x - start.x) * (pp->waveDirectionLeft ? -1.0f : 1.0f); }
  // The heading in the wave's terms: 0 down the face, 90 along the wave the way it breaks.
  float Heading() const {
    float h = pp->Heading();
    if (pp->waveDirectionLeft) h = 360 - h;
    h = std::fmod(h + 360.0f, 360.0f);
    return h > 270 ? h - 360 : h;
  }

  // Eight strokes early: one short of the take-off speed; returns false if the surfer stood up.
  // The strokes one short of the spot's take-off speed (eight at the default 1.4; 0.17 a stroke).
  bool StrokesShortOfOne() {
    const int short1 = static_cast<int>(pp->takeOffSpeed / 0.17f);
    for (int i = 0; i < short1; ++i) {
      Stroke();
      Steps(2);
      if (Standing()) return false;
    }
    return true;
  }
  // Waits (at most `seconds`) for the face to tip the board past `tilt` degrees.
  bool WaitForTilt(float tilt, float seconds) {
    for (int i = 0; i < seconds * kStepsPerSecond && !Over(); ++i) {
      if (Tilt() > tilt) return true;
      Step();
    }
    return false;
  }

  // Across the face toward the way the wave breaks: the direction held to full deflection until
  // the board points along the wave, then kept inside (0, 1) so the rail holds that heading, and
  // let go when the surfer climbs too high so the board drops back down the face.
  void Trim() {
    const float h = (pp->waveDirectionLeft ? -1.0f : 1.0f) * InputManager::DirH();
    const float target = pp->surferPos.y > 0.5f * pp->waveHeightMax ? 40.0f : 75.0f;
    bool hold = false;
    if (Heading() < target - 8) {
      hold = true;
    } else if (Heading() <= target + 8) {
      hold = h < 0.3f || (held_ && h < 0.6f);
    }
    Hold(with, hold);
  }
  void Hold(UIButton* button, bool down) {
    const bool isDown = button->IsPressed();
    if (down && !isDown) button->Press();
    if (!down && isDown) button->Release();
    if (button == with) held_ = down;
  }

  UIButton* Button(const char* name) {
    GameObject* obj = GameObject::Find(name);
    EXPECT_NE(obj, nullptr) << name;
    return obj ? obj->GetComponent<UIButton>() : nullptr;
  }

  test::GameTestEnv env{test::LogCapture::kQuiet};
  test::InputReset inputReset;
  Engine engine;
  VisibilitySystem visibility;
  PlayerPhysic* pp = nullptr;
  WavePoint* wp = nullptr;
  UIButton* a = nullptr;
  UIButton* b = nullptr;
  UIButton* with = nullptr;  // the direction the wave breaks
  Vec3 start{0};

 private:
  bool releaseA_ = false;
  bool held_ = false;
};

}  // namespace kelpa::ride_play
