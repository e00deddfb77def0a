// Recording the ride buttons and playing them back: the same steps, the same steering, the same
// press counts; replays that do not fit the run are refused with a message that says why.

#include "input/input_recorder.h"

#include <fstream>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "input/replay_file.h"
#include "input_fixture.h"
#include "platform/core/random.h"

namespace kelpa::test {
namespace {

constexpr uint64_t kSeed = 4711;

// What the surfer would see after one step.
struct Sample {
  bool a, b, left, right;
  float dirH;
  int presses;
  friend bool operator==(const Sample&, const Sample&) = default;
  friend void PrintTo(const Sample& s, std::ostream* os) {
    *os << "A " << s.a << " B " << s.b << " Left " << s.left << " Right " << s.right << " DirH " << s.dirH
        << " presses " << s.presses;
  }
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class InputRecorderTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    env.UseDataFolder("kelpa_replay");
  }
  std::string File(const std::string& name) const { return env.DataFolderPath() + "/" + name; }

  // Fingers on the buttons at random, with a few fixed moments: a held A that is released, clicked
  // and pressed again between two steps, and a quick tap of A that is up again before the next step
  // (both count as a press, and a replay must count them too).
  void Fiddle(int frame) {
    static const char* const names[] = {"BtnLeft", "BtnRight", "BtnA", "BtnB"};
    for (const char* name : names) {
      if (Random::Value() >= 0.07f) continue;
      UIButton* b = Button(name);
      if (b->IsPressed()) {
        b->Release();
        b->Click();
      } else {
        b->Press();
      }
    }
    if (frame % 97 == 40) {
      UIButton* a = Button("BtnA");
      if (!a->IsPressed()) a->Press();
      a->Release();
      a->Click();
      a->Press();
    }
    if (frame % 89 == 20 && !Button("BtnA")->IsPressed()) {
      UIButton* a = Button("BtnA");
      a->Press();
      a->Release();
      a->Click();
    }
  }

  // Runs rides of these many steps, a scene load before each but the first; samples every step.
  std::vector<Sample> Ride(const std::vector<int>& rides, bool fingers) {
    std::vector<Sample> out;
    for (size_t r = 0; r < rides.size(); ++r) {
      if (r > 0) Load();
      for (int i = 0; i < rides[r]; ++i) {
        if (fingers) Fiddle(i);
        Steps(1);
        out.push_back({InputManager::A(), InputManager::B(), InputManager::Left(), InputManager::Right(),
                       InputManager::DirH(), InputManager::NumOfReleasedA()});
      }
    }
    return out;
  }

  // Records rides of these lengths with random fingers into "take.replay".
  std::vector<Sample> Record(const std::vector<int>& rides) {
    Random::Seed(kSeed);
    InputRecorder::StartRecording(File("take.replay"), kInputScene, kSeed);
    std::vector<Sample> samples = Ride(rides, true);
    EXPECT_TRUE(InputRecorder::StopRecording());
    return samples;
  }

  // A fresh start of the run, as a new process with --replay would make it; the scene starts with
  // the first step of the first ride.
  void Restart() {
    InputManager::ResetForTests();
    Load();
  }
  void Load() { ASSERT_TRUE(engine.LoadSceneNow(kInputScene)); }
};

TEST_F(InputRecorderTest, AReplayGivesBackEveryStepAcrossSceneLoads) {
  const std::vector<int> rides = {300, 180, 120};
  const std::vector<Sample> recorded = Record(rides);
  std::set<std::tuple<bool, bool, bool, bool, float>> seen;
  for (const Sample& s : recorded) seen.insert({s.a, s.b, s.left, s.right, s.dirH});
  ASSERT_GT(seen.size(), 20u) << "the fingers should have tried many states";

  Restart();
  std::string error;
  ASSERT_TRUE(InputRecorder::LoadReplay(File("take.replay"), "inputride", kSeed, &error)) << error;
  EXPECT_EQ(error, "");
  // Recording the replay must give the same file back.
  InputRecorder::StartRecording(File("again.replay"), kInputScene, kSeed);
  Random::Seed(kSeed + 1);
  const std::vector<Sample> replayed = Ride(rides, true);  // other fingers, which must be ignored
  ASSERT_TRUE(InputRecorder::StopRecording());

  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "step " << i;
  EXPECT_EQ(ReadText(File("again.replay")), ReadText(File("take.replay")));

  EXPECT_TRUE(InputRecorder::IsReplaying());
  Steps(1);
  EXPECT_FALSE(InputRecorder::IsReplaying());
  EXPECT_TRUE(Log::Contains("finished after 600 steps"));
  EXPECT_EQ(InputManager::Source(), InputSource::Buttons);
  EXPECT_FALSE(InputManager::A() || InputManager::B() || InputManager::Left() || InputManager::Right())
      << "the replay lets go of the buttons when it ends";
}

TEST_F(InputRecorderTest, ADriftingRideCostsThatRideOnly) {
  const std::vector<Sample> recorded = Record({100, 150});
  const std::vector<Sample> secondRide(recorded.begin() + 100, recorded.end());
  struct Case {
    int firstRide;
    const char* warning;
  };
  const Case cases[] = {
      {60, "ride 1 ended after 60 of its 100 recorded steps"},
      {130, "ride 1 runs past its 100 recorded steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstRide);
    Restart();
    Log::ClearCaptured();
    std::string error;
    ASSERT_TRUE(InputRecorder::LoadReplay(File("take.replay"), kInputScene, kSeed, &error)) << error;
    const std::vector<Sample> replayed = Ride({c.firstRide, 150}, false);
    EXPECT_TRUE(Log::Contains(c.warning));
    for (int i = 100; i < c.firstRide; ++i) {
      EXPECT_FALSE(replayed[i].a || replayed[i].b || replayed[i].left || replayed[i].right)
          << "past its recording a ride waits with the buttons up, step " << i;
    }
    const std::vector<Sample> second(replayed.begin() + c.firstRide, replayed.end());
    EXPECT_TRUE(second == secondRide) << "the next scene load realigns the replay";
  }
}

TEST_F(InputRecorderTest, AReplayOfAnotherRunIsRefused) {
  Record({40});
  const std::string path = File("take.replay");
  struct Case {
    std::string scene;
    uint64_t seed;
    std::string error;  // empty: accepted
  };
  const Case cases[] = {
      {"InputRide", kSeed, ""},
      {"INPUTRIDE", kSeed, ""},  // scene names are case-insensitive
      {"Ocean2", kSeed, "replay " + path + " was made in scene InputRide, not Ocean2"},
      {"InputRide", 4712, "replay " + path + " was made with seed 4711, not 4712"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + " " + std::to_string(c.seed));
    InputRecorder::ResetForTests();
    std::string error;
    EXPECT_EQ(InputRecorder::LoadReplay(path, c.scene, c.seed, &error), c.error.empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(InputRecorder::IsReplaying(), c.error.empty());
    EXPECT_EQ(InputManager::Source(), c.error.empty() ? InputSource::Replay : InputSource::Buttons);
  }
}

TEST_F(InputRecorderTest, AMalformedReplayIsRefusedNamingTheLine) {
  const std::string head = "kelpa-replay 1 seed 4711 scene InputRide\n";
  struct Case {
    std::string text;
    std::string error;  // after "replay PATH "
  };
  const Case cases[] = {
      {"", "line 1: the file is empty"},
      {"hello\n", "line 1: not a replay file (it should start with \"kelpa-replay\")"},
      {"kelpa-replay 2 seed 4711 scene InputRide\nend 0\n",
       "line 1: version 2 is not one this build reads (1)"},
      {"kelpa-replay 1 seed -3 scene InputRide\nend 0\n", "line 1: expected \"seed N\" after the version"},
      {"kelpa-replay 1 seed 4711 scene\nend 0\n", "line 1: the scene name is missing"},
      {"kelpa-replay 1 seed 4711 scene \r\r\nend 0\n", "line 1: the scene name is missing"},
      {"kelpa-replay 1 seed 4711 place X\nend 0\n", "line 1: expected \"scene NAME\" after the seed"},
      {"kelpa-replay 1 seed 4711 scene Input\x01Ride\nend 0\n",
       "line 1: the scene name has a control character"},
      {head + "0*3\nend 3\n", "line 2: expected \"ride STEPS\" before the steps, got \"0*3\""},
      {head + "ride 3\n0*2\nend 3\n", "line 4: ride 1 has 2 of its 3 steps"},
      {head + "ride 3\n0*2 5*2\nend 3\n", "line 3: the runs add up to more than the ride's 3 steps"},
      {head + "ride 3\n0*2 40*1\nend 3\n",
       "line 3: bad run \"40*1\" (expected STATE*COUNT: STATE 0..3f in hexadecimal, COUNT 1 or more)"},
      {head + "ride 3\n0*3x\n",
       "line 3: bad run \"0*3x\" (expected STATE*COUNT: STATE 0..3f in hexadecimal, "
       "COUNT 1 or more)"},
      {head + "ride 1\n1*0 1*1\nend 1\n",
       "line 3: bad run \"1*0\" (expected STATE*COUNT: STATE 0..3f in hexadecimal, COUNT 1 or more)"},
      {head + "ride 2\n1f*2\n", "line 3: the file ends before its \"end\" line (cut short?)"},
      {head + "ride 2\n1f*2\nend 3\n", "line 4: \"end\" says 3 steps, the rides hold 2"},
      {head + "ride 2\n1f*2\nend 2\nride 1\n", "line 5: text after the \"end\" line"},
      {head + "ride 2\n\n1f*2\nend 2\n", "line 3: an empty line"},
  };
  const std::string path = File("bad.replay");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    std::string error;
    EXPECT_FALSE(InputRecorder::LoadReplay(path, kInputScene, kSeed, &error));
    EXPECT_EQ(error, "replay " + path + " " + c.error);
    EXPECT_FALSE(InputRecorder::IsReplaying());
  }

  std::string error;
  EXPECT_FALSE(InputRecorder::LoadReplay(File("none.replay"), kInputScene, kSeed, &error));
  EXPECT_EQ(error, "replay " + File("none.replay") + ": cannot be read (No such file or directory)");
}

TEST(ReplayFileTest, StepsSurviveTheTextWithRunsAndLineBreaks) {
  ReplayFile f;
  f.scene = "Ocean 1";  // a scene name may hold blanks
  f.seed = 18446744073709551615u;
  f.BeginRide();
  for (int i = 0; i < 200; ++i) f.AddStep(static_cast<uint8_t>((i / 3) % 32));
  f.BeginRide();  // a scene load with no steps
  f.BeginRide();
  for (int i = 0; i < 1000; ++i) f.AddStep(ReplayFile::BIT_LEFT);

  const std::string text = f.Serialize();
  ReplayFile back;
  std::string error;
  ASSERT_TRUE(ReplayFile::Parse(text, "x", &back, &error)) << error;
  EXPECT_EQ(back.scene, f.scene);
  EXPECT_EQ(back.seed, f.seed);
  ASSERT_EQ(back.rides.size(), 3u);
  for (size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(back.rides[r].steps, f.rides[r].steps);
    ASSERT_EQ(back.rides[r].runs.size(), f.rides[r].runs.size());
    for (size_t i = 0; i < f.rides[r].runs.size(); ++i) {
      EXPECT_EQ(back.rides[r].runs[i].state, f.rides[r].runs[i].state);
      EXPECT_EQ(back.rides[r].runs[i].count, f.rides[r].runs[i].count);
    }
  }
  EXPECT_EQ(back.rides[2].runs.size(), 1u) << "a held state is one run";
}

// A name read with stray blanks or carriage returns at its end is written back as it was read
// (the fuzzer's find: "scene X\r\r\r\n" lost one "\r" on each round trip).
TEST(ReplayFileTest, ASceneNameWithTrailingBlanksReadsBackTheSame) {
  ReplayFile f;
  std::string error;
  ASSERT_TRUE(
      ReplayFile::Parse("kelpa-replay 1 seed 5 scene 1 see5 \r\r\r\r\nride 0\nend 0\n", "x", &f, &error))
      << error;
  EXPECT_EQ(f.scene, "1 see5");
  ReplayFile again;
  ASSERT_TRUE(ReplayFile::Parse(f.Serialize(), "again", &again, &error)) << error;
  EXPECT_EQ(again.scene, f.scene);
}

}  // namespace
}  // namespace kelpa::test
