/*
 * Carries out the object side of the scene: creation, copying and destruction are handed to the
 * running engine, look-ups scan its object list, and activation changes spread down the transform
 * tree. SetActive flips an object's own flag; UpdateActiveState then compares the effective state
 * with the remembered one and tells the components where it differs. Destroyed entries can still
 * be in the lists, so the scans test destroyed_ first.
 */
#include "platform/core/game_object.h"

#include <cassert>

#include "platform/core/log.h"

namespace kelpa {
namespace {
Engine& E() {
  Engine* e = Engine::Current();
  assert(e && "no engine is running");
  return *e;
}
}  // namespace

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return E().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
  return E().Instantiate(original, parent);
}

GameObject* GameObject::Instantiate(const GameObject* original, Vec3 position, Quat rotation) {
  // Place the copy before it wakes, as if it had been made there.
  Engine& e = E();
  GameObject* copy = nullptr;
  if (!original) return nullptr;
  // The copy takes its local pose from the original, which therefore holds the requested pose only
  // while the engine copies; p and r put it back afterwards.
  const Vec3 p = original->transform.localPosition;
  const Quat r = original->transform.localRotation;
  auto* src = const_cast<GameObject*>(original);
  src->transform.localPosition = position;
  src->transform.localRotation = rotation;
  copy = e.Instantiate(original, nullptr);
  src->transform.localPosition = p;
  src->transform.localRotation = r;
  return copy;
}

void GameObject::Destroy(GameObject* obj) {
  E().Destroy(obj);
}
void GameObject::Destroy(Component* c) {
  E().Destroy(c);
}
void GameObject::DontDestroyOnLoad(GameObject* obj) {
  E().DontDestroyOnLoad(obj);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // For "A/B/C", first is "A" and "B/C" is looked up below each object of that name. An inactive
  // or failed match does not end the search, so a later namesake can still be found.
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  for (GameObject* o : e->Objects()) {
    if (o->destroyed_ || o->name != first) continue;
    if (slash == std::string_view::npos) {
      if (o->ActiveInHierarchy()) return o;
      continue;
    }
    Transform* t = o->transform.Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject()->ActiveInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  for (GameObject* o : e->Objects()) {
    if (!o->destroyed_ && o->tag == tag && o->ActiveInHierarchy()) return o;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine* e = Engine::Current();
  if (!e) return out;
  for (GameObject* o : e->Objects()) {
    if (!o->destroyed_ && o->tag == tag && o->ActiveInHierarchy()) out.push_back(o);
  }
  return out;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (!t->gameObject()->active_) return false;
  }
  return true;
}

// The topmost ancestor's flag decides; one set on a child alone has no effect here.
bool GameObject::IsPersistent() const {
  const Transform* t = &transform;
  while (t->Parent()) t = t->Parent();
  return t->gameObject()->persistent_;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  OnHierarchyChanged();
}

void GameObject::OnHierarchyChanged() {
  UpdateActiveState(lastActiveInHierarchy_);
}

// Children are visited even when this object's state did not change, each against its own
// remembered state. During a build the new state is recorded but activation is left out.
void GameObject::UpdateActiveState(bool wasActive) {
  const bool now = ActiveInHierarchy();
  lastActiveInHierarchy_ = now;
  if (now != wasActive && !destroyed_) {
    Engine& e = E();
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (now) {
        if (!e.building_) e.ActivateComponent(c.get());
      } else {
        e.DeactivateComponent(c.get());
        e.StopRoutines(c->id_);
      }
    }
  }
  for (Transform* child : transform.Children()) {
    GameObject* g = child->gameObject();
    g->UpdateActiveState(g->lastActiveInHierarchy_);
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  E().OnComponentAttached(raw);
}

bool GameObject::SendMessage(std::string_view name, int value) {
  bool handled = false;
  // An index, with the size read again each round, stays valid if OnMessage adds a component and
  // the vector reallocates.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_ || !c->enabled()) continue;
    // The call stands left of || so that it still runs after an earlier component has handled the
    // message.
    handled = c->OnMessage(name, value) || handled;
  }
  if (!handled)
    Log::Warning("SendMessage " + std::string(name) + " has no receiver on \"" + this->name + "\"");
  return handled;
}

}  // namespace kelpa
