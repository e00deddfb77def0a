#include "content/figure/surfer_body_mesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "content/figure/surfer_mesh_parts.h"

namespace kelpa {
namespace {

namespace atlas = surfer_atlas;

// Corners round a limb or the trunk, and round the small face parts: enough to read as round
// from the riding camera while the whole rider stays a few thousand triangles.
constexpr int kTrunkSides = 12;
constexpr int kLimbSides = 9;
constexpr int kSmallSides = 7;

struct Look {
  UvRect suit = CellUv(atlas::kSuit);
  UvRect bib = CellUv(atlas::kBib);
  UvRect bibBack = CellUv(atlas::kBibBack);
  UvRect skin = CellUv(atlas::kSkin);
  UvRect hair = CellUv(atlas::kHair);
  UvRect eyeWhite = CellUv(atlas::kEyeWhite);
  UvRect iris = CellUv(atlas::kIris);
  UvRect lip = CellUv(atlas::kLip);
};

LatheRing Ring(float at, float rx, float rz, float cx = 0, float cz = 0) {
  return {at, Vec2(rx, rz), Vec2(cx, cz)};
}
LatheRing Pole(float at, float cx = 0, float cz = 0) {
  return {at, Vec2(0), Vec2(cx, cz)};
}

// A limb segment along -Y from `top` to `bottom`, round at both ends: radius r0 at the top, r1 at
// the bottom, bulging to `belly` (share of r0..r1 added) a third of the way down.
std::vector<LatheRing> Limb(float top, float bottom, float r0, float r1, float belly = 0) {
  const float len = top - bottom;
  const float rb = std::max(r0, r1) * (1 + belly);
  return {Pole(top + 0.55f * r0),   Ring(top + 0.38f * r0, 0.72f * r0, 0.72f * r0),
          Ring(top, r0, r0),        Ring(top - 0.33f * len, rb, rb),
          Ring(bottom, r1, r1),     Ring(bottom - 0.38f * r1, 0.72f * r1, 0.72f * r1),
          Pole(bottom - 0.55f * r1)};
}

// The head from the chin to the crown: rings of (height, half width, half depth, forward shift)
// over the body's height, so chin, jaw, cheeks and skull are one smooth surface.
struct HeadRing {
  float y, rx, rz, cz;
};
constexpr HeadRing kHeadRings[] = {
    {0.07f, 0, 0, 0.034f},
    {0.078f, 0.028f, 0.032f, 0.036f},
    {0.1f, 0.05f, 0.062f, 0.026f},
    {0.13f, 0.064f, 0.084f, 0.013f},
    {0.17f, 0.073f, 0.095f, 0.005f},
    {0.21f, 0.078f, 0.098f, 0.0f},
    {0.25f, 0.074f, 0.093f, -0.004f},
    {0.28f, 0.06f, 0.076f, -0.006f},
    {0.297f, 0.036f, 0.046f, -0.006f},
    {0.304f, 0, 0, -0.006f},
};

// Where the head's front is at (x, y) (head frame), for the face parts to sit on.
float HeadFrontZ(float x, float y, float h) {
  for (size_t i = 0; i + 1 < std::size(kHeadRings); ++i) {
    const HeadRing& a = kHeadRings[i];
    const HeadRing& b = kHeadRings[i + 1];
    if (y > b.y * h) continue;
    const float t = std::clamp((y - a.y * h) / ((b.y - a.y) * h), 0.0f, 1.0f);
    const float rx = a.rx + (b.rx - a.rx) * t, rz = a.rz + (b.rz - a.rz) * t, cz = a.cz + (b.cz - a.cz) * t;
    const float dx = rx > 0 ? x / rx : 1;
    return cz + rz * std::sqrt(std::max(0.0f, 1 - dx * dx));
  }
  return 0;
}

void AddHair(Mesh& m, const SurferBody& body, float h, const Look& l) {
  // A shell a little larger than the skull, pushed up and back: it shows over the crown and the
  // back of the head and sinks under the skin towards the face, which draws the hairline.
  switch (body.hair) {
    case SurferHair::Short:
      AddEllipsoid(m, {0, 0.205f * h, -0.009f}, {0.09f, 0.115f * h, 0.106f}, l.hair, kTrunkSides, 8);
      break;
    case SurferHair::Long:
      AddEllipsoid(m, {0, 0.205f * h, -0.01f}, {0.089f, 0.115f * h, 0.106f}, l.hair, kTrunkSides, 8);
      // Down the back to the shoulders and over the ears.
      AddEllipsoid(m, {0, 0.12f * h, -0.058f}, {0.088f, 0.165f * h, 0.058f}, l.hair, kTrunkSides, 8);
      for (float side : {-1.0f, 1.0f}) {
        AddEllipsoid(m, {side * 0.068f, 0.15f * h, -0.012f}, {0.03f, 0.105f * h, 0.062f}, l.hair, kLimbSides,
                     7);
      }
      break;
    case SurferHair::Buzz:
      AddEllipsoid(m, {0, 0.215f * h, -0.014f}, {0.084f, 0.1f * h, 0.098f}, l.hair, kTrunkSides, 8);
      break;
    case SurferHair::Bun:
      AddEllipsoid(m, {0, 0.203f * h, -0.01f}, {0.086f, 0.112f * h, 0.104f}, l.hair, kTrunkSides, 8);
      AddEllipsoid(m, {0, 0.292f * h, -0.088f}, {0.042f, 0.042f * h, 0.042f}, l.hair, kLimbSides, 6);
      break;
  }
}

void AddHead(Mesh& m, const SurferBody& body, float h, float g, const Look& l) {
  // The neck, into the chest below and the skull above.
  AddLathe(m,
           {Pole(-0.05f * h), Ring(-0.03f * h, 0.054f * g, 0.052f * g),
            Ring(0.1f * h, 0.048f * g, 0.047f * g), Pole(0.13f * h)},
           kLimbSides, SolidUv::All(l.skin));
  std::vector<LatheRing> head;
  for (const HeadRing& r : kHeadRings) head.push_back(Ring(r.y * h, r.rx, r.rz, 0, r.cz));
  AddLathe(m, head, 14, SolidUv::All(l.skin));
  // Ears on the sides, a nose on the middle of the face, eyes and brows above it, a mouth below.
  for (float side : {-1.0f, 1.0f}) {
    AddEllipsoid(m, {side * 0.077f, 0.183f * h, -0.004f}, {0.012f, 0.027f * h, 0.02f}, l.skin, kSmallSides,
                 5);
    const float ex = side * 0.032f, ey = 0.197f * h;
    const float ez = HeadFrontZ(ex, ey, h) - 0.005f;
    AddEllipsoid(m, {ex, ey, ez}, {0.015f, 0.0105f, 0.008f}, l.eyeWhite, kSmallSides, 5);
    AddEllipsoid(m, {ex, ey, ez + 0.0055f}, {0.0085f, 0.0085f, 0.004f}, l.iris, kSmallSides, 4);
    const float by = 0.219f * h;
    AddEllipsoid(m, {side * 0.034f, by, HeadFrontZ(side * 0.034f, by, h) - 0.002f}, {0.021f, 0.0045f, 0.006f},
                 l.hair, kSmallSides, 4, math::AngleAxis(side * -8, Vec3(0, 0, 1)));
  }
  const float ny = 0.172f * h;
  AddEllipsoid(m, {0, ny, HeadFrontZ(0, ny, h) - 0.004f}, {0.011f, 0.025f * h, 0.016f}, l.skin, kSmallSides,
               6, math::AngleAxis(-12, Vec3(1, 0, 0)));
  const float my = 0.126f * h;
  AddEllipsoid(m, {0, my, HeadFrontZ(0, my, h) - 0.002f}, {0.021f, 0.0048f, 0.006f}, l.lip, kSmallSides, 4);
  AddHair(m, body, h, l);
}

void AddHand(Mesh& m, const SurferSkeleton& s, float g, const Look& l) {
  const float len = s.hand;
  AddEllipsoid(m, {0, -0.33f * len, 0}, {0.021f * g, 0.36f * len, 0.043f * g}, l.skin, kLimbSides, 6);
  AddEllipsoid(m, {0, -0.7f * len, 0.004f}, {0.017f * g, 0.3f * len, 0.038f * g}, l.skin, kLimbSides, 6);
  // The thumb on the front edge, angled down along the fingers.
  AddEllipsoid(m, {0.004f, -0.3f * len, 0.042f * g}, {0.014f * g, 0.2f * len, 0.014f * g}, l.skin,
               kSmallSides, 5, math::AngleAxis(25, Vec3(1, 0, 0)));
}

void AddFoot(Mesh& m, const SurferSkeleton& s, float h, float g, const Look& l) {
  // The ankle joins the shin; the foot runs along +Z with its sole flat on the deck (y = -ankle).
  AddEllipsoid(m, {0, -0.35f * s.ankleHeight, 0}, {0.041f * g, 0.6f * s.ankleHeight, 0.047f * g}, l.skin,
               kLimbSides, 6);
  const float sole = -s.ankleHeight;
  auto at = [&](float along, float halfWidth, float halfHeight) {
    // Lathe z runs down the foot here (cross of +X and +Z), so a centre of -(sole + height) sits
    // the ring's bottom on the sole.
    return Ring(along, halfWidth, halfHeight, 0, -(sole + halfHeight));
  };
  const float toe = s.toe, heel = s.heel;
  AddLathe(m,
           {Pole(-heel, 0, -(sole + 0.024f * h)), at(-0.8f * heel, 0.03f * g, 0.022f * h),
            at(0, 0.04f * g, 0.032f * h), at(0.45f * toe, 0.046f * g, 0.024f * h),
            at(0.85f * toe, 0.043f * g, 0.016f * h), Pole(toe, 0, -(sole + 0.012f * h))},
           kLimbSides, SolidUv::All(l.skin), {Vec3(0), Vec3(0, 0, 1), Vec3(1, 0, 0)});
}

}  // namespace

MeshPtr BuildSurferPartMesh(SurferBone bone, const SurferBody& body, const SurferSkeleton& s) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = SurferBoneName(bone);
  mesh->subMeshes.emplace_back();
  Mesh& m = *mesh;
  const Look l;
  const float h = body.height, g = body.girth, sh = body.shoulders;
  const SolidUv suit = SolidUv::All(l.suit);
  const SolidUv skin = SolidUv::All(l.skin);
  switch (bone) {
    case kBoneHips:
      AddLathe(
          m,
          {Pole(-0.12f * h), Ring(-0.1f * h, 0.11f * g, 0.075f * g), Ring(-0.04f * h, 0.152f * g, 0.102f * g),
           Ring(0.04f * h, 0.15f * g, 0.1f * g), Ring(0.1f * h, 0.132f * g, 0.09f * g), Pole(0.12f * h)},
          kTrunkSides, suit);
      break;
    case kBoneSpine:
      // The waist: the vest's lower part over the top of the shorts.
      AddLathe(m,
               {Ring(0.0f, 0.13f * g, 0.09f * g), Ring(0.1f * h, 0.132f * g, 0.092f * g),
                Ring(0.21f * h, 0.11f * g, 0.075f * g)},
               kTrunkSides, SolidUv::All(l.bib));
      break;
    case kBoneChest: {
      // The vest, the suit on the shoulders, the number panel on the back.
      SolidUv vest{l.bib, l.suit, l.bib, std::nullopt, l.bibBack};
      AddLathe(
          m,
          {Ring(-0.075f * h, 0.13f * sh, 0.088f * g), Ring(-0.065f * h, 0.15f * sh, 0.1f * g),
           Ring(0.0f, 0.153f * sh, 0.102f * g), Ring(0.1f * h, 0.168f * sh, 0.108f * g, 0, 0.004f),
           Ring(0.2f * h, 0.186f * sh, 0.104f * g, 0, 0.004f), Ring(0.255f * h, 0.176f * sh, 0.088f * g),
           Ring(0.29f * h, 0.13f * sh, 0.07f * g), Ring(0.31f * h, 0.07f * sh, 0.05f * g), Pole(0.318f * h)},
          kTrunkSides, vest);
      break;
    }
    case kBoneHead:
      AddHead(m, body, h, g, l);
      break;
    case kBoneUpperArmL:
    case kBoneUpperArmR:
      // A short sleeve over the shoulder, the bare arm below.
      AddLathe(m, Limb(0.04f * h, -0.12f * h, 0.064f * g, 0.057f * g), kLimbSides, suit);
      AddLathe(m, Limb(-0.1f * h, -s.upperArm, 0.05f * g, 0.042f * g, 0.06f), kLimbSides, skin);
      break;
    case kBoneLowerArmL:
    case kBoneLowerArmR:
      AddLathe(m, Limb(0.0f, -s.lowerArm, 0.043f * g, 0.031f * g, 0.08f), kLimbSides, skin);
      break;
    case kBoneHandL:
    case kBoneHandR:
      AddHand(m, s, g, l);
      break;
    case kBoneUpperLegL:
    case kBoneUpperLegR:
      // Board shorts to above the knee, the bare thigh below.
      AddLathe(m, Limb(0.03f * h, -0.25f * h, 0.09f * g, 0.083f * g), kLimbSides, suit);
      AddLathe(m, Limb(-0.2f * h, -s.upperLeg, 0.07f * g, 0.052f * g), kLimbSides, skin);
      break;
    case kBoneLowerLegL:
    case kBoneLowerLegR: {
      // The calf bulges behind the shin.
      const float len = s.lowerLeg;
      AddLathe(m,
               {Pole(0.085f * h), Ring(0.06f * h, 0.042f * g, 0.042f * g),
                Ring(0.02f * h, 0.056f * g, 0.056f * g), Ring(-0.3f * len, 0.06f * g, 0.066f * g, 0, -0.01f),
                Ring(-0.62f * len, 0.047f * g, 0.05f * g, 0, -0.004f),
                Ring(-0.92f * len, 0.036f * g, 0.038f * g), Pole(-len - 0.01f * h)},
               kLimbSides, skin);
      break;
    }
    case kBoneFootL:
    case kBoneFootR:
      AddFoot(m, s, h, g, l);
      break;
    case kSurferBoneCount:
      break;
  }
  mesh->MarkChanged();
  return mesh;
}

}  // namespace kelpa
