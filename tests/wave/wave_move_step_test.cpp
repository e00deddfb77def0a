// The segment step: weights reach the mesh only in view and drawn, the collision mesh is rebuilt
// only near the surfer, far segments are hidden, and the wall, the spray and the scroll.

#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/render/visibility.h"
#include "wave_point_fixture.h"

namespace kelpa::wave_test {
namespace {

// No joint moves: the test requests the weights itself.
void Frozen(ProbeWave&) {}

class SegmentTest : public WaveSceneTest {
 protected:
  void TearDown() override {
    engine.RemoveSystem(&visibility);
    WaveSceneTest::TearDown();
  }
  // Y of a vertex of a segment's collision mesh.
  float BakedY(int segment, int vertex) {
    return Segment(segment)->CollisionMesh()->vertices.at(static_cast<size_t>(vertex)).y;
  }
  ParticleSystem* SprayOf(int segment) {
    return Segment(segment)->transform().Find("Spray")->gameObject()->GetComponent<ParticleSystem>();
  }

  VisibilitySystem visibility;
};

TEST_F(SegmentTest, PendingWeightsReachTheMeshWhenTheSegmentComesIntoView) {
  engine.AddSystem(&visibility);
  BuildProbe({}, [](ProbeWave& w) {
    for (int k = 0; k < w.JointCount(); ++k) w.StartJoint(100);
  });
  // The camera sees the first few segments from the front.
  camera->transform().localPosition = Vec3(0, 1, 30);
  camera->transform().LookAt(Vec3(0, 1, 0));
  Steps(30);
  EXPECT_TRUE(Segment(2)->visible);
  EXPECT_GT(Skin(2)->GetBlendShapeWeight(1), 0);
  EXPECT_FALSE(Segment(2)->bsWeight[1].updated);
  // Segment 10 is drawn (within the render limit) but out of view: its weights wait.
  ASSERT_FALSE(Segment(10)->visible);
  ASSERT_TRUE(Skin(10)->enabled());
  EXPECT_TRUE(Segment(10)->bsWeight[1].updated);
  EXPECT_GT(Segment(10)->bsWeight[1].value, 0);
  EXPECT_EQ(Skin(10)->GetBlendShapeWeight(1), 0);

  camera->transform().localPosition = Vec3(50, 1, 30);
  camera->transform().LookAt(Vec3(50, 1, 0));
  Steps(2);  // the view is judged at the end of a frame, the weights go in at the next step
  ASSERT_TRUE(Segment(10)->visible);
  for (int s = 0; s < 18; ++s) {
    EXPECT_FALSE(Segment(10)->bsWeight[static_cast<size_t>(s)].updated) << s;
    EXPECT_EQ(Skin(10)->GetBlendShapeWeight(s), Segment(10)->bsWeight[static_cast<size_t>(s)].value) << s;
  }
  EXPECT_GT(Skin(10)->GetBlendShapeWeight(1), 0);
}

TEST_F(SegmentTest, SegmentsBeyondTheRenderLimitAreNotDrawnAndKeepTheirWeights) {
  struct Case {
    int lowLevel;
    int segment;  // the surfer is at x = 0, segment n at 5 n
    bool drawn;
  };
  Resources::RegisterFactory("Materials/slow snapper",
                             [] { return std::static_pointer_cast<Asset>(std::make_shared<Material>()); });
  for (const Case& c : std::vector<Case>{{0, 12, true}, {0, 13, false}, {1, 6, true}, {1, 7, false}}) {
    SCOPED_TRACE(std::to_string(c.lowLevel) + " segment " + std::to_string(c.segment));
    Global::lowLevel = c.lowLevel;
    Build<ProbeWave>({}, Frozen);
    SetAllVisible(true);
    ParticleSystem* spray = SprayOf(c.segment);
    spray->Play();
    Segment(c.segment)->SetBlendShapeWeight(4, 70);
    Steps(1);
    EXPECT_EQ(Segment(c.segment)->renderLimit, c.lowLevel ? 30 : 60);
    EXPECT_EQ(Skin(c.segment)->enabled(), c.drawn);
    EXPECT_EQ(spray->isPlaying(), c.drawn);
    EXPECT_EQ(Skin(c.segment)->GetBlendShapeWeight(4), c.drawn ? 70 : 0);
    EXPECT_EQ(Segment(c.segment)->bsWeight[4].updated, !c.drawn);
  }
}

// Only the segments near the surfer are drawn, and the wave has two ends: its materials lay the
// drawn stretch down into the sea over the outermost segment on each side, so no end shows its
// cross-section.
TEST_F(SegmentTest, TheDrawnStretchLiesDownTowardsItsEnds) {
  struct Case {
    float surferX;
    int firstDrawn, lastDrawn;  // segments within the render limit (60) of the surfer
  };
  const Case cases[] = {{2 * kWidth, 0, 14}, {20 * kWidth, 8, 29}, {28 * kWidth, 16, 29}};
  Build<ProbeWave>({.quantityLeft = 30, .quantityRight = 30}, Frozen);
  ASSERT_FALSE(wp->EffectiveDirectionLeft());
  for (const Case& c : cases) {
    SCOPED_TRACE("surfer at " + std::to_string(c.surferX));
    PutSurferAt(c.surferX);
    Steps(1);
    for (int n = 0; n < 30; ++n) EXPECT_EQ(Skin(n)->enabled(), n >= c.firstDrawn && n <= c.lastDrawn) << n;
    for (const MaterialPtr& m : {waveMaterial, foamMaterial}) {
      EXPECT_FLOAT_EQ(m->fadeFromX, (static_cast<float>(c.firstDrawn) - 0.5f) * kWidth);
      EXPECT_FLOAT_EQ(m->fadeToX, (static_cast<float>(c.lastDrawn) + 0.5f) * kWidth);
      EXPECT_FLOAT_EQ(m->fadeLength, kWidth);
    }
  }
}

TEST_F(SegmentTest, OnlySegmentsWithinOneWidthOfTheSurferRebuildTheirCollisionMesh) {
  Build<ProbeWave>({.playerPos = {10 * kWidth, 0, 0}}, Frozen);
  SetAllVisible(true);
  std::vector<MeshPtr> before;
  for (int n : {10, 11, 12}) before.push_back(Segment(n)->CollisionMesh());
  for (int n : {10, 11, 12}) Segment(n)->SetBlendShapeWeight(3, 100);  // lifts the +X edge by 0.4
  Steps(1);
  // Segment 11 is exactly one width away: still near enough.
  for (int n : {10, 11}) {
    EXPECT_NE(Segment(n)->CollisionMesh(), before[static_cast<size_t>(n - 10)]) << n;
    EXPECT_FLOAT_EQ(BakedY(n, 2), 0.4f) << n;
    EXPECT_EQ(Segment(n)->BakeCount(), 1) << n;
    EXPECT_FALSE(Segment(n)->changed);
  }
  // Two widths away the drawn shape changes and the collision mesh stays as it was.
  EXPECT_EQ(Skin(12)->GetBlendShapeWeight(3), 100);
  EXPECT_EQ(Segment(12)->CollisionMesh(), before[2]);
  EXPECT_FLOAT_EQ(BakedY(12, 2), 0);
  EXPECT_TRUE(Segment(12)->changed);

  PutSurferAt(12 * kWidth);
  Steps(1);
  EXPECT_FLOAT_EQ(BakedY(12, 2), 0.4f);
  EXPECT_EQ(Segment(12)->BakeCount(), 1);
  // No new weight, no new bake; whoever kept an old collision mesh still has it unchanged.
  Steps(3);
  EXPECT_EQ(Segment(12)->BakeCount(), 1);
  EXPECT_FLOAT_EQ(before[2]->vertices[2].y, 0);
}

TEST_F(SegmentTest, EveryCopyKeepsItsOwnShape) {
  Build<ProbeWave>({.playerPos = {0.5f * kWidth, 0, 0}}, Frozen);  // segments 0 and 1 both near
  SetAllVisible(true);
  Segment(0)->SetBlendShapeWeight(0, 100);  // -X edge of the template up by 0.1
  Segment(1)->SetBlendShapeWeight(3, 100);  // +X edge of its copy up by 0.4
  Steps(1);
  // The same weight again changes nothing on the mesh but still asks for a bake.
  Segment(0)->SetBlendShapeWeight(0, 100);
  Segment(1)->SetBlendShapeWeight(5, 100);
  Steps(1);
  EXPECT_EQ(Segment(0)->BakeCount(), 2);
  EXPECT_FLOAT_EQ(BakedY(0, 0), 0.1f);
  EXPECT_FLOAT_EQ(BakedY(0, 2), 0);
  EXPECT_FLOAT_EQ(BakedY(1, 0), 0);
  EXPECT_FLOAT_EQ(BakedY(1, 2), 0.4f + 0.6f);
}

TEST_F(SegmentTest, TheWallStandsOnlyAgainstASurferRisingIntoAMellowLip) {
  struct Case {
    std::vector<int> indices;  // updated in one step, the highest decides
    bool landing;
    float velY;
    float offTheLipTime;
    bool wallOn;
  };
  const std::vector<Case> cases = {
      {{12}, true, 0.02f, 0.3f, true},      {{13}, true, 0.02f, 0.3f, true},
      {{12}, false, 0.02f, 0.3f, false},    {{12}, true, 0.01f, 0.3f, false},
      {{12}, true, 0.02f, 0, false},        {{11}, true, 0.02f, 0.3f, false},
      {{12, 14}, true, 0.02f, 0.3f, false}, {{10, 13}, true, 0.02f, 0.3f, true},
  };
  Build<ProbeWave>({}, Frozen);
  SetAllVisible(true);
  MeshCollider* wall = Segment(3)->transform().Find("wall")->gameObject()->GetComponent<MeshCollider>();
  ASSERT_EQ(Segment(3)->wall, wall);
  EXPECT_FALSE(wall->enabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.indices.back()) + (c.landing ? " landing" : "") + " vy " +
                 std::to_string(c.velY));
    rider->landing = c.landing;
    rider->surferVel.y = c.velY;
    rider->offTheLipTime = c.offTheLipTime;
    wall->SetEnabled(!c.wallOn);
    for (int index : c.indices) Segment(3)->SetBlendShapeWeight(index, 50);
    Steps(1);
    EXPECT_EQ(wall->enabled(), c.wallOn);
  }
}

TEST_F(SegmentTest, TheLandingLipPlaysTheSegmentsOwnSpray) {
  struct Case {
    int index;
    float weight;
    bool plays;
  };
  for (const Case& c : std::vector<Case>{{6, 81, true}, {7, 81, true}, {6, 80, false}, {8, 100, false}}) {
    SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(c.weight));
    Build<ProbeWave>({}, Frozen);
    SetAllVisible(true);
    Segment(4)->SetBlendShapeWeight(c.index, c.weight);
    Steps(1);
    EXPECT_EQ(SprayOf(4)->isPlaying(), c.plays);
    EXPECT_FALSE(SprayOf(0)->isPlaying());  // the template's spray is not the copy's
  }
}

TEST_F(SegmentTest, WithoutWallOrSprayTheStepStillRuns) {
  Build<ProbeWave>({.playerPos = {0, 0, 0}}, [&](ProbeWave&) {
    templateObj->transform.Find("wall")->gameObject()->tag = "Untagged";
    templateObj->GetComponent<WaveMove>()->bottomHitParticle = nullptr;
  });
  SetAllVisible(true);
  EXPECT_EQ(Segment(1)->wall, nullptr);
  for (int index : {6, 12}) Segment(1)->SetBlendShapeWeight(index, 100);
  Steps(1);
  EXPECT_EQ(Skin(1)->GetBlendShapeWeight(12), 100);
  EXPECT_EQ(Segment(1)->BakeCount(), 1);
}

TEST_F(SegmentTest, TextureScrollsAtTheLowLevelOrAlwaysOnTeahupoosSegments) {
  Resources::RegisterFactory("Materials/slow snapper",
                             [] { return std::static_pointer_cast<Asset>(std::make_shared<Material>()); });
  struct Case {
    bool tMove;
    int lowLevel;
    float rate;
  };
  for (const Case& c : std::vector<Case>{{false, 0, 0}, {false, 1, 0.3f}, {true, 0, 0.5f}, {true, 1, 0.5f}}) {
    SCOPED_TRACE(std::string(c.tMove ? "WaveTMove" : "WaveMove") + " low " + std::to_string(c.lowLevel));
    Global::lowLevel = c.lowLevel;
    Build<ProbeWave>({.tMove = c.tMove}, Frozen);
    const Material* shared = Skin(5)->sharedMaterials[0].get();
    Steps(10);
    const float t = Time::time();
    const Material* own = Skin(5)->sharedMaterials[0].get();
    EXPECT_NEAR(own->mainTextureOffset.y, -c.rate * t, 1e-5f);
    EXPECT_EQ(own->mainTextureOffset.x, 0);
    // Each segment scrolls its own copy of the material.
    if (c.rate > 0) {
      EXPECT_NE(own, shared);
      EXPECT_EQ(shared->mainTextureOffset.y, 0);
    }
  }
}

}  // namespace
}  // namespace kelpa::wave_test
