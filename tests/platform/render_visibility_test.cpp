// Which renderers a camera sees: in and out of the view, switched off, on inactive objects; cameras
// and renderers that come and go between passes; meshes that change under their renderers.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/render/camera.h"
#include "platform/render/render_components.h"
#include "platform/render/visibility.h"

namespace kelpa {
namespace {

// A unit box of triangles around the origin.
MeshPtr Cube() {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < 8; ++i) {
    m->vertices.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
  }
  m->subMeshes = {{0, 1, 2, 1, 3, 2}};
  return m;
}

class RenderVisibility : public ::testing::Test {
 protected:
  RenderVisibility() {
    Screen::SetSize(1280, 720);
    engine.AddSystem(&visibility);
  }
  ~RenderVisibility() override {
    engine.DestroyAll();
    engine.RemoveSystem(&visibility);
  }

  // A camera at the origin looking along +Z (60 degrees high, far plane at 100).
  Camera* MakeCamera(const char* name = "Camera") {
    auto* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->farClipPlane = 100;
    return cam;
  }
  MeshRenderer* MakeBox(Vec3 at, const char* name = "Box") {
    GameObject* o = GameObject::Create(name);
    o->transform.localPosition = at;
    o->AddComponent<MeshFilter>()->mesh = Cube();
    return o->AddComponent<MeshRenderer>();
  }
  void Pass() { engine.RunFrame(); }

  Engine engine;
  VisibilitySystem visibility;
};

// Segments step on whether they are seen, so a ride replays only if every world box comes out
// the same: exactly the box of the eight corners, each through the world matrix.
TEST_F(RenderVisibility, WorldBoxesAreTheirCornersThroughTheWorldMatrixBitForBit) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform.localPosition = Vec3(-312.7f, 4.25f, 88.1f);
  parent->transform.localRotation = math::Euler(Vec3(3, -71, 12));
  parent->transform.localScale = Vec3(-1, 1.5f, 0.8f);
  GameObject* child = GameObject::Create("Child");
  child->transform.SetParent(&parent->transform, false);
  child->transform.localPosition = Vec3(17.3f, -2, 0.6f);
  child->transform.localRotation = math::Euler(Vec3(-40, 25, 190));
  child->transform.localScale = Vec3(2.5f, 0.3f, 1.1f);
  MeshPtr mesh = Cube();
  mesh->vertices[5] = Vec3(3.7f, -0.2f, 9.1f);
  child->AddComponent<MeshFilter>()->mesh = mesh;
  const Bounds b = child->AddComponent<MeshRenderer>()->WorldBounds();

  const Bounds local = mesh->GetBounds();
  const glm::mat4 m = child->transform.LocalToWorld();
  Bounds want;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                      (i & 4) ? local.max.z : local.min.z);
    const Vec3 w(m * Vec4(corner, 1));
    if (i == 0) {
      want.min = want.max = w;
    } else {
      want.Encapsulate(w);
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(b.min[k], want.min[k]) << k;
    EXPECT_EQ(b.max[k], want.max[k]) << k;
  }
}

TEST_F(RenderVisibility, RenderersInAnActiveCamerasViewAreSeen) {
  MakeCamera();
  struct Case {
    const char* what;
    Vec3 at;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"beyond the far plane", {0, 0, 120}, false},
      {"off to the side", {40, 0, 10}, false},
      {"partly in at the edge", {10.6f, 0, 10}, true},  // the view reaches 10.26 to each side at 10
  };
  std::vector<MeshRenderer*> boxes;
  for (const Case& c : cases) boxes.push_back(MakeBox(c.at, c.what));
  auto* skin = GameObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(Cube());
  skin->transform().localPosition = Vec3(0, 0, 5);
  Pass();
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->isVisible, cases[i].seen) << cases[i].what;
  EXPECT_TRUE(skin->isVisible);

  // Switched off, or on an inactive object: not seen from the next pass on.
  boxes[0]->SetEnabled(false);
  skin->gameObject()->SetActive(false);
  EXPECT_TRUE(boxes[0]->isVisible) << "kept until the pass";
  Pass();
  EXPECT_FALSE(boxes[0]->isVisible);
  EXPECT_FALSE(skin->isVisible);
  boxes[0]->SetEnabled(true);
  skin->gameObject()->SetActive(true);
  Pass();
  EXPECT_TRUE(boxes[0]->isVisible);
  EXPECT_TRUE(skin->isVisible);
}

TEST_F(RenderVisibility, CamerasThatComeAndGoCountFromTheNextPass) {
  MeshRenderer* box = MakeBox(Vec3(0, 0, 10));
  GameObject* holder = GameObject::Create("Holder");
  Pass();
  EXPECT_FALSE(box->isVisible) << "no camera";

  // Added to an object that was already there (no object comes or goes).
  Camera* cam = holder->AddComponent<Camera>();
  Pass();
  EXPECT_TRUE(box->isVisible);

  cam->SetEnabled(false);
  Pass();
  EXPECT_FALSE(box->isVisible);
  cam->SetEnabled(true);
  holder->SetActive(false);
  Pass();
  EXPECT_FALSE(box->isVisible);
  holder->SetActive(true);
  Pass();
  EXPECT_TRUE(box->isVisible);

  // A second camera looking the other way, then the first one gone.
  Camera* back = MakeCamera("Back");
  back->transform().localRotation = math::Euler(0, 180, 0);
  MeshRenderer* behind = MakeBox(Vec3(0, 0, -10));
  Pass();
  EXPECT_TRUE(box->isVisible);
  EXPECT_TRUE(behind->isVisible);
  GameObject::Destroy(cam);
  Pass();  // the camera goes at the end of this frame
  Pass();
  EXPECT_FALSE(box->isVisible);
  EXPECT_TRUE(behind->isVisible);
  GameObject::Destroy(back->gameObject());
  Pass();
  Pass();
  EXPECT_FALSE(behind->isVisible);

  // A camera taken off its object alone, freed at the end of a pass that still counted it, then
  // every object going (as a scene load does) before any other pass.
  GameObject::Destroy(holder->AddComponent<Camera>());
  Pass();
  EXPECT_TRUE(box->isVisible);
  engine.DestroyAll();
}

TEST_F(RenderVisibility, RenderersThatComeAndGoBetweenPasses) {
  MakeCamera();
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(MakeBox(Vec3(static_cast<float>(i), 0, 10)));
  Pass();
  // Every other one goes; the rest and the copies made of one of them still get their answers.
  for (int i = 0; i < 6; i += 2) GameObject::Destroy(boxes[static_cast<size_t>(i)]->gameObject());
  GameObject* copyIn = GameObject::Instantiate(boxes[1]->gameObject());
  GameObject* copyOut = GameObject::Instantiate(boxes[1]->gameObject());
  copyOut->transform.localPosition = Vec3(0, 0, -10);
  Pass();
  Pass();
  for (int i = 1; i < 6; i += 2) EXPECT_TRUE(boxes[static_cast<size_t>(i)]->isVisible);
  EXPECT_TRUE(copyIn->GetComponent<MeshRenderer>()->isVisible);
  EXPECT_FALSE(copyOut->GetComponent<MeshRenderer>()->isVisible);
  // A renderer alone going (its object stays) takes nothing else with it.
  GameObject::Destroy(boxes[1]);
  Pass();
  EXPECT_TRUE(boxes[3]->isVisible);
  EXPECT_TRUE(boxes[5]->isVisible);
}

TEST_F(RenderVisibility, AMeshThatChangesMovesItsRenderersBox) {
  MakeCamera();
  MeshRenderer* box = MakeBox(Vec3(0, 0, 10));
  MeshPtr mesh = box->gameObject()->GetComponent<MeshFilter>()->mesh;
  Pass();
  ASSERT_TRUE(box->isVisible);
  // Moved out of view in place, as a bake does.
  for (Vec3& v : mesh->vertices) v.z -= 30;
  mesh->MarkChanged();
  Pass();
  EXPECT_FALSE(box->isVisible);
  // Filled again (without MarkChanged) with new vertices back in view.
  mesh->vertices = std::vector<Vec3>(3, Vec3(0, 0, 0));
  Pass();
  EXPECT_TRUE(box->isVisible);
  EXPECT_EQ(mesh->GetBounds().Size(), Vec3(0));
}

}  // namespace
}  // namespace kelpa
