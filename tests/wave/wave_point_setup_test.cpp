// The wave point's creation and scene-start set-up: spot, direction and segment count, the
// layout of the segments, the low-level material and the start line.

#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "wave_point_fixture.h"

namespace kelpa::wave_test {
namespace {

// Only the creation set-up: a wave point woken with its scene values, nothing else in the scene.
WavePoint* Create(int spotNo, bool sceneDirectionLeft) {
  GameObject* host = GameObject::Create("WavePoint");
  host->SetActive(false);
  auto* w = host->AddComponent<WavePoint>();
  w->spotNo = spotNo;
  w->quantityLeft = 11;
  w->quantityRight = 22;
  w->directionLeft = sceneDirectionLeft;
  host->SetActive(true);
  return w;
}

TEST_F(WaveSceneTest, EachSpotDrawsItsDirectionAndPicksItsSegmentCount) {
  struct Case {
    int spotNo;
    double leftOdds;
  };
  const std::vector<Case> cases = {{0, 0},       {1, 1},       {2, 0},      {3, 1.0 / 3},
                                   {4, 3.0 / 4}, {5, 1.0 / 2}, {6, 5.0 / 9}};
  constexpr int kWaves = 1200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spotNo);
    Random::Seed(99);
    int left = 0;
    for (int n = 0; n < kWaves; ++n) {
      WavePoint* w = Create(c.spotNo, n % 2 == 0);  // the scene's own value must not matter
      ASSERT_EQ(Global::spotNo, c.spotNo);
      ASSERT_EQ(w->quantity, w->directionLeft ? 11 : 22);
      left += w->directionLeft ? 1 : 0;
      engine.DestroyAll();
    }
    EXPECT_NEAR(static_cast<double>(left) / kWaves, c.leftOdds, 0.04);
  }
  // Any other spot keeps the scene's direction.
  EXPECT_TRUE(Create(9, true)->directionLeft);
  EXPECT_FALSE(Create(9, false)->directionLeft);
}

TEST_F(WaveSceneTest, SceneStartLaysOutTheSegmentsAndFindsTheSceneObjects) {
  WaveSnapper* w = Build<WaveSnapper>({.quantityLeft = 5, .quantityRight = 95});
  EXPECT_EQ(w->quantity, 95);
  EXPECT_EQ(w->deadLine, 75);
  ASSERT_EQ(w->waveMoveList.size(), 95u);
  EXPECT_EQ(w->waveJointArray.size(), 94u);
  EXPECT_EQ(w->waveMoveList[0], templateObj->GetComponent<WaveMove>());
  EXPECT_FLOAT_EQ(w->waveHalfWidth, kWidth / 2);
  EXPECT_EQ(w->pf, rider);
  EXPECT_EQ(w->cam, camLink);
  EXPECT_TRUE(w->Built());
  EXPECT_EQ(Log::Count("!start sizeX=5"), 1);
  // Every copy is a segment of its own, its rotation that of the template.
  for (int n = 1; n < 95; ++n) {
    ASSERT_NE(Segment(n), nullptr);
    EXPECT_NE(Segment(n)->gameObject(), templateObj);
    EXPECT_EQ(Segment(n)->pf, rider);
    EXPECT_FLOAT_EQ(Segment(n)->waveWidth, kWidth);
  }
}

TEST_F(WaveSceneTest, CopiesFollowTheTemplatesPlaceAndRotation) {
  Build<ProbeWave>({.quantityLeft = 4, .quantityRight = 4}, [&](ProbeWave&) {
    templateObj->transform.localPosition = Vec3(100, 1, -3);
    templateObj->transform.SetEulerAngles(Vec3(0, 0, 0));
  });
  for (int n = 0; n < 4; ++n) {
    const Vec3 p = Segment(n)->transform().Position();
    EXPECT_FLOAT_EQ(p.x, 100 + kWidth * static_cast<float>(n));
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_FLOAT_EQ(p.z, -3);
  }
}

TEST_F(WaveSceneTest, LowLevelPutsTheSpotsPlainMaterialOnTheWaveAndTheFlatFace) {
  auto slow = std::make_shared<Material>();
  Resources::RegisterFactory("Materials/slow jbay", [slow] { return std::static_pointer_cast<Asset>(slow); });
  // A resource of another kind is no material.
  Resources::RegisterFactory("Materials/slow trestles", [] { return std::make_shared<Asset>(); });
  struct Case {
    int lowLevel, spotNo;
    bool expectSlow, expectNone;
  };
  for (const Case& c : std::vector<Case>{{1, 2, true, false}, {1, 3, false, true}, {0, 2, false, false}}) {
    SCOPED_TRACE(std::to_string(c.lowLevel) + " spot " + std::to_string(c.spotNo));
    Global::lowLevel = c.lowLevel;
    Build<ProbeWave>({.spotNo = c.spotNo});
    for (int n : {0, 1, 29}) {
      const auto& mats = Skin(n)->sharedMaterials;
      ASSERT_EQ(mats.size(), 2u);
      for (int slot = 0; slot < 2; ++slot) {
        const Material* scene = (slot == 0 ? waveMaterial : foamMaterial).get();
        const Material* expected = c.expectSlow ? slow.get() : (c.expectNone ? nullptr : scene);
        EXPECT_EQ(mats[static_cast<size_t>(slot)].get(), expected) << "segment " << n << " slot " << slot;
      }
    }
    const Material* flat = flatRenderer->sharedMaterials[0].get();
    if (c.expectSlow || c.expectNone) {
      EXPECT_EQ(flat, c.expectSlow ? slow.get() : nullptr);
    } else {
      EXPECT_NE(flat, nullptr);
    }
  }
}

}  // namespace
}  // namespace kelpa::wave_test
