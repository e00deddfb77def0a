#pragma once
// The Bullet world of one engine: every enabled collider and rigid body of that engine.
//
// It comes into being when the first collider or body of an engine is enabled (registering itself
// as an engine system) and goes with the last of them, so it never outlives its engine.
//
// Once per fixed step, after every FixedUpdate (AfterFixedStep), in this order:
//   1. colliders: shapes follow their fields and meshes, static ones follow their objects, box
//      and sphere colliders join the nearest body up their hierarchy
//   2. bodies: shapes, mass and kinematic flag rebuilt when changed; kinematic bodies take their
//      object's place; a free body whose object was moved by the game is put there; velocities
//      set by the game since the last step are applied
//   3. while a free body is in the world, every mesh's tree takes its last bake (the refit)
//   4. one Bullet step of exactly the fixed step (stepSimulation(dt, 1, dt))
//   5. free bodies write their new place and velocities back
// A ray cast first brings mesh colliders up to date (1, meshes only), so it sees a bake at once;
// the trees of meshes whose box the ray comes near take their bakes then.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace kelpa {

class Collider;
class MeshCollider;
class Transform;
struct ColliderLink;
class MeshTreeCache;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public EngineSystem {
  struct Key {
    explicit Key() = default;
  };

 public:
  PhysicsWorld(Key, Engine* engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running engine; null while no collider or body has been enabled in it.
  static PhysicsWorld* Current();

  void AfterFixedStep(float dt) override;

  // See Physics::Raycast.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit);

  // Mesh trees built from scratch in this world (colliders of the same triangles share one).
  int treesBuilt() const;

 private:
  friend class Collider;
  friend class MeshCollider;
  friend class Rigidbody;
  struct Bullet;

  // The running engine's world, created and registered on first use; holders keep it alive.
  static std::shared_ptr<PhysicsWorld> Acquire();

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* rb);
  void Remove(Rigidbody* rb);

  MeshTreeCache& meshTrees() { return *meshTrees_; }

  void SyncColliders(bool meshesOnly);
  void SyncCollider(Collider* c, bool meshesOnly);
  // Trees of meshes baked since their last fit: those whose box meets from..to, or all of them.
  void FitTreesNear(Vec3 from, Vec3 to);
  void FitAllTrees();
  bool HasFreeBody() const;
  void SyncStatic(Collider& c, bool shapeChanged);
  void AttachTo(Collider& c, Rigidbody* body);
  void SyncBodies(float dt);
  void RebuildBody(Rigidbody& rb);
  void PlaceBody(Rigidbody& rb);
  void WriteBack();

  Engine* engine_;
  std::unique_ptr<Bullet> bt_;
  std::unique_ptr<MeshTreeCache> meshTrees_;
  std::vector<Collider*> colliders_;  // enabled, in the order they were enabled
  // The mesh colliders among them, in the same order, with what a ray's check of each reads: a ray
  // walks these alone, without a stop at every other collider.
  struct MeshEntry {
    MeshCollider* collider;
    ColliderLink* link;
    const Transform* transform;
  };
  std::vector<MeshEntry> meshColliders_;
  std::vector<Collider*> primitiveColliders_;  // the boxes and spheres among them, in the same order
  unsigned syncedInBatch_ = 0;                 // the ray batch whose first ray synced the colliders
  std::vector<MeshCollider*> unfitted_;        // enabled, with a bake their tree has not taken yet
  std::vector<Rigidbody*> bodies_;
};

}  // namespace kelpa
