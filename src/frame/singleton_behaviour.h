#pragma once
// The single-instance convention of the long-lived managers (Timer, ScoreManager, SurfersManager,
// SoundManager, VideoManager). Each scene that needs a manager carries a copy on an object tagged
// with the class name; the first copy survives scene loads and every later copy removes itself at
// creation, so the first one keeps its state.
//
//   class Timer : public SingletonBehaviour<Timer, "Timer"> { void SetUp() override; ... };
//
// The tag must be on the object before the component wakes (scene builders wake a scene only
// after building all of it; outside a builder set the tag before AddComponent).

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace kelpa {

// A string literal usable as a template argument.
template <size_t N>
struct FixedString {
  char chars[N]{};
  constexpr FixedString(const char (&s)[N]) { std::copy_n(s, N, chars); }  // NOLINT: implicit on purpose
  constexpr const char* c_str() const { return chars; }
};

enum class OnQuit { ClearInstance, KeepInstance };

template <class T, FixedString ClassName, OnQuit QuitPolicy = OnQuit::ClearInstance>
class SingletonBehaviour : public ComponentT<T> {
 public:
  static constexpr const char* kClassName = ClassName.c_str();

  // The live manager: cached, else the first live one in the loaded scenes. None writes the
  // error line, on every request, since nothing gets cached.
  static T* Instance() {
    if (!instance) instance = GameObject::FindObjectOfType<T>();
    T* found = instance.Get();
    if (!found) Log::Error(std::string(kClassName) + " Instance Error");
    return found;
  }

  void Awake() final {
    GameObject* self = this->gameObject();
    survivor_ = false;  // a copy of the survivor starts as a candidate too
    if (GameObject::FindGameObjectsWithTag(kClassName).size() > 1) {
      Dropped();
      GameObject::Destroy(self);  // a later scene's copy: the first one lives on
      return;
    }
    survivor_ = true;
    GameObject::DontDestroyOnLoad(self);
    SetUp();
  }

  void OnDestroy() final {
    if (instance.Get() == this) instance = nullptr;
    if (survivor_) TearDown();
  }

  void OnApplicationQuit() final {
    if constexpr (QuitPolicy == OnQuit::ClearInstance) instance = nullptr;
    if (survivor_) Quitting();
  }

 protected:
  // Once, at creation of the copy that survives; never for a dropped duplicate.
  virtual void SetUp() {}
  // At creation of a duplicate, just before it removes itself (its fields are the scene's).
  virtual void Dropped() {}
  // When the surviving copy goes (end of the run, or destroyed on purpose).
  virtual void TearDown() {}
  // When the application quits, after the cached instance was handled.
  virtual void Quitting() {}

  inline static Ref<T> instance;

 private:
  bool survivor_ = false;
};

}  // namespace kelpa
