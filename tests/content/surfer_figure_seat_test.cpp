// The figure drawn where the ride puts it: its board floats on the face while the surfer rides,
// a failed take-off leaves the rider by the board instead of throwing him away, he crouches under
// a lip lower than his head, and a board rolled onto its rail does not lay him flat.

#include "content/figure/surfer_board.h"
#include "content/ride_play_fixture.h"
#include "content/surfer_figure_test_util.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

namespace kelpa::ride_play {
namespace {

// Height of a point over the water along the board's up: negative under the surface (the ray
// from above meets the water before reaching it).
float OverTheWater(Vec3 p, Vec3 up) {
  constexpr float kFrom = 2;
  RaycastHit hit;
  if (!Physics::Raycast(p + kFrom * up, -up, 2 * kFrom, &hit)) return 99;
  return hit.distance - kFrom;
}

// The face curves under a straight board: a deck awash by this much still shows.
constexpr float kAwash = 0.02f;

using FigureSeat = RidePlay;

TEST_P(FigureSeat, TheDeckStaysAboveTheWaterAfterTheTakeOff) {
  Load();
  ASSERT_TRUE(StrokesShortOfOne());
  ASSERT_TRUE(WaitForTilt(27, 6));
  Stroke();
  Steps(3);
  ASSERT_TRUE(Standing());
  // Stood up from a steep face (where the paddler's height offset still lasts), then a second
  // and a half down the line.
  for (int i = 0; i < 75 && !Over(); ++i) {
    Trim();
    Step();
    const Transform& board = pp->surfboard->transform;
    const Vec3 deck = board.TransformPoint(Vec3(0, BoardDeckHeight(0), 0));
    EXPECT_GT(OverTheWater(deck, board.Up()), -kAwash) << "step " << i << ": the deck is under the water";
  }
}

TEST_P(FigureSeat, AFailedTakeOffLeavesTheRiderByHisBoard) {
  Load(3);
  // Nobody paddles: the face tips the board over and the take-off fails.
  for (int i = 0; i < 8 * kStepsPerSecond && !pp->wipeout; ++i) Step();
  ASSERT_TRUE(pp->wipeout);
  ASSERT_NE(pp->rig, nullptr);
  for (int i = 0; i < kStepsPerSecond / 4; ++i) {
    Step();
    const float apart = glm::length(pp->rig->transform.Position() - pp->surfboard->transform.Position());
    EXPECT_LT(apart, 2.5f) << "step " << i << ": the rider is " << apart << " from his board";
  }
}

INSTANTIATE_TEST_SUITE_P(FourSpots, FigureSeat,
                         ::testing::Values(Wave{"Pipeline", false}, Wave{"Peniche", true},
                                           Wave{"BarraDaTijuca", false}, Wave{"teahupoo", false}),
                         WaveName);

using namespace surfer_test;

// A lip: a flat sheet at `height` over the deck, its face looking down into the barrel as a lip's
// underside does (so rays from below meet it).
void AddLip(float height) {
  GameObject* lip = GameObject::Create("lip");
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-3, height, -3}, {3, height, -3}, {3, height, 3}, {-3, height, 3}};
  m->normals.assign(4, Vec3(0, -1, 0));
  m->uv.assign(4, Vec2(0));
  m->subMeshes = {{0, 1, 2, 0, 2, 3}};
  lip->AddComponent<MeshCollider>()->SetMesh(m);
}

class FigureUnderTheLip : public ::testing::Test {
 protected:
  GameObject* Standing(float seconds = 1.5f) {
    GameObject* f = BuildSurferFigure(0);
    Anim(f).SetBool("TakeOff", true);
    Settle(f, seconds);
    return f;
  }
  float Top(GameObject* f) { return Bone(f, kBoneHead)->transform.TransformPoint(Vec3(0, 0.28f, 0.02f)).y; }
  Engine engine;
};

TEST_F(FigureUnderTheLip, TheRiderCrouchesUnderALipLowerThanHisHeadAndKeepsHisFeet) {
  GameObject* open = Standing();
  const float tall = Top(open);
  const Vec3 feet[2] = {BonePosition(open, kBoneFootL), BonePosition(open, kBoneFootR)};
  GameObject::Destroy(open);
  engine.RunFrame();

  struct Case {
    float lip;  // over the deck
    bool ducks;
  };
  for (const Case c : {Case{tall + 0.5f, false}, Case{tall - 0.3f, true}, Case{tall - 0.5f, true}}) {
    SCOPED_TRACE(c.lip);
    AddLip(c.lip);
    GameObject* f = Standing();
    if (c.ducks) {
      EXPECT_LT(Top(f), c.lip - 0.05f) << "the head stays in the lip";
    } else {
      EXPECT_NEAR(Top(f), tall, 0.01f) << "a high lip needs no crouch";
    }
    EXPECT_NEAR(glm::distance(BonePosition(f, kBoneFootL), feet[0]), 0, 0.01f);
    EXPECT_NEAR(glm::distance(BonePosition(f, kBoneFootR), feet[1]), 0, 0.01f);
    engine.DestroyAll();
    engine.RunFrame();
  }
}

TEST_F(FigureUnderTheLip, ABoardOnItsRailLeavesTheRiderMoreUprightThanTheBoard) {
  auto trunk = [&](float roll) {
    GameObject* f = BuildSurferFigure(0);
    f->transform.localRotation = math::Euler(0, 0, roll);
    Anim(f).SetBool("TakeOff", true);
    Settle(f, 1.5f);
    const Vec3 t = Bone(f, kBoneHead)->transform.Position() - Bone(f, kBoneHips)->transform.Position();
    GameObject::Destroy(f);
    engine.RunFrame();
    return glm::normalize(t);
  };
  const Vec3 flat = trunk(0);
  for (float roll : {-45.0f, 45.0f}) {
    SCOPED_TRACE(roll);
    // Rolled with the board he would turn as far as it; he takes back about half of it.
    EXPECT_LT(math::Angle(trunk(roll), flat), std::abs(roll) - 15);
  }
}

}  // namespace
}  // namespace kelpa::ride_play
