// Timed sequences: each wait resumes on its clock and at its place in the frame, and a routine
// ends with the component that runs it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {

using Calls = std::vector<std::string>;

// Runs coroutines on an engine stepped by hand and checks in which frame, and where inside it,
// each wait resumes. The small routines below either set a flag or append a note to a shared list,
// and every note carries the frame number, so one comparison of the list checks order and timing
// together. A routine is started through StartCoroutine on a component, and RunFrame or RunFrames
// then moves the clock. The last test ends that component or its object in several ways and checks
// that the routine stops with it.
std::string At(const std::string& what) {
  return what + " " + std::to_string(Time::frameCount());
}

// Notes its Update, LateUpdate and OnGUI with the frame number; runs an optional callback in Update.
class FrameNotes : public ComponentT<FrameNotes> {
 public:
  explicit FrameNotes(Calls* out) : out_(out) {}
  void Update() override {
    out_->push_back(At("update"));
    // The frame's own note is already in the list here, so whatever the callback starts is noted
    // after "update".
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { out_->push_back(At("late")); }
  void OnGUI() override { out_->push_back(At("gui")); }
  std::function<void()> onUpdate;

 private:
  // Not owned: the list must outlive the component.
  Calls* out_;
};

// Has no behaviour of its own; it exists to carry routines, whose life is tied to it.
class Owner : public ComponentT<Owner> {};

// Writes through the raw pointer after the wait, so the flag must still exist whenever the routine
// can resume.
Routine WaitGameTime(float seconds, bool* done) {
  co_await WaitForSeconds(seconds);
  *done = true;
}

Routine WaitRealTime(float seconds, bool* done) {
  co_await WaitForSecondsRealtime(seconds);
  *done = true;
}

Routine Inner(Calls* out) {
  out->push_back(At("inner begins"));
  co_await NextFrame();
  out->push_back(At("inner ends"));
}

Routine Instant(Calls* out) {
  out->push_back(At("instant"));
  // There is no wait in this body, so this keyword is what makes it a coroutine.
  co_return;
}

// Awaits one child that spans a frame and one that finishes at once, to show that neither costs
// the parent an extra frame.
Routine Outer(Calls* out) {
  out->push_back(At("outer begins"));
  co_await Inner(out);
  out->push_back(At("outer resumes"));
  co_await Instant(out);
  co_await NextFrame();
  out->push_back(At("outer ends"));
}

Routine AtEndOfFrame(Calls* out) {
  co_await EndOfFrame();
  out->push_back(At("end of frame"));
  co_await EndOfFrame();
  out->push_back(At("end of frame"));
}

Routine Until(const bool* flag, Calls* out) {
  // The flag is captured by address, so changes made after the routine starts are seen, and the
  // flag must outlive the wait.
  co_await WaitUntil([flag] { return *flag; });
  out->push_back(At("until"));
}

// Counts once when started and once per frame after that, so three frames give 4. It has no end of
// its own: its owner has to stop it.
Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

class CoreRoutine : public ::testing::Test {
 protected:
  // 50 fps: frame k ends at game time 0.02 k.
  CoreRoutine() {
    Time::SetTargetFrameRate(50);
    owner = GameObject::Create("Owner")->AddComponent<Owner>();
  }
  // Declared before the engine, so it is destroyed after it and the components' pointers to it
  // stay valid until the engine is gone.
  Calls calls;
  Engine engine;
  Owner* owner;
};

TEST_F(CoreRoutine, TimeWaitsFollowTheirClock) {
  struct Case {
    const char* name;
    bool realtime;
    float timeScale;
    int framesToResume;  // 0: never within 100 frames
  };
  const Case cases[] = {
      {"game time", false, 1, 25},
      {"game time at half speed", false, 0.5f, 50},
      {"game time at scale 0", false, 0, 0},
      {"real time at scale 0", true, 0, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Time::SetTargetFrameRate(50);
    Time::SetTimeScale(c.timeScale);
    Owner* o = GameObject::Create("O")->AddComponent<Owner>();
    bool done = false;
    o->StartCoroutine(c.realtime ? WaitRealTime(0.5f, &done) : WaitGameTime(0.5f, &done));
    int frames = 0;
    // At scale 0 a game-time wait makes no progress, so the cap of 100 frames ends the loop. A
    // finished case needs 0.5 / 0.02 = 25 frames, or 50 at half speed.
    while (!done && frames < 100) {
      e.RunFrame();
      ++frames;
    }
    EXPECT_EQ(done ? frames : 0, c.framesToResume);
  }
}

TEST_F(CoreRoutine, GameTimeWaitResumesWhenTheScaleComesBack) {
  bool done = false;
  owner->StartCoroutine(WaitGameTime(0.5f, &done));
  engine.RunFrames(10);
  Time::SetTimeScale(0);
  engine.RunFrames(50);
  EXPECT_FALSE(done);
  Time::SetTimeScale(1);
  // The 10 frames before the pause gave 0.2 s and the 50 paused ones nothing. These 14 bring the
  // total to 0.48 s, and one more frame reaches 0.5 s.
  engine.RunFrames(14);
  EXPECT_FALSE(done);
  engine.RunFrame();
  EXPECT_TRUE(done);
  EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-6);
}

// Durations are floats: 0.1f is a little more than 0.1, 0.7f a little less. A wait of a whole
// number of frames must end on that frame either way.
TEST_F(CoreRoutine, WaitOfWholeFramesEndsOnThatFrameWhateverTheFloatRounding) {
  for (float seconds : {0.1f, 0.3f, 0.7f, 1.1f, 2.3f, 9.9f}) {
    SCOPED_TRACE(seconds);
    for (bool realtime : {false, true}) {
      Engine e;
      Time::SetTargetFrameRate(50);
      Owner* o = GameObject::Create("O")->AddComponent<Owner>();
      bool done = false;
      o->StartCoroutine(realtime ? WaitRealTime(seconds, &done) : WaitGameTime(seconds, &done));
      int frames = 0;
      while (!done && frames < 1000) {
        e.RunFrame();
        ++frames;
      }
      // Rounded, because the float quotient can fall just off a whole number: 0.1f / 0.02 is
      // slightly above 5 and must count as 5 frames.
      EXPECT_EQ(frames, static_cast<int>(std::lround(seconds / 0.02)))
          << (realtime ? "real time" : "game time");
    }
  }
}

TEST_F(CoreRoutine, NestedRoutineRunsToItsEndInsideItsParent) {
  owner->StartCoroutine(Outer(&calls));
  // The routine runs up to its first wait inside StartCoroutine, before a frame has been run,
  // hence frame 0.
  EXPECT_EQ(calls, (Calls{"outer begins 0", "inner begins 0"}));
  engine.RunFrames(3);
  EXPECT_EQ(calls, (Calls{"outer begins 0", "inner begins 0", "inner ends 1", "outer resumes 1", "instant 1",
                          "outer ends 2"}));
  EXPECT_EQ(engine.RunningRoutines(), 0u);
}

TEST_F(CoreRoutine, EndOfFrameResumesAfterTheDrawingOfItsFrame) {
  FrameNotes* notes = GameObject::Create("Notes")->AddComponent<FrameNotes>(&calls);
  notes->onUpdate = [&] {
    // Started in the Update of frame 2, it first resumes after that frame's OnGUI. Its second wait
    // begins at that point and must last until the end of frame 3.
    if (Time::frameCount() == 2) notes->StartCoroutine(AtEndOfFrame(&calls));
  };
  engine.RunFrames(3);
  EXPECT_EQ(calls, (Calls{"update 1", "late 1", "gui 1", "update 2", "late 2", "gui 2", "end of frame 2",
                          "update 3", "late 3", "gui 3", "end of frame 3"}));
}

TEST_F(CoreRoutine, WaitUntilResumesAfterUpdateInTheFrameItsConditionHolds) {
  bool flag = false;
  FrameNotes* notes = GameObject::Create("Notes")->AddComponent<FrameNotes>(&calls);
  notes->onUpdate = [&] { flag = Time::frameCount() >= 3; };
  owner->StartCoroutine(Until(&flag, &calls));
  engine.RunFrames(4);
  EXPECT_EQ(calls, (Calls{"update 1", "late 1", "gui 1", "update 2", "late 2", "gui 2", "update 3", "until 3",
                          "late 3", "gui 3", "update 4", "late 4", "gui 4"}));
}

TEST_F(CoreRoutine, RoutineEndsWithItsComponentOrItsObjectsDeactivation) {
  struct Case {
    const char* name;
    // The second callback tries to revive the routine. It is null where the object or component
    // was destroyed, since those pointers can no longer be used.
    std::function<void(GameObject*parent, GameObject*obj, Owner*c)> end, after;
  };
  const Case cases[] = {
      {"component destroyed", [](GameObject*, GameObject*, Owner* c) { GameObject::Destroy(c); }, nullptr},
      {"object destroyed", [](GameObject*, GameObject* o, Owner*) { GameObject::Destroy(o); }, nullptr},
      {"parent destroyed", [](GameObject* p, GameObject*, Owner*) { GameObject::Destroy(p); }, nullptr},
      {"object deactivated", [](GameObject*, GameObject* o, Owner*) { o->SetActive(false); },
       [](GameObject*, GameObject* o, Owner*) { o->SetActive(true); }},
      {"parent deactivated", [](GameObject* p, GameObject*, Owner*) { p->SetActive(false); },
       [](GameObject* p, GameObject*, Owner*) { p->SetActive(true); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* obj = GameObject::Create("Obj", &parent->transform);
    Owner* c = obj->AddComponent<Owner>();
    int ticks = 0;
    c->StartCoroutine(CountFrames(&ticks));
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4);
    k.end(parent, obj, c);
    engine.RunFrame();
    // Read after a full frame, so the test does not fix whether a last tick may still happen in
    // the frame that ends the routine.
    const int atEnd = ticks;
    if (k.after) k.after(parent, obj, c);
    engine.RunFrames(3);
    // Switching the object back on must not resume the old routine.
    EXPECT_EQ(ticks, atEnd);
    EXPECT_EQ(engine.RunningRoutines(), 0u);
    engine.DestroyAll();
  }
}

}  // namespace
}  // namespace kelpa
