#include "content/figure/surfer_body_mesh.h"

#include "content/figure/surfer_mesh_parts.h"

namespace kelpa {
namespace {

namespace atlas = surfer_atlas;

struct Look {
  UvRect suit = CellUv(atlas::kSuit);
  UvRect bib = CellUv(atlas::kBib);
  UvRect bibBack = CellUv(atlas::kBibBack);
  UvRect skin = CellUv(atlas::kSkin);
  UvRect hair = CellUv(atlas::kHair);
  UvRect face = CellUv(atlas::kFace);
};

PrismShape Prism(int sides, float y0, float y1, Vec2 r0, Vec2 r1, Vec2 c0 = Vec2(0), Vec2 c1 = Vec2(0)) {
  PrismShape p;
  p.sides = sides;
  p.y0 = y0;
  p.y1 = y1;
  p.radius0 = r0;
  p.radius1 = r1;
  p.centre0 = c0;
  p.centre1 = c1;
  return p;
}

// An axis-aligned block from its low and high corners.
std::array<Vec3, 8> Box(Vec3 lo, Vec3 hi) {
  return {Vec3(lo.x, lo.y, lo.z), Vec3(hi.x, lo.y, lo.z), Vec3(hi.x, lo.y, hi.z), Vec3(lo.x, lo.y, hi.z),
          Vec3(lo.x, hi.y, lo.z), Vec3(hi.x, hi.y, lo.z), Vec3(hi.x, hi.y, hi.z), Vec3(lo.x, hi.y, hi.z)};
}

void AddHair(Mesh& m, const SurferBody& body, float h, const Look& l) {
  const SolidUv hair = SolidUv::All(l.hair);
  switch (body.hair) {
    case SurferHair::Short:
      AddPrism(m, Prism(4, 0.235f * h, 0.32f * h, {0.093f, 0.108f}, {0.088f, 0.1f}, {0, 0.005f}, {0, 0}),
               hair);
      AddBlock(m, Box({-0.09f, 0.13f * h, -0.108f}, {0.09f, 0.29f * h, -0.07f}), hair);
      break;
    case SurferHair::Long:
      AddPrism(m, Prism(4, 0.235f * h, 0.325f * h, {0.095f, 0.11f}, {0.09f, 0.102f}, {0, 0.0f}, {0, -0.005f}),
               hair);
      AddBlock(m, Box({-0.102f, -0.03f * h, -0.118f}, {0.102f, 0.3f * h, -0.055f}), hair);
      AddBlock(m, Box({-0.1f, 0.06f * h, -0.08f}, {-0.08f, 0.28f * h, 0.03f}), hair);
      AddBlock(m, Box({0.08f, 0.06f * h, -0.08f}, {0.1f, 0.28f * h, 0.03f}), hair);
      break;
    case SurferHair::Buzz:
      AddPrism(m,
               Prism(4, 0.265f * h, 0.31f * h, {0.089f, 0.104f}, {0.085f, 0.098f}, {0, 0.008f}, {0, 0.005f}),
               hair);
      AddBlock(m, Box({-0.087f, 0.17f * h, -0.103f}, {0.087f, 0.29f * h, -0.088f}), hair);
      break;
    case SurferHair::Bun:
      AddPrism(m, Prism(4, 0.235f * h, 0.32f * h, {0.093f, 0.108f}, {0.088f, 0.1f}, {0, 0.005f}, {0, 0}),
               hair);
      AddBlock(m, Box({-0.09f, 0.13f * h, -0.108f}, {0.09f, 0.29f * h, -0.07f}), hair);
      AddPrism(m,
               Prism(6, 0.27f * h, 0.36f * h, {0.045f, 0.045f}, {0.038f, 0.038f}, {0, -0.08f}, {0, -0.09f}),
               hair);
      break;
  }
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
      AddPrism(m, Prism(4, -0.08f * h, 0.09f * h, {0.15f * g, 0.1f * g}, {0.14f * g, 0.095f * g}), suit);
      break;
    case kBoneSpine:
      AddPrism(m, Prism(4, 0, 0.07f * h, {0.138f * g, 0.096f * g}, {0.136f * g, 0.095f * g}), suit);
      AddPrism(m, Prism(4, 0.06f * h, 0.2f * h, {0.14f * g, 0.1f * g}, {0.15f * sh, 0.102f * g}),
               SolidUv::All(l.bib));
      break;
    case kBoneChest: {
      SolidUv vest{l.bib, l.suit, l.bib, std::nullopt, l.bibBack};
      AddPrism(m, Prism(4, -0.01f * h, 0.27f * h, {0.15f * sh, 0.102f * g}, {0.19f * sh, 0.095f * g}), vest);
      break;
    }
    case kBoneHead: {
      AddPrism(m, Prism(6, -0.02f * h, 0.1f * h, {0.05f * g, 0.05f * g}, {0.048f * g, 0.048f * g}), skin);
      SolidUv head{l.skin, l.hair, l.skin, l.face, l.hair};
      AddPrism(m, Prism(4, 0.07f * h, 0.3f * h, {0.08f, 0.098f}, {0.085f, 0.1f}, {0, 0.01f}, {0, 0.005f}),
               head);
      AddBlock(m, Box({-0.014f, 0.14f * h, 0.1f}, {0.014f, 0.185f * h, 0.13f}), skin);
      AddHair(m, body, h, l);
      break;
    }
    case kBoneUpperArmL:
    case kBoneUpperArmR:
      AddPrism(m, Prism(6, 0.04f * h, -0.12f * h, {0.062f * g, 0.062f * g}, {0.058f * g, 0.058f * g}), suit);
      AddPrism(
          m, Prism(6, -0.11f * h, -s.upperArm - 0.02f * h, {0.05f * g, 0.05f * g}, {0.043f * g, 0.043f * g}),
          skin);
      break;
    case kBoneLowerArmL:
    case kBoneLowerArmR:
      AddPrism(m, Prism(6, 0.02f * h, -s.lowerArm, {0.043f * g, 0.043f * g}, {0.033f * g, 0.033f * g}), skin);
      break;
    case kBoneHandL:
    case kBoneHandR:
      AddPrism(m, Prism(4, 0.01f * h, -s.hand, {0.02f * g, 0.042f * g}, {0.014f * g, 0.036f * g}), skin);
      break;
    case kBoneUpperLegL:
    case kBoneUpperLegR:
      AddPrism(m, Prism(6, 0.05f * h, -0.25f * h, {0.088f * g, 0.088f * g}, {0.08f * g, 0.08f * g}), suit);
      AddPrism(
          m,
          Prism(6, -0.24f * h, -s.upperLeg - 0.01f * h, {0.068f * g, 0.068f * g}, {0.054f * g, 0.054f * g}),
          skin);
      break;
    case kBoneLowerLegL:
    case kBoneLowerLegR:
      AddPrism(m,
               Prism(6, 0.03f * h, -0.16f * h, {0.057f * g, 0.057f * g}, {0.063f * g, 0.063f * g}, {0, 0},
                     {0, -0.008f}),
               skin);
      AddPrism(m,
               Prism(6, -0.15f * h, -s.lowerLeg, {0.062f * g, 0.062f * g}, {0.04f * g, 0.04f * g},
                     {0, -0.008f}, {0, 0}),
               skin);
      break;
    case kBoneFootL:
    case kBoneFootR: {
      const float sole = -s.ankleHeight, w = 0.045f * g;
      AddBlock(
          m,
          {Vec3(-0.8f * w, sole, -s.heel), Vec3(0.8f * w, sole, -s.heel), Vec3(w, sole, s.toe),
           Vec3(-w, sole, s.toe), Vec3(-0.7f * w, 0.01f * h, -s.heel), Vec3(0.7f * w, 0.01f * h, -s.heel),
           Vec3(0.9f * w, sole + 0.035f * h, s.toe), Vec3(-0.9f * w, sole + 0.035f * h, s.toe)},
          skin);
      break;
    }
    case kSurferBoneCount:
      break;
  }
  mesh->MarkChanged();
  return mesh;
}

}  // namespace kelpa
