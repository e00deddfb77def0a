// The sound player: music continuity and fades, effect channels and their fades, the per-frame
// volume and mute rule, pause and resume, and what is refused.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "sound/video_manager.h"
#include "sound_fixture.h"

namespace kelpa::test {
namespace {

// Plays music and effects through a SoundManager joined to the silent backend, then reads from
// that backend which clip plays, where it stands, how often it was started and how loud it is.
// Starting, stopping and pausing show at once, while fades, master volumes and mute reach the
// backend as frames run, so the tests count frames between a call and its check. The player's
// public volume and SEsources fields are written or read directly to set up a case and to see each
// channel's own level.
class SoundManagerTest : public SoundTest {
 protected:
  // The base runs first, so the backend is already set when the manager is created.
  void SetUp() override {
    SoundTest::SetUp();
    sound = MakeManager();
  }
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, PlayBGMOfThePlayingTrackContinuesIt) {
  sound->PlayBGM(5);
  engine.RunFrames(30);
  const double position = audio.Music().position;
  ASSERT_GT(position, 0.4);
  sound->PlayBGM(5);  // the title screen asks for the menu music that already plays
  engine.RunFrames(1);
  EXPECT_EQ(audio.Music().plays, 1);
  // One frame further on and no jump back to zero: the repeated call left the track alone.
  EXPECT_NEAR(audio.Music().position, position + kFrame, 1e-6);
  // The single stop belongs to the first start; the repeated call must not pass through StopBGM.
  EXPECT_EQ(Count("StopBGM"), 1);

  sound->PlayBGM(6);
  // No frame has run since the call: changing the track takes effect inside PlayBGM.
  EXPECT_EQ(audio.Music().plays, 2);
  EXPECT_EQ(audio.Music().clip, sound->BGM[6]);
  EXPECT_TRUE(audio.Music().loop);
  EXPECT_EQ(sound->currentBGM, 6);
}

// A fade of 0.5 s at 60 frames a second: the music volume falls by 1/30 each frame, starting
// from the master volume at the end of the frame of the call.
TEST_F(SoundManagerTest, FadeOutFallsLinearlyAndStopsTheTrackAtItsEnd) {
  sound->volume.BGM = 0.8f;
  sound->PlayBGM(2);
  engine.RunFrames(2);
  sound->FadeOutBGM(0.5f);
  EXPECT_TRUE(sound->bgmFadeOut);
  EXPECT_EQ(Count("FadeOutBGM"), 1);
  // The first frame after the call still plays at the full 0.8, so a count of n frames means n - 1
  // steps of the fade. The 15 frames up to the next check make 14 steps: 0.8 * 16 / 30 = 0.427.
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.8f);
  engine.RunFrames(14);
  EXPECT_NEAR(audio.MusicVolume(), 0.8f * (1 - 14.0f / 30), 1e-4)
      << "the master volume does not win during a fade";
  // 28 steps are done and 2 / 30 of the volume is left, so the track must still play. The 3 frames
  // after this carry the fade past its 30th step, where the music stops and its clip is cleared.
  engine.RunFrames(14);
  EXPECT_TRUE(audio.IsMusicPlaying());
  engine.RunFrames(3);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(sound->BGMClip(), nullptr);
  EXPECT_TRUE(sound->bgmFadeOut) << "stays set until the next track starts";
}

TEST_F(SoundManagerTest, PlayBGMDuringAFadeOut) {
  struct Case {
    const char* name;
    int next;
    bool playsAfterFade;
  };
  // Asking for the fading track again counts as asking for what already plays, so the call neither
  // restarts it nor saves it from the fade. Only a different track ends the fade.
  const Case cases[] = {{"same track: not restarted, stops at the fade's end", 3, false},
                        {"another track: the fade is cancelled", 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound->StopBGM();
    sound->PlayBGM(3);
    engine.RunFrames(10);
    // The backend's count runs on through both cases, so the check compares with the number taken
    // before the second PlayBGM.
    const int plays = audio.Music().plays;
    sound->FadeOutBGM(0.5f);
    engine.RunFrames(10);
    sound->PlayBGM(c.next);
    EXPECT_EQ(audio.Music().plays, c.next == 3 ? plays : plays + 1);
    engine.RunFrames(5);
    if (c.playsAfterFade) {
      EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f) << "no fade writes the volume any more";
    } else {
      // 15 frames after the fade began, 14 of its 30 steps are done: 1 - 14 / 30 = 0.533.
      EXPECT_LT(audio.MusicVolume(), 0.6f) << "the fade goes on";
    }
    // Long past the end of the fade: a routine still running from the cancelled fade would have
    // stopped track 4 by now.
    engine.RunFrames(60);
    EXPECT_EQ(audio.IsMusicPlaying(), c.playsAfterFade);
    if (c.playsAfterFade) {
      EXPECT_EQ(audio.Music().clip, sound->BGM[4]);
    }
  }
}

TEST_F(SoundManagerTest, EffectFadeToZeroStopsTheChannel) {
  sound->PlaySE(SoundManager::SE_LIP, 0.8f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(audio.ChannelVolume(SoundManager::SE_LIP), 0.8f);
  sound->SetSEVol(SoundManager::SE_LIP, 0, 0.5f);
  // 16 frames give 15 of 30 steps, so the level is 0.4. Only 33 frames run in all, less than the
  // clip's 1 s, so it is the fade that ends the effect and not the end of its clip.
  engine.RunFrames(16);
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_LIP));
  EXPECT_NEAR(sound->SEsources[SoundManager::SE_LIP].vol, 0.8f * (1 - 15.0f / 30), 1e-4);
  engine.RunFrames(16);
  EXPECT_FALSE(audio.IsChannelPlaying(SoundManager::SE_LIP));
  // Once stopped, the channel's own level is back at 1, so the finished fade does not leave it
  // silent.
  EXPECT_FLOAT_EQ(sound->SEsources[SoundManager::SE_LIP].vol, 1.0f);

  // A fade to another value keeps the effect playing; its last step is one frame short of the target.
  sound->PlaySE(SoundManager::SE_WAVE1, 1, true);
  sound->SetSEVol(SoundManager::SE_WAVE1, 0.25f, 0.5f);
  engine.RunFrames(40);
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_WAVE1));
  // The tolerance is one step of this fade: 0.75 over 30 frames is 0.025. The last value written
  // is about 0.275, which is why the next check wants it above the target.
  EXPECT_NEAR(audio.ChannelVolume(SoundManager::SE_WAVE1), 0.25f, 0.75f * kFrame / 0.5f + 1e-4f);
  EXPECT_GT(audio.ChannelVolume(SoundManager::SE_WAVE1), 0.25f);

  // On an idle channel it does nothing.
  const size_t routines = engine.RunningRoutines();
  // A fade runs as an engine routine, so an unchanged count shows that none was started for the
  // idle channel.
  sound->SetSEVol(SoundManager::SE_TURN, 0, 0.5f);
  EXPECT_EQ(engine.RunningRoutines(), routines);
}

// A faded-in effect rises from silence, not from what the channel's source last played at (the surf
// roar of a ride would start loud and fall to its level).
TEST_F(SoundManagerTest, AFadedInEffectRisesFromSilenceToItsTarget) {
  // Leaves the channel's source at full volume, the state in which a fade-in that forgot to reset
  // it would start loud.
  sound->PlaySE(SoundManager::SE_WAVE1, 1);
  sound->StopSE(SoundManager::SE_WAVE1);
  engine.RunFrames(1);  // an idle channel's source keeps its volume
  sound->PlaySE(SoundManager::SE_WAVE1, 0.5f, true, 1);
  // The level drops to zero inside PlaySE, before any frame has run.
  EXPECT_FLOAT_EQ(sound->SEsources[SoundManager::SE_WAVE1].vol, 0);
  engine.RunFrames(2);
  EXPECT_LT(audio.ChannelVolume(SoundManager::SE_WAVE1), 0.5f * 2 * kFrame + 1e-4f);
  engine.RunFrames(28);  // halfway
  // 30 frames are half of the 1 s fade, so the level is near half of 0.5, give or take three steps
  // of 0.5 / 60.
  EXPECT_NEAR(audio.ChannelVolume(SoundManager::SE_WAVE1), 0.25f, 0.5f * 3 * kFrame + 1e-4f);
  // 65 frames in all pass the end of the fade. Its last step may fall one short of the target, so
  // the final check allows 0.5 / 60.
  engine.RunFrames(35);
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_WAVE1));
  EXPECT_NEAR(audio.ChannelVolume(SoundManager::SE_WAVE1), 0.5f, 0.5f * kFrame + 1e-4f);
}

TEST_F(SoundManagerTest, MasterVolumeAndMuteReachPlayingChannelsOnTheNextFrame) {
  sound->PlayBGM(0);
  sound->PlaySE(SoundManager::SE_WAVE1, 0.5f, true);
  engine.RunFrames(1);
  // A master volume of zero silences a looping effect without stopping it, so raising the slider
  // brings the sound back.
  sound->volume.SE = 0;  // the settings screen's effect slider at the far left
  sound->volume.BGM = 0.4f;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(audio.ChannelVolume(SoundManager::SE_WAVE1), 0);
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_WAVE1));
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f);

  sound->volume.SE = 0.5f;
  sound->volume.Mute = true;
  engine.RunFrames(1);
  // The channel's own 0.5 times the master 0.5. Effects keep this volume under mute and are
  // silenced by the channel's mute flag, while music is silenced by setting its volume to 0.
  EXPECT_FLOAT_EQ(audio.ChannelVolume(SoundManager::SE_WAVE1), 0.25f);
  // Idle channels carry the flag too, not just the one that plays.
  for (int i = 0; i < kEffects; ++i) EXPECT_TRUE(audio.Channel(i).mute) << i;
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0) << "muted music";
  sound->volume.Mute = false;
  engine.RunFrames(1);
  EXPECT_FALSE(audio.Channel(SoundManager::SE_WAVE1).mute);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f);
}

TEST_F(SoundManagerTest, NoEffectStartsWhileRecordingAndPlayingOnesContinue) {
  GameObject* obj = GameObject::Create("VideoManager");
  obj->tag = VideoManager::kClassName;
  auto* video = obj->AddComponent<VideoManager>();
  sound->PlaySE(SoundManager::SE_WAVE1, 1, true);
  video->recording = true;
  // The start is refused at the call, while the loop begun before the recording goes on.
  sound->PlaySE(SoundManager::SE_TURN);
  engine.RunFrames(1);
  EXPECT_FALSE(audio.IsChannelPlaying(SoundManager::SE_TURN));
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_WAVE1));
  video->recording = false;
  sound->PlaySE(SoundManager::SE_TURN);
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_TURN));
}

TEST_F(SoundManagerTest, PauseAndResumeContinueMusicAndHeldEffects) {
  sound->PlayBGM(1);
  sound->PlaySE(SoundManager::SE_WAVE1, 0.5f, true);
  engine.RunFrames(20);
  const double music = audio.Music().position;
  const double wave = audio.Channel(SoundManager::SE_WAVE1).position;

  // Pausing the music holds the effects as well. Only channels that were playing get the pause
  // flag, and on resuming just those start again; SE_TURN stays silent.
  sound->PauseBGM(true);
  EXPECT_TRUE(sound->SEsources[SoundManager::SE_WAVE1].pause);
  EXPECT_FALSE(sound->SEsources[SoundManager::SE_TURN].pause) << "idle channels are not held";
  engine.RunFrames(60);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(audio.IsChannelPlaying(SoundManager::SE_WAVE1));
  sound->PauseBGM(false);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_WAVE1));
  EXPECT_FALSE(sound->SEsources[SoundManager::SE_WAVE1].pause);
  EXPECT_FALSE(audio.IsChannelPlaying(SoundManager::SE_TURN));
  // Exact equality holds because the 60 paused frames moved nothing and no frame has run since the
  // resume.
  EXPECT_EQ(audio.Music().position, music);
  EXPECT_EQ(audio.Channel(SoundManager::SE_WAVE1).position, wave);
  EXPECT_EQ(audio.Music().plays, 1) << "resumed, not restarted";
  EXPECT_EQ(audio.Channel(SoundManager::SE_WAVE1).plays, 1);
}

TEST_F(SoundManagerTest, OutOfRangeNumbersAndBusyChannelsAreIgnored) {
  // Tracks run from 0 to kTracks - 1, so kTracks is the first number past the end. A refused call
  // leaves currentBGM at its initial -1.
  for (int index : {-1, kTracks, 99}) sound->PlayBGM(index);
  EXPECT_EQ(audio.Music().plays, 0);
  EXPECT_EQ(sound->currentBGM, -1);
  for (int index : {-1, kEffects, 31, 99}) {
    sound->PlaySE(index);
    sound->StopSE(index);
    sound->SetSEVol(index, 0, 0.1f);
  }
  // Looks at every backend channel, so a bad number that ended up on some other channel would show
  // as well.
  for (int channel = 0; channel < AudioBackend::kChannelCount; ++channel) {
    EXPECT_EQ(audio.Channel(channel).plays, 0) << channel;
  }

  sound->PlaySE(SoundManager::SE_SELECT);
  engine.RunFrames(10);
  // 10 frames into a 1 s clip the channel is busy, so this call is dropped. The position, about
  // 0.167 s, shows that the first start plays on.
  sound->PlaySE(SoundManager::SE_SELECT);
  EXPECT_EQ(audio.Channel(SoundManager::SE_SELECT).plays, 1) << "a playing effect is not restarted";
  EXPECT_GT(audio.Channel(SoundManager::SE_SELECT).position, 0.1);
  EXPECT_FALSE(audio.Channel(SoundManager::SE_SELECT).loop);
  engine.RunFrames(60);
  EXPECT_FALSE(audio.IsChannelPlaying(SoundManager::SE_SELECT)) << "a one-shot ends with its clip";
  sound->PlaySE(SoundManager::SE_SELECT);
  EXPECT_EQ(audio.Channel(SoundManager::SE_SELECT).plays, 2);
}

TEST_F(SoundManagerTest, ALoopingChannelStaysLoopingAndADelayVariesThePitch) {
  sound->PlaySE(SoundManager::SE_WAVE1, 1, true);
  sound->StopSE(SoundManager::SE_WAVE1);
  // Called without the loop argument, PlaySE does not clear the loop setting from the earlier
  // start.
  sound->PlaySE(SoundManager::SE_WAVE1);
  EXPECT_TRUE(audio.Channel(SoundManager::SE_WAVE1).loop);
  EXPECT_FLOAT_EQ(audio.Channel(SoundManager::SE_WAVE1).pitch, 1);
  sound->StopSE(SoundManager::SE_WAVE1);

  float pitch = 1;
  bool moved = false;
  // Each round compares with the pitch of the round before. One draw could come out with no
  // change, so it is enough that the pitch moved once in eight. StopSE ends each round because a
  // busy channel would ignore the next start.
  for (int i = 0; i < 8; ++i) {
    sound->PlaySE(SoundManager::SE_WAVE1, 0.5f, true, 0, 1);
    EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_WAVE1)) << "a delay starts the sound at once";
    const float now = audio.Channel(SoundManager::SE_WAVE1).pitch;
    EXPECT_LE(std::abs(now - pitch), 0.1f + 1e-6f);
    moved = moved || now != pitch;
    pitch = now;
    sound->StopSE(SoundManager::SE_WAVE1);
  }
  EXPECT_TRUE(moved);
}

// A seed's ride must not depend on whether a sound card still plays an effect: the pitch draw may
// or may not happen, and the game's draws after it stay the same.
TEST_F(SoundManagerTest, APitchDrawLeavesTheGamesRandomSequenceAlone) {
  Random::Seed(42);
  const int expected = Random::Range(0, 1 << 30);
  // Seeding again repeats the sequence, so the draw after PlaySE equals the expected one only if
  // the effect took nothing from it.
  Random::Seed(42);
  sound->PlaySE(SoundManager::SE_WAVE1, 0.5f, false, 0, 1);
  // Without a pitch draw the comparison below would prove nothing.
  EXPECT_NE(audio.Channel(SoundManager::SE_WAVE1).pitch, 1.0f);
  EXPECT_EQ(Random::Range(0, 1 << 30), expected);
}

}  // namespace
}  // namespace kelpa::test
