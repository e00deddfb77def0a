/*
 * Assembles the rider and board out of game objects: it paints one atlas texture per figure, wraps
 * it in a material, and hangs meshes, colliders and bodies on a hierarchy. BuildSurferFigure goes
 * from root to board, rig, bones, limp logic and then pose logic, and the order counts because the
 * pose logic finds the others by name. Meshes live in function-level caches for the whole run,
 * while each figure gets a texture and material of its own that its board and bones share. The two
 * board builders also work alone, with or without a material.
 */
#include "content/figure/surfer_figure.h"

#include <map>
#include <string>
#include <utility>

#include "content/figure/surfer_atlas.h"
#include "content/figure/surfer_board.h"
#include "content/figure/surfer_body.h"
#include "content/figure/surfer_body_mesh.h"
#include "content/figure/surfer_limp.h"
#include "content/figure/surfer_pose.h"
#include "content/figure/surfer_skeleton.h"
#include "platform/core/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_components.h"
#include "wave/surroundings/wipe_out.h"

namespace kelpa {
namespace {

namespace atlas = surfer_atlas;

// Mass of the whole board; BuildBrokenBoard splits it between the halves by length, so they add up
// to the same.
constexpr float kBoardMass = 3;
constexpr float kRigRadius = 0.3f;
constexpr float kRigMass = 70;

// Linear from a (t = 0) to b (t = 1), with t not clamped; the result is opaque whatever the alphas
// of a and b.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Paints the cell to its very edge, including the outer texels that CellUv leaves out of the
// sampled area.
void Fill(Texture& tex, const AtlasCell& c, Color col) {
  for (int y = c.y; y < c.y + c.h; ++y) {
    for (int x = c.x; x < c.x + c.w; ++x) tex.SetPixel(x, y, col);
  }
}

// Rows of the deck cell at a share of the board's length from the tail.
void DeckBand(Texture& tex, float from, float to, Color col) {
  const AtlasCell& c = atlas::kDeck;
  const float usable = static_cast<float>(c.h - 2);
  // The cell's first and last rows stay out of every band. With usable = 100, a band from 0.25 to
  // 0.5 paints rows c.y + 26 to c.y + 50, and one starting at 0.5 begins at c.y + 51, so touching
  // bands do not overlap.
  for (int y = c.y + 1 + static_cast<int>(from * usable); y <= c.y + static_cast<int>(to * usable); ++y) {
    for (int x = c.x; x < c.x + c.w; ++x) tex.SetPixel(x, y, col);
  }
}

// A 3 x 5 digit 1..4 on the bib's number panel (rows from the top).
void BibNumber(Texture& tex, int digit, int x0, int yTop, Color ink) {
  static const char* const kGlyphs[4][5] = {{".#.", "##.", ".#.", ".#.", "###"},
                                            {"##.", "..#", ".#.", "#..", "###"},
                                            {"##.", "..#", ".#.", "..#", "##."},
                                            {"#.#", "#.#", "###", "..#", "..#"}};
  // The mask keeps the index within the table: digit 4 takes row 3, and 5 would wrap round to the
  // glyph of 1.
  const auto& g = kGlyphs[(digit - 1) & 3];
  for (int r = 0; r < 5; ++r) {
    for (int col = 0; col < 3; ++col) {
      // Texture rows count upwards, so glyph row 0 lands on yTop and row 4 on yTop - 4. Dots leave
      // the panel's colour alone.
      if (g[r][col] == '#') tex.SetPixel(x0 + col, yTop - r, ink);
    }
  }
}

// The centre and size are in the object's own frame. Collider and body sit on the same object, so
// the box moves with that body.
void AddCollider(GameObject* obj, Vec3 centre, Vec3 size, bool enabled, bool kinematic, float mass) {
  auto* box = obj->AddComponent<BoxCollider>();
  box->center = centre;
  box->size = size;
  box->SetEnabled(enabled);
  auto* body = obj->AddComponent<Rigidbody>();
  body->isKinematic = kinematic;
  body->mass = mass;
  body->drag = 0.4f;
  body->angularDrag = 0.5f;
}

// A figure's meshes depend only on its body and the board's cuts: made once per run and shared by
// every figure and every load (nothing changes them once built), as a ride scene does with its
// segments; a load then builds none.
const MeshPtr& BoardMesh(float zFrom, float zTo) {
  static std::map<std::pair<float, float>, MeshPtr> made;
  // Keyed by the exact floats, so callers must pass the same constants to share a mesh. Map
  // entries do not move when others are added, which keeps the returned reference valid.
  MeshPtr& m = made[{zFrom, zTo}];
  if (!m) m = BuildBoardMesh(zFrom, zTo);
  return m;
}

const MeshPtr& PartMesh(int body, SurferBone bone, const SurferBody& b, const SurferSkeleton& skel) {
  static std::map<std::pair<int, int>, MeshPtr> made;
  // The key holds only the body index and the bone: b and skel count on the first call alone, so
  // they must always be the ones belonging to that index.
  MeshPtr& m = made[{body, static_cast<int>(bone)}];
  if (!m) m = BuildSurferPartMesh(bone, b, skel);
  return m;
}

GameObject* BoardPiece(const std::string& name, Transform* parent, float zFrom, float zTo,
                       const MaterialPtr& m) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<MeshFilter>()->mesh = BoardMesh(zFrom, zTo);
  obj->AddComponent<MeshRenderer>()->SetSharedMaterial(0, m);
  return obj;
}

MaterialPtr OrDefault(MaterialPtr m) {
  // Each null material costs a new texture and material, so call this once per object and pass the
  // result on.
  return m ? m : MakeSurferMaterial(BuildSurferTexture(0));
}

}  // namespace

TexturePtr BuildSurferTexture(int body) {
  const SurferBody& b = SurferBodyFor(body);
  // The printed number is one more than the index: body 2 wears a 3 and its texture is "surfer2".
  // An index out of range, such as 7, wears a 1 and is named "surfer0".
  const int number = body >= 0 && body < kSurferBodyCount ? body + 1 : 1;
  auto tex = std::make_shared<Texture>(kSurferAtlasSize, kSurferAtlasSize, Color{0.5f, 0.5f, 0.5f, 1});
  tex->name = "surfer" + std::to_string(number - 1);
  const Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{0.96f, 0.96f, 0.94f, 1};
  Fill(*tex, atlas::kSuit, green);
  Fill(*tex, atlas::kBib, red);
  Fill(*tex, atlas::kBibBack, red);
  Fill(*tex, {atlas::kBibBack.x + 3, atlas::kBibBack.y + 4, 10, 9}, white);
  // The digit covers columns 7 to 9 and rows 6 to 10 of the back cell, inside the white panel's
  // columns 3 to 12 and rows 4 to 12, so it must be drawn after the panel.
  BibNumber(*tex, number, atlas::kBibBack.x + 7, atlas::kBibBack.y + 10, {0.1f, 0.1f, 0.12f, 1});
  Fill(*tex, atlas::kSkin, b.skin);
  Fill(*tex, atlas::kHair, b.hairColor);
  Fill(*tex, atlas::kEyeWhite, {0.93f, 0.92f, 0.88f, 1});
  Fill(*tex, atlas::kIris, Mix(b.hairColor, {0.05f, 0.04f, 0.04f, 1}, 0.6f));
  Fill(*tex, atlas::kLip, Mix(b.skin, {0.5f, 0.16f, 0.14f, 1}, 0.4f));
  Fill(*tex, atlas::kFin, {0.16f, 0.16f, 0.18f, 1});
  // Deck: white with a wooden stringer, a dark tail pad and two stripes of the board's colour.
  const Color deck{0.95f, 0.94f, 0.9f, 1};
  Fill(*tex, atlas::kDeck, deck);
  DeckBand(*tex, 0.03f, 0.2f, {0.22f, 0.22f, 0.24f, 1});
  DeckBand(*tex, 0.7f, 0.75f, b.board);
  DeckBand(*tex, 0.79f, 0.81f, b.board);
  for (int y = atlas::kDeck.y; y < atlas::kDeck.y + atlas::kDeck.h; ++y) {
    const int mid = atlas::kDeck.x + atlas::kDeck.w / 2;
    // Read before the stringer overwrites it, and after the bands are down, so the wood takes a
    // tint from what lies beneath: red comes to about 0.62 over the tail pad and 0.77 over the
    // plain deck.
    const Color under = tex->GetPixel(mid, y);
    const Color wood = Mix(under, {0.72f, 0.58f, 0.4f, 1}, 0.8f);
    tex->SetPixel(mid - 1, y, wood);
    tex->SetPixel(mid, y, wood);
  }
  Fill(*tex, atlas::kBottom, Mix(white, b.board, 0.6f));
  Fill(*tex, atlas::kRail, {0.93f, 0.93f, 0.91f, 1});
  Fill(*tex, atlas::kCore, {0.98f, 0.97f, 0.88f, 1});
  tex->Apply();
  return tex;
}

MaterialPtr MakeSurferMaterial(TexturePtr texture) {
  auto m = std::make_shared<Material>();
  m->name = "surfer";
  m->shader = ShaderKind::Lit;
  m->mainTexture = std::move(texture);
  m->glossiness = 0.25f;
  return m;
}

GameObject* BuildSurfboard(Transform* parent, MaterialPtr material) {
  GameObject* board =
      BoardPiece("surfboard", parent, kBoardTailZ, kBoardNoseZ, OrDefault(std::move(material)));
  // The ride keeps it out of the way of its own ray casts until the board is let go.
  AddCollider(board, {0, 0.05f, 0.03f}, {0.5f, 0.1f, kBoardNoseZ - kBoardTailZ}, false, true, kBoardMass);
  return board;
}

GameObject* BuildBrokenBoard(Transform* parent, MaterialPtr material) {
  // Settled once here so that both halves wear one material instead of each making its own.
  material = OrDefault(std::move(material));
  GameObject* broken = GameObject::Create("brokenboard", parent);
  GameObject* front = BoardPiece("surfboard_front", &broken->transform, kBoardBreakZ, kBoardNoseZ, material);
  const float frontLength = kBoardNoseZ - kBoardBreakZ, rearLength = kBoardBreakZ - kBoardTailZ;
  // Both halves keep the whole board's coordinates, so the box is centred on the piece's middle
  // and not on its origin: a break at 0.2 and a nose at 1.2 give a centre at 0.7. Mass goes by
  // length; halves of 1 and 2 would weigh 1 and 2 out of 3.
  AddCollider(front, {0, 0.06f, kBoardBreakZ + 0.5f * frontLength}, {0.45f, 0.1f, frontLength}, true, false,
              kBoardMass * frontLength / (frontLength + rearLength));
  GameObject* rear = BoardPiece("surfboard_rear", &broken->transform, kBoardTailZ, kBoardBreakZ, material);
  AddCollider(rear, {0, 0.04f, kBoardTailZ + 0.5f * rearLength}, {0.5f, 0.09f, rearLength}, true, false,
              kBoardMass * rearLength / (frontLength + rearLength));
  return broken;
}

GameObject* BuildSurferFigure(int body, Transform* parent) {
  const SurferBody& b = SurferBodyFor(body);
  // An index out of range becomes 0 before it reaches the mesh cache, the texture and the object's
  // name, so all three agree.
  const int index = body >= 0 && body < kSurferBodyCount ? body : 0;
  const SurferSkeleton skel = MakeSurferSkeleton(b);
  const MaterialPtr material = MakeSurferMaterial(BuildSurferTexture(index));

  GameObject* root = GameObject::Create("surfer" + std::to_string(index), parent);
  root->tag = "Surfer";
  root->AddComponent<Animator>()->controller = kSurferController;
  root->AddComponent<MeshRenderer>()->SetSharedMaterial(0, material);
  BuildSurfboard(&root->transform, material);

  GameObject* rig = GameObject::Create("rig", &root->transform);
  rig->transform.localPosition = skel.rigPosition;
  auto* sphere = rig->AddComponent<SphereCollider>();
  sphere->radius = kRigRadius;
  sphere->SetEnabled(false);
  // Let go at a wipe-out, the sphere shrinks and the figure settles into the water.
  rig->AddComponent<WipeOut>();
  auto* rigBody = rig->AddComponent<Rigidbody>();
  // Kinematic while the figure carries it, so physics does not pull the rider off the board.
  rigBody->isKinematic = true;
  rigBody->mass = kRigMass;
  rigBody->angularDrag = 0.5f;

  GameObject* bones[kSurferBoneCount] = {};
  for (int i = 0; i < kSurferBoneCount; ++i) {
    const SurferBone bone = static_cast<SurferBone>(i);
    const SurferBone parentBone = SurferBoneParent(bone);
    // A parent bone must come before its children in the enum, or its entry here would still be
    // null. The bone whose parent is kSurferBoneCount hangs from the rig itself.
    Transform* up = parentBone == kSurferBoneCount ? &rig->transform : &bones[parentBone]->transform;
    GameObject* obj = GameObject::Create(SurferBoneName(bone), up);
    obj->transform.localPosition = SurferBoneOffset(skel, bone);
    obj->AddComponent<MeshFilter>()->mesh = PartMesh(index, bone, b, skel);
    obj->AddComponent<MeshRenderer>()->SetSharedMaterial(0, material);
    bones[i] = obj;
  }

  // Takes over the bones from the pose logic once a wipe-out lets the rig go.
  rig->AddComponent<SurferLimp>()->skeleton = skel;

  // Last, so its Awake finds the whole rider.
  auto* pose = root->AddComponent<SurferPose>();
  pose->skeleton = skel;
  // A first step of zero seconds blends from the target to itself, so the bones take up their pose
  // at once, before any frame has run.
  pose->Step(0);
  return root;
}

}  // namespace kelpa
