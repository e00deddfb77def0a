#include "competition/timer.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

constexpr float kSecondsPerMinute = 60;
constexpr float kStartDelay = 2;  // from StartTimer to the first count: the start horn's moment

bool ClockRuns() {
  return Global::GameMode != Global::GAMEMODE_FREE && Global::GameMode != Global::GAMEMODE_REC;
}

// The last two characters of "00" followed by the number.
std::string TwoDigits(int value) {
  const std::string s = "00" + std::to_string(value);
  return s.substr(s.size() - 2);
}

}  // namespace

std::string Timer::FormatClock(int minutes, float seconds) {
  return TwoDigits(minutes) + ":" + TwoDigits(static_cast<int>(seconds));
}

void Timer::SetUp() {
  timeIsUp = false;
  sec = 0;
  lastTime = -1;
  counter = 0;
}

void Timer::Start() {
  if (ClockRuns()) DrawLabel();
  StartCoroutine(DelaySound());
}

void Timer::StartTimer() {
  StartCoroutine(DelayStart());
}

void Timer::OnTapTime() {
  if (++tapCount > kTapThreshold) min = 1;
}

void Timer::DestroyTimer() {
  GameObject::Destroy(gameObject());
}

void Timer::Update() {
  if (pause) {
    lastTimeFromStart = Time::realtimeSinceStartup();
    return;
  }
  ++counter;
  // One frame in four skips the count; the next count takes the real time elapsed since the last.
  if (counter % 4 == 3 || !timerStarted) return;
  CountDown();
}

void Timer::CountDown() {
  const float now = Time::realtimeSinceStartup();
  sec -= (now - lastTimeFromStart) * kHeatSecondsPerRealSecond;
  lastTimeFromStart = now;

  // A single fold per frame: a frame longer than 6 s is folded further on the next counts.
  if (sec <= 0) {
    if (min >= 1) {
      min -= 1;
      sec += kSecondsPerMinute;
    } else {
      sec = 0;
    }
    if (!timeIsUp && min == 0 && sec == 0) {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_HORN_END, 1);
      timerStarted = false;
      timeIsUp = true;
    }
  }

  nowTime = min + static_cast<int>(sec);
  if (nowTime != lastTime) {
    DrawLabel();
    lastTime = nowTime;
  }
}

void Timer::DrawLabel() {
  if (!labelTimeLeft) {
    if (GameObject* obj = GameObject::Find("TimeLeft")) labelTimeLeft = obj->GetComponent<UILabel>();
  }
  minText = "00" + std::to_string(min);
  secText = "00" + std::to_string(static_cast<int>(sec));
  if (UILabel* label = labelTimeLeft.Get()) label->text = FormatClock(min, sec);
}

void Timer::OnApplicationPause(bool paused) {
  if (!paused) lastTimeFromStart = Time::realtimeSinceStartup();
}

Routine Timer::DelaySound() {
  co_await WaitForSeconds(0.5f);
  if (SoundManager* sound = SoundManager::Instance()) {
    const int spot = Global::spotNo;
    if (spot >= 0 && spot < static_cast<int>(bgmNo.size())) sound->PlayBGM(bgmNo[static_cast<size_t>(spot)]);
  }
  co_await WaitForSeconds(1.5f);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_WAVE1, 0.5f, true, 5, 1);
}

Routine Timer::DelayStart() {
  co_await WaitForSeconds(kStartDelay);
  if (!ClockRuns()) co_return;
  timerStarted = true;
  lastTimeFromStart = Time::realtimeSinceStartup();
}

}  // namespace kelpa
