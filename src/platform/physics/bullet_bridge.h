#pragma once
// Inside the physics layer only: conversions between our maths and Bullet's, and the Bullet side
// of colliders and bodies. Game code never includes this (it never sees Bullet).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace kelpa {

class Rigidbody;
class Collider;

inline btVector3 ToBt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vec3 p, const Quat& q) {
  return btTransform(ToBt(q), ToBt(p));
}

// Where an object stands in the world. Colliders keep the one they last gave Bullet, so an
// unchanged object costs a comparison per step.
struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  friend bool operator==(const Pose&, const Pose&) = default;
};

inline Pose WorldPose(const Transform& t) {
  return Pose{t.Position(), t.Rotation(), t.LossyScale()};
}

// What a collision object's user index says it belongs to (ray tests look at mesh colliders only).
enum class BulletOwner : int { None = 0, MeshCollider = 1, PrimitiveCollider = 2, Rigidbody = 3 };

// The local values of a transform, and the transform they were read from.
struct LocalPose {
  const Transform* transform = nullptr;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
};

// A collider's state in the world.
struct ColliderLink {
  // Its own static object while it is not part of a body (always, for mesh colliders).
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  const btCollisionShape* objectShape = nullptr;  // the shape the object was added with
  Pose pose;                                      // last pushed to the object
  bool posePushed = false;
  // A mesh collider's world box as Bullet has it, made again whenever the pose or shape changes:
  // every ray looks at the boxes of the meshes waiting for a refit.
  btVector3 boxMin{0, 0, 0}, boxMax{0, 0, 0};
  Rigidbody* body = nullptr;  // the body whose compound holds its shape
  bool awaitingFit = false;   // a mesh collider on the world's list of trees to refit
  bool mesh = false;          // a mesh collider (static for good)
  // A mesh collider's object and its parents, up to the root, as of its last sync: while every
  // one of them stands as it did, so does the collider. Deeper hierarchies are not recorded.
  std::array<LocalPose, 2> chain;
  int chainDepth = 0;  // 0: nothing recorded
};

// A body's state in the world.
struct BodyLink {
  btDefaultMotionState motion;
  btEmptyShape empty;  // the shape of a body without colliders: it falls but touches nothing
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> colliders;     // attached, in attach order
  std::vector<btTransform> childPoses;  // each collider's shape relative to the object, as built
  bool inWorld = false;
  bool dirty = true;  // compound, mass or flags need a rebuild
  bool builtKinematic = false;
  float builtMass = 0;
  Vec3 centreOfMass{0};  // in the object's rotated frame; Bullet's body origin sits there
  Pose written;          // the object's pose as the last step left it
  bool hasWritten = false;
};

}  // namespace kelpa
