// A pair of edge shapes bent through an in-between: drawn only, so a collider's bake stays the
// straight blend, and the bend follows the pair's combined weight at each vertex.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/render_components.h"

namespace kelpa {
namespace {

// Two vertices, one change split between two shapes: all of it on shape 0 at vertex 0, all on
// shape 1 at vertex 1. The in-between lifts each vertex by 1 at 70 % of the way.
Mesh PairWithBend() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}};
  m.subMeshes = {{}};
  BlendShape a, b;
  a.deltaVertices = {{0, 0, 10}, {0, 0, 0}};
  b.deltaVertices = {{0, 0, 0}, {0, 0, 10}};
  m.blendShapes = {a, b};
  InBetweenShape bend;
  bend.a = 0;
  bend.b = 1;
  bend.split = {1, 0};
  bend.deltaVertices = {{0, 1, 0}, {0, 1, 0}};
  m.inBetweens.push_back(bend);
  return m;
}

TEST(MeshInBetween, BendsTheDrawnPathOnlyBetweenFortyPercentAndTheEnd) {
  const Mesh m = PairWithBend();
  const struct {
    float weight;
    float lift;
  } cases[] = {{0, 0}, {40, 0}, {55, 0.5625f}, {70, 1}, {85, 0.5625f}, {100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    std::vector<Vec3> drawn, baked;
    ApplyDrawnShapes(m, {c.weight, 0}, drawn, nullptr);
    ApplyBlendShapes(m, {c.weight, 0}, baked, nullptr);
    EXPECT_NEAR(drawn[0].y, c.lift, 1e-5f);
    EXPECT_FLOAT_EQ(drawn[0].z, 0.1f * c.weight);
    EXPECT_EQ(baked[0].y, 0.0f) << "the straight blend is what colliders bake";
    // The other vertex takes its share from the other shape, still at 0.
    EXPECT_EQ(drawn[1], Vec3(1, 0, 0));
  }
  // At a vertex shared half and half, the weights of both shapes add up.
  Mesh half = PairWithBend();
  half.inBetweens[0].split = {0.5f, 0.5f};
  std::vector<Vec3> drawn;
  ApplyDrawnShapes(half, {100, 40}, drawn, nullptr);
  EXPECT_NEAR(drawn[0].y, 1.0f, 1e-5f);
}

TEST(MeshInBetween, AGateScalesTheBendByHowFarItsPairHasGone) {
  Mesh m = PairWithBend();
  m.blendShapes.push_back(m.blendShapes[0]);
  m.blendShapes.push_back(m.blendShapes[1]);
  m.inBetweens[0].gateA = 2;
  m.inBetweens[0].gateB = 3;
  for (auto [gate, lift] : {std::pair{0.0f, 0.0f}, {50.0f, 0.5f}, {100.0f, 1.0f}}) {
    std::vector<Vec3> drawn;
    ApplyDrawnShapes(m, {70, 0, gate, 0}, drawn, nullptr);
    EXPECT_NEAR(drawn[0].y, lift, 1e-5f) << "gate " << gate;
  }
}

TEST(MeshInBetween, TheSkinnedRendererDrawsTheBend) {
  Engine engine;
  auto* skin = GameObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(std::make_shared<Mesh>(PairWithBend()));
  skin->SetBlendShapeWeight(0, 70);
  EXPECT_NEAR(skin->DeformedMesh().vertices[0].y, 1.0f, 1e-5f);
  engine.DestroyAll();
}

}  // namespace
}  // namespace kelpa
