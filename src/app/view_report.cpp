/*
 * Measures frame by frame whether the surfer can be seen and whether limbs or board are sunk in
 * the wave, then turns the tallies into text lines. Render binds to the ride once a scene, Look
 * gathers the drawn wave triangles near the camera and figure and classifies the frame, and Count
 * adds the result to totals and to open stretches of trouble. OnSceneLoaded has to run between
 * scenes, since it closes those stretches and drops the references that FindRide bound. Lines
 * formats the outcome without changing any of it.
 */
#include "app/view_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "content/figure/surfer_pose.h"
#include "content/figure/surfer_skeleton.h"
#include "platform/core/gui.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace view_geometry {

// Solves a + d*t = p0 + e1*u + e2*v. The result t is a fraction of the segment, 0 at a and 1 at b,
// not a distance, and it is written only on a hit.
bool SegmentCrossesTriangle(Vec3 a, Vec3 b, Vec3 p0, Vec3 p1, Vec3 p2, float* t) {
  // Moeller-Trumbore on the segment, either side of the triangle.
  const Vec3 d = b - a;
  const Vec3 e1 = p1 - p0, e2 = p2 - p0;
  const Vec3 h = glm::cross(d, e2);
  const float det = glm::dot(e1, h);
  // A determinant near zero means the segment runs parallel to the triangle or the triangle has no
  // area; dividing by it would give meaningless values.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1 / det;
  const Vec3 s = a - p0;
  const float u = inv * glm::dot(s, h);
  if (u < 0 || u > 1) return false;
  const Vec3 qv = glm::cross(s, e1);
  const float v = inv * glm::dot(d, qv);
  // u and v are the weights of p1 and p2; a sum above 1 puts the point beyond the edge between
  // them.
  if (v < 0 || u + v > 1) return false;
  const float at = inv * glm::dot(e2, qv);
  if (at < 0 || at > 1) return false;
  if (t) *t = at;
  return true;
}

// Moves p into the camera's frame and scales it so that the picture's edges lie at -1 and 1. With
// a field of view of 60 degrees, a point 1 up and 4 ahead gets y = 1 / (4 * 0.577) = 0.43, which a
// margin of 0.1 (limit 0.9) accepts.
bool InView(const CameraPose& cam, Vec3 p, float margin) {
  const Vec3 local = glm::inverse(cam.rotation) * (p - cam.position);
  // This has to come before the divisions: a point behind the camera has a negative z, which would
  // mirror it into the picture.
  if (local.z <= cam.nearClip) return false;
  const float tanV = std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
  const float y = local.y / (local.z * tanV);
  const float x = local.x / (local.z * tanV * cam.aspect);
  const float limit = 1 - margin;
  return std::fabs(x) <= limit && std::fabs(y) <= limit;
}

void WaveTriangles::Add(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices,
                        const Vec3& boxMin, const Vec3& boxMax) {
  const size_t n = vertices.size();
  // Writing the bound as i + 2 < size avoids unsigned underflow on an empty list and drops an
  // incomplete last triple.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) continue;
    const Vec3& a = vertices[indices[i]];
    const Vec3& b = vertices[indices[i + 1]];
    const Vec3& c = vertices[indices[i + 2]];
    const Vec3 lo = glm::min(a, glm::min(b, c));
    const Vec3 hi = glm::max(a, glm::max(b, c));
    // Compares bounding boxes only, so a kept triangle may still miss the box; a dropped one
    // cannot touch it.
    if (hi.x < boxMin.x || lo.x > boxMax.x || hi.y < boxMin.y || lo.y > boxMax.y || hi.z < boxMin.z ||
        lo.z > boxMax.z) {
      continue;
    }
    // Corners are stored as copies, three in a row per triangle, so the caller can reuse its
    // vertex buffer for the next mesh part.
    tris_.push_back(a);
    tris_.push_back(b);
    tris_.push_back(c);
  }
}

bool WaveTriangles::Crosses(Vec3 a, Vec3 b, float spareAtB) const {
  const float length = glm::length(b - a);
  // With no spare this also catches a segment of zero length, which the next line would divide by.
  if (length <= spareAtB) return false;
  // Shortens the segment at b, so a surface close to b does not count: 10 long with 0.5 to spare
  // keeps 0.95 of it.
  b = a + (b - a) * ((length - spareAtB) / length);
  const Vec3 lo = glm::min(a, b), hi = glm::max(a, b);
  for (size_t i = 0; i + 2 < tris_.size(); i += 3) {
    const Vec3 &p0 = tris_[i], &p1 = tris_[i + 1], &p2 = tris_[i + 2];
    if (std::max({p0.x, p1.x, p2.x}) < lo.x || std::min({p0.x, p1.x, p2.x}) > hi.x) continue;
    if (std::max({p0.z, p1.z, p2.z}) < lo.z || std::min({p0.z, p1.z, p2.z}) > hi.z) continue;
    if (SegmentCrossesTriangle(a, b, p0, p1, p2, nullptr)) {
      return true;
    }
  }
  return false;
}

namespace {

// The nearest point of the triangle a b c to p (Ericson's regions: corners, edges, inside).
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  // d1 to d6 measure p from each corner along the edges ab and ac. Corners and edges are ruled out
  // one by one, so the last return is reached when p projects inside the triangle.
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // vc, and vb and va below, are the unscaled weights of the corners c, b and a. One that is not
  // positive puts the projection on or beyond the edge opposite that corner.
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

// Works in two passes: the first looks straight up to decide whether p is in the water at all, the
// second finds how far the nearest surface is in any direction.
float WaveTriangles::DepthBelowSurface(Vec3 p, float seaLevel) const {
  // Whether p is in the water, straight up to the first surface: seen from below, its outside
  // faces up when p is in the water.
  constexpr float kUp = 1000;
  // The segment is kUp long, so a hit at t = 0.0005 lies 0.5 above p.
  const Vec3 top = p + Vec3(0, kUp, 0);
  float nearest = std::numeric_limits<float>::max();
  float nearestNormalY = 0;
  for (size_t i = 0; i + 2 < tris_.size(); i += 3) {
    const Vec3 &p0 = tris_[i], &p1 = tris_[i + 1], &p2 = tris_[i + 2];
    // The segment is vertical, so a triangle whose x or z range misses p, or that lies wholly
    // below it, cannot be hit.
    if (std::max({p0.x, p1.x, p2.x}) < p.x || std::min({p0.x, p1.x, p2.x}) > p.x) continue;
    if (std::max({p0.z, p1.z, p2.z}) < p.z || std::min({p0.z, p1.z, p2.z}) > p.z) continue;
    if (std::max({p0.y, p1.y, p2.y}) < p.y) continue;
    float t = 0;
    if (!SegmentCrossesTriangle(p, top, p0, p1, p2, &t) || t >= nearest) continue;
    nearest = t;
    // Only the sign of y is used, so the normal need not have unit length. It depends on the order
    // of the triangle's corners.
    nearestNormalY = glm::cross(p1 - p0, p2 - p0).y;
  }
  // With no wave overhead the flat sea decides: at sea level 0 a point at y = -0.3 is 0.3 deep,
  // and one above the level gives 0.
  if (nearest == std::numeric_limits<float>::max()) return std::max(0.0f, seaLevel - p.y);
  // The nearest surface overhead faces down, so p is in the air beneath it, as under a lip.
  if (nearestNormalY <= 0) return 0;
  // How deep: the way out to the nearest surface, not straight up, which on a steep face is many
  // times longer (a foot a few centimetres into the face lies half a metre under it vertically).
  float depth = nearest * kUp;
  // The vertical distance is the first upper bound. Each nearer triangle lowers depth, which also
  // shrinks the box test and lets later triangles be skipped sooner.
  for (size_t i = 0; i + 2 < tris_.size(); i += 3) {
    const Vec3 &p0 = tris_[i], &p1 = tris_[i + 1], &p2 = tris_[i + 2];
    const Vec3 lo = glm::min(p0, glm::min(p1, p2)), hi = glm::max(p0, glm::max(p1, p2));
    if (lo.x > p.x + depth || hi.x < p.x - depth || lo.y > p.y + depth || hi.y < p.y - depth ||
        lo.z > p.z + depth || hi.z < p.z - depth) {
      continue;
    }
    depth = std::min(depth, glm::length(ClosestOnTriangle(p, p0, p1, p2) - p));
  }
  return depth;
}

}  // namespace view_geometry

namespace {

using view_geometry::CameraPose;

// Where the report looks at the figure, in a bone's own frame (limbs hang along their -Y).
constexpr Vec3 kHeadCentre{0, 0.12f, 0};
constexpr Vec3 kHeadTop{0, 0.24f, 0};
constexpr Vec3 kChestCentre{0, 0.14f, 0};
constexpr float kDeckHeight = 0.06f;  // the board's deck above its bottom
constexpr float kBoardEnds = 0.6f;    // deck points this far along the board from its middle

const char* PhaseName(ViewReport::Phase p) {
  switch (p) {
    case ViewReport::Phase::Paddle:
      return "paddle";
    case ViewReport::Phase::Ride:
      return "ride";
    case ViewReport::Phase::AfterPullOut:
      return "after_pullout";
    case ViewReport::Phase::AfterWipeOut:
      return "after_wipeout";
  }
  return "ride";
}

// These words appear both as keys in the detail line and as the reason of a hidden stretch.
const char* CauseName(ViewReport::Cause c) {
  switch (c) {
    case ViewReport::Cause::None:
      return "none";
    case ViewReport::Cause::OutOfFrame:
      return "out_of_frame";
    case ViewReport::Cause::BehindWave:
      return "behind_wave";
    case ViewReport::Cause::CameraInWater:
      return "camera_in_water";
    case ViewReport::Cause::FigureInWave:
      return "figure_in_wave";
    case ViewReport::Cause::NoFigure:
      return "no_figure";
  }
  return "none";
}

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A total of zero gives "-" instead of a division by zero; 1 of 8 gives "12.5%".
std::string Share(int64_t n, int64_t total) {
  if (total <= 0) return "-";
  return Fixed(100.0 * static_cast<double>(n) / static_cast<double>(total), 1) + "%";
}

// The drawn wave lies down towards the ends of its material's stretch, as the mesh shader does.
float DrawnHeightScale(const Material& m, float x) {
  if (m.fadeLength <= 0) return 1;
  // The distance to the nearer end, as a fraction of fadeLength, is smoothed. With a stretch from
  // 0 to 100 and a fadeLength of 20, x = 5 gives t = 0.25 and a height scale of 0.156; outside the
  // stretch the scale is 0.
  const float t = std::clamp(std::min(x - m.fadeFromX, m.fadeToX - x) / m.fadeLength, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

bool Live(const GameObject* g) {
  return g && !g->IsDestroyed() && g->ActiveInHierarchy();
}

}  // namespace

// Open stretches are closed before the references go, so none runs on into the next scene. The
// totals are kept and go on adding up over the scenes.
void ViewReport::OnSceneLoaded() {
  EndStretch(hidden_, worstHidden_);
  EndStretch(wetRun_, worstWet_);
  searched_ = false;
  pp_ = nullptr;
  bones_.clear();
  board_ = nullptr;
  segments_.clear();
  sceneStart_ = -1;
}

bool ViewReport::FindRide() {
  if (searched_) return pp_.Get() != nullptr;
  GameObject* player = GameObject::Find("Player");
  PlayerPhysic* pp = player ? player->GetComponent<PlayerPhysic>() : nullptr;
  // Not before the surfer's scene start has made the figure.
  if (!pp || !pp->surfer) return false;
  // Set only once the figure exists; until then the next Render searches again.
  searched_ = true;
  pp_ = pp;
  ++wave_;
  Engine* engine = Engine::Current();
  scene_ = engine ? engine->ActiveSceneName() : "?";
  if (scenes_.find(scene_) == std::string::npos) scenes_ += (scenes_.empty() ? "" : "+") + scene_;
  sceneStart_ = Time::realtimeSinceStartupAsDouble();
  for (GameObject* g : GameObject::FindGameObjectsWithTag("wave")) {
    if (auto* skin = g->GetComponent<SkinnedMeshRenderer>()) segments_.emplace_back(skin);
  }
  GameObject* flat = GameObject::Find("flatface");
  // Without a "flatface" object the sea is taken to lie at y = 0.
  seaLevel_ = flat ? flat->transform.Position().y : 0.0f;
  BindFigure();
  return true;
}

void ViewReport::BindFigure() {
  PlayerPhysic* pp = pp_.Get();
  if (!pp || !pp->surfer) return;
  // The list is indexed by SurferBone. A bone that is not found stays null at its index, and Look
  // skips it.
  bones_.assign(kSurferBoneCount, Ref<GameObject>());
  for (int b = 0; b < kSurferBoneCount; ++b) {
    Transform* t = pp->surfer->transform.FindDescendant(SurferBoneName(static_cast<SurferBone>(b)));
    bones_[static_cast<size_t>(b)] = t ? t->gameObject() : nullptr;
  }
  board_ = pp->surfboard;
  if (const auto* pose = pp->surfer->GetComponent<SurferPose>()) {
    const SurferSkeleton& s = pose->skeleton;
    // Look reads these lengths by the same indexes, so the order has to match there. Without a
    // SurferPose the earlier values stay.
    limbLength_[0] = s.upperArm;
    limbLength_[1] = s.lowerArm;
    limbLength_[2] = s.upperLeg;
    limbLength_[3] = s.lowerLeg;
    handLength_ = s.hand;
    toeLength_ = s.toe;
  }
}

ViewReport::Frame ViewReport::Look() {
  const PlayerPhysic& pp = *pp_.Get();
  Frame f;
  // Pull-out is tested first, so it decides the phase if both flags are set.
  if (pp.pullout) {
    f.phase = Phase::AfterPullOut;
  } else if (pp.wipeout) {
    f.phase = Phase::AfterWipeOut;
  } else {
    f.phase = pp.surferState == PlayerPhysic::STATE_PADDLE ? Phase::Paddle : Phase::Ride;
  }
  const Camera* cam = Camera::main();
  auto bone = [this](SurferBone b) -> GameObject* {
    GameObject* g = bones_.empty() ? nullptr : bones_[static_cast<size_t>(b)].Get();
    return Live(g) ? g : nullptr;
  };
  GameObject* head = bone(kBoneHead);
  GameObject* chest = bone(kBoneChest);
  if (!cam || !head || !chest) {
    // Such a frame counts as not visible, and it returns before the water checks, so it adds
    // nothing to those tallies.
    f.hidden = Cause::NoFigure;
    return f;
  }

  // The points asked about: head and chest for the view; joints, limb middles and ends for the water.
  struct Probe {
    Vec3 p;
    SurferBone bone;
  };
  std::vector<Probe> probes;
  probes.reserve(40);
  for (int i = 0; i < kSurferBoneCount; ++i) {
    const auto b = static_cast<SurferBone>(i);
    GameObject* g = bone(b);
    if (!g) continue;
    const Transform& t = g->transform;
    probes.push_back({t.Position(), b});
    float length = 0;
    switch (b) {
      case kBoneUpperArmL:
      case kBoneUpperArmR:
        length = limbLength_[0];
        break;
      case kBoneLowerArmL:
      case kBoneLowerArmR:
        length = limbLength_[1];
        break;
      case kBoneUpperLegL:
      case kBoneUpperLegR:
        length = limbLength_[2];
        break;
      case kBoneLowerLegL:
      case kBoneLowerLegR:
        length = limbLength_[3];
        break;
      case kBoneHandL:
      case kBoneHandR:
        probes.push_back({t.TransformPoint({0, -handLength_, 0}), b});
        break;
      case kBoneFootL:
      case kBoneFootR:
        probes.push_back({t.TransformPoint({0, 0, toeLength_}), b});
        break;
      case kBoneHead:
        probes.push_back({t.TransformPoint(kHeadTop), b});
        break;
      default:
        break;
    }
    // Upper and lower limbs get a second point halfway down, so one that dips in between its
    // joints is noticed: a length of 0.3 puts it 0.15 along -Y.
    if (length > 0) probes.push_back({t.TransformPoint({0, -0.5f * length, 0}), b});
  }
  const Vec3 headAt = head->transform.TransformPoint(kHeadCentre);
  const Vec3 chestAt = chest->transform.TransformPoint(kChestCentre);
  std::vector<Vec3> deck;
  GameObject* board = board_.Get();
  if (Live(board)) {
    for (float z : {-kBoardEnds, 0.0f, kBoardEnds})
      deck.push_back(board->transform.TransformPoint({0, kDeckHeight, z}));
  }

  const Transform& ct = cam->transform();
  CameraPose pose;
  pose.position = ct.Position();
  pose.rotation = ct.Rotation();
  pose.fieldOfView = cam->fieldOfView;
  pose.nearClip = cam->nearClipPlane;
  // Width over height of the camera's part of the screen; 1920 x 1080 with a full rect gives 1.78.
  // The lower bound of 1 prevents a division by zero when the height is 0.
  pose.aspect = (Screen::width() * cam->rect.width) / std::max(1.0f, Screen::height() * cam->rect.height);

  // The drawn triangles near the camera, the figure and above it.
  Vec3 lo = glm::min(pose.position, glm::min(headAt, chestAt));
  Vec3 hi = glm::max(pose.position, glm::max(headAt, chestAt));
  for (const Probe& pr : probes) {
    lo = glm::min(lo, pr.p);
    hi = glm::max(hi, pr.p);
  }
  for (const Vec3& d : deck) {
    lo = glm::min(lo, d);
    hi = glm::max(hi, d);
  }
  // The box is left open at the top because DepthBelowSurface looks straight up and has to find a
  // surface far above the figure.
  hi.y = std::numeric_limits<float>::max();
  tris_.Clear();
  std::vector<Vec3> world;
  for (const Ref<SkinnedMeshRenderer>& ref : segments_) {
    const SkinnedMeshRenderer* skin = ref.Get();
    // Wave parts that are not drawn cannot cover the surfer, so they are left out.
    if (!skin || !skin->enabled() || !Live(skin->gameObject()) || !skin->sharedMesh()) continue;
    const Bounds wb = skin->WorldBounds();
    // This runs before the deformed mesh is fetched, sparing that work for segments that lie
    // elsewhere. There is no test against hi.y, as the box has no top.
    if (wb.max.x < lo.x || wb.min.x > hi.x || wb.max.z < lo.z || wb.min.z > hi.z || wb.max.y < lo.y) continue;
    const Mesh& mesh = skin->DeformedMesh();
    const glm::mat4 m = skin->transform().LocalToWorld();
    for (size_t sub = 0; sub < mesh.subMeshes.size(); ++sub) {
      const Material* mat = sub < skin->sharedMaterials.size() ? skin->sharedMaterials[sub].get() : nullptr;
      // The vertices are worked out anew for each submesh because the height scale depends on its
      // material.
      world.resize(mesh.vertices.size());
      for (size_t i = 0; i < world.size(); ++i) {
        world[i] = Vec3(m * glm::vec4(mesh.vertices[i], 1));
        if (mat) world[i].y *= DrawnHeightScale(*mat, world[i].x);
      }
      tris_.Add(world, mesh.subMeshes[sub], lo, hi);
    }
  }

  // The order sets which cause is reported: water around the camera comes before framing, and
  // framing before cover by the wave.
  if (tris_.DepthBelowSurface(pose.position, seaLevel_) > 0) {
    f.hidden = Cause::CameraInWater;
  } else if (!view_geometry::InView(pose, headAt, kMargin) ||
             !view_geometry::InView(pose, chestAt, kMargin)) {
    f.hidden = Cause::OutOfFrame;
  } else {
    // A point sunk in the water is hidden by the wave whatever the camera does: the figure's fault.
    auto hidden = [&](Vec3 p) {
      // No surface in between means visible. If the sight line is clear once its last kSkin is
      // left out, or the point itself is under water, the figure is at fault; otherwise the wave
      // stands in the way.
      if (!tris_.Crosses(pose.position, p)) return Cause::None;
      if (!tris_.Crosses(pose.position, p, kSkin) || tris_.DepthBelowSurface(p, seaLevel_) > 0) {
        return Cause::FigureInWave;
      }
      return Cause::BehindWave;
    };
    // A paddler lies on his board, his chest at the water line: his head is what shows.
    Cause h = hidden(headAt);
    const Cause c = f.phase == Phase::Paddle ? Cause::None : hidden(chestAt);
    // A head that only touches the wave (under the lip in a tube) with the chest in plain view
    // still shows who rides there.
    if (h != Cause::None && c == Cause::None && !tris_.Crosses(pose.position, headAt, kHeadTouch))
      h = Cause::None;
    // BehindWave on either point wins over FigureInWave; failing that, the head's cause goes
    // before the chest's.
    f.hidden = h == Cause::BehindWave || c == Cause::BehindWave ? Cause::BehindWave
               : h != Cause::None                               ? h
                                                                : c;
  }
  // Water is checked whatever the view result was. Only the deepest point beyond kWetDepth is
  // kept, so a frame names at most one bone.
  for (const Probe& pr : probes) {
    const float depth = tris_.DepthBelowSurface(pr.p, seaLevel_);
    if (depth > kWetDepth && depth > f.wetDepth) {
      f.wetDepth = depth;
      f.wetBone = SurferBoneName(pr.bone);
    }
  }
  for (const Vec3& d : deck) {
    if (tris_.DepthBelowSurface(d, seaLevel_) > kWetDepth) f.boardWet = true;
  }
  return f;
}

void ViewReport::Render() {
  if (!FindRide()) return;
  const double now = Time::realtimeSinceStartupAsDouble();
  const Frame f = Look();
  // Start times come from the real-time clock, while stretch lengths add up Time::deltaTime, so
  // the two need not agree when game time is scaled.
  Count(f, now, now - sceneStart_, wave_, Time::deltaTime());
}

void ViewReport::Keep(std::vector<Stretch>& list, const Stretch& s) {
  list.push_back(s);
  // The stable sort keeps stretches of equal length in the order they were added, so a newcomer
  // that only ties with the last one kept is the one cut.
  std::stable_sort(list.begin(), list.end(),
                   [](const Stretch& a, const Stretch& b) { return a.seconds > b.seconds; });
  if (list.size() > static_cast<size_t>(kWorstListed)) list.resize(kWorstListed);
}

void ViewReport::EndStretch(Stretch& s, std::vector<Stretch>& list) {
  // The address tells which flag belongs to the stretch, so callers must pass the member itself,
  // not a copy. Lines works on copies and therefore calls Keep directly.
  const bool hidden = &s == &hidden_;
  bool& open = hidden ? inHidden_ : inWet_;
  // With nothing open this does nothing, so Count can call it on every frame without trouble.
  if (!open) return;
  open = false;
  Keep(list, s);
  if (hidden && s.seconds > longestHidden_) {
    longestHidden_ = s.seconds;
    longestHiddenAt_ = s.at;
  }
}

void ViewReport::Count(const Frame& f, double at, double sinceStart, int wave, float dt) {
  const bool visible = f.hidden == Cause::None;
  // Once the ride is over, frames go into tallies of their own and leave the live shares
  // untouched; any stretch still open ends here.
  if (f.phase == Phase::AfterPullOut || f.phase == Phase::AfterWipeOut) {
    Counts& c = f.phase == Phase::AfterPullOut ? afterPullOut_ : afterWipeOut_;
    ++c.frames;
    if (visible) ++c.visible;
    EndStretch(hidden_, worstHidden_);
    EndStretch(wetRun_, worstWet_);
    return;
  }
  Counts& phase = f.phase == Phase::Paddle ? paddle_ : ride_;
  ++live_.frames;
  ++phase.frames;
  if (visible) {
    ++live_.visible;
    ++phase.visible;
  }
  // Index 0 is Cause::None and so counts the visible frames.
  ++causes_[static_cast<int>(f.hidden)];

  auto track = [&](bool on, bool& open, Stretch& s, std::vector<Stretch>& list, std::string why) {
    if (!on) {
      EndStretch(s, list);
      return;
    }
    // The start time, phase and reason are taken from the first frame and stay, even if the cause
    // changes before the stretch ends. The first frame's time counts too: three hidden frames of
    // 0.02 s make 0.06 s.
    if (!open) {
      open = true;
      s = Stretch{at, sinceStart, wave, 0, f.phase, std::move(why)};
    }
    s.seconds += dt;
  };
  track(!visible, inHidden_, hidden_, worstHidden_, CauseName(f.hidden));
  // A paddler lies low in the water on purpose: only a surfer on his feet counts.
  const bool standing = f.phase == Phase::Ride;
  const bool wet = standing && !f.wetBone.empty();
  if (wet) {
    ++wet_;
    ++wetBones_[f.wetBone];
  }
  if (standing && f.boardWet) ++boardWet_;
  track(wet, inWet_, wetRun_, worstWet_, f.wetBone + " depth=" + Fixed(f.wetDepth, 2));
}

// Works on copies of the lists, so calling it in mid-run leaves open stretches open. It returns no
// lines if no paddle or ride frame was counted.
std::vector<std::string> ViewReport::Lines() const {
  if (live_.frames == 0) return {};
  // Stretches still open at the end of the run count too.
  std::vector<Stretch> worstHidden = worstHidden_, worstWet = worstWet_;
  double longest = longestHidden_, longestAt = longestHiddenAt_;
  if (inHidden_) {
    Keep(worstHidden, hidden_);
    if (hidden_.seconds > longest) {
      longest = hidden_.seconds;
      longestAt = hidden_.at;
    }
  }
  if (inWet_) Keep(worstWet, wetRun_);

  std::vector<std::string> lines;
  const std::string scene = "scene=" + scenes_;
  // in_water is a share of the ride frames, not of the live ones, because paddling frames are not
  // counted as wet.
  lines.push_back("view: " + scene + " frames=" + std::to_string(live_.frames) + " visible=" +
                  Share(live_.visible, live_.frames) + " in_water=" + Share(wet_, ride_.frames) +
                  " longest_hidden=" + Fixed(longest, 2) + "s worst_at=" + Fixed(longestAt, 2) + "s");
  auto counts = [](const Counts& c) { return std::to_string(c.frames) + "/" + Share(c.visible, c.frames); };
  std::string detail = "view detail: " + scene + " paddle=" + counts(paddle_) + " ride=" + counts(ride_) +
                       " board_in_water=" + Share(boardWet_, ride_.frames) + " hidden:";
  // Starts at 1 to pass over Cause::None, which is no reason for being hidden.
  for (int c = 1; c < kCauses; ++c) {
    detail += std::string(" ") + CauseName(static_cast<Cause>(c)) + "=" + Share(causes_[c], live_.frames);
  }
  detail += " after_pullout=" + counts(afterPullOut_) + " after_wipeout=" + counts(afterWipeOut_);
  if (!wetBones_.empty()) {
    // Which limb to look at first: most often the deepest first.
    std::vector<std::pair<std::string, int64_t>> bones(wetBones_.begin(), wetBones_.end());
    std::stable_sort(bones.begin(), bones.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    detail += " in_water_bones:";
    // Each wet frame counted one bone, so apart from rounding these shares add up to in_water.
    for (const auto& [name, n] : bones) detail += " " + name + "=" + Share(n, ride_.frames);
  }
  lines.push_back(detail);
  // "at" is the real time since start-up, and "into" is the time since the ride was found in that
  // scene.
  auto stretch = [&](const char* kind, const Stretch& s) {
    return std::string("view ") + kind + ": " + scene + " at=" + Fixed(s.at, 2) +
           "s for=" + Fixed(s.seconds, 2) + "s wave=" + std::to_string(s.wave) +
           " into=" + Fixed(s.sinceStart, 2) + "s phase=" + PhaseName(s.phase) + " why=" + s.why;
  };
  for (const Stretch& s : worstHidden) lines.push_back(stretch("hidden", s));
  for (const Stretch& s : worstWet) lines.push_back(stretch("in_water", s));
  return lines;
}

}  // namespace kelpa
