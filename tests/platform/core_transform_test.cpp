// Transforms under parents, re-parenting, and the Euler and from-to rotation helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace kelpa {
namespace {

// Checks world placement under parents, the cached world values, and the rotation helpers. The
// transform tests hang objects under one moved, turned and scaled parent, so a mistake in the
// order of composition shows in the numbers. The cache test recomputes matrices and rotations by
// walking up the parents and compares them bit for bit with what the transforms return. The math
// tests need no engine and compare rotations rather than raw quaternions, since two opposite
// quaternions mean the same turn.
constexpr float kTol = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const Quat& a, const Quat& b) {
  // For unit quaternions the dot is the cosine of half the angle between them, so both 1 and -1
  // mean no difference.
  EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

class CoreTransform : public ::testing::Test {
 protected:
  // A parent at (10, 0, 0), turned 90 degrees about Y, scaled 2.
  CoreTransform() {
    parent = &GameObject::Create("Parent")->transform;
    parent->localPosition = Vec3(10, 0, 0);
    parent->localRotation = math::Euler(0, 90, 0);
    parent->localScale = Vec3(2, 2, 2);
  }
  Engine engine;
  Transform* parent;
};

TEST_F(CoreTransform, WorldValuesComposeParentScaleRotationAndPosition) {
  Transform& child = GameObject::Create("Child", parent)->transform;
  child.localPosition = Vec3(1, 0, 0);
  // Composed in order, the child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and
  // moved to (10, 0, -2). The two yaws add up to 180.
  child.localRotation = math::Euler(0, 90, 0);
  // Yaw 90 turns +X to -Z and +Z to +X.
  ExpectNear(child.Position(), Vec3(10, 0, -2));
  ExpectNear(child.Forward(), Vec3(0, 0, -1));
  ExpectNear(child.LossyScale(), Vec3(2, 2, 2));
  ExpectNear(child.EulerAngles(), Vec3(0, 180, 0));

  child.SetPosition(Vec3(10, 4, 0));
  // Going back from the world, the offset from the parent is (0, 4, 0). The yaw leaves it alone,
  // and the scale of 2 halves it to (0, 2, 0).
  ExpectNear(child.localPosition, Vec3(0, 2, 0));
  ExpectNear(child.Position(), Vec3(10, 4, 0));
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint(Vec3(3, -1, 7))), Vec3(3, -1, 7));
}

TEST_F(CoreTransform, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
  Transform& t = GameObject::Create("Board")->transform;
  t.localPosition = Vec3(3, 4, 5);
  t.localRotation = math::Euler(10, 20, 30);
  const Quat worldRotation = t.Rotation();

  // By default the world placement is kept, so the local values must change: against the parent's
  // scale of 2, a world scale of 1 needs a local 0.5.
  t.SetParent(parent);
  EXPECT_EQ(t.Parent(), parent);
  ExpectNear(t.Position(), Vec3(3, 4, 5));
  ExpectSameRotation(t.Rotation(), worldRotation);
  ExpectNear(t.LossyScale(), Vec3(1, 1, 1));

  t.SetParent(nullptr);
  ExpectNear(t.localPosition, Vec3(3, 4, 5));
  ExpectSameRotation(t.localRotation, worldRotation);

  t.SetParent(parent, false);
  ExpectNear(t.localPosition, Vec3(3, 4, 5));
  // With the local values kept, the board jumps: (3, 4, 5) becomes (6, 8, 10) by scale, (10, 8,
  // -6) by yaw and (20, 8, -6) by position.
  ExpectNear(t.Position(), parent->TransformPoint(Vec3(3, 4, 5)));

  parent->SetParent(&t);  // would make a cycle: refused
  EXPECT_EQ(parent->Parent(), nullptr);
}

// The world values worked out from scratch, the way every ask did before they were kept.
glm::mat4 FreshMatrix(const Transform& t) {
  // Scale acts on a point first, then rotation, then translation. The grouping of the products
  // matters too, as float multiplication is not associative and the results are compared by bits.
  const glm::mat4 m = glm::translate(glm::mat4(1), t.localPosition) * glm::mat4_cast(t.localRotation) *
                      glm::scale(glm::mat4(1), t.localScale);
  return t.Parent() ? FreshMatrix(*t.Parent()) * m : m;
}
Quat FreshRotation(const Transform& t) {
  // Normalized at every level below the root, while a root's rotation is returned untouched. Doing
  // either differently could change the last bits.
  return t.Parent() ? glm::normalize(FreshRotation(*t.Parent()) * t.localRotation) : t.localRotation;
}
template <typename T>
bool SameBits(const T& a, const T& b) {
  // Stricter than ==, which takes 0 and -0 as equal and so would miss that difference.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Kept world values must be bit for bit what a fresh walk gives, whatever changed up the chain:
// physics and the ride read them, and the same seed has to give the same run.
TEST_F(CoreTransform, KeptWorldValuesFollowEveryChangeUpTheChain) {
  Transform& mid = GameObject::Create("Mid", parent)->transform;
  Transform& leaf = GameObject::Create("Leaf", &mid)->transform;
  Transform& other = GameObject::Create("Other")->transform;
  mid.localPosition = Vec3(0, 3, 1);
  mid.localRotation = math::Euler(20, 0, 10);
  leaf.localPosition = Vec3(1, 2, 3);
  leaf.localScale = Vec3(0.5f, 1, 1);
  other.localPosition = Vec3(-4, 0, 7);
  other.localRotation = math::Euler(0, 33, 0);

  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // The changes build on each other, so their order matters. The leaf is unparented just before
  // Mid is destroyed, since otherwise it would go with its parent.
  const Case cases[] = {
      {"leaf moved", [&] { leaf.localPosition.x += 1; }},
      {"parent turned", [&] { mid.localRotation = math::Euler(20, 45, 10); }},
      {"grandparent scaled", [&] { parent->localScale = Vec3(3, 1, 2); }},
      {"grandparent moved", [&] { parent->localPosition.z -= 2; }},
      {"re-parented keeping local values", [&] { leaf.SetParent(&other, false); }},
      {"re-parented keeping the world place", [&] { leaf.SetParent(&mid); }},
      {"new parent moved", [&] { mid.SetParent(&other, false); }},
      {"unparented", [&] { leaf.SetParent(nullptr, false); }},
      {"under a parent made after another went",
       [&] {
         engine.Destroy(mid.gameObject());
         // Completes the destruction before the new parent is made. The new object may get the old
         // one's address, so a cache that knew its parent by address alone could take stale values
         // for current ones.
         engine.RunFrame();
         Transform& fresh = GameObject::Create("Fresh")->transform;
         fresh.localPosition = Vec3(9, 9, 9);
         leaf.SetParent(&fresh, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Read everything first, so every transform holds values to go stale.
    for (Transform* t : {parent, &leaf, &other}) {
      (void)t->LocalToWorld();
      (void)t->Rotation();
      (void)t->InverseTransformPoint(Vec3(1, 1, 1));
    }
    c.apply();
    // Mid is left out because the last change destroys it and its reference is then dangling.
    for (const Transform* t : {parent, &leaf, &other}) {
      SCOPED_TRACE(t->gameObject()->name);
      const glm::mat4 fresh = FreshMatrix(*t);
      EXPECT_TRUE(SameBits(t->LocalToWorld(), fresh));
      // The expected position goes through the parent's matrix, with w = 1 so that translation
      // counts. Reading it from the object's own matrix could round differently.
      EXPECT_TRUE(SameBits(t->Position(), t->Parent()
                                              ? Vec3(FreshMatrix(*t->Parent()) * Vec4(t->localPosition, 1))
                                              : t->localPosition));
      EXPECT_TRUE(SameBits(t->Rotation(), FreshRotation(*t)));
      EXPECT_TRUE(
          SameBits(t->InverseTransformPoint(Vec3(1, 2, 3)), Vec3(glm::inverse(fresh) * Vec4(1, 2, 3, 1))));
    }
  }
}

TEST(CoreMath, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  // The pitches stop at 89 and 271, just short of the poles, where yaw and roll can no longer be
  // told apart and would not read back as given.
  const Case cases[] = {
      {{0, 270, 0}, {0, 270, 0}},   {{0, -90, 0}, {0, 270, 0}},         {{0, 450, 0}, {0, 90, 0}},
      {{0, 360, 0}, {0, 0, 0}},     {{-10, 0, 0}, {350, 0, 0}},         {{0, 0, -60}, {0, 0, 300}},
      {{10, 20, 30}, {10, 20, 30}}, {{350, 181, 359}, {350, 181, 359}}, {{45, 180, 90}, {45, 180, 90}},
      {{89, 0, 0}, {89, 0, 0}},     {{271, 45, 10}, {271, 45, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
    const Quat q = math::Euler(c.in);
    const Vec3 e = math::EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      const float d = std::fabs(e[i] - c.out[i]);
      // Measured the short way round the circle: 359.9999 read for an expected 0 is off by 0.0001,
      // not by 359.9999.
      EXPECT_LT(std::min(d, 360.0f - d), 1e-3f) << "axis " << i << " read " << e[i];
    }
    ExpectSameRotation(math::Euler(e), q);
  }
}

// Angles outside the canonical range read back differently but as the same rotation.
TEST(CoreMath, EulerAnglesOfAnyRotationRebuildIt) {
  // Several triples can name one turn, for example (180, 0, 0) and (0, 180, 180), so the rotation
  // is compared and not the angles. The pitches of 90 and -90 lie right on the poles.
  for (Vec3 in :
       {Vec3(120, 30, 0), Vec3(180, 0, 0), Vec3(90, 30, 0), Vec3(-90, 200, 15), Vec3(200, -45, 700)}) {
    SCOPED_TRACE(testing::Message() << in.x << " " << in.y << " " << in.z);
    ExpectSameRotation(math::Euler(math::EulerAngles(math::Euler(in))), math::Euler(in));
  }
}

TEST(CoreMath, FromToRotationTurnsOneDirectionOntoTheOther) {
  struct Case {
    Vec3 from, to;
    float degrees;
  };
  // Lengths must not matter, as in (0, 0, 2) to (0, 0, 5). For opposite directions the cross
  // product is zero and gives no axis; any perpendicular one will do, so the axis is not checked.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},
      {{0, 0, 2}, {0, 0, 5}, 0},
      {{1, 0, 0}, {-3, 0, 0}, 180},
      {{0, 1, 0}, {0, -1, 0}, 180},
      {{1, 2, 3}, {-2, 0.5f, 1}, math::Angle(Vec3(1, 2, 3), Vec3(-2, 0.5f, 1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " " << c.from.y << " " << c.from.z << " -> " << c.to.x
                                    << " " << c.to.y << " " << c.to.z);
    const Quat q = math::FromToRotation(c.from, c.to);
    ExpectNear(q * glm::normalize(c.from), glm::normalize(c.to));
    // Landing on the target is not enough, since an added spin about it would land there too. The
    // total turn must equal the angle between the directions.
    EXPECT_NEAR(math::Angle(math::Identity(), q), c.degrees, 1e-2f);
  }
}

}  // namespace
}  // namespace kelpa
