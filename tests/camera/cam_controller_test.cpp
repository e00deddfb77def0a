// The riding camera: the sideways offset, the after-ride drift, the followed height, the tube
// view's side, a pause, and the damped move itself.

#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

namespace kelpa::camera_test {
namespace {

using CamControllerTest = CameraTest;

struct OffsetCase {
  const char* name;
  int mode;
  float vx;
  float start;
  float afterOneSecond;
  float afterFiveSeconds;
};

// A wall of water across the view: the plane z = `z` from x 0 to 100 and y -5 to `top`, tagged
// "wave" and facing -Z, where the surfer is (rays from him meet it).
GameObject* WaveWall(float z, float top) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{0, -5, z}, {100, -5, z}, {100, top, z}, {0, top, z}};
  m->subMeshes = {{0, 2, 1, 0, 3, 2}};
  GameObject* wall = GameObject::Create("wall of water");
  wall->tag = "wave";
  wall->AddComponent<MeshCollider>()->SetMesh(m);
  return wall;
}

bool LineClear(Vec3 from, Vec3 to) {
  return !Physics::Raycast(from, to - from, glm::length(to - from));
}

TEST_F(CamControllerTest, WaveBetweenDrawsTheCameraInAndItGoesBackOutOnceClear) {
  Build();
  pp->surferVel = Vec3(0.05f, 0, 0);
  Frames(90);
  const Vec3 free = CamPos();
  ASSERT_GT(free.z, 8);  // out in front at limZ

  GameObject* wall = WaveWall(5, 10);
  Frames(60);
  const Vec3 chest = pp->surferPos + Vec3(0, CamController::kSightChest, 0);
  EXPECT_LT(CamPos().z, 5);  // on the surfer's side of the water
  EXPECT_GE(glm::length(CamPos() - chest), CamController::kSightNearest - 1e-3f);
  EXPECT_TRUE(LineClear(chest, CamPos()));
  // Still looking at him, a little up his body from close by.
  EXPECT_GT(glm::dot(Looking(), Towards(CamPos(), pp->surferPos)), 0.8f);

  GameObject::Destroy(wall);
  Frames(150);
  EXPECT_NEAR(CamPos().z, free.z, 0.2f);
}

TEST_F(CamControllerTest, AfterAPullOutTheViewRisesToSeeHimOverTheBack) {
  Build();
  Frames(30);
  WaveWall(0, 3);
  pp->pullout = true;
  pp->surferPos = Vec3(40, 0, -5);  // floating behind the wave
  Frames(120);
  const Vec3 head = pp->surferPos + Vec3(0, CamController::kSightHead, 0);
  EXPECT_GT(CamPos().y, 4);
  EXPECT_GT(CamPos().z, 0);  // still in front of the wave
  EXPECT_TRUE(LineClear(head, CamPos()));
  EXPECT_GT(glm::dot(Looking(), Towards(CamPos(), pp->surferPos)), 0.99f);
}

// A level sheet of water at height y over the camera's place in front of the surfer (z 5 to 40),
// tagged "wave" and facing up (the water's surface) or down (a lip's underside).
GameObject* Sheet(float y, bool up) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-100, y, 5}, {200, y, 5}, {200, y, 40}, {-100, y, 40}};
  m->subMeshes = {up ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3}};
  GameObject* sheet = GameObject::Create("sheet of water");
  sheet->tag = "wave";
  sheet->AddComponent<MeshCollider>()->SetMesh(m);
  return sheet;
}

TEST_F(CamControllerTest, TheCameraStaysOverTheWaterButNotOverALip) {
  // Following, the camera stands at 1.8 (waveHeightMin), under a sheet.
  struct Case {
    const char* name;
    float sheet;
    bool surfaceUp;
    float lowest, highest;
  } cases[] = {
      {"the water's surface over it: raised over it", 3, true, 3 + CamController::kAboveWater - 1e-3f, 4},
      {"a lip's underside over it (in a tube): stays", 3, false, 1.7f, 1.9f},
      {"a lip's underside grazing it: kept off it", 2, false, 2 - CamController::kOffTheLip - 0.05f,
       2 - CamController::kOffTheLip + 1e-3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    Sheet(c.sheet, c.surfaceUp);
    Frames(90);
    EXPECT_GE(CamPos().y, c.lowest);
    EXPECT_LE(CamPos().y, c.highest);
    EXPECT_GT(glm::dot(Looking(), Towards(CamPos(), pp->surferPos)), 0.8f);
    engine.DestroyAll();
  }
}

TEST_F(CamControllerTest, WithTheWaveAtHisChestTheViewGoesAlongTheBarrel) {
  Build();
  Frames(60);
  // The curtain half a unit in front of him and far over his head: no place towards the camera
  // nor a little higher sees him, one along the wave does.
  WaveWall(2.5f, 10);
  Frames(60);
  const Vec3 chest = pp->surferPos + Vec3(0, CamController::kSightChest, 0);
  EXPECT_LT(CamPos().z, 2.5f);
  EXPECT_GE(glm::length(CamPos() - chest), CamController::kFrameNearest - 1e-3f);
  EXPECT_TRUE(LineClear(chest, CamPos()));
  EXPECT_GT(glm::dot(Looking(), Towards(CamPos(), pp->surferPos)), 0.8f);
}

// A panel of water with corners a b c d, tagged "wave", seen from both sides.
GameObject* Panel(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {a, b, c, d};
  m->subMeshes = {{0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}};
  GameObject* panel = GameObject::Create("panel of water");
  panel->tag = "wave";
  panel->AddComponent<MeshCollider>()->SetMesh(m);
  return panel;
}

// Both his lines of sight from the camera clear, without a figure: over his feet.
bool SeesHim(Vec3 cam, Vec3 feet) {
  return LineClear(feet + Vec3(0, CamController::kSightChest, 0), cam) &&
         LineClear(feet + Vec3(0, CamController::kSightHead, 0), cam);
}

TEST_F(CamControllerTest, WhereNoPullRiseOrBarrelViewShowsHimTheViewTurnsRoundHim) {
  Build();
  Frames(60);
  // Walls of water half a unit in front of him and 1.5 either side along the wave, far over his
  // head: nothing on the line to the camera, over it or along the barrel sees him; only from
  // the open side (behind him) does a view.
  const Vec3 feet = pp->surferPos;
  const float front = feet.z + 0.5f, back = feet.z - 40, top = 12;
  Panel({0, -5, front}, {100, -5, front}, {100, top, front}, {0, top, front});
  for (const float x : {feet.x - 1.5f, feet.x + 1.5f}) {
    Panel({x, -5, back}, {x, -5, front}, {x, top, front}, {x, top, back});
  }
  Frames(60);
  const Vec3 seen = CamPos();
  EXPECT_TRUE(SeesHim(seen, feet));
  EXPECT_GE(glm::length(seen - (feet + Vec3(0, CamController::kSightChest, 0))),
            CamController::kFrameNearest - 1e-2f);
  EXPECT_GT(glm::dot(Looking(), Towards(seen, feet)), 0.8f);
  // The place it found holds while it shows him: no hunting between views.
  Frames(30);
  EXPECT_LT(glm::length(CamPos() - seen), 0.05f);
}

TEST_F(CamControllerTest, LeftTooNearToFrameHimItStepsOutToAViewThatDoes) {
  Build();
  Frames(60);
  // The wave 2.6 in front of his chest, walled in along the barrel: the pull holds the camera
  // some 2.35 from him. Then he rides a unit towards it: too near now for a picture of head and
  // chest, it leaves at once for the view from behind him.
  const Vec3 feet = pp->surferPos;
  const float front = feet.z + 2.6f, back = feet.z - 40, top = 12;
  Panel({0, -5, front}, {100, -5, front}, {100, top, front}, {0, top, front});
  for (const float x : {feet.x - 1.5f, feet.x + 1.5f}) {
    Panel({x, -5, back}, {x, -5, front}, {x, top, front}, {x, top, back});
  }
  Frames(60);
  const auto chest = [&] { return pp->surferPos + Vec3(0, CamController::kSightChest, 0); };
  ASSERT_GE(glm::length(CamPos() - chest()), CamController::kFrameNearest - 1e-2f);
  ASSERT_LT(CamPos().z, front);
  pp->surferPos.z += 1;
  int tooNear = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    if (glm::length(CamPos() - chest()) < CamController::kFrameNearest - CamController::kCatchUpNearSlack) {
      ++tooNear;
    }
  }
  EXPECT_EQ(tooNear, 0);
  EXPECT_TRUE(SeesHim(CamPos(), pp->surferPos));
}

TEST_F(CamControllerTest, AWallSweepingInBetweenIsPassedTheSameFrame) {
  // Far out in front, a wall of water comes up between camera and surfer from one frame to the
  // next (a lip thrown out over the face): the camera's spring would need several frames to get
  // inside; it steps in at once along its line to him, and keeps its direction.
  for (const float wallZ : {5.0f, 6.5f}) {
    SCOPED_TRACE(wallZ);
    Build();
    pp->surferVel = Vec3(0.05f, 0, 0);
    Frames(90);
    const Vec3 feet = pp->surferPos;
    const Vec3 chest = feet + Vec3(0, CamController::kSightChest, 0);
    const Vec3 before = CamPos();
    ASSERT_GT(before.z, wallZ + 1);
    WaveWall(wallZ, 10);
    Frames(1);
    EXPECT_LT(CamPos().z, wallZ);
    EXPECT_TRUE(SeesHim(CamPos(), feet));
    EXPECT_GT(glm::dot(glm::normalize(CamPos() - chest), glm::normalize(before - chest)), 0.98f);
    engine.DestroyAll();
  }
}

TEST_F(CamControllerTest, TheLinesOfSightGoToTheFiguresChestAndHead) {
  Build();
  // A figure crouched low and leaning: its chest and head are not where they stand over his feet.
  GameObject* figure = GameObject::Create("figure");
  figure->transform.localPosition = pp->surferPos;
  GameObject* chest = GameObject::Create("chest");
  chest->transform.SetParent(&figure->transform, false);
  chest->transform.localPosition = Vec3(0.3f, 0.5f, 0.2f);
  GameObject* head = GameObject::Create("head");
  head->transform.SetParent(&chest->transform, false);
  head->transform.localPosition = Vec3(0.2f, 0.25f, 0);
  pp->surfer = figure;
  const CamView v = pp->CamState();
  ASSERT_TRUE(v.hasFigure);
  EXPECT_LT(glm::length(v.chestPos - (pp->surferPos + Vec3(0.3f, 0.64f, 0.2f))), 1e-4f);
  EXPECT_LT(glm::length(v.headPos - (pp->surferPos + Vec3(0.5f, 0.87f, 0.2f))), 1e-4f);
  // Without a figure (a wipe-out let it go) the camera reckons them from his feet again.
  pp->surfer = nullptr;
  EXPECT_FALSE(pp->CamState().hasFigure);
}

TEST_F(CamControllerTest, SidewaysOffsetFollowsTheModeRules) {
  // limX is 2; camSpeed 1 per second, twice that in FRONT mode.
  const OffsetCase cases[] = {
      {"normal, riding +X: trails up to limX", CamController::NORMAL, 0.2f, 0, 1, 2},
      {"normal, riding -X: down to -limX", CamController::NORMAL, -0.2f, 0, -1, -2},
      {"normal, still: back to exactly 0", CamController::NORMAL, 0, 0.5f, 0, 0},
      {"normal, creeping +X: still counts as still", CamController::NORMAL, 0.01f, 0.5f, 0, 0},
      {"normal, creeping -X from below: up to exactly 0", CamController::NORMAL, -0.01f, -0.5f, 0, 0},
      {"front, riding +X: leads, twice as fast", CamController::FRONT, 0.2f, 0, -2, -2},
      {"front, riding -X", CamController::FRONT, -0.2f, 0, 2, 2},
      {"front, still: holds", CamController::FRONT, 0, 0.5f, 0.5f, 0.5f},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    CamController* cam = Build();
    cam->camMode = c.mode;
    cam->camOfsX = c.start;
    pp->surferVel = Vec3(c.vx, 0, 0);
    Frames(30);
    if (c.afterOneSecond == 0 || c.afterOneSecond == c.start) {
      EXPECT_EQ(cam->camOfsX, c.afterOneSecond);  // exactly: it stops at 0 or does not move
    } else {
      EXPECT_NEAR(cam->camOfsX, c.afterOneSecond, 1e-3f);
    }
    Frames(120);
    EXPECT_EQ(cam->camOfsX, c.afterFiveSeconds);
    // The target trails (NORMAL) or leads (FRONT) the surfer by the offset.
    EXPECT_FLOAT_EQ(cam->targetPos.x, pp->surferPos.x - cam->camOfsX);
    engine.DestroyAll();
  }
}

TEST_F(CamControllerTest, SlashDriftsTheOffsetWithoutLimit) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "wave drawn left" : "wave drawn right");
    CamController* cam = Build(left);
    pp->slash = 1;
    pp->surferVel = Vec3(left ? 0.2f : -0.2f, 0, 0);  // the travel does not matter while slashing
    Frames(30);
    EXPECT_NEAR(cam->camOfsX, left ? 5 : -5, 1e-3f);  // far beyond limX
    engine.DestroyAll();
  }
}

struct DriftCase {
  const char* name;
  bool directionLeft;
  bool mirror;
  float surferX;
  float ratePerSecond;
};

TEST_F(CamControllerTest, AfterTheRideTheOffsetDriftsAndReversesNearTheEnds) {
  // 100 segments of 5: the last 30 % of the wave starts 350 from the origin.
  const DriftCase cases[] = {
      {"right, middle", false, false, 100, -7},
      {"right, near the start", false, false, 20, 5},
      {"right, last part", false, false, 360, 5},
      {"left, middle", true, false, -100, 7},
      {"left, near the start", true, false, -20, -5},
      {"left, last part", true, false, -360, -5},
      // Mirror mode flips where the wave runs, not the drift: it keeps the drawn direction.
      {"drawn right, mirrored", false, true, -100, -7},
      {"drawn left, mirrored", true, true, 100, 7},
      {"drawn left, mirrored, near the start", true, true, 20, -5},
  };
  for (const DriftCase& c : cases) {
    SCOPED_TRACE(c.name);
    Global::mirror = c.mirror;
    CamController* cam = Build(c.directionLeft);
    pp->surferPos = Vec3(c.surferX, 1, 2);
    Frames(1);  // a riding frame: this is where the camera keeps looking
    ASSERT_FLOAT_EQ(cam->waveLastPartLimitX, 350);
    EXPECT_EQ(cam->dir, c.directionLeft);
    const Vec3 lastRide = pp->surferPos;
    const float before = cam->camOfsX;

    pp->wipeout = true;
    pp->surferPos = Vec3(c.surferX, 0.5f, -3);  // the surfer goes on; the camera looks where it was
    Frames(1);
    // The target takes the offset before the frame's drift, at the after-ride framing.
    EXPECT_FLOAT_EQ(cam->targetPos.x, c.surferX - before);
    EXPECT_FLOAT_EQ(cam->targetPos.y, 1);
    EXPECT_FLOAT_EQ(cam->targetPos.z, 6);
    Frames(29);
    EXPECT_NEAR(cam->camOfsX - before, c.ratePerSecond, 1e-3f);
    EXPECT_GT(glm::dot(Looking(), Towards(CamPos(), lastRide)), 0.9999f);
    engine.DestroyAll();
  }
}

struct HeightCase {
  const char* name;
  Vec3 surfer;
  bool whiteWater;
  int state;
  float targetY;
  float targetZ;
};

TEST_F(CamControllerTest, FollowedTargetStaysBelowTheWaveTopUnlessInWhiteWaterOrAir) {
  // waveHeightMin 1.8, limZ 8.
  const HeightCase cases[] = {
      {"low on the face", {40, 0.5f, 0}, false, PlayerPhysic::STATE_RIDE_GRIP, 1.5f, 8},
      {"high on the face: capped", {40, 2.5f, 0}, false, PlayerPhysic::STATE_RIDE_GRIP, 1.8f, 8},
      {"far out front: deeper than limZ", {40, 0.5f, 3}, false, PlayerPhysic::STATE_RIDE_GRIP, 1.5f, 10},
      {"white water: not capped", {40, 2.5f, 0}, true, PlayerPhysic::STATE_RIDE_GRIP, 3.5f, 8},
      {"aerial: below the surfer", {40, 5, 0}, false, PlayerPhysic::STATE_RIDE_AERIAL, 2, 7},
      {"low aerial: at least 1", {40, 2, -8}, false, PlayerPhysic::STATE_RIDE_AERIAL, 1, 0},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    CamController* cam = Build();
    pp->surferPos = c.surfer;
    pp->isWhiteWater = c.whiteWater;
    pp->surferState = c.state;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->targetPos.y, c.targetY);
    EXPECT_FLOAT_EQ(cam->targetPos.z, c.targetZ);
    EXPECT_GT(glm::dot(Looking(), Towards(CamPos(), c.surfer)), 0.9999f);
    engine.DestroyAll();
  }
}

TEST_F(CamControllerTest, FrontModeEasesTheHeightFromTheSideMarkers) {
  CamController* cam = Build();
  cam->camMode = CamController::FRONT;
  pp->waveHeightMin = 5;
  pp->surferPos = Vec3(40, 0.5f, 0);  // goal 1.5, the marker at 2.6
  Frames(1);
  EXPECT_NEAR(cam->posY, 2.6f + (1.5f - 2.6f) * kDt, 1e-5f);
  Frames(300);
  EXPECT_NEAR(cam->targetPos.y, 1.5f, 1e-3f);
}

struct TubeCase {
  const char* name;
  float surferX;
  int waveState;
  int state;
  bool withMarker;
  Vec3 target;
  bool tubeCamLogged;
};

TEST_F(CamControllerTest, TubeViewSitsOnTheMarkersSideAndSwapsWhenPassingIt) {
  const Vec3 marker(150, 2, 1);
  const TubeCase cases[] = {
      {"before the marker: ahead of the surfer",
       140,
       250,
       PlayerPhysic::STATE_RIDE_GRIP,
       true,
       {143, 2, 1},
       true},
      {"past the marker: behind it", 160, 250, PlayerPhysic::STATE_RIDE_GRIP, true, {157, 2, 1}, true},
      {"deep in the tube: closer", 160, 350, PlayerPhysic::STATE_RIDE_GRIP, true, {158.5f, 2, 1}, true},
      {"near the origin: the side marker",
       50,
       250,
       PlayerPhysic::STATE_RIDE_GRIP,
       true,
       {47, 2.6f, 15},
       false},
      {"left wave near the origin", -50, 250, PlayerPhysic::STATE_RIDE_GRIP, true, {-47, 2.6f, 15}, false},
      {"taking off: the side marker", 140, 250, PlayerPhysic::STATE_TAKEOFF, true, {137, 2.6f, 15}, false},
      {"no tube marker", 140, 250, PlayerPhysic::STATE_RIDE_GRIP, false, {137, 2.6f, 15}, false},
  };
  for (const TubeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log::ClearCaptured();
    CamController* cam = Build();
    if (c.withMarker) TubeMarker(marker);
    pp->tube = 1;
    pp->surferPos = Vec3(c.surferX, 0.8f, 0.5f);
    pp->waveState = c.waveState;
    pp->surferState = c.state;
    Frames(2);
    EXPECT_FLOAT_EQ(cam->targetPos.x, c.target.x);
    EXPECT_FLOAT_EQ(cam->targetPos.y, c.target.y);
    EXPECT_FLOAT_EQ(cam->targetPos.z, c.target.z);
    EXPECT_EQ(Log::Count("tubeCam"), c.tubeCamLogged ? 2 : 0);
    engine.DestroyAll();
  }
}

TEST_F(CamControllerTest, WhiteWaterInTheTubeIsANormalRide) {
  CamController* cam = Build();
  TubeMarker({150, 2, 1});
  pp->tube = 1;
  pp->isWhiteWater = true;
  pp->surferPos = Vec3(140, 0.8f, 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(cam->targetPos.z, 8);  // followed at limZ, not at the tube marker
  EXPECT_EQ(Log::Count("tubeCam"), 0);
}

TEST_F(CamControllerTest, StandsStillWhilePaused) {
  CamController* cam = Build();
  Frames(1);
  pp->surferPos = Vec3(90, 1, 2);
  pp->surferVel = Vec3(0.3f, 0, 0);
  Frames(3);
  MyBehaviour::SetPause(true);
  const Vec3 held = CamPos();
  const float ofs = cam->camOfsX;
  Frames(60);
  EXPECT_EQ(CamPos(), held);
  EXPECT_EQ(cam->camOfsX, ofs);
  MyBehaviour::SetPause(false);
  Frames(1);
  EXPECT_GT(CamPos().x, held.x);
}

TEST_F(CamControllerTest, DampedMoveEasesWithoutOvershootAndSlowerForLargerT) {
  const Vec3 from(0, 0, 0), to(10, -4, 2);
  for (const float dt : {1.0f / 60, 1.0f / 30, 1.0f / 3}) {
    SCOPED_TRACE(dt);
    Vec3 fast = from, slow = from, fastVel(0), slowVel(0);
    for (int i = 0; i < 600; ++i) {
      const Vec3 nextFast = CamController::DampedStep(fast, to, fastVel, 2, dt);
      // Each step moves along the line towards the target and never past it.
      EXPECT_LE(glm::length(to - nextFast), glm::length(to - fast));
      EXPECT_GE(glm::dot(nextFast - from, to - from), glm::dot(fast - from, to - from));
      fast = nextFast;
      slow = CamController::DampedStep(slow, to, slowVel, 5, dt);
      if (i == 5) {
        EXPECT_GT(glm::length(to - slow), glm::length(to - fast));
      }
    }
    EXPECT_LT(glm::length(to - fast), 1e-3f);
  }
  Vec3 still(0);
  EXPECT_EQ(CamController::DampedStep(from, to, still, 2.5f, 0), from);
}

TEST_F(CamControllerTest, DampedMoveKeepsItsSpeedWhenTheTargetLeaps) {
  // Following a target that runs at 10 units a second, which then leaps 12 units out (a change of
  // view): the camera's step per frame changes by a fraction of what it was, not by a leap.
  for (const float T : {1.5f, 2.5f, 5.0f}) {
    SCOPED_TRACE(T);
    Vec3 pos(0), vel(0), target(0);
    Vec3 lastStep(0);
    float largestChange = 0;
    for (int i = 0; i < 240; ++i) {
      target.x += 10 * kDt;
      if (i == 120) target.z += 12;
      const Vec3 next = CamController::DampedStep(pos, target, vel, T, kDt);
      const Vec3 step = next - pos;
      if (i > 0) largestChange = std::max(largestChange, glm::length(step - lastStep));
      if (i == 119) {
        // Settled: it trails by about its speed times the smoothing time.
        EXPECT_NEAR(target.x - next.x, 10 * CamController::kSmoothPerT * T, 10 * kDt);
      }
      lastStep = step;
      pos = next;
    }
    // Restarting from rest each frame would change it by a fifth of the leap at T 1.5.
    EXPECT_LT(largestChange, 12 / (10 * T));
    EXPECT_NEAR(pos.z, 12, 0.05f);
  }
}

}  // namespace
}  // namespace kelpa::camera_test
