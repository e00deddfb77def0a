/*
 * Defines the scene object, which owns its components and carries its transform by value, and Ref,
 * a pointer that checks with the engine before each use. Objects come from the engine through the
 * static calls, get components through AddComponent, and are found by name, tag or component type.
 * The templates are defined at the end because they need the complete Engine, and engine.h is
 * included only after both classes.
 */
#pragma once
// A named object in the scene with a transform and owned components. Created through the engine
// (GameObject::Create), destroyed at the end of the frame (Destroy).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_id.h"
#include "platform/core/transform.h"

namespace kelpa {

class GameObject {
 public:
  // Copies go through Instantiate: components are held by unique_ptr, and transform is built with
  // this object's own address.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Creates an object in the running engine, optionally under a parent (local values kept).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Deep copy of an object and its children with all components.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation);
  static void Destroy(GameObject* obj);
  static void Destroy(Component* c);
  static void DontDestroyOnLoad(GameObject* obj);

  // Look-ups over the live objects of the engine. Find and FindWithTag see only active objects.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();

  std::string name;
  std::string tag = "Untagged";
  Transform transform{this};

  ObjectId id() const { return id_; }
  bool activeSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }
  bool IsPersistent() const;
  bool CompareTag(std::string_view t) const { return tag == t; }

  // The engine hears of the component inside Attach, before the caller gets the pointer. Fields
  // that must be set before Awake call for Engine::Build, which holds every Awake back until its
  // function is done.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Returns the first match in the order of attachment. The dynamic_cast lets T be a base class as
  // well, and disabled components are found too.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls OnMessage(name, value) on every component; false when none handled it.
  bool SendMessage(std::string_view name, int value = 0);

 private:
  friend class Engine;
  friend class Transform;
  GameObject() = default;
  void Attach(std::unique_ptr<Component> c);
  void OnHierarchyChanged();
  void UpdateActiveState(bool wasActive);

  ObjectId id_ = 0;
  uint64_t sequence_ = 0;  // creation order
  bool active_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  // The effective state at the last update, kept so that UpdateActiveState can tell a real change
  // from a flag flipped under an inactive parent.
  bool lastActiveInHierarchy_ = true;
  std::vector<std::unique_ptr<Component>> components_;
};

// A reference that becomes null when its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) { Set(p); }  // NOLINT: converting on purpose
  Ref& operator=(T* p) {
    Set(p);
    return *this;
  }
  T* Get() const;
  // Gives null once the target is gone, so test the reference before using it.
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  void Set(T* p);
  T* ptr_ = nullptr;
  ObjectId id_ = 0;
};

}  // namespace kelpa

#include "platform/core/engine.h"

namespace kelpa {

// Objects are scanned in creation order, so the oldest active object with a matching component
// wins.
template <class T>
T* GameObject::FindObjectOfType() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  for (GameObject* o : e->Objects()) {
    if (o->destroyed_ || !o->ActiveInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

// Searches depth first, this object before its children. Below an active object a child's own flag
// is enough to test, since its ancestors have already passed.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform.Children()) {
    GameObject* g = c->gameObject();
    if (g->destroyed_ || (!includeInactive && !g->active_)) continue;
    if (T* t = g->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

// Same walk as GetComponentInChildren, but collecting every match, with a parent's components
// ahead of its children's.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (Transform* ch : transform.Children()) {
    GameObject* g = ch->gameObject();
    if (g->destroyed_ || (!includeInactive && !g->active_)) continue;
    auto sub = g->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

// Starts at this object and climbs to the root; inactive objects are not skipped.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  }
  return nullptr;
}

// The id is read now, while p is valid, so that Get never has to read through a pointer whose
// target may be gone.
template <class T>
void Ref<T>::Set(T* p) {
  ptr_ = p;
  id_ = p ? p->id() : 0;
}

// Liveness is decided by id alone. With a target of id 7, Get returns null once the engine no
// longer lists 7 as alive, though ptr_ still holds the old address.
template <class T>
T* Ref<T>::Get() const {
  if (!ptr_) return nullptr;
  Engine* e = Engine::Current();
  return (e && e->IsAlive(id_)) ? ptr_ : nullptr;
}

}  // namespace kelpa
