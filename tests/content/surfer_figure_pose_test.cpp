// The figure's pose logic: the state and its "stall" tag, the triggers, paddle strokes kept in
// time with "PaddleSpeed", the goofy mirror image, feet on the deck, smooth blends, determinism,
// and the transforms it must leave to the ride.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/figure/surfer_board.h"
#include "content/figure/surfer_poses.h"
#include "content/surfer_figure_test_util.h"
#include "platform/core/engine.h"

namespace kelpa {
namespace {

using namespace surfer_test;

// Checks the pose logic from outside: a test sets Animator parameters, steps the figure's
// SurferPose, then reads back the state name, the tag, the stroke phase or the bone places. Most
// tests start from Riding, which stands the figure up and lets the pop-up finish, so that what
// follows is due to the parameters set afterwards. Nothing changes until the pose is stepped, so
// each change of parameters is followed by a Settle, a direct Step or, in the last test, frames of
// the engine. Bone places are compared in the figure's own frame.
class SurferFigurePose : public ::testing::Test {
 protected:
  GameObject* Riding(int body = 0, bool goofy = false) {
    GameObject* f = BuildSurferFigure(body);
    Anim(f).SetBool("Goofy", goofy);
    Anim(f).SetBool("TakeOff", true);
    Settle(f, 1.0f);
    return f;
  }
  static const Animator::StateInfo& State(GameObject* f) { return Anim(f).GetCurrentAnimatorStateInfo(0); }

  Engine engine;
};

TEST_F(SurferFigurePose, TheStallTagComesAfterABlendAndGoesAfterOne) {
  GameObject* f = Riding();
  EXPECT_EQ(State(f).name, "Ride");
  EXPECT_EQ(State(f).tag, "");
  Anim(f).SetBool("Stall", true);
  // One frame starts the blend without finishing it; the 0.3 s further down is long enough to
  // finish it.
  Settle(f, kFrame);
  EXPECT_EQ(State(f).tag, "") << "the tag waits for the blend";
  Settle(f, 0.3f);
  EXPECT_EQ(State(f).name, "Stall");
  EXPECT_TRUE(State(f).IsTag("stall"));
  // Into the barrel and facing the other way: still a stall pose, the tag holds throughout.
  Anim(f).SetBool("Barrel", true);
  // Stepped frame by frame, because a tag that dropped out for a single frame between the two
  // stall poses would go unseen after one long Settle.
  for (int i = 0; i < 10; ++i) {
    Settle(f, kFrame);
    EXPECT_TRUE(State(f).IsTag("stall"));
  }
  EXPECT_EQ(State(f).name, "Barrel");
  Anim(f).SetBool("TowardLeft", true);
  Settle(f, 0.3f);
  EXPECT_TRUE(State(f).IsTag("stall"));
  // Cleared: the pose leaves, the tag stays until that blend is most of the way.
  Anim(f).SetBool("Stall", false);
  // The mirror of the entry: one frame after the flag is cleared the tag must still be there.
  Settle(f, kFrame);
  EXPECT_TRUE(State(f).IsTag("stall"));
  Settle(f, 0.3f);
  EXPECT_EQ(State(f).name, "Ride");
  EXPECT_EQ(State(f).tag, "");
}

// Each case starts from a standing rider and changes a few parameters, so the cases also show
// which flag wins: Aerial over Stall, and FailCatch once TakeOff is cleared.
TEST_F(SurferFigurePose, NoOtherPoseCarriesTheStallTag) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> set;
    const char* state;
  };
  const Case cases[] = {
      {"paddling",
       [](Animator& a) {
         // Riding has set TakeOff, so it must be cleared to get back to paddling.
         a.SetBool("TakeOff", false);
         a.SetFloat("PaddleSpeed", 1);
       },
       "Paddle"},
      {"turning", [](Animator& a) { a.SetInteger("TurnAction", 4); }, "Ride"},
      {"fakie", [](Animator& a) { a.SetBool("Reverse", true); }, "Fakie"},
      {"aerial",
       [](Animator& a) {
         a.SetBool("Aerial", true);
         a.SetInteger("Grab", 5);
       },
       "Aerial"},
      // "Barrel" without "Stall" is no stall pose.
      {"barrel flag alone", [](Animator& a) { a.SetBool("Barrel", true); }, "Ride"},
      {"aerial over a stall",
       [](Animator& a) {
         a.SetBool("Stall", true);
         a.SetBool("Aerial", true);
       },
       "Aerial"},
      {"caught out",
       [](Animator& a) {
         a.SetBool("TakeOff", false);
         a.SetBool("FailCatch", true);
       },
       "FailCatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* f = Riding();
    c.set(Anim(f));
    // Longer than the 0.3 s in which the stall tag arrives in the test above, so a tag that was
    // merely late would show here.
    Settle(f, 0.5f);
    EXPECT_EQ(State(f).name, c.state);
    EXPECT_EQ(State(f).tag, "");
  }
}

TEST_F(SurferFigurePose, TriggersPlayTheirPoses) {
  GameObject* f = Riding();
  Anim(f).SetTrigger("justLanded");
  // Short enough to look in the middle of the landing, which has to give way to Ride by itself
  // during the next 0.6 s.
  Settle(f, 0.15f);
  EXPECT_EQ(State(f).name, "Landing");
  // The pose uses the trigger up; left set, it would start the landing again.
  EXPECT_FALSE(Anim(f).IsTriggerSet("justLanded"));
  Settle(f, 0.6f);
  EXPECT_EQ(State(f).name, "Ride");

  Anim(f).SetTrigger("PullOut");
  Settle(f, 0.5f);
  EXPECT_EQ(State(f).name, "PullOut");
  Anim(f).SetBool("Stall", true);  // a pull-out is the end of the ride's poses
  Settle(f, 0.5f);
  EXPECT_EQ(State(f).name, "PullOut");

  // A failed take-off fires the "TakeOff" trigger while the "TakeOff" bool stays clear.
  GameObject* g = BuildSurferFigure(1);
  Anim(g).SetFloat("PaddleSpeed", 0.8f);
  Settle(g, 0.5f);
  Anim(g).SetTrigger("TakeOff");
  Settle(g, 0.5f);
  EXPECT_EQ(State(g).name, "Fall");
  EXPECT_FALSE(Anim(g).GetBool("TakeOff"));
}

TEST_F(SurferFigurePose, ThePopUpPlaysBetweenPaddlingAndTheStance) {
  GameObject* f = BuildSurferFigure(0);
  EXPECT_EQ(State(f).name, "Paddle");
  const float proneHips = BonePosition(f, kBoneHips).y;
  Anim(f).SetBool("TakeOff", true);
  std::vector<std::string> seen;
  // A name is noted when it differs from the last one, so the list holds the order of the states
  // without their lengths. It begins with Paddle although the bool is already set, since the name
  // is still the old one after the first frame. A skipped, extra or repeated state breaks the
  // comparison.
  for (int i = 0; i < 30; ++i) {
    Settle(f, kFrame);
    if (seen.empty() || seen.back() != State(f).name) seen.push_back(State(f).name);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Paddle", "TakeOff", "Ride"}));
  EXPECT_GT(BonePosition(f, kBoneHips).y, proneHips + 0.4f);
}

TEST_F(SurferFigurePose, StrokesKeepTimeWithThePaddleSpeed) {
  float advanced[3];
  const float speeds[3] = {0, 0.3f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    GameObject* f = BuildSurferFigure(0);
    Anim(f).SetFloat("PaddleSpeed", speeds[i]);
    // Short enough that no stroke wraps round.
    const float before = Pose(f).strokePhase();
    const Vec3 hand = BonePosition(f, kBoneHandL);
    Settle(f, 0.5f);
    // A plain difference is valid as long as the phase has not wrapped, which limits how long the
    // figure may be settled.
    advanced[i] = Pose(f).strokePhase() - before;
    const float moved = glm::length(BonePosition(f, kBoneHandL) - hand);
    if (speeds[i] == 0) {
      EXPECT_LT(moved, 1e-4f) << "hands rest when there is no paddling";
    } else {
      EXPECT_GT(moved, 0.05f);
    }
  }
  // Exact on purpose: at speed zero the phase must not creep at all.
  EXPECT_EQ(advanced[0], 0.0f);
  EXPECT_GT(advanced[1], 0.0f);
  // Speed 1.0 against 0.3 must give 3.33 times the advance, so a fixed base rate added to the
  // speed would fail.
  EXPECT_NEAR(advanced[2] / advanced[1], 1.0f / 0.3f, 0.01f);  // the rate follows the speed
}

// Bone places of a figure (figure frame) after settling in the given parameters.
std::vector<Vec3> Settled(bool goofy, const std::function<void(Animator&)>& set) {
  GameObject* f = BuildSurferFigure(0);
  Anim(f).SetBool("Goofy", goofy);
  Anim(f).SetBool("TakeOff", true);
  set(Anim(f));
  // This covers the pop-up as well as the blend into the pose, since the figure starts out prone
  // with every parameter set at once.
  Settle(f, 1.5f);
  std::vector<Vec3> out;
  for (int b = 0; b < kSurferBoneCount; ++b) out.push_back(BonePosition(f, static_cast<SurferBone>(b)));
  return out;
}

// Compares each bone of the goofy figure with the opposite bone of the regular one, its x negated.
// If the regular left hand settles at (0.3, 1.0, 0.2), the goofy right hand must settle at (-0.3,
// 1.0, 0.2).
TEST_F(SurferFigurePose, GoofyIsTheMirrorImageOfRegular) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> regular, goofy;
  };
  // Turns pair up in the mirror as 1 with 2, 3 with 4 and 5 with 6, while 7 is its own partner.
  // The number is captured by value because the returned lambda outlives this call.
  auto turn = [](int t) { return [t](Animator& a) { a.SetInteger("TurnAction", t); }; };
  auto stall = [](bool barrel, bool left) {
    return [=](Animator& a) {
      a.SetBool("Stall", true);
      a.SetBool("Barrel", barrel);
      a.SetBool("TowardLeft", left);
    };
  };
  // A turn to the right is a turn to the left in the mirror; facing left becomes facing right.
  const Case cases[] = {
      {"stance", [](Animator&) {}, [](Animator&) {}},
      {"turning", turn(1), turn(2)},
      {"hard turn", turn(4), turn(3)},
      {"slash", turn(5), turn(6)},
      {"fast slash", turn(7), turn(7)},
      {"stall", stall(false, false), stall(false, true)},
      {"barrel", stall(true, true), stall(true, false)},
      {"grab",
       [](Animator& a) {
         a.SetBool("Aerial", true);
         // Grab 4 keeps its number in the mirror, unlike the paired turns: the hand and side
         // follow from the stance.
         a.SetInteger("Grab", 4);
       },
       [](Animator& a) {
         a.SetBool("Aerial", true);
         a.SetInteger("Grab", 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec3> r = Settled(false, c.regular), g = Settled(true, c.goofy);
    for (int b = 0; b < kSurferBoneCount; ++b) {
      const Vec3 mirror = r[OtherSide(static_cast<SurferBone>(b))] * Vec3(-1, 1, 1);
      EXPECT_LT(glm::length(g[b] - mirror), 1e-3f) << SurferBoneName(static_cast<SurferBone>(b));
    }
  }
}

TEST_F(SurferFigurePose, StanceFeetAndLeans) {
  // Regular: left foot forward, facing the +X rail; goofy: right foot forward, facing -X.
  for (bool goofy : {false, true}) {
    SCOPED_TRACE(goofy ? "goofy" : "regular");
    GameObject* f = Riding(0, goofy);
    const SurferBone front = goofy ? kBoneFootR : kBoneFootL, rear = goofy ? kBoneFootL : kBoneFootR;
    EXPECT_GT(BonePosition(f, front).z, BonePosition(f, rear).z + 0.4f);
    // The inverse rotation brings the chest's direction into the figure's frame. Its length is 1,
    // so an x above 0.7 means the chest points within about 45 degrees of the rail.
    const Vec3 facing = glm::inverse(f->transform.Rotation()) * Bone(f, kBoneChest)->transform.Forward();
    EXPECT_GT(goofy ? -facing.x : facing.x, 0.7f);
    // A right turn ("TurnAction" 1) leans the rider to the right, whichever foot is forward.
    const float neutral = BonePosition(f, kBoneHips).x;
    Anim(f).SetInteger("TurnAction", 1);
    Settle(f, 1.0f);
    // The signs are not flipped for goofy as they were for the facing: right is +X for both
    // stances.
    const float right = BonePosition(f, kBoneHips).x;
    Anim(f).SetInteger("TurnAction", 2);
    Settle(f, 1.0f);
    const float left = BonePosition(f, kBoneHips).x;
    EXPECT_GT(right, neutral + 0.03f);
    EXPECT_LT(left, neutral - 0.03f);
  }
}

// Tries 19 poses on each of the four bodies, with a new figure each time so that no parameter
// carries over from one pose to the next.
TEST_F(SurferFigurePose, FeetStayOnTheDeckAndHandsReachInEveryStandingPose) {
  std::vector<std::pair<std::string, std::function<void(Animator&)>>> poses;
  for (int t = 0; t <= 7; ++t)
    poses.push_back({"turn " + std::to_string(t), [t](Animator& a) { a.SetInteger("TurnAction", t); }});
  // Grab 0 is the aerial pose without a grab. Grab 6 is not in the list, so this test promises
  // nothing about feet or hands in it.
  for (int g : {0, 1, 2, 3, 4, 5, 7, 8}) {
    poses.push_back({"grab " + std::to_string(g), [g](Animator& a) {
                       a.SetBool("Aerial", true);
                       a.SetInteger("Grab", g);
                     }});
  }
  poses.push_back({"stall", [](Animator& a) { a.SetBool("Stall", true); }});
  poses.push_back({"barrel", [](Animator& a) {
                     a.SetBool("Stall", true);
                     a.SetBool("Barrel", true);
                   }});
  poses.push_back({"fakie", [](Animator& a) { a.SetBool("Reverse", true); }});
  for (int body = 0; body < 4; ++body) {
    for (const auto& [name, set] : poses) {
      SCOPED_TRACE(name + " body " + std::to_string(body));
      GameObject* f = Riding(body);
      set(Anim(f));
      Settle(f, 1.5f);
      const SurferSkeleton& s = Pose(f).skeleton;
      for (SurferBone foot : {kBoneFootL, kBoneFootR}) {
        const Transform& t = Bone(f, foot)->transform;
        for (float along : {-s.heel, s.toe}) {
          // Takes a point on the sole, below the ankle at the heel or the toe, from the foot's
          // frame to the world and on to the figure's frame. Checking both ends also catches a
          // foot that is tilted against the deck, whose height varies along z.
          const Vec3 sole = f->transform.InverseTransformPoint(t.TransformPoint({0, -s.ankleHeight, along}));
          EXPECT_NEAR(sole.y, BoardDeckHeight(sole.z), 0.015f) << SurferBoneName(foot);
        }
      }
      // Every aim within an arm's length is met.
      for (int i = 0; i < 2; ++i) {
        const SurferBone upper = i == kLeft ? kBoneUpperArmL : kBoneUpperArmR;
        const SurferBone hand = i == kLeft ? kBoneHandL : kBoneHandR;
        const Vec3 aim = Pose(f).pose().wrist[i];
        // The distance is measured from the shoulder. With an arm of 0.60, aims nearer than 0.57
        // are checked; farther ones would need an almost straight arm or lie out of reach.
        if (glm::length(aim - BonePosition(f, upper)) < 0.95f * s.ArmLength()) {
          EXPECT_LT(glm::length(BonePosition(f, hand) - aim), 2e-3f) << SurferBoneName(hand);
        }
      }
    }
  }
}

// One figure goes through all the steps in order, and parameters stay set from step to step.
// Barrel and TowardLeft, for instance, are still on when Stall is cleared. Reordering the steps
// therefore changes which blends are tested.
TEST_F(SurferFigurePose, PosesBlendWithoutJumpsAndKneesGoRoundTheBoard) {
  const std::vector<std::function<void(Animator&)>> steps = {
      [](Animator& a) { a.SetBool("TakeOff", true); },
      [](Animator& a) { a.SetBool("Stall", true); },
      [](Animator& a) {
        a.SetBool("Barrel", true);
        a.SetBool("TowardLeft", true);
      },
      [](Animator& a) {
        a.SetBool("Stall", false);
        a.SetInteger("TurnAction", 7);
      },
      [](Animator& a) {
        a.SetBool("Aerial", true);
        a.SetInteger("Grab", 6);
      },
      [](Animator& a) {
        a.SetBool("Aerial", false);
        a.SetTrigger("justLanded");
      },
      [](Animator& a) { a.SetTrigger("PullOut"); },
  };
  GameObject* f = BuildSurferFigure(3);
  Anim(f).SetFloat("PaddleSpeed", 1.2f);
  Settle(f, 1.0f);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::vector<Vec3>> paths(kSurferBoneCount);
    // The place before the change goes in first, so a jump on the very first frame is counted too.
    for (int b = 0; b < kSurferBoneCount; ++b)
      paths[b].push_back(BonePosition(f, static_cast<SurferBone>(b)));
    steps[i](Anim(f));
    for (int frame = 0; frame < 30; ++frame) {
      Settle(f, kFrame);
      for (int b = 0; b < kSurferBoneCount; ++b)
        paths[b].push_back(BonePosition(f, static_cast<SurferBone>(b)));
      for (SurferBone knee : {kBoneLowerLegL, kBoneLowerLegR}) {
        const Vec3 k = BonePosition(f, knee);
        EXPECT_GE(k.y, KneeAboveDeck(k) - 1e-3f) << SurferBoneName(knee) << " frame " << frame;
      }
    }
    // No frame takes a joint a large share of its whole way at once.
    float widest = 0;
    // For each joint, span is its greatest distance from the start and step its longest move in
    // one frame. A joint that gets 0.5 away may move 0.21 in a frame, while one that snaps there
    // at once has a step of 0.5 and fails. The added 0.01 leaves room for joints that hardly move.
    for (int b = 0; b < kSurferBoneCount; ++b) {
      float span = 0, step = 0;
      for (size_t k = 1; k < paths[b].size(); ++k) {
        span = std::max(span, glm::length(paths[b][k] - paths[b][0]));
        step = std::max(step, glm::length(paths[b][k] - paths[b][k - 1]));
      }
      EXPECT_LE(step, 0.4f * span + 0.01f) << SurferBoneName(static_cast<SurferBone>(b)) << " span " << span;
      widest = std::max(widest, span);
    }
    // Without this, a step that moved nothing would pass the checks above.
    EXPECT_GT(widest, 0.15f);
  }
}

TEST_F(SurferFigurePose, TheSameParametersGiveTheSamePose) {
  auto run = []() {
    GameObject* f = BuildSurferFigure(1);
    std::vector<Quat> out;
    // Uneven frame times, taken in turn, so that sameness is not shown for one fixed rate alone.
    // Both runs see the same sequence; different frame times are not expected to give equal poses.
    const float dts[] = {1.0f / 30, 1.0f / 60, 0.05f};
    for (int frame = 0; frame < 120; ++frame) {
      Animator& a = Anim(f);
      a.SetFloat("PaddleSpeed", 0.01f * static_cast<float>(frame));
      if (frame == 40) a.SetBool("TakeOff", true);
      if (frame == 60) a.SetInteger("TurnAction", 3);
      if (frame == 70) a.SetBool("Stall", true);
      if (frame == 90) a.SetBool("Aerial", true);
      if (frame == 95) a.SetInteger("Grab", 2);
      if (frame == 110) a.SetTrigger("justLanded");
      Pose(f).Step(dts[frame % 3]);
      for (int b = 0; b < kSurferBoneCount; ++b)
        out.push_back(Bone(f, static_cast<SurferBone>(b))->transform.localRotation);
      // The hips' place is packed into a quaternion with w = 1, so one list holds rotations and
      // places alike.
      out.push_back(Quat(1, BonePosition(f, kBoneHips)));
    }
    return out;
  };
  const std::vector<Quat> a = run(), b = run();
  // Must stop the test on failure, because the loop below indexes both lists by the size of the
  // first.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << i;
}

TEST_F(SurferFigurePose, TheFigureAndItsRigAreLeftToTheRide) {
  GameObject* f = BuildSurferFigure(0);
  // Values other than the defaults, so that a pose which reset or overwrote the figure's transform
  // would be noticed.
  f->transform.localPosition = {0, -0.25f, -1.2f};
  f->transform.localRotation = math::Euler(-10, 0, 20);
  Transform* rig = f->transform.Find("rig");
  const Vec3 rigAt = rig->localPosition;
  Anim(f).SetBool("TakeOff", true);
  // The fall is a pose in which moving the whole figure would be an easy mistake; the motion must
  // stay in the bones below the rig.
  Anim(f).SetTrigger("TakeOff");
  Settle(f, 1.0f);
  EXPECT_EQ(f->transform.localPosition, Vec3(0, -0.25f, -1.2f));
  EXPECT_EQ(f->transform.localRotation, math::Euler(-10, 0, 20));
  EXPECT_EQ(rig->localPosition, rigAt);
  EXPECT_EQ(rig->localRotation, Quat(1, 0, 0, 0));
}

TEST_F(SurferFigurePose, RunsEveryFrameOfTheEngine) {
  GameObject* f = BuildSurferFigure(0);
  Anim(f).SetBool("TakeOff", true);
  Anim(f).SetBool("Stall", true);
  // Nothing steps the pose by hand here, so reaching Stall proves that the engine's frames drive
  // it.
  engine.RunFrames(60);
  EXPECT_EQ(State(f).name, "Stall");
  EXPECT_TRUE(State(f).IsTag("stall"));
}

}  // namespace
}  // namespace kelpa
