// The drawn rider keeps out of the water and goes limp when let go: a trailing hand over a steep
// face stays above it, a paddler's feet come up out of a face rising behind the board, and the rig a
// wipe-out lets go keeps moving instead of holding the pose of the moment.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "content/figure/surfer_limp.h"
#include "content/surfer_figure_test_util.h"
#include "platform/core/engine.h"
#include "platform/physics/mesh_collider.h"

namespace kelpa {
namespace {

using namespace surfer_test;

// A face of water: a big flat sheet through `at` facing `normal` (rays from that side meet it).
void AddFace(Vec3 at, Vec3 normal) {
  normal = math::Normalized(normal);
  const Vec3 a =
      math::Normalized(glm::cross(normal, std::abs(normal.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1)));
  const Vec3 b = glm::cross(normal, a);
  constexpr float kHalf = 6;
  auto m = std::make_shared<Mesh>();
  m->vertices = {at - kHalf * a - kHalf * b, at + kHalf * a - kHalf * b, at + kHalf * a + kHalf * b,
                 at - kHalf * a + kHalf * b};
  m->normals.assign(4, normal);
  m->uv.assign(4, Vec2(0));
  // Wound so the triangles face `normal`.
  m->subMeshes = {{0, 1, 2, 0, 2, 3}};
  if (glm::dot(glm::cross(m->vertices[1] - m->vertices[0], m->vertices[2] - m->vertices[0]), normal) < 0)
    m->subMeshes = {{0, 2, 1, 0, 3, 2}};
  GameObject::Create("face")->AddComponent<MeshCollider>()->SetMesh(m);
}

// Points along a limb in the world: the joint in the middle, the limb's middle and its end.
std::vector<Vec3> ArmPoints(GameObject* f, int side) {
  const SurferSkeleton& s = Pose(f).skeleton;
  const Transform& lower = Bone(f, side == kLeft ? kBoneLowerArmL : kBoneLowerArmR)->transform;
  const Transform& hand = Bone(f, side == kLeft ? kBoneHandL : kBoneHandR)->transform;
  return {lower.Position(), lower.TransformPoint({0, -0.5f * s.lowerArm, 0}), hand.Position(),
          hand.TransformPoint({0, -s.hand, 0})};
}
std::vector<Vec3> LegPoints(GameObject* f, int side) {
  const SurferSkeleton& s = Pose(f).skeleton;
  const Transform& shin = Bone(f, side == kLeft ? kBoneLowerLegL : kBoneLowerLegR)->transform;
  const Transform& foot = Bone(f, side == kLeft ? kBoneFootL : kBoneFootR)->transform;
  return {shin.Position(), shin.TransformPoint({0, -0.5f * s.lowerLeg, 0}), foot.Position(),
          foot.TransformPoint({0, 0, s.toe})};
}

// The lowest of the points over the plane through `at` facing `normal` (negative: inside).
float LowestOver(const std::vector<Vec3>& points, Vec3 at, Vec3 normal) {
  float low = 1e9f;
  for (const Vec3& p : points) low = std::min(low, glm::dot(p - at, math::Normalized(normal)));
  return low;
}

class FigureInTheWater : public ::testing::Test {
 protected:
  void Clear() {
    engine.DestroyAll();
    engine.RunFrame();
  }
  Engine engine;
};

TEST_F(FigureInTheWater, HandsOverASteepFaceStayAboveItInEveryTurn) {
  // The board rolled onto its rail into the face, as the ride rolls it in a turn; the face level
  // with the world, a hand's depth over where the hand would go without it.
  struct Case {
    const char* name;
    bool goofy;
    float roll;  // the figure's roll, degrees: the toe side goes down for a regular rider at -45
    int turn;    // "TurnAction"
    bool barrel;
  };
  const Case cases[] = {
      {"toe-side turn", false, -45, 1, false},
      {"hard toe-side turn", false, -45, 3, false},
      {"goofy toe-side turn", true, 45, 1, false},
      {"heel-side turn", false, 45, 2, false},
      {"barrel", false, -40, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ride = [&] {
      GameObject* f = BuildSurferFigure(0);
      f->transform.localRotation = math::Euler(0, 0, c.roll);
      Anim(f).SetBool("Goofy", c.goofy);
      Anim(f).SetBool("TakeOff", true);
      Anim(f).SetInteger("TurnAction", c.turn);
      Anim(f).SetBool("Stall", c.barrel);
      Anim(f).SetBool("Barrel", c.barrel);
      Settle(f, 1.5f);
      return f;
    };
    GameObject* dry = ride();
    float lowest = 1e9f;
    for (int side : {kLeft, kRight})
      lowest = std::min(lowest, LowestOver(ArmPoints(dry, side), Vec3(0), {0, 1, 0}));
    Clear();

    const Vec3 face(0, lowest + 0.1f, 0);
    AddFace(face, {0, 1, 0});
    GameObject* f = ride();
    for (int side : {kLeft, kRight}) {
      EXPECT_GT(LowestOver(ArmPoints(f, side), face, {0, 1, 0}), -0.01f)
          << (side == kLeft ? "left" : "right") << " arm in the face";
    }
    Clear();
  }
}

TEST_F(FigureInTheWater, APaddlersFeetComeUpOutOfAFaceRisingBehindTheBoard) {
  // A steep face behind the tail, as at a late take-off: lying flat the feet would be 40 cm in it.
  const Vec3 at(0, 0.05f, -0.4f), normal(0, 1, 0.6f);
  for (const bool pushUp : {false, true}) {
    SCOPED_TRACE(pushUp ? "pushing up" : "paddling");
    auto lie = [&] {
      GameObject* f = BuildSurferFigure(0);
      Settle(f, 1);
      if (pushUp) {
        Anim(f).SetBool("TakeOff", true);
        Settle(f, 0.15f);
      }
      return f;
    };
    GameObject* dry = lie();
    ASSERT_LT(LowestOver(LegPoints(dry, kLeft), at, normal), -0.2f) << "the face misses the feet";
    Clear();

    AddFace(at, normal);
    GameObject* f = lie();
    for (int side : {kLeft, kRight}) {
      EXPECT_GT(LowestOver(LegPoints(f, side), at, normal), -0.01f)
          << (side == kLeft ? "left" : "right") << " leg in the face";
    }
    Clear();
  }
}

TEST_F(FigureInTheWater, ALetGoRiderGoesLimpAndKeepsMoving) {
  GameObject* f = BuildSurferFigure(0);
  Anim(f).SetBool("TakeOff", true);
  Settle(f, 1.5f);
  Transform* rig = f->transform.Find("rig");
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->gameObject()->GetComponent<SurferLimp>(), nullptr);
  auto turns = [&] {
    std::vector<Quat> q;
    for (int b = 0; b < kSurferBoneCount; ++b)
      q.push_back(Bone(f, static_cast<SurferBone>(b))->transform.localRotation);
    return q;
  };
  auto apart = [](const std::vector<Quat>& a, const std::vector<Quat>& b) {
    float most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, math::Angle(a[i], b[i]));
    return most;
  };
  const std::vector<Quat> riding = turns();
  // Still on the figure the rig is the pose logic's: the limp logic leaves it alone.
  engine.RunFrames(10);
  EXPECT_LT(apart(turns(), riding), 1.0f);

  // As a wipe-out does it: the rig goes free and the figure, pose logic and all, goes.
  GameObject* rigObject = rig->gameObject();
  rig->SetParent(nullptr);
  GameObject::Destroy(f);
  engine.RunFrame();
  auto bones = [&] {
    std::vector<Quat> q;
    for (int b = 0; b < kSurferBoneCount; ++b) {
      std::function<Transform*(Transform*)> find = [&](Transform* t) -> Transform* {
        for (Transform* c : t->Children()) {
          if (c->gameObject()->name == SurferBoneName(static_cast<SurferBone>(b))) return c;
          if (Transform* found = find(c)) return found;
        }
        return nullptr;
      };
      q.push_back(find(&rigObject->transform)->localRotation);
    }
    return q;
  };
  const Vec3 rigAt = rigObject->transform.Position();
  engine.RunFrames(30);
  const std::vector<Quat> limp = bones();
  EXPECT_GT(apart(limp, riding), 20.0f) << "the rider kept his riding pose";
  engine.RunFrames(30);
  EXPECT_GT(apart(bones(), limp), 2.0f) << "the limp body froze";
  EXPECT_EQ(rigObject->transform.Position(), rigAt) << "the rig is the physics' to move";
}

}  // namespace
}  // namespace kelpa
