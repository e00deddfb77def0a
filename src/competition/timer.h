#pragma once
// The heat clock: 30 heat minutes counted down at ten heat seconds per real second, so a heat
// lasts 180 real seconds. It counts on real time (not the game's scaled time) once per rendered
// frame, shows the time left on the ride screen's "TimeLeft" label, sounds the end horn once at
// 00:00, and starts the spot's music when the first ride scene of a heat opens.
//
// Every ride scene carries one on an object tagged "Timer"; the first ride's copy lives through
// the reloads of the ride scene and the result sequence removes it, so each heat gets a fresh one.

#include <array>
#include <string>

#include "frame/global.h"
#include "frame/singleton_behaviour.h"
#include "platform/core/routine.h"

namespace kelpa {

class UILabel;

class Timer : public SingletonBehaviour<Timer, "Timer"> {
 public:
  // Taps on the clock after which every further tap sets it to one minute (developer shortcut).
  static constexpr int kTapThreshold = 10;
  static constexpr float kHeatSecondsPerRealSecond = 10;

  int min = Global::HEAT_TIME;  // whole heat minutes left
  float sec = 0;                // heat seconds left within the minute, 0..60
  bool timerStarted = false;    // the clock is counting
  bool timeIsUp = false;        // 00:00 was reached (the horn has sounded)
  int lastTime = -1;            // change key of the label: min + whole seconds at the last redraw
  int nowTime = 0;
  std::string secText, minText;  // the parts of the last redraw, before taking two digits
  int counter = 0;               // frames seen while not paused
  float lastTimeFromStart = 0;   // real time at which the clock last advanced (or was held)
  int tapCount = 0;
  std::array<int, 8> bgmNo = {0, 1, 2, 3, 4, 8, 9, 10};  // music track by spot (the eighth is spare)

  // Heat seconds left: 1800 when a heat begins, 0 at its end.
  float timeLeft() const { return sec + 60.0f * static_cast<float>(min); }

  // Held by the pause screen and the board prompt; real time spent held does not count.
  bool Pause() const { return pause; }
  void SetPause(bool p) { pause = p; }

  // First ride of a heat (tour and score attack): the clock counts 2 s later.
  void StartTimer();
  void OnTapTime();
  void DestroyTimer();

  // "mm:ss" of whole minutes and seconds truncated toward zero ("30:00", "29:59", "00:00").
  static std::string FormatClock(int minutes, float seconds);

  // Scene start of the surviving copy: the label (not in free surf or recording), the music.
  void Start() override;
  // Every rendered frame: counts, on real time, unless held.
  void Update() override;
  // Back from the background: the time away does not count.
  void OnApplicationPause(bool paused) override;

 protected:
  void SetUp() override;

 private:
  void CountDown();
  void DrawLabel();
  Routine DelaySound();
  Routine DelayStart();

  bool pause = false;
  Ref<UILabel> labelTimeLeft;  // "TimeLeft" of the current ride scene; looked up again after a reload
};

}  // namespace kelpa
