// Rigid bodies: free fall and rest on a mesh (as last baked), kinematic bodies driven by their transforms,
// release from kinematic to free, compound shapes from children, a sphere that grows.

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace kelpa::physics_test {
namespace {

constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

// Bullet integrates velocity, then position: after n steps from rest a body has fallen
// g dt^2 n (n + 1) / 2.
float FallAfterSteps(int n) {
  return kG * kStep * kStep * static_cast<float>(n * (n + 1)) / 2;
}

// Moves its object up at a steady speed every fixed step, as a game drives a kinematic body.
class Lift : public ComponentT<Lift> {
 public:
  float speed = 0;
  void FixedUpdate() override { transform().localPosition.y += speed * kStep; }
};

class PhysicsRigidbody : public PhysicsTest {
 protected:
  PhysicsRigidbody() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform.localPosition = Vec3(-5, 0, -5);
    floor->AddComponent<MeshCollider>()->SetMesh(MakeFlatGrid(10, 10));
  }

  template <class C>
  std::pair<GameObject*, Rigidbody*> Body(const char* name, Vec3 at, bool kinematic, C** collider) {
    GameObject* o = GameObject::Create(name);
    o->transform.localPosition = at;
    *collider = o->AddComponent<C>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    return {o, rb};
  }
};

TEST_F(PhysicsRigidbody, AFreeBodyFallsUnderGravityAndComesToRestOnTheMesh) {
  BoxCollider* box;
  auto [crate, rb] = Body("Crate", Vec3(0, 3, 0), false, &box);
  box->size = Vec3(1, 0.5f, 1);

  engine.RunFrames(6);  // 0.1 s: five steps
  EXPECT_NEAR(crate->transform.Position().y, 3 - FallAfterSteps(5), 1e-4);
  EXPECT_NEAR(rb->velocity().y, -kG * 5 * kStep, 1e-4);
  EXPECT_EQ(box->attachedRigidbody(), rb);

  RunSeconds(3);
  EXPECT_NEAR(crate->transform.Position().y, 0.25f, 0.03f);  // lying on the floor, not in it
  EXPECT_NEAR(crate->transform.Position().x, 0, 0.01f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_LT(math::Angle(crate->transform.Rotation(), math::Identity()), 1.0f);
}

TEST_F(PhysicsRigidbody, AFreeBodyLandsOnTheMeshAsItWasLastBaked) {
  // Bakes reach a mesh's tree only when something may meet it; a free body in the world always may.
  auto* floor = GameObject::Find("Floor")->GetComponent<MeshCollider>();
  BoxCollider* box;
  auto [crate, rb] = Body("Crate", Vec3(0, 3, 0), false, &box);
  box->size = Vec3(1, 0.5f, 1);
  engine.RunFrames(6);
  floor->SetMesh(MakeFlatGrid(10, 10, 1));  // raised by one, the same triangles
  RunSeconds(3);
  EXPECT_NEAR(crate->transform.Position().y, 1.25f, 0.03f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_EQ(floor->rebuildCount(), 1);
}

TEST_F(PhysicsRigidbody, AKinematicBodyFollowsItsTransformAndCarriesWhatRestsOnIt) {
  BoxCollider* deck;
  auto [platform, lift] = Body("Platform", Vec3(0, 1, 0), true, &deck);
  deck->size = Vec3(4, 0.5f, 4);
  BoxCollider* box;
  auto [crate, crateBody] = Body("Crate", Vec3(0, 2.5f, 0), false, &box);
  box->size = Vec3(0.5f, 0.5f, 0.5f);

  RunSeconds(1.5f);
  EXPECT_EQ(platform->transform.Position(), Vec3(0, 1, 0));  // no gravity, nothing pushes it
  EXPECT_NEAR(crate->transform.Position().y, 1.5f, 0.03f);

  platform->AddComponent<Lift>()->speed = 0.5f;
  RunSeconds(1);
  EXPECT_NEAR(platform->transform.Position().y, 1.5f, 1e-4);  // where the game put it, untouched
  EXPECT_NEAR(crate->transform.Position().y, 2.0f, 0.04f);    // lifted with it
  EXPECT_NEAR(crateBody->velocity().y, 0.5f, 0.1f);
  (void)lift;
}

TEST_F(PhysicsRigidbody, ReleasedBodiesFallWithTheirNewVelocityAndLandOnTheMeshAndEachOther) {
  BoxCollider* boardBox;
  auto [board, boardBody] = Body("surfboard", Vec3(3, 1, 0), true, &boardBox);
  boardBox->size = Vec3(1.2f, 0.1f, 1.2f);
  SphereCollider* rigSphere;
  auto [rig, rigBody] = Body("rig", Vec3(0, 6, 0), true, &rigSphere);
  rigSphere->radius = 0.25f;

  RunSeconds(0.5f);
  EXPECT_EQ(board->transform.Position(), Vec3(3, 1, 0));
  EXPECT_EQ(rig->transform.Position(), Vec3(0, 6, 0));

  // As the game releases them: free, placed, thrown; all within one step.
  boardBody->isKinematic = false;
  rigBody->isKinematic = false;
  boardBody->SetPosition(Vec3(0, 1, 0));
  boardBody->SetVelocity(Vec3(0, 2, 0));
  engine.RunFrames(6);
  EXPECT_NEAR(board->transform.Position().y, 1 + 2 * 5 * kStep - FallAfterSteps(5), 1e-3);
  EXPECT_NEAR(board->transform.Position().x, 0, 1e-4);
  EXPECT_NEAR(rig->transform.Position().y, 6 - FallAfterSteps(5), 1e-3);

  // The board lands first; the rig drops onto it.
  RunSeconds(3);
  EXPECT_NEAR(board->transform.Position().y, 0.05f, 0.03f);
  EXPECT_NEAR(rig->transform.Position().y, 0.35f, 0.05f);
  EXPECT_NEAR(rig->transform.Position().x, 0, 0.1f);
  EXPECT_NEAR(rig->transform.Position().z, 0, 0.1f);
}

TEST_F(PhysicsRigidbody, CollidersOfChildrenWithoutABodyShapeTheirParentsBody) {
  GameObject* body = GameObject::Create("Figure");
  body->transform.localPosition = Vec3(0, 2, 0);
  auto* rb = body->AddComponent<Rigidbody>();
  GameObject* leg = GameObject::Create("Leg", &body->transform);
  leg->transform.localPosition = Vec3(0, -0.5f, 0);
  auto* box = leg->AddComponent<BoxCollider>();
  box->size = Vec3(0.6f, 0.4f, 0.6f);

  RunSeconds(2);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  // The leg's box rests on the floor, so the body stands half a unit above its centre.
  EXPECT_NEAR(leg->transform.Position().y, 0.2f, 0.03f);
  EXPECT_NEAR(body->transform.Position().y, 0.7f, 0.03f);

  // Without the body the box is static where it was left.
  rb->SetEnabled(false);
  RunSeconds(0.2f);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsRigidbody, AGrowingSphereLiftsTheBodyItShapes) {
  SphereCollider* sphere;
  auto [ball, rb] = Body("Ball", Vec3(0, 0.6f, 0), false, &sphere);
  sphere->radius = 0.5f;
  RunSeconds(1);
  EXPECT_NEAR(ball->transform.Position().y, 0.5f, 0.03f);

  sphere->radius = 1;
  RunSeconds(1.5f);
  EXPECT_NEAR(ball->transform.Position().y, 1.0f, 0.03f);
  EXPECT_NEAR(ball->transform.Position().x, 0, 0.01f);
  (void)rb;
}

}  // namespace
}  // namespace kelpa::physics_test
