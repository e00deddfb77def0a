/*
 * Derives world values from local ones through a matrix cached in each transform. World() first
 * brings the parents up to date, then rebuilds its own matrix if a local value, the parent or the
 * parent's stamp has changed. Setters convert a world value into the parent's space and write only
 * the local field, so the cache catches up at the next read. Parent pointers and child lists
 * mirror each other and must change together.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace kelpa {
namespace {

// Stamps are unique across all transforms, so a child never mistakes a new parent at the address
// of an old one for the one it cached.
std::atomic<uint64_t> nextStamp{1};

// Bit for bit: a NaN read again is the same input, and -0 is not taken for 0.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Transform::WorldCache& Transform::World() const {
  const WorldCache* up = parent_ ? &parent_->World() : nullptr;
  const uint64_t parentStamp = up ? up->stamp : 0;
  WorldCache& w = world_;
  // Stamp 0 means never made. When a grandparent moves it takes a new stamp, its child sees the
  // mismatch and takes another, and so the change travels down.
  if (w.stamp != 0 && w.parent == parent_ && w.parentStamp == parentStamp &&
      SameBits(w.position, localPosition) && SameBits(w.rotation, localRotation) &&
      SameBits(w.scale, localScale)) {
    return w;
  }
  // Applied right to left: scale, then rotation, then translation.
  const glm::mat4 m = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1), localScale);
  w.matrix = up ? up->matrix * m : m;
  w.position = localPosition;
  w.rotation = localRotation;
  w.scale = localScale;
  w.parent = parent_;
  w.parentStamp = parentStamp;
  // Relaxed order is enough, since only uniqueness matters.
  w.stamp = nextStamp.fetch_add(1, std::memory_order_relaxed);
  // Both are derived from the old values and are made again only when asked for.
  w.hasInverse = false;
  w.hasRotation = false;
  return w;
}

Vec3 Transform::Position() const {
  if (!parent_) return localPosition;
  return parent_->TransformPoint(localPosition);
}

void Transform::SetPosition(Vec3 p) {
  localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quat Transform::Rotation() const {
  if (!parent_) return localRotation;
  WorldCache& w = World();
  if (!w.hasRotation) {
    // The parent's is current: World() just brought the whole chain up to date.
    w.worldRotation = glm::normalize(parent_->Rotation() * localRotation);
    w.hasRotation = true;
  }
  return w.worldRotation;
}

void Transform::SetRotation(const Quat& q) {
  // Solves parent * local = q for local.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : glm::normalize(q);
}

Vec3 Transform::LossyScale() const {
  if (!parent_) return localScale;
  // A product by component, so under a rotated parent with uneven scale it only approximates the
  // true world scale.
  return parent_->LossyScale() * localScale;
}

glm::mat4 Transform::LocalToWorld() const {
  return World().matrix;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(World().matrix * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  WorldCache& w = World();
  if (!w.hasInverse) {
    w.inverse = glm::inverse(w.matrix);
    w.hasInverse = true;
  }
  return Vec3(w.inverse * Vec4(world, 1));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  const Quat r = math::Euler(eulerDegrees);
  if (worldSpace) {
    // On the left r turns about the world axes; on the right, below, about the object's own.
    SetRotation(r * Rotation());
  } else {
    localRotation = glm::normalize(localRotation * r);
  }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  const Vec3 dir = worldTarget - Position();
  // A target at this position gives no direction, so the rotation stays.
  if (glm::length(dir) < 1e-9f) return;
  SetRotation(math::LookRotation(dir, up));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before detaching, because these depend on the old parent.
  const Vec3 p = Position();
  const Quat r = Rotation();
  const Vec3 s = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1);
    // World scale 6 under a parent scale of 2 becomes local 3. A zero parent scale cannot be
    // divided out, so the world value is stored as it is.
    localScale =
        Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
  }
  // Told last, when links and local values are already in place.
  if (owner_) owner_->OnHierarchyChanged();
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::FindDescendant(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_ && c->owner_->name == name) return c;
    if (Transform* f = c->FindDescendant(name)) return f;
  }
  return nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  // An empty path returns this transform itself, and a trailing slash is harmless: "A/" finds A.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      // Destroyed children are passed over, so a live sibling of the same name can still be found.
      if (c->owner_ && !c->owner_->IsDestroyed() && c->owner_->name == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, so it counts as a child of itself; SetParent's cycle check walks the
  // same chain.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace kelpa
