/*
 * Checks the heat clock, which takes ten heat seconds off for each real second, and what hangs on
 * it: the label, the horn, pausing, scene reloads and the free modes. Most tests load the ride
 * scene, start the Timer and wait until it counts before they measure, then move the virtual clock
 * by frames or by a jump in real time. Two more cover the sounds that follow a scene start and the
 * separate TimeLeft label.
 */
#include "competition/timer.h"

#include <functional>

#include "competition/time_left.h"
#include "competition/timer_fixture.h"
#include "platform/core/time.h"

namespace kelpa::test {
namespace {

// 1800 heat seconds pass in 180 real ones, so a frame is worth about 0.17; the tests use it as
// their unit of tolerance.
constexpr float kFrameHeatSeconds = 10.0f / 60;  // one frame of the clock at 60 frames a second

// Seconds are cut, not rounded: 59.99 reads 59, so the text cannot show a 60.
TEST(TimerClockText, FormatsMinutesAndTruncatedSeconds) {
  struct Case {
    int min;
    float sec;
    const char* text;
  } cases[] = {
      {30, 0, "30:00"}, {29, 59.99f, "29:59"}, {0, 0, "00:00"}, {5, 9.5f, "05:09"}, {0, 0.99f, "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Timer::FormatClock(c.min, c.sec), c.text) << c.min << " " << c.sec;
  }
}

TEST_F(HeatTest, HeatFromThirtyMinutesEndsAfter180RealSecondsWithOneHorn) {
  Timer* timer = LoadRide();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(ClockLabel(), "30:00");
  EXPECT_EQ(timer->timeLeft(), 1800);

  StartAndWaitForCount(timer);
  // Read once counting has begun, so the 2 s lead after StartTimer is not part of the measured
  // heat.
  const double started = Time::realtimeSinceStartupAsDouble();
  // Six frames take about one heat second off. As fractions are cut, even a smaller loss already
  // reads 29:59.
  RunSeconds(0.1);
  EXPECT_EQ(ClockLabel(), "29:59");

  ASSERT_TRUE(engine.RunUntil([timer] { return timer->timeIsUp; }, 181 * kFps));
  const double heat = Time::realtimeSinceStartupAsDouble() - started;
  EXPECT_NEAR(heat, 180.0, 2.0 / kFps);  // the skipped count of one frame in four may end it a frame late
  EXPECT_EQ(HornPlays(), 1);
  EXPECT_FALSE(timer->timerStarted);

  RunSeconds(10);  // the ride in progress goes on; the clock stays at zero and silent
  EXPECT_EQ(ClockLabel(), "00:00");
  EXPECT_EQ(timer->timeLeft(), 0);
  EXPECT_EQ(HornPlays(), 1);
  EXPECT_FALSE(Log::Contains("Instance Error"));
}

TEST_F(HeatTest, HeldClockLosesNoTimeWhilePausedOrInTheBackground) {
  Timer* timer = LoadRide();
  StartAndWaitForCount(timer);
  RunSeconds(10);

  struct Hold {
    const char* name;
    std::function<void()> hold;
  } holds[] = {
      {"pause screen",
       [&] {
         MyBehaviour::SetPause(true);
         timer->SetPause(true);
         // Frames go on running here; a clock that missed the pause would lose 300 heat seconds.
         RunSeconds(30);
         MyBehaviour::SetPause(false);
         timer->SetPause(false);
       }},
      {"background",
       [&] {
         engine.SendApplicationPause(true);
         engine.clock().realtime += 45;  // no frames run while the application is away
         engine.SendApplicationPause(false);
       }},
  };
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.name);
    const float before = timer->timeLeft();
    h.hold();
    EXPECT_FLOAT_EQ(timer->timeLeft(), before);
    engine.RunFrames(2);
    // Two frames cost about 0.33 heat seconds and the limit is about 0.42, so a held stretch
    // counted late, on the first frames after the hold, would fail here.
    EXPECT_GT(timer->timeLeft(), before - 2.5f * kFrameHeatSeconds);
    EXPECT_LT(timer->timeLeft(), before);
  }
}

TEST_F(HeatTest, ReloadedRideSceneKeepsTheRunningClock) {
  Timer* timer = LoadRide();
  StartAndWaitForCount(timer);
  RunSeconds(20);
  const float before = timer->timeLeft();

  engine.LoadScene("HeatRide");
  RunSeconds(1);
  EXPECT_EQ(Timer::Instance(), timer);
  // The scene builds a Timer on every load, so the new copy has to give way to the one already
  // counting.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Timer").size(), 1u);
  EXPECT_TRUE(timer->timerStarted);
  EXPECT_NEAR(timer->timeLeft(), before - 10, 2 * kFrameHeatSeconds);
  // The new scene's label shows the running clock, not the scene's text or a fresh 30:00.
  EXPECT_EQ(ClockLabel(), Timer::FormatClock(timer->min, timer->sec));
}

TEST_F(HeatTest, FreeSurfNeverDrawsTheLabelOrCounts) {
  for (int mode : {Global::GAMEMODE_FREE, Global::GAMEMODE_REC}) {
    SCOPED_TRACE(mode);
    Global::GameMode = mode;
    // The second ride meets the Timer left by the first, which must stay idle too.
    for (int ride = 0; ride < 2; ++ride) {
      Timer* timer = LoadRide();
      timer->StartTimer();
      // Well past the 2 s after which a started heat would be counting.
      RunSeconds(5);
      EXPECT_EQ(ClockLabel(), kSceneText);
      EXPECT_FALSE(timer->timerStarted);
      EXPECT_EQ(timer->timeLeft(), 1800);
    }
    // The Timer outlives scene loads, so it is removed by hand before the next mode; the frame
    // after it lets the removal finish.
    Timer::Instance()->DestroyTimer();
    engine.RunFrame();
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Timer").empty());
  }
}

TEST_F(HeatTest, TapsPastTheThresholdSetOneMinute) {
  Timer* timer = LoadRide();
  StartAndWaitForCount(timer);
  RunSeconds(1);
  // Exactly the threshold changes nothing; the next tap sets the minutes to 1, so a clock near
  // 29:50 drops to near 1:50.
  for (int i = 0; i < Timer::kTapThreshold; ++i) timer->OnTapTime();
  EXPECT_EQ(timer->min, 29);
  timer->OnTapTime();
  EXPECT_EQ(timer->min, 1);
  EXPECT_NEAR(timer->timeLeft(), 60 + timer->sec, 1e-3);
  engine.RunFrames(2);
  EXPECT_EQ(ClockLabel(), Timer::FormatClock(1, timer->sec));
}

TEST_F(HeatTest, StalledFrameIsFoldedOverTheNextCounts) {
  Timer* timer = LoadRide();
  StartAndWaitForCount(timer);
  RunSeconds(3);
  const float before = timer->timeLeft();
  engine.clock().realtime += 20;  // a frame of 20 s: 200 heat seconds in one count
  engine.RunFrames(8);
  // The eight frames add about 1.3 heat seconds of their own to the 200, which the tolerance of
  // ten frames covers.
  EXPECT_NEAR(timer->timeLeft(), before - 200, 10 * kFrameHeatSeconds);
  // Taking off 200 seconds means borrowing several minutes; after these frames the seconds must be
  // back in their range.
  EXPECT_GE(timer->sec, 0);
  EXPECT_LT(timer->sec, 60);
  EXPECT_EQ(HornPlays(), 0);

  // In the last minute any amount below zero ends the heat at once.
  timer->min = 0;
  timer->sec = 30;
  engine.clock().realtime += 20;
  engine.RunFrames(4);
  EXPECT_TRUE(timer->timeIsUp);
  EXPECT_EQ(timer->timeLeft(), 0);
  EXPECT_EQ(HornPlays(), 1);
}

TEST_F(HeatTest, SpotMusicAndSurfRoarFollowTheFirstSceneStart) {
  struct Case {
    int spot;
    int track;
  } cases[] = {{Global::SPOT_SNAPPER, 0},
               {Global::SPOT_PIPELINE, 4},
               {Global::SPOT_BRAZIL, 8},
               {Global::SPOT_PORTUGAL, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot);
    Global::spotNo = c.spot;
    LoadRide();
    SoundManager* sound = SoundManager::Instance();
    // Together with the next step this brackets the start of the music between 0.4 and 0.6 s after
    // the first frame; -1 means that no track is playing yet.
    RunSeconds(0.4);
    EXPECT_EQ(sound->currentBGM, -1);
    RunSeconds(0.2);
    EXPECT_EQ(sound->currentBGM, c.track);
    EXPECT_FALSE(sound->IsSEPlaying(SoundManager::SE_WAVE1));
    // The roar comes in later than the music, by about 2.1 s at the latest, and loops.
    RunSeconds(1.5);
    EXPECT_TRUE(sound->IsSEPlaying(SoundManager::SE_WAVE1));
    EXPECT_TRUE(audio.Channel(SoundManager::SE_WAVE1).loop);
    engine.DestroyAll();  // the next spot starts a fresh heat with fresh managers
  }
}

TEST_F(HeatTest, StandAloneClockLabelWrapsWithoutEnding) {
  struct Case {
    int min;
    float sec;
    double seconds;
    const char* text;
  } cases[] = {
      {2, 30, 0.45, "02:25"},  // 4.5 heat seconds
      {2, 3, 0.45, "01:58"},   // over a minute
      {0, 3, 0.45, "00:58"},   // no end state: the seconds wrap at zero minutes
  };
  // Each run is 27 frames, or 4.5 heat seconds, and ends half a second away from a change of text,
  // so small float errors cannot alter it. In the last case 3 - 4.5 gives -1.5, which wraps to
  // 58.5 while the minutes stay at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameObject* obj = GameObject::Create("Clock");
    auto* label = obj->AddComponent<UILabel>();
    auto* clock = obj->AddComponent<TimeLeft>();
    clock->min = c.min;
    clock->sec = c.sec;
    RunSeconds(c.seconds);
    EXPECT_EQ(label->text, c.text);
    GameObject::Destroy(obj);
    engine.RunFrame();
  }
}

}  // namespace
}  // namespace kelpa::test
