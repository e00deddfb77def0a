#pragma once
// The running engine: the live objects in creation order, the scene registry and loading, the
// routine scheduler, the clocks and the frame loop.
//
// One frame, in this order (RunFrame):
//   1. a scene load requested in the last frame takes place
//   2. platform events (systems' PollEvents)
//   3. the clock: frame time clamped to 1/3 s, scaled by the time scale
//   4. Start for components that have not started
//   5. fixed steps of 0.02 s from an accumulator of scaled time: every FixedUpdate, then the
//      systems' AfterFixedStep (Bullet's world steps there, after the components)
//   6. Update
//   7. routines waiting on time, frames or predicates
//   8. LateUpdate
//   9. systems' Render (the scene), then DrawUI (the UI toolkit)
//  10. OnGUI (immediate-mode pass), then systems' DrawGUI and Present
//  11. routines waiting for the end of the frame
//  12. objects destroyed during the frame go (OnDestroy)
//  13. frame pacing to the target frame rate (real clock only)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/object_id.h"
#include "platform/core/routine.h"

namespace kelpa {

class Component;
class GameObject;
class Transform;

// Engine services that hook into the frame (renderer, physics, audio, platform events).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollEvents() {}
  virtual void AfterFixedStep(float /*dt*/) {}
  virtual void Render() {}
  virtual void DrawUI() {}
  virtual void DrawGUI() {}
  virtual void Present() {}
  virtual void OnSceneLoaded() {}
  virtual void OnObjectDestroyed(GameObject* /*obj*/) {}
};

using SceneBuilder = std::function<void()>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Scenes are registered once per process; names are case-insensitive.
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool SceneExists(std::string_view name);
  static std::vector<std::string> SceneNames();

  // Loads at the start of the next frame (a load never pulls objects out from under a running
  // walk). An unknown name writes an error line and keeps the current scene.
  void LoadScene(std::string_view name);
  // Loads at once; for start-up and tests, never from inside a frame.
  bool LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  bool LoadPending() const { return !pendingLoad_.empty(); }

  void RunFrame();
  void RunFrames(int n);
  // Runs frames until pred() holds or maxFrames have run; true when pred() held.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames);
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Tells every component that the application quits (OnApplicationQuit).
  void SendApplicationQuit();
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // Virtual clock: every frame lasts exactly 1 / target frame rate. Real clock: measured.
  void SetVirtualClock(bool on) { virtualClock_ = on; }
  bool VirtualClock() const { return virtualClock_; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Objects.
  // Makes objects as a scene builder does, outside a load: every Awake waits until `make` has
  // made them all, so a component's fields can be set before it wakes.
  void Build(const std::function<void()>& make);
  GameObject* CreateGameObject(std::string name, Transform* parent);
  GameObject* Instantiate(const GameObject* original, Transform* parent);
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);
  const std::vector<GameObject*>& Objects() const { return objectList_; }
  // Changes whenever an object or a component is created or destroyed, so a system can keep a
  // list of what it looks for and walk the objects again only when this moved on.
  uint64_t StructureVersion() const { return structureVersion_; }
  bool IsAlive(ObjectId id) const { return alive_.count(id) != 0; }
  // Destroys every object, persistent ones included (end of the run, tests).
  void DestroyAll();

  // Routines.
  void StartRoutine(Component* owner, Routine routine);
  void StopRoutines(ObjectId owner);
  bool InEndOfFrame() const { return inEndOfFrame_; }
  size_t RunningRoutines() const;

  // Time state (read through Time).
  struct Clock {
    double time = 0;  // scaled game time
    double unscaledTime = 0;
    double realtime = 0;  // since start
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int targetFrameRate = 60;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
  };
  Clock& clock() { return clock_; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(GameObject* obj);
  void Register(Component* c);
  void OnComponentAttached(Component* c);
  void ActivateComponent(Component* c);  // Awake (once), OnEnable, queue Start
  void DeactivateComponent(Component* c);
  void MarkCallListDirty() {
    callListDirty_ = true;
    ++structureVersion_;
  }
  void RebuildCallList();
  template <class F>
  void Walk(F&& f);
  template <class F>
  void ForEachSystem(F&& f);
  void RunPendingStarts();
  void RunPendingAwakes();
  void ResumeRoutines(bool endOfFrame);
  void CleanupRoutines();
  void FlushDestroyed();
  void DestroyNow(GameObject* obj);
  void ApplyLoad(const std::string& canonicalName);
  double MeasureFrame();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> objectList_;
  std::unordered_set<ObjectId> alive_;
  std::vector<Component*> callList_;
  bool callListDirty_ = true;
  uint64_t structureVersion_ = 1;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> pendingAwakes_;
  bool building_ = false;
  bool destroyQueued_ = false;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  bool inEndOfFrame_ = false;
  std::vector<EngineSystem*> systems_;
  std::string activeScene_;
  std::string pendingLoad_;
  bool quitRequested_ = false;
  bool virtualClock_ = true;
  uint64_t nextSequence_ = 1;
  ObjectId nextId_ = 1;
  Clock clock_;
  int64_t lastCounter_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace kelpa
