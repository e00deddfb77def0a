// The box the views cull a mesh with blend shapes by holds every shape the mesh can take.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/render_components.h"

namespace kelpa {
namespace {

// Stacked shapes (a stage on top of the one before) reach further than any one alone: a wave's
// thrown lip stood above a box widened one shape at a time, and a segment whose lip alone was in
// view went undrawn.
TEST(SkinnedMeshBounds, HoldEveryShapeTheMeshCanTake) {
  Engine engine;
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  mesh->subMeshes = {{}};
  BlendShape up, upMore, down;
  up.deltaVertices = {{0, 1, 0}, {0, 0, 0}};
  upMore.deltaVertices = {{0, 1.5f, 0}, {0, 0, 0}};
  down.deltaVertices = {{0, 0, 0}, {0, -2, 0}};
  mesh->blendShapes = {up, upMore, down};
  auto* skin = GameObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(mesh);
  skin->transform().localPosition = Vec3(10, 0, 0);
  const Bounds b = skin->WorldBounds();
  EXPECT_FLOAT_EQ(b.max.y, 2.5f);
  EXPECT_FLOAT_EQ(b.min.y, -2.0f);
  EXPECT_FLOAT_EQ(b.min.x, 10.0f);
  EXPECT_FLOAT_EQ(b.max.x, 11.0f);
  // The height the shaders shade by stays that of the shapes one at a time.
  EXPECT_FLOAT_EQ(skin->LocalBounds().max.y, 1.5f);
  engine.DestroyAll();
}

}  // namespace
}  // namespace kelpa
