#include "platform/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/mesh_tree_cache.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace kelpa {
namespace {

// The friction the released board and rig were tuned with.
constexpr float kFriction = 0.6f;
// A free body lighter than this would make Bullet's solver blow up; mass 0 would make it static.
constexpr float kMinMass = 1e-3f;

// One world per engine, held by the colliders and bodies that use it.
std::vector<std::pair<Engine*, std::weak_ptr<PhysicsWorld>>>& Registry() {
  static std::vector<std::pair<Engine*, std::weak_ptr<PhysicsWorld>>> worlds;
  return worlds;
}

int OwnerIndex(BulletOwner o) {
  return static_cast<int>(o);
}

// The closest hit among mesh colliders (boxes and spheres are tested exactly, elsewhere).
struct ClosestMeshRay : btCollisionWorld::RayResultCallback {
  int triangle = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return obj->getUserIndex() == OwnerIndex(BulletOwner::MeshCollider);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool /*normalInWorldSpace*/) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return r.m_hitFraction;
  }
};

// Where a collider's shape sits relative to its body's object (position scaled, no scale left in
// the frame). Built from the local values along the hierarchy, so it stays bit for bit the same
// while nothing between the two moves, however the body tumbles.
btTransform RelativeShapePose(const Collider& c, const Transform& bodyTransform, Vec3 localCenter) {
  Vec3 p = localCenter;
  Quat r(1, 0, 0, 0);
  for (const Transform* t = &c.transform(); t && t != &bodyTransform; t = t->Parent()) {
    p = t->localPosition + t->localRotation * (t->localScale * p);
    r = t->localRotation * r;
  }
  return ToBt(p * bodyTransform.LossyScale(), r);
}

// How far past a mesh's box a ray still makes its tree take the last bake: Bullet accepts hits
// up to 1e-4 of a triangle's size outside it, and rounds the hit point; this is well beyond both.
constexpr float kFitSlack = 0.05f;
constexpr float kFitSlackShare = 0.01f;  // of the box's largest side

// A drag (the share of the velocity lost per second, taken off step by step) as Bullet's damping.
btScalar Damping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compared bit for bit (a few loads each): every ray asks this of every mesh collider.
bool SameChain(const ColliderLink& l, const Transform& t) {
  if (l.chainDepth == 0) return false;
  const Transform* at = &t;
  for (int i = 0; i < l.chainDepth; ++i, at = at->Parent()) {
    const LocalPose& was = l.chain[static_cast<size_t>(i)];
    if (at != was.transform || !SameBits(at->localPosition, was.position) ||
        !SameBits(at->localRotation, was.rotation) || !SameBits(at->localScale, was.scale)) {
      return false;
    }
  }
  return at == nullptr;
}

void RecordChain(ColliderLink& l, const Transform& t) {
  l.chainDepth = 0;
  int depth = 0;
  for (const Transform* at = &t; at; at = at->Parent(), ++depth) {
    if (depth == static_cast<int>(l.chain.size())) return;  // too deep to keep
    l.chain[static_cast<size_t>(depth)] = LocalPose{at, at->localPosition, at->localRotation, at->localScale};
  }
  l.chainDepth = depth;
}

Vec3 ClampLength(Vec3 v, float maxLength) {
  const float len = glm::length(v);
  return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

// Contacts and collision algorithms Bullet keeps pooled (beyond, it takes them from the heap). Its
// default of 4096 each costs a third of a millisecond to set up at every scene load; a ride's few
// free bodies never come near this.
constexpr int kBulletPoolSize = 256;

btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kBulletPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kBulletPoolSize;
  return info;
}

}  // namespace

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld::PhysicsWorld(Key, Engine* engine)
    : engine_(engine), bt_(std::make_unique<Bullet>()), meshTrees_(std::make_unique<MeshTreeCache>()) {
  bt_->world.setGravity(btVector3(0, Physics::kGravity, 0));
  // Static colliders are few that move; they update their own boxes when they do.
  bt_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  assert(colliders_.empty() && bodies_.empty());
  engine_->RemoveSystem(this);
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::Current();
  for (auto& [engine, world] : Registry()) {
    if (engine == e) {
      if (auto w = world.lock()) return w.get();
    }
  }
  return nullptr;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Acquire() {
  Engine* e = Engine::Current();
  assert(e);
  auto& worlds = Registry();
  worlds.erase(std::remove_if(worlds.begin(), worlds.end(), [](const auto& w) { return w.second.expired(); }),
               worlds.end());
  for (auto& [engine, world] : worlds) {
    if (engine == e) return world.lock();
  }
  auto w = std::make_shared<PhysicsWorld>(Key{}, e);
  e->AddSystem(w.get());
  worlds.emplace_back(e, w);
  return w;
}

// ---------------------------------------------------------------- membership

int PhysicsWorld::treesBuilt() const {
  return meshTrees_->treesBuilt();
}

void PhysicsWorld::Add(Collider* c) {
  syncedInBatch_ = 0;
  assert(!c->link_);
  c->link_ = std::make_unique<ColliderLink>();
  c->link_->mesh = !c->CanJoinBody();
  colliders_.push_back(c);
  if (c->link_->mesh) {
    meshColliders_.push_back({static_cast<MeshCollider*>(c), c->link_.get(), &c->transform()});
  } else {
    primitiveColliders_.push_back(c);
  }
  // Disabled before its tree took its last bake: it still has to.
  if (c->link_->mesh && !static_cast<MeshCollider*>(c)->TreeFitted()) {
    c->link_->awaitingFit = true;
    unfitted_.push_back(static_cast<MeshCollider*>(c));
  }
}

void PhysicsWorld::Remove(Collider* c) {
  syncedInBatch_ = 0;
  if (!c->link_) return;
  ColliderLink& l = *c->link_;
  if (l.objectInWorld) bt_->world.removeCollisionObject(l.object.get());
  if (Rigidbody* rb = l.body) {
    auto& list = rb->link_->colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    l.body = nullptr;
    // At once: the compound must not keep a shape its collider is about to free.
    RebuildBody(*rb);
  }
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  if (l.mesh) {
    meshColliders_.erase(std::remove_if(meshColliders_.begin(), meshColliders_.end(),
                                        [c](const MeshEntry& e) { return e.collider == c; }),
                         meshColliders_.end());
  } else {
    primitiveColliders_.erase(std::remove(primitiveColliders_.begin(), primitiveColliders_.end(), c),
                              primitiveColliders_.end());
  }
  if (l.awaitingFit) unfitted_.erase(std::remove(unfitted_.begin(), unfitted_.end(), c), unfitted_.end());
  c->link_.reset();
}

void PhysicsWorld::Add(Rigidbody* rb) {
  assert(!rb->link_);
  rb->link_ = std::make_unique<BodyLink>();
  BodyLink& b = *rb->link_;
  btRigidBody::btRigidBodyConstructionInfo info(0, &b.motion, &b.empty);
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(rb);
  b.body->setUserIndex(OwnerIndex(BulletOwner::Rigidbody));
  b.body->setFriction(kFriction);
  // Few bodies, and a sleeping one would hang in the air when the wave under it is rebaked.
  b.body->setActivationState(DISABLE_DEACTIVATION);
  bodies_.push_back(rb);
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  if (!rb->link_) return;
  BodyLink& b = *rb->link_;
  if (b.inWorld) bt_->world.removeRigidBody(b.body.get());
  // Its colliders become static ones at the next step, or join a body further up.
  for (Collider* c : b.colliders) c->link_->body = nullptr;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
  rb->link_.reset();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::AfterFixedStep(float dt) {
  SyncColliders(false);
  SyncBodies(dt);
  // Only free bodies touch meshes in a step (kinematic and static objects never meet).
  if (HasFreeBody()) FitAllTrees();
  bt_->world.stepSimulation(dt, 1, dt);
  WriteBack();
}

void PhysicsWorld::SyncColliders(bool meshesOnly) {
  if (meshesOnly) {
    // Most of a ride's segments stand still between bakes, and every ray cast asks.
    for (const MeshEntry& e : meshColliders_) {
      if (SameChain(*e.link, *e.transform) && e.collider->ShapeCurrent()) continue;
      SyncCollider(e.collider, true);
    }
    return;
  }
  for (Collider* c : colliders_) {
    const ColliderLink& link = *c->link_;
    if (link.mesh && SameChain(link, c->transform()) && static_cast<MeshCollider*>(c)->ShapeCurrent())
      continue;
    SyncCollider(c, false);
  }
}

void PhysicsWorld::SyncCollider(Collider* c, bool meshesOnly) {
  ColliderLink& link = *c->link_;
  const bool shapeChanged = c->UpdateShape(c->transform().LossyScale());
  Rigidbody* body = nullptr;
  if (!meshesOnly && c->CanJoinBody()) {
    for (const Transform* t = &c->transform(); t && !body; t = t->Parent()) {
      Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
      if (rb && rb->link_) body = rb;
    }
    AttachTo(*c, body);
  } else {
    body = c->link_->body;
  }
  if (body) {
    if (shapeChanged) body->link_->dirty = true;
    return;
  }
  if (shapeChanged && link.mesh && !link.awaitingFit && !static_cast<MeshCollider*>(c)->TreeFitted()) {
    link.awaitingFit = true;
    unfitted_.push_back(static_cast<MeshCollider*>(c));
  }
  SyncStatic(*c, shapeChanged);
  if (link.mesh) RecordChain(link, c->transform());
}

void PhysicsWorld::FitTreesNear(Vec3 from, Vec3 to) {
  if (unfitted_.empty()) return;
  const Vec3 rayLo = glm::min(from, to), rayHi = glm::max(from, to);
  auto fitted = [&](MeshCollider* mc) {
    ColliderLink& l = *mc->link_;
    if (!l.objectInWorld) return false;  // no ray sees it
    const Vec3 boxLo = FromBt(l.boxMin), boxHi = FromBt(l.boxMax);
    const Vec3 size = boxHi - boxLo;
    const float slack = kFitSlack + kFitSlackShare * std::max({size.x, size.y, size.z});
    if (glm::any(glm::lessThan(rayHi, boxLo - slack)) || glm::any(glm::greaterThan(rayLo, boxHi + slack))) {
      return false;  // the ray cannot meet a triangle of this mesh, however its tree stands
    }
    mc->FitTree();
    l.awaitingFit = false;
    return true;
  };
  unfitted_.erase(std::remove_if(unfitted_.begin(), unfitted_.end(), fitted), unfitted_.end());
}

void PhysicsWorld::FitAllTrees() {
  for (MeshCollider* mc : unfitted_) {
    mc->FitTree();
    mc->link_->awaitingFit = false;
  }
  unfitted_.clear();
}

bool PhysicsWorld::HasFreeBody() const {
  return std::any_of(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody* rb) { return rb->link_->inWorld && !rb->link_->builtKinematic; });
}

void PhysicsWorld::AttachTo(Collider& c, Rigidbody* body) {
  ColliderLink& l = *c.link_;
  if (l.body == body) return;
  if (l.body) {
    auto& list = l.body->link_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    l.body->link_->dirty = true;
  }
  l.body = body;
  if (!body) return;
  if (l.objectInWorld) {
    bt_->world.removeCollisionObject(l.object.get());
    l.objectInWorld = false;
  }
  body->link_->colliders.push_back(&c);
  body->link_->dirty = true;
}

void PhysicsWorld::SyncStatic(Collider& c, bool shapeChanged) {
  ColliderLink& l = *c.link_;
  btCollisionShape* s = c.shape();
  if (!s) {
    if (l.objectInWorld) bt_->world.removeCollisionObject(l.object.get());
    l.objectInWorld = false;
    return;
  }
  if (!l.object) {
    l.object = std::make_unique<btCollisionObject>();
    l.object->setUserPointer(&c);
    l.object->setUserIndex(
        OwnerIndex(c.CanJoinBody() ? BulletOwner::PrimitiveCollider : BulletOwner::MeshCollider));
    l.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    l.object->setFriction(kFriction);
  }
  const Transform& t = c.transform();
  Pose pose{t.Position(), t.Rotation(), t.LossyScale()};
  pose.position += pose.rotation * (c.LocalCenter() * pose.scale);
  const bool moved = !l.posePushed || !(pose == l.pose);
  if (moved) {
    l.object->setWorldTransform(ToBt(pose.position, pose.rotation));
    l.pose = pose;
    l.posePushed = true;
  }
  bool boxChanged = moved || shapeChanged;
  if (!l.objectInWorld || l.objectShape != s) {
    if (l.objectInWorld) bt_->world.removeCollisionObject(l.object.get());
    l.object->setCollisionShape(s);
    l.objectShape = s;
    bt_->world.addCollisionObject(l.object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    l.objectInWorld = true;
    boxChanged = true;
  } else if (boxChanged) {
    bt_->world.updateSingleAabb(l.object.get());
  }
  if (l.mesh && boxChanged) s->getAabb(l.object->getWorldTransform(), l.boxMin, l.boxMax);
}

void PhysicsWorld::SyncBodies(float dt) {
  for (Rigidbody* rb : bodies_) {
    BodyLink& b = *rb->link_;
    if (!b.dirty) {
      for (size_t i = 0; i < b.colliders.size() && !b.dirty; ++i) {
        const btTransform rel =
            RelativeShapePose(*b.colliders[i], rb->transform(), b.colliders[i]->LocalCenter());
        if (!(rel == b.childPoses[i])) b.dirty = true;
      }
    }
    const float mass = std::max(kMinMass, rb->mass);
    if (b.dirty || b.builtKinematic != rb->isKinematic || (!rb->isKinematic && b.builtMass != mass)) {
      RebuildBody(*rb);
    } else {
      PlaceBody(*rb);
    }
    btRigidBody& body = *b.body;
    body.setDamping(Damping(rb->drag, dt), Damping(rb->angularDrag, dt));
    if (!rb->isKinematic) {
      if (rb->useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bt_->world.getGravity());
      } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
      }
      if (rb->velocitySet_) body.setLinearVelocity(ToBt(rb->velocity_));
      if (rb->angularVelocitySet_) body.setAngularVelocity(ToBt(rb->angularVelocity_));
    }
    rb->velocitySet_ = false;
    rb->angularVelocitySet_ = false;
  }
}

// Shape, mass and flags from scratch; the body keeps its velocity unless it changes kind.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  BodyLink& b = *rb.link_;
  btRigidBody& body = *b.body;
  if (b.inWorld) {
    bt_->world.removeRigidBody(&body);
    b.inWorld = false;
  }

  // Children, with the body's origin at the volume-weighted centre of its shapes.
  b.childPoses.clear();
  std::vector<std::pair<btCollisionShape*, btTransform>> children;
  btVector3 weighted(0, 0, 0);
  btScalar totalWeight = 0;
  for (Collider* c : b.colliders) {
    const btTransform rel = RelativeShapePose(*c, rb.transform(), c->LocalCenter());
    b.childPoses.push_back(rel);
    btCollisionShape* s = c->shape();
    if (!s) continue;
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const btScalar w = std::max<btScalar>(size.x() * size.y() * size.z(), 1e-9f);
    weighted += rel.getOrigin() * w;
    totalWeight += w;
    children.emplace_back(s, rel);
  }
  const btVector3 com = totalWeight > 0 ? weighted / totalWeight : btVector3(0, 0, 0);
  b.centreOfMass = FromBt(com);

  auto compound = std::make_unique<btCompoundShape>();
  for (auto& [s, rel] : children) {
    btTransform shifted = rel;
    shifted.setOrigin(rel.getOrigin() - com);
    compound->addChildShape(shifted, s);
  }
  btCollisionShape* shape = children.empty() ? static_cast<btCollisionShape*>(&b.empty) : compound.get();
  body.setCollisionShape(shape);
  b.compound = std::move(compound);

  const bool wasKinematic = b.builtKinematic;
  const bool kindChanged = b.hasWritten && wasKinematic != rb.isKinematic;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT &
              ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  const float mass = std::max(kMinMass, rb.mass);
  if (rb.isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(1, 1, 1);
    if (!children.empty()) b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
  if (kindChanged || rb.isKinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }

  // Thin boards move further than their thickness in a step when falling: sweep them.
  if (!children.empty()) {
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const btScalar thin = std::min({half.x(), half.y(), half.z()});
    body.setCcdMotionThreshold(thin);
    body.setCcdSweptSphereRadius(thin * 0.9f);
  }

  b.builtKinematic = rb.isKinematic;
  b.builtMass = mass;
  b.dirty = false;
  b.hasWritten = false;  // placed afresh from its object below
  PlaceBody(rb);
  bt_->world.addRigidBody(&body);
  b.inWorld = true;
}

// Kinematic bodies follow their objects every step; a free body only when the game moved it.
void PhysicsWorld::PlaceBody(Rigidbody& rb) {
  BodyLink& b = *rb.link_;
  btRigidBody& body = *b.body;
  const Transform& t = rb.transform();
  const Pose pose{t.Position(), t.Rotation(), Vec3(1)};
  const btTransform target = ToBt(pose.position + pose.rotation * b.centreOfMass, pose.rotation);
  if (rb.isKinematic) {
    b.motion.setWorldTransform(target);
    if (!b.hasWritten) {
      body.setWorldTransform(target);
      body.setInterpolationWorldTransform(target);
    }
    b.written = pose;
    b.hasWritten = true;
    return;
  }
  if (b.hasWritten && pose == b.written) return;
  body.setWorldTransform(target);
  body.setInterpolationWorldTransform(target);
  b.motion.setWorldTransform(target);
  if (b.inWorld) bt_->world.updateSingleAabb(&body);
  b.written = pose;
  b.hasWritten = true;
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    BodyLink& b = *rb->link_;
    if (rb->isKinematic) continue;
    btRigidBody& body = *b.body;
    const btTransform& t = body.getWorldTransform();
    const Quat r = FromBt(t.getRotation());
    Transform& tr = rb->transform();
    tr.SetRotation(r);
    tr.SetPosition(FromBt(t.getOrigin()) - r * b.centreOfMass);
    b.written = Pose{tr.Position(), tr.Rotation(), Vec3(1)};
    b.hasWritten = true;
    const Vec3 w = FromBt(body.getAngularVelocity());
    const Vec3 clamped = ClampLength(w, rb->maxAngularVelocity);
    if (clamped != w) body.setAngularVelocity(ToBt(clamped));
    rb->velocity_ = FromBt(body.getLinearVelocity());
    rb->angularVelocity_ = clamped;
  }
}

// ---------------------------------------------------------------- rays

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  const float len = glm::length(direction);
  if (!(maxDistance > 0) || !(len > 0) || !std::isfinite(len)) return false;
  const Vec3 d = direction / len;
  const float reach = std::min(maxDistance, Physics::kMaxRayLength);
  const unsigned batch = Physics::CurrentRayBatch();
  if (batch == 0 || batch != syncedInBatch_) {
    SyncColliders(true);
    syncedInBatch_ = batch;
  }
  const Vec3 end = origin + d * reach;
  FitTreesNear(origin, end);

  RaycastHit best;
  bool found = false;
  ClosestMeshRay ray;
  ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  bt_->world.rayTest(ToBt(origin), ToBt(end), ray);
  if (ray.hasHit()) {
    auto* mc = static_cast<MeshCollider*>(static_cast<Collider*>(ray.m_collisionObject->getUserPointer()));
    const ColliderLink& l = *mc->link_;
    if (mc->HitTriangle(ray.triangle, origin, d, l.pose.position, l.pose.rotation, best)) {
      best.collider = mc;
      found = true;
    }
  }
  float limit = found ? best.distance : reach;
  for (Collider* c : primitiveColliders_) {
    RaycastHit h;
    if (c->RaycastShape(origin, d, limit, h) && (!found || h.distance < best.distance)) {
      h.collider = c;
      best = h;
      found = true;
      limit = h.distance;
    }
  }
  if (found && hit) *hit = best;
  return found;
}

}  // namespace kelpa
