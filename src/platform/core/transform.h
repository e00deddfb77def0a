#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values are
// computed from the chain of parents when asked and kept until a local value along the chain
// changes (the local values are plain fields, so each ask compares them with those last used).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace kelpa {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};

  GameObject* gameObject() const { return owner_; }

  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(math::Euler(degrees)); }
  Vec3 LocalEulerAngles() const { return math::EulerAngles(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = math::Euler(degrees); }
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }

  // Local-to-world matrix (translation, rotation, scale of every parent).
  glm::mat4 LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  // Rotates by Euler angles about the object's own axes (local) or the world axes.
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3(0, 1, 0));

  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // Finds a descendant by a path of child names ("A/B/C"), active or not.
  Transform* Find(std::string_view path) const;
  // The first descendant named `name`, depth first in child order, active or not.
  Transform* FindDescendant(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;
  int SiblingIndex() const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();

  // The world matrix as last made, and what it was made from. The same inputs give the same bits,
  // so a kept matrix is exactly the one a fresh walk up the parents would give.
  struct WorldCache {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{0};
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    uint64_t stamp = 0;  // 0 until made; unique to each making, so children see any change
    glm::mat4 matrix{1};
    bool hasInverse = false;
    glm::mat4 inverse{1};
    bool hasRotation = false;
    Quat worldRotation{1, 0, 0, 0};
  };
  // Brings the cache up to date with the local values of this transform and its parents.
  WorldCache& World() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable WorldCache world_;
};

}  // namespace kelpa
