// temporary exploration
#include <gtest/gtest.h>
#include <stdlib.h>
#include <cstdio>
#include <filesystem>
#include "content/game_scenes.h"
#include "frame/global.h"
#include "frame/my_behaviour.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/visibility.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "surfer/player_physic.h"
#include "wave/wave_point.h"

namespace kelpa {
// Rides one scene with scripted input for up to 2000 fixed steps and prints a trace, with
// environment variables choosing the scene, seed, tap start, steering and a few overrides. Each
// step picks its input from the state the previous frame left, hands it to InputManager, runs the
// engine one frame, then samples the surfer and the wave around it. Only registering and loading
// the scene are asserted; how the ride goes is just printed.
TEST(Explore, Trace) {
  const char* scene = getenv("XS") ? getenv("XS") : "Ocean1";
  int tapStart = getenv("XT") ? atoi(getenv("XT")) : 0;
  int tapEvery = getenv("XE") ? atoi(getenv("XE")) : 4;
  // 0 sends no direction input, 2 aims at a fixed heading of 90, and other values take the target
  // from the surfer's height.
  int steer = getenv("XR") ? atoi(getenv("XR")) : 0;
  std::string error;
  ASSERT_TRUE(RegisterGameScenes(&error)) << error;
  Global::ResetForTests();
  Global::GameMode = 2;
  Global::mirror = getenv("XM") != nullptr;
  InputManager::ResetForTests();
  InputRecorder::ResetForTests();
  MyBehaviour::SetPause(false);
  Log::SetEchoToStderr(getenv("XL") != nullptr);
  DataFolder::Set("/tmp/explore");
  // Seeded before the load, so random draws made while the scene loads follow the seed too.
  Random::Seed(getenv("XSEED") ? atoi(getenv("XSEED")) : 5);
  Engine engine;
  VisibilitySystem vis;
  engine.AddSystem(&vis);
  ASSERT_TRUE(engine.LoadSceneNow(scene));
  Time::SetTargetFrameRate(50);
  PlayerPhysic* pp = GameObject::Find("Player")->GetComponent<PlayerPhysic>();
  // XX counts only when XZ is set as well.
  if (getenv("XZ")) { Vec3 p = pp->transform().Position(); p.z = atof(getenv("XZ")); if (getenv("XX")) p.x = atof(getenv("XX")); pp->transform().SetPosition(p); }
  WavePoint* wp = GameObject::FindObjectOfType<WavePoint>();
  // XWV scales the scene's value, while XTW below replaces it.
  if (getenv("XWV")) pp->waveVelocity *= (float)atof(getenv("XWV"));
  if (getenv("XTW")) pp->takeOffWait = (float)atof(getenv("XTW"));
  float ytarget = getenv("XY") ? atof(getenv("XY")) : 1.2f;
  int taps = 0; bool down = false; int tookoff = -1;
  bool steerHeld = false;
  for (int step = 0; step < 50 * 40; ++step) {
    // Set again each step because the surfer asks for 30 frames a second; the printed time counts
    // 0.02 s a step.
    Time::SetTargetFrameRate(50);
    Vec3 up0 = pp->BoardUp();
    float tilt0 = math::Angle(up0, Vec3(0,1,0));
    if (pp->surferState == 0) {
      // A press lasts one frame: the next step releases and clicks. The first eight strokes go by
      // step count alone; later ones also need a tilt above 25 and a surfer below ytarget.
      if (down) { InputManager::OnReleasedA(); InputManager::OnClickA(); down = false; }
      else if (step >= tapStart && step % 3 == 0 && (taps < 8 || (tilt0 > 25 && pp->surferPos.y < ytarget))) { InputManager::OnPressedA(); down = true; ++taps; }
    } else {
      // The paddle branch no longer runs once the surfer stands, so an A still held is let go
      // here.
      if (tookoff < 0) { tookoff = step; if (down) { InputManager::OnReleasedA(); InputManager::OnClickA(); down = false; } }
      bool right = !pp->waveDirectionLeft;
      // Mirrored for a left wave so 90 is along the break either way; a result of 350 becomes -10.
      float hd = pp->Heading(); if (!right) hd = 360 - hd; if (hd > 270) hd -= 360;
      // target heading from height: high -> down the face, low -> along
      float y = pp->surferPos.y;
      // With ytarget 1.2, a height of 1.2 gives 60 and 0.2 gives 100; a height of 3 gives -12,
      // raised to 10 below.
      float target = steer == 2 ? 90 : 60 + 40 * (ytarget - y);
      if (target < 10) target = 10; if (target > 110) target = 110;
      float h = InputManager::DirH(); if (!right) h = -h;
      bool want;
      if (hd < target - 8) want = true;            // turn up: full deflection
      else if (hd > target + 8) want = false;      // let it fall back
      else want = h < 0.5f;                        // hold: keep h inside (0,1)
      // Sends input only on a change, so a held direction is pressed once.
      if (steer && want != steerHeld) {
        if (right) { want ? InputManager::OnPressedRight() : InputManager::OnReleasedRight(); }
        else { want ? InputManager::OnPressedLeft() : InputManager::OnReleasedLeft(); }
        steerHeld = want;
      }
    }
    engine.RunFrame();
    // Every fifth step, plus the step that ends the ride, which is printed before the loop breaks.
    if (step % 5 == 0 || pp->pullout || pp->wipeout) {
      Vec3 up = pp->BoardUp();
      float tilt = math::Angle(up, Vec3(0,1,0));
      float hd = pp->Heading();
      int wsAhead = wp->GetWaveState(pp->surferPos.x + (pp->waveDirectionLeft ? -5.f : 5.f));
      int wsBehind = wp->GetWaveState(pp->surferPos.x + (pp->waveDirectionLeft ? 5.f : -5.f));
      std::printf("t=%.2f st=%d pos=(%.2f %.2f %.2f) v=(%.3f %.3f %.3f) ws=%d [%d %d] tilt=%.0f hd=%.0f h=%.2f pad=%.2f L=%d W=%d tame=%.2f\n",
        step*0.02, pp->surferState, pp->surferPos.x, pp->surferPos.y, pp->surferPos.z, pp->surferVel.x, pp->surferVel.y, pp->surferVel.z,
        pp->waveState, wsBehind, wsAhead, tilt, hd, InputManager::DirH(), pp->paddleSpeed, pp->landing, pp->isWhiteWater, pp->tame);
    }
    if (pp->pullout || pp->wipeout) break;
  }
  // The take-off step stays -1 if the surfer never left the paddle state.
  std::printf("takeoff step %d end %s\n", tookoff, pp->pullout ? "pullout" : pp->wipeout ? "wipeout" : "none");
  std::printf("dir left=%d hmax=%.2f hmin=%.2f pullOutZ=%.2f\n", pp->waveDirectionLeft, pp->waveHeightMax, pp->waveHeightMin, pp->pullOutZ);
  (void)wp;
  // The visibility system goes out of scope before the engine, so the objects are destroyed while
  // both exist.
  engine.DestroyAll();
}
}
