#pragma once
// A behaviour or piece of data attached to a game object. The engine calls the hooks below;
// every object's components are called in creation order, so runs are reproducible.

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/core/object_id.h"
#include "platform/core/routine.h"

namespace kelpa {

class Component;
class GameObject;
class Transform;

// Maps objects of an original hierarchy to their copies during Instantiate, so a copied
// component's references into its own hierarchy point into the copy (references elsewhere stay).
class ReferenceRemap {
 public:
  virtual ~ReferenceRemap() = default;
  virtual GameObject* Map(GameObject* original) const = 0;
  virtual Component* Map(Component* original) const = 0;
  template <class T>
  void Fix(T*& p) const {
    if constexpr (std::is_base_of_v<GameObject, T>) {
      p = static_cast<T*>(Map(static_cast<GameObject*>(p)));
    } else {
      p = static_cast<T*>(Map(static_cast<Component*>(p)));
    }
  }
};

class Component {
 public:
  Component() = default;
  // Copies carry the user's fields only; identity, owner and lifecycle state are fresh.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  ObjectId id() const { return id_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  // Once, when the object is created or instantiated (when first active: at creation for
  // objects built active; scene builders get all Awakes after the whole scene exists).
  virtual void Awake() {}
  // Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  // Once, before the component's first fixed step or update.
  virtual void Start() {}
  // Every fixed step of 0.02 s of game time (none while the time scale is 0).
  virtual void FixedUpdate() {}
  // Every rendered frame.
  virtual void Update() {}
  // Every rendered frame, after all Updates and the routines that resume after them.
  virtual void LateUpdate() {}
  // Every frame in the immediate-mode pass, after the scene and the UI are drawn.
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  // Once, when the component or its object goes (at the end of the frame of Destroy, or at a load).
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // SendMessage(name, value): return true when this component handles the message.
  virtual bool OnMessage(std::string_view /*name*/, int /*value*/) { return false; }

  // Deep copy for Instantiate; implemented by ComponentT.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After Instantiate copied a hierarchy: point references to objects of the original
  // hierarchy at their copies (override for fields that hold such references).
  virtual void RemapReferences(const ReferenceRemap& /*remap*/) {}

  // Starts a routine owned by this component; it runs at once up to its first wait.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  ObjectId id_ = 0;
  bool enabled_ = true;
  bool awakeCalled_ = false;
  bool startCalled_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;
};

// Base for concrete components: gives them Clone by copy.
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace kelpa
