// The surfer figure as built: the objects, components and names the ride looks up, the four
// bodies, closed outward-facing meshes, the atlas cells each part samples, the broken board,
// and copies made from a template.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "content/figure/surfer_board.h"
#include "content/figure/surfer_mesh_parts.h"
#include "content/surfer_figure_test_util.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_components.h"

namespace kelpa {
namespace {

using namespace surfer_test;

// Paths from the figure's root to the outermost bones. The test climbs from each one back to the
// rig, so the bones in between, such as chest or lowerArm.L, are covered without being listed.
const char* const kBonePaths[] = {
    "rig/hips",
    "rig/hips/spine/chest/head",
    "rig/hips/spine/chest/upperArm.L/lowerArm.L/hand.L",
    "rig/hips/spine/chest/upperArm.R/lowerArm.R/hand.R",
    "rig/hips/upperLeg.L/lowerLeg.L/foot.L",
    "rig/hips/upperLeg.R/lowerLeg.R/foot.R",
};

// Scales the coordinate by the texture size and truncates, with no filtering, so the exact stored
// colour comes back. On a texture 256 wide, u 0.5 reads column 128.
Color PixelAt(const Texture& tex, Vec2 uv) {
  return tex.GetPixel(static_cast<int>(uv.x * static_cast<float>(tex.width())),
                      static_cast<int>(uv.y * static_cast<float>(tex.height())));
}

// The distinct colours a mesh's texture coordinates land on.
std::set<std::tuple<float, float, float>> ColoursOf(const Mesh& mesh, const Texture& tex) {
  // Only the coordinates at the vertices are sampled, not the inside of the triangles, and alpha
  // is left out of the comparison.
  std::set<std::tuple<float, float, float>> out;
  for (Vec2 uv : mesh.uv) {
    const Color c = PixelAt(tex, uv);
    out.insert({c.r, c.g, c.b});
  }
  return out;
}

// The pure colours that mark the parts the ride recolours: green for the suit and red for the bib.
// They are matched exactly, so even a slightly different shade would not count.
const std::tuple<float, float, float> kGreen{0, 1, 0}, kRed{1, 0, 0};

// gtest makes a new fixture for each test, so each one builds its figures under its own engine.
class SurferFigureBuild : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(SurferFigureBuild, EveryBodyHasTheObjectsTheRideLooksUp) {
  for (int body = 0; body < 4; ++body) {
    SCOPED_TRACE(body);
    GameObject* f = BuildSurferFigure(body);
    EXPECT_EQ(f->name, "surfer" + std::to_string(body));
    EXPECT_EQ(f->tag, "Surfer");
    ASSERT_NE(f->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(f->GetComponent<Animator>()->controller, "SurferController");
    ASSERT_NE(f->GetComponent<SurferPose>(), nullptr);
    // The ride copies the main texture of the object tagged "Surfer".
    auto* own = f->GetComponent<MeshRenderer>();
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(own->sharedMaterials.empty());
    // Kept to compare by identity: the board and the bones must share this very material, not an
    // equal copy of it.
    const MaterialPtr material = own->sharedMaterials[0];
    ASSERT_TRUE(material && material->mainTexture);

    Transform* board = f->transform.Find("surfboard");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->gameObject()->GetComponent<MeshFilter>()->mesh);
    EXPECT_EQ(board->gameObject()->GetComponent<MeshRenderer>()->sharedMaterials[0], material);
    auto* box = board->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The board starts with its collider off and its body kinematic, so it follows the figure
    // rather than the physics. The rig's sphere below starts in the same way.
    EXPECT_FALSE(box->enabled());
    ASSERT_NE(board->gameObject()->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(board->gameObject()->GetComponent<Rigidbody>()->isKinematic);

    Transform* rig = f->transform.Find("rig");
    ASSERT_NE(rig, nullptr);
    auto* sphere = rig->gameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->enabled());
    ASSERT_NE(rig->gameObject()->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(rig->gameObject()->GetComponent<Rigidbody>()->isKinematic);

    for (const char* path : kBonePaths) {
      Transform* t = f->transform.Find(path);
      ASSERT_NE(t, nullptr) << path;
      // Climbs from the outermost bone and stops before the rig itself. The loop is sure to end
      // because every path begins with "rig/". For the head it visits head, chest, spine and hips.
      for (Transform* up = t; up != rig; up = up->Parent()) {
        auto* r = up->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr) << up->gameObject()->name;
        EXPECT_EQ(r->sharedMaterials[0], material) << up->gameObject()->name;
        EXPECT_GT(up->gameObject()->GetComponent<MeshFilter>()->mesh->TriangleCount(), 0);
      }
    }
  }
}

// Gathers a few measurements from each body, then compares every pair, so two bodies that look
// alike fail with both their numbers shown.
TEST_F(SurferFigureBuild, TheFourBodiesDifferInBuildHairAndSkin) {
  struct Look {
    float height, shoulders;
    Bounds head;  // the head's mesh over the body's height: the hair's shape
    Color skin, hair;
  };
  Look looks[4];
  for (int body = 0; body < 4; ++body) {
    GameObject* f = BuildSurferFigure(body);
    const SurferSkeleton& s = Pose(f).skeleton;
    const Bounds head = Bone(f, kBoneHead)->GetComponent<MeshFilter>()->mesh->GetBounds();
    // The head's mesh is measured from its own joint, so the offsets of head, chest and spine are
    // added to bring its top down to the hips' frame, and the leg length then covers the rest to
    // the feet.
    looks[body].height = head.max.y + s.headOffset.y + s.chestOffset.y + s.spineOffset.y + s.LegLength();
    looks[body].shoulders = s.shoulder[kRight].x - s.shoulder[kLeft].x;
    // Dividing by the height takes out plain scaling, so a taller body with the same hair does not
    // pass as a different head.
    looks[body].head = {head.min / looks[body].height, head.max / looks[body].height};
    const Texture& tex = *f->GetComponent<MeshRenderer>()->sharedMaterials[0]->mainTexture;
    // The middle of an atlas cell is sampled, well away from the neighbouring cells.
    looks[body].skin = PixelAt(tex, CellUv(surfer_atlas::kSkin).At(0.5f, 0.5f));
    looks[body].hair = PixelAt(tex, CellUv(surfer_atlas::kHair).At(0.5f, 0.5f));
  }
  // Starting b at a + 1 takes each pair once, which makes six pairs for four bodies.
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      SCOPED_TRACE(std::to_string(a) + " vs " + std::to_string(b));
      // Differing in either height or shoulder width is enough, as long as the gap is more than
      // 0.02 units.
      EXPECT_TRUE(std::abs(looks[a].height - looks[b].height) > 0.02f ||
                  std::abs(looks[a].shoulders - looks[b].shoulders) > 0.02f);
      EXPECT_NE(looks[a].skin, looks[b].skin);
      EXPECT_NE(looks[a].hair, looks[b].hair);
      // Takes the larger difference of the two box corners on each axis; one axis beyond 0.002 of
      // the body height is enough to tell the heads apart.
      const Vec3 d = glm::max(glm::abs(looks[a].head.min - looks[b].head.min),
                              glm::abs(looks[a].head.max - looks[b].head.max));
      EXPECT_GT(std::max({d.x, d.y, d.z}), 0.002f);
    }
  }
  EXPECT_GT(looks[1].height, looks[2].height);        // the tall one and the short one
  EXPECT_GT(looks[2].shoulders, looks[1].shoulders);  // the broad one and the lean one
}

// Bodies run from 0 to 3, so 7 is out of range. The capture must be on before the build, or the
// warning would be missed, and it is cleared at the end so the text does not linger for later
// tests.
TEST_F(SurferFigureBuild, AnUnknownBodyBuildsBodyZeroWithAWarning) {
  Log::StartCapture();
  GameObject* f = BuildSurferFigure(7);
  Log::StopCapture();
  EXPECT_EQ(f->name, "surfer0");
  EXPECT_TRUE(Log::Contains("no body 7"));
  Log::ClearCaptured();
}

TEST_F(SurferFigureBuild, EveryMeshIsClosedAndFacesOutwards) {
  std::vector<std::pair<std::string, MeshPtr>> meshes;
  for (int body = 0; body < 4; ++body) {
    GameObject* f = BuildSurferFigure(body);
    for (int b = 0; b < kSurferBoneCount; ++b) {
      meshes.push_back({std::to_string(body) + SurferBoneName(static_cast<SurferBone>(b)),
                        Bone(f, static_cast<SurferBone>(b))->GetComponent<MeshFilter>()->mesh});
    }
  }
  // The whole board and both halves are checked too. A half left open at the break would fail the
  // edge check below.
  meshes.push_back({"board", BuildBoardMesh()});
  meshes.push_back({"front", BuildBoardMesh(kBoardBreakZ, kBoardNoseZ)});
  meshes.push_back({"rear", BuildBoardMesh(kBoardTailZ, kBoardBreakZ)});
  for (const auto& [name, m] : meshes) {
    SCOPED_TRACE(name);
    ASSERT_EQ(m->normals.size(), m->vertices.size());
    ASSERT_EQ(m->uv.size(), m->vertices.size());
    // The signed volume is positive when the triangles are wound to face outwards; a mesh turned
    // inside out gives a negative one.
    EXPECT_GT(SignedVolume(*m), 0.0f);
    // Closed: every edge is shared by exactly two triangles, once each way.
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
    // Edges are keyed by position rather than by vertex index, because vertices at a seam may be
    // doubled to carry different normals or texture coordinates. The match is exact, so doubled
    // vertices must have identical coordinates.
    auto key = [](Vec3 v) { return std::tuple<float, float, float>(v.x, v.y, v.z); };
    const auto& t = m->subMeshes[0];
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vec3 a = m->vertices[t[i]], b = m->vertices[t[i + 1]], c = m->vertices[t[i + 2]];
      // Not normalized, since only the sign of the dot product matters. A triangle with no area
      // gives zero and fails the check below.
      const Vec3 n = glm::cross(b - a, c - a);
      for (int k = 0; k < 3; ++k) {
        // Stored normals agree with the winding, so lighting and culling agree too.
        EXPECT_GT(glm::dot(m->normals[t[i + k]], n), 0.0f) << "triangle " << i / 3;
        // Counts directed edges: triangle a, b, c adds ab, bc and ca. A neighbour wound the same
        // way crosses the shared edge as ba, which is a separate key.
        ++edges[{key(m->vertices[t[i + k]]), key(m->vertices[t[i + (k + 1) % 3]])}];
      }
    }
    // Each direction must occur once and have its reverse. A repeated direction means a flipped or
    // surplus triangle, and a missing reverse means a hole.
    for (const auto& [e, count] : edges) {
      ASSERT_EQ(count, 1) << "edge used twice the same way";
      auto back = edges.find({e.second, e.first});
      ASSERT_NE(back, edges.end()) << "open edge";
    }
  }
}

TEST_F(SurferFigureBuild, PartsSampleTheCellsTheRideRecolours) {
  GameObject* f = BuildSurferFigure(0);
  const Texture& tex = *f->GetComponent<MeshRenderer>()->sharedMaterials[0]->mainTexture;
  auto coloursOf = [&](SurferBone b) {
    return ColoursOf(*Bone(f, b)->GetComponent<MeshFilter>()->mesh, tex);
  };
  // The hips are all suit; the chest carries the bib; hands and feet are bare.
  EXPECT_EQ(coloursOf(kBoneHips), (std::set<std::tuple<float, float, float>>{kGreen}));
  EXPECT_TRUE(coloursOf(kBoneChest).count(kRed));
  EXPECT_TRUE(coloursOf(kBoneUpperLegL).count(kGreen));
  for (SurferBone b : {kBoneHandL, kBoneHandR, kBoneFootL, kBoneFootR, kBoneLowerArmL, kBoneLowerLegR}) {
    const auto c = coloursOf(b);
    EXPECT_FALSE(c.count(kGreen) || c.count(kRed)) << SurferBoneName(b);
  }
  // The board shares the texture but never the colours the ride replaces.
  const auto board =
      ColoursOf(*f->transform.Find("surfboard")->gameObject()->GetComponent<MeshFilter>()->mesh, tex);
  EXPECT_FALSE(board.count(kGreen) || board.count(kRed));
}

// The halves must meet at kBoardBreakZ and their lengths must add up to the whole board, so
// neither can overlap the other or fall short of its end.
TEST_F(SurferFigureBuild, TheBrokenBoardIsTheBoardInTwoFreeHalves) {
  GameObject* broken = BuildBrokenBoard();
  EXPECT_EQ(broken->name, "brokenboard");
  float length = 0;
  for (const char* name : {"surfboard_front", "surfboard_rear"}) {
    SCOPED_TRACE(name);
    Transform* half = broken->transform.Find(name);
    ASSERT_NE(half, nullptr);
    const Bounds b = half->gameObject()->GetComponent<MeshFilter>()->mesh->GetBounds();
    length += b.Size().z;
    if (std::string(name) == "surfboard_front") {
      // The front half runs from the break to the nose, so the break is its lowest z; for the rear
      // half it is the highest.
      EXPECT_NEAR(b.min.z, kBoardBreakZ, 1e-4f);
    } else {
      EXPECT_NEAR(b.max.z, kBoardBreakZ, 1e-4f);
    }
    ASSERT_NE(half->gameObject()->GetComponent<Rigidbody>(), nullptr);
    // Unlike the board on the figure, the halves start non-kinematic and with colliders on, so
    // physics moves them at once.
    EXPECT_FALSE(half->gameObject()->GetComponent<Rigidbody>()->isKinematic);
    ASSERT_NE(half->gameObject()->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(half->gameObject()->GetComponent<BoxCollider>()->enabled());
  }
  EXPECT_NEAR(length, kBoardNoseZ - kBoardTailZ, 1e-4f);
}

TEST_F(SurferFigureBuild, ACopyOfATemplateMovesItsOwnBones) {
  GameObject* original = BuildSurferFigure(0);
  // The template is switched off before copying, so only the copy, switched on below, is meant to
  // animate.
  original->SetActive(false);
  const Quat before = Bone(original, kBoneUpperLegL)->transform.localRotation;
  GameObject* copy = GameObject::Instantiate(original);
  copy->SetActive(true);
  Anim(copy).SetBool("TakeOff", true);
  Settle(copy, 1.0f);
  // Exact equality is intended: if the copy's pose still pointed at the template's bones, the
  // take-off would have turned this one.
  EXPECT_EQ(Bone(original, kBoneUpperLegL)->transform.localRotation, before);
  // Shows that the copy's leg really moved, by more than 20 degrees; without it the check above
  // would also pass if nothing had animated.
  EXPECT_GT(math::Angle(Bone(copy, kBoneUpperLegL)->transform.localRotation, before), 20.0f);
  EXPECT_EQ(Anim(copy).GetCurrentAnimatorStateInfo().name, "Ride");
}

}  // namespace
}  // namespace kelpa
