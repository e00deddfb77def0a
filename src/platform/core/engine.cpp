/*
 * Owns the game objects and drives their components, systems and routines through each frame.
 * RunFrame applies a waiting scene load, advances the clock, delivers Start calls, runs fixed
 * steps, updates, routines and drawing, then frees what was destroyed. Creation and destruction
 * come in two stages: while building_ is set, Awake calls collect in pendingAwakes_, and Destroy
 * only marks objects until FlushDestroyed delivers the hooks and frees them. The alive_ ids tell
 * which objects and components still await that delivery, and callList_ is rebuilt from
 * objectList_ when marked dirty.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace kelpa {
namespace {

Engine* g_current = nullptr;

struct SceneEntry {
  std::string name;
  SceneBuilder builder;
};

// A function-local static exists by the first call, so scenes may register during static
// initialisation. Keys are lower case; the entry keeps the name as given.
std::map<std::string, SceneEntry>& Registry() {
  static std::map<std::string, SceneEntry> r;
  return r;
}

int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr double kMaxFrameTime = 1.0 / 3.0;
// A float duration widened to double is off by up to half a float step (under 4e-6 s below
// 128 s); without this slack a wait of whole frames ends a frame late whenever its float rounded up.
constexpr double kWaitSlack = 1e-5;

}  // namespace

// Engines nest like a stack: each one hides the previous and restores it at the end, so they must
// be destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  lastCounter_ = NowNanos();
}

Engine::~Engine() {
  // Runs while Current() still returns this engine, because OnDestroy hooks may ask for it.
  DestroyAll();
  tasks_.clear();
  g_current = previous_;
}

Engine* Engine::Current() {
  return g_current;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  Registry()[AsciiLower(name)] = SceneEntry{name, std::move(builder)};
}

bool Engine::SceneExists(std::string_view name) {
  return Registry().count(AsciiLower(name)) != 0;
}

std::vector<std::string> Engine::SceneNames() {
  std::vector<std::string> names;
  for (const auto& [key, entry] : Registry()) names.push_back(entry.name);
  return names;
}

void Engine::LoadScene(std::string_view name) {
  auto it = Registry().find(AsciiLower(name));
  if (it == Registry().end()) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return;
  }
  // The load waits for the start of the next RunFrame; a second request before then replaces the
  // first.
  pendingLoad_ = it->second.name;
}

bool Engine::LoadSceneNow(std::string_view name) {
  auto it = Registry().find(AsciiLower(name));
  if (it == Registry().end()) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return false;
  }
  // Objects of the old scene are freed inside this call, so the caller must not keep pointers to
  // them.
  ApplyLoad(it->second.name);
  return true;
}

void Engine::ApplyLoad(const std::string& canonicalName) {
  // Everything that does not survive loads goes now, with its OnDestroy.
  std::vector<GameObject*> doomed;
  for (GameObject* o : objectList_) {
    if (!o->destroyed_ && !o->IsPersistent() && !o->transform.Parent()) doomed.push_back(o);
  }
  for (GameObject* o : doomed) Destroy(o);
  // Old objects get their OnDestroy before the builder creates anything new.
  FlushDestroyed();
  CleanupRoutines();

  activeScene_ = canonicalName;
  auto it = Registry().find(AsciiLower(canonicalName));
  building_ = true;
  it->second.builder();
  building_ = false;
  RunPendingAwakes();
  ForEachSystem([&](EngineSystem* s) { s->OnSceneLoaded(); });
}

void Engine::AddSystem(EngineSystem* system) {
  systems_.push_back(system);
}

template <class F>
void Engine::ForEachSystem(F&& f) {
  // A copy: a system may add or remove systems (physics comes and goes with its colliders).
  const std::vector<EngineSystem*> systems = systems_;
  for (EngineSystem* s : systems) {
    // Skips a system that another one removed during this pass.
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) f(s);
  }
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------- objects

void Engine::Register(GameObject* obj) {
  // Objects and components draw ids from one counter, so alive_ can hold both without a clash.
  obj->id_ = nextId_++;
  obj->sequence_ = nextSequence_++;
  alive_.insert(obj->id_);
}

void Engine::Register(Component* c) {
  c->id_ = nextId_++;
  alive_.insert(c->id_);
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject());
  obj->name = std::move(name);
  Register(obj.get());
  GameObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  objectList_.push_back(raw);
  if (parent) {
    raw->transform.parent_ = parent;
    parent->children_.push_back(&raw->transform);
  }
  raw->lastActiveInHierarchy_ = raw->ActiveInHierarchy();
  MarkCallListDirty();
  return raw;
}

void Engine::OnComponentAttached(Component* c) {
  Register(c);
  MarkCallListDirty();
  // During a build the siblings may not exist yet, so Awake waits for RunPendingAwakes.
  if (building_) {
    pendingAwakes_.push_back(c);
    return;
  }
  if (c->owner_->ActiveInHierarchy()) ActivateComponent(c);
}

// Brings a component up as far as its flags allow: Awake once, then OnEnable, then a place in the
// queue for Start. A disabled component gets Awake only, and repeated calls in a row deliver
// nothing twice.
void Engine::ActivateComponent(Component* c) {
  if (c->destroyed_) return;
  if (!c->awakeCalled_) {
    c->awakeCalled_ = true;
    c->Awake();
    // Awake may have destroyed the component or its object.
    if (c->destroyed_ || c->owner_->destroyed_) return;
  }
  if (c->enabled_ && !c->enabledCalled_ && c->owner_->ActiveInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  if (!c->startCalled_ && !c->startQueued_ && c->enabled_) {
    c->startQueued_ = true;
    pendingStarts_.push_back(c);
  }
}

void Engine::DeactivateComponent(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

void Engine::Build(const std::function<void()>& make) {
  // Nested builds keep the outer flag, so the Awakes run once, when the outermost build ends.
  const bool wasBuilding = building_;
  building_ = true;
  make();
  building_ = wasBuilding;
  if (!building_) RunPendingAwakes();
}

// Copies a hierarchy in three passes: objects and components are cloned, references are remapped,
// then the copies wake. Destroyed parts are left out, and inside an outer build the waking is left
// to that build.
GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  // Build the whole copy first, then wake it, so copied components see their copied siblings.
  const bool wasBuilding = building_;
  building_ = true;
  struct Remap : ReferenceRemap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    GameObject* Map(GameObject* o) const override {
      auto it = objects.find(o);
      return it == objects.end() ? o : it->second;
    }
    Component* Map(Component* c) const override {
      auto it = components.find(c);
      return it == components.end() ? c : it->second;
    }
  } remap;
  std::vector<Component*> made;
  std::function<GameObject*(const GameObject*, Transform*)> copy = [&](const GameObject* src, Transform* p) {
    GameObject* dst = CreateGameObject(src->name, p);
    remap.objects[src] = dst;
    dst->tag = src->tag;
    dst->active_ = src->active_;
    dst->transform.localPosition = src->transform.localPosition;
    dst->transform.localRotation = src->transform.localRotation;
    dst->transform.localScale = src->transform.localScale;
    for (const auto& c : src->components_) {
      if (c->destroyed_) continue;
      std::unique_ptr<Component> clone = c->Clone();
      remap.components[c.get()] = clone.get();
      made.push_back(clone.get());
      dst->Attach(std::move(clone));
    }
    for (Transform* child : src->transform.Children()) {
      if (!child->gameObject()->destroyed_) copy(child->gameObject(), &dst->transform);
    }
    // CreateGameObject set this before active_ was copied, so it is worked out again.
    dst->lastActiveInHierarchy_ = dst->ActiveInHierarchy();
    return dst;
  };
  GameObject* root = copy(original, parent);
  // Waits for the whole copy, since a component may refer to one cloned after it.
  for (Component* c : made) c->RemapReferences(remap);
  building_ = wasBuilding;
  if (!building_) RunPendingAwakes();
  return root;
}

void Engine::RunPendingAwakes() {
  std::vector<Component*> list;
  // Swapped out first, because an Awake may start a build that fills and runs pendingAwakes_
  // again.
  list.swap(pendingAwakes_);
  for (Component* c : list) {
    if (!c->destroyed_ && c->owner_->ActiveInHierarchy()) ActivateComponent(c);
  }
}

// Only marks the object, its components and its descendants; pointers stay valid until
// FlushDestroyed frees them.
void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  obj->destroyed_ = true;
  for (auto& c : obj->components_) c->destroyed_ = true;
  for (Transform* child : obj->transform.Children()) Destroy(child->gameObject());
  destroyQueued_ = true;
  MarkCallListDirty();
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  c->destroyed_ = true;
  destroyQueued_ = true;
  MarkCallListDirty();
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  obj->transform.Root()->gameObject()->persistent_ = true;
}

// Works in three steps: hooks run while the doomed memory is still there, then the pending lists
// drop their pointers, then the memory goes.
void Engine::FlushDestroyed() {
  if (!destroyQueued_) return;
  // OnDestroy may destroy more objects (earlier ones too) or create new ones: run rounds until
  // nothing more is doomed, each over a copy of the list, so creations cannot move it under the walk.
  while (destroyQueued_) {
    // Cleared before the round, so a Destroy from a hook sets it again and brings another round.
    destroyQueued_ = false;
    const std::vector<GameObject*> snapshot = objectList_;
    // Components destroyed on their own.
    for (GameObject* o : snapshot) {
      if (o->destroyed_) continue;
      // An index stays usable if a hook attaches a component and the vector moves.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // Erasing the id below makes sure that later rounds pass this component by.
        if (c->destroyed_ && alive_.count(c->id_)) {
          DeactivateComponent(c);
          if (c->awakeCalled_) c->OnDestroy();
          StopRoutines(c->id_);
          alive_.erase(c->id_);
        }
      }
    }
    for (GameObject* o : snapshot) {
      if (o->destroyed_ && alive_.count(o->id_)) DestroyNow(o);
    }
  }
  // Forget what went before freeing it: the pending lists still point at it.
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [&](Component* c) { return !alive_.count(c->id_); }),
                       pendingStarts_.end());
  pendingAwakes_.erase(std::remove_if(pendingAwakes_.begin(), pendingAwakes_.end(),
                                      [&](Component* c) { return !alive_.count(c->id_); }),
                       pendingAwakes_.end());
  // Free what went.
  for (GameObject* o : objectList_) {
    if (o->destroyed_) continue;
    auto& comps = o->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(),
                               [&](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
                comps.end());
  }
  std::vector<std::unique_ptr<GameObject>> keep;
  keep.reserve(objects_.size());
  objectList_.clear();
  std::vector<std::unique_ptr<GameObject>> gone;
  // Survivors keep their relative order, on which the creation-order calls depend.
  for (auto& o : objects_) {
    if (o->destroyed_) {
      gone.push_back(std::move(o));
    } else {
      objectList_.push_back(o.get());
      keep.push_back(std::move(o));
    }
  }
  objects_.swap(keep);
  // Unlink parents before freeing, children first would not matter: all links point inside `gone`
  // or to survivors, and survivors were detached in DestroyNow.
  for (auto& o : gone) {
    o->transform.children_.clear();
    o->transform.parent_ = nullptr;
  }
  gone.clear();
  MarkCallListDirty();
}

void Engine::DestroyNow(GameObject* o) {
  // Systems hear first, while the object still has its components.
  ForEachSystem([&](EngineSystem* s) { s->OnObjectDestroyed(o); });
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!alive_.count(c->id_)) continue;
    DeactivateComponent(c);
    if (c->awakeCalled_) c->OnDestroy();
    StopRoutines(c->id_);
    alive_.erase(c->id_);
  }
  // A surviving parent forgets this child.
  Transform* parent = o->transform.Parent();
  if (parent && !parent->gameObject()->destroyed_) o->transform.DetachFromParent();
  alive_.erase(o->id_);
}

void Engine::DestroyAll() {
  for (GameObject* o : objectList_) {
    if (!o->transform.Parent()) Destroy(o);
  }
  FlushDestroyed();
  CleanupRoutines();
}

// ---------------------------------------------------------------- the frame

void Engine::RebuildCallList() {
  if (!callListDirty_) return;
  callListDirty_ = false;
  callList_.clear();
  for (GameObject* o : objectList_) {
    if (o->destroyed_) continue;
    for (auto& c : o->components_) {
      if (!c->destroyed_) callList_.push_back(c.get());
    }
  }
}

template <class F>
void Engine::Walk(F&& f) {
  RebuildCallList();
  // A snapshot: components added during the walk wait for the next one; removed ones are skipped.
  const size_t n = callList_.size();
  // The second test covers a hook that makes the list shorter, for example through a nested Walk
  // that rebuilds it.
  for (size_t i = 0; i < n && i < callList_.size(); ++i) {
    Component* c = callList_[i];
    // Start must have run, so a new component waits for RunPendingStarts before its first update.
    if (c->destroyed_ || !c->startCalled_ || !c->enabled_ || !c->enabledCalled_) continue;
    f(c);
  }
}

void Engine::RunPendingStarts() {
  // Start may create components whose own Starts are queued in turn, hence the loop.
  while (!pendingStarts_.empty()) {
    std::vector<Component*> list;
    list.swap(pendingStarts_);
    // Creation order of their objects, so Start is as reproducible as the updates.
    std::stable_sort(list.begin(), list.end(),
                     [](Component* a, Component* b) { return a->owner_->sequence_ < b->owner_->sequence_; });
    for (Component* c : list) {
      // Cleared before the tests, so a component skipped here can be queued again by
      // ActivateComponent.
      c->startQueued_ = false;
      if (c->destroyed_ || c->startCalled_) continue;
      if (!c->enabled_ || !c->owner_->ActiveInHierarchy()) continue;  // starts when it is enabled again
      c->startCalled_ = true;
      c->Start();
    }
  }
}

double Engine::MeasureFrame() {
  const int64_t now = NowNanos();
  const double dt = static_cast<double>(now - lastCounter_) * 1e-9;
  lastCounter_ = now;
  return dt;
}

void Engine::RunFrame() {
  Clock& k = clock_;
  ++k.frameCount;
  if (!pendingLoad_.empty()) {
    std::string name;
    // Emptied before the load, so a LoadScene made while the scene wakes is kept for the next
    // frame.
    name.swap(pendingLoad_);
    ApplyLoad(name);
  }
  ForEachSystem([&](EngineSystem* s) { s->PollEvents(); });

  const double frameRate = k.targetFrameRate > 0 ? k.targetFrameRate : 60;
  double raw = virtualClock_ ? 1.0 / frameRate : MeasureFrame();
  // The first measurement would count all the time since the engine was constructed; MeasureFrame
  // has still reset lastCounter_.
  if (k.frameCount == 1 && !virtualClock_) raw = 1.0 / frameRate;
  const double realElapsed = raw;
  // After a stall of 2 s the game moves on by a third of a second, at most 17 fixed steps of 0.02
  // s at time scale 1, while realtime takes the full 2 s.
  raw = std::min(raw, kMaxFrameTime);
  k.unscaledDeltaTime = static_cast<float>(raw);
  k.deltaTime = static_cast<float>(raw * k.timeScale);
  k.unscaledTime += raw;
  k.realtime += virtualClock_ ? raw : realElapsed;
  k.time += raw * k.timeScale;

  RunPendingStarts();

  k.fixedAccumulator += raw * k.timeScale;
  const double fixed = k.fixedDeltaTime;
  // At 60 frames a second with steps of 0.02 s, the first frame gathers 0.0167 and runs none; the
  // second reaches 0.0333 and runs one, leaving 0.0133. The small tolerance keeps rounding from
  // delaying a step.
  while (k.fixedAccumulator >= fixed - 1e-9) {
    k.fixedAccumulator -= fixed;
    k.inFixedStep = true;
    Walk([](Component* c) { c->FixedUpdate(); });
    ForEachSystem([&](EngineSystem* s) { s->AfterFixedStep(static_cast<float>(fixed)); });
    k.inFixedStep = false;
    // Components made during the step get Start before the next step or Update.
    RunPendingStarts();
  }

  Walk([](Component* c) { c->Update(); });
  ResumeRoutines(false);
  Walk([](Component* c) { c->LateUpdate(); });
  ForEachSystem([&](EngineSystem* s) { s->Render(); });
  ForEachSystem([&](EngineSystem* s) { s->DrawUI(); });
  GUI::BeginFrame();
  Walk([](Component* c) { c->OnGUI(); });
  ForEachSystem([&](EngineSystem* s) { s->DrawGUI(); });
  ForEachSystem([&](EngineSystem* s) { s->Present(); });

  inEndOfFrame_ = true;
  ResumeRoutines(true);
  inEndOfFrame_ = false;
  CleanupRoutines();
  // Routines cancelled in here are skipped by ResumeRoutines and erased by a later
  // CleanupRoutines.
  FlushDestroyed();

  if (!virtualClock_ && k.targetFrameRate > 0) {
    const int64_t frameNanos = static_cast<int64_t>(1e9 / k.targetFrameRate);
    // lastCounter_ dates from this frame's MeasureFrame: at a target of 60, a frame that has used
    // 5 ms sleeps for about 11.7 ms.
    const int64_t spent = NowNanos() - lastCounter_;
    if (spent < frameNanos) std::this_thread::sleep_for(std::chrono::nanoseconds(frameNanos - spent));
  }
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n && !quitRequested_; ++i) RunFrame();
}

// The condition is tested before each frame and once after the last, so a maxFrames of 0 still
// tests it.
bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    RunFrame();
  }
  return pred();
}

// Goes through Walk, so components not yet started or now disabled hear nothing; the two methods
// below do the same.
void Engine::SendApplicationQuit() {
  Walk([](Component* c) { c->OnApplicationQuit(); });
}

void Engine::SendApplicationPause(bool paused) {
  Walk([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  Walk([focused](Component* c) { c->OnApplicationFocus(focused); });
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return;
  if (!owner || owner->destroyed_ || !owner->owner_->ActiveInHierarchy()) {
    Log::Error("a routine can't be started on an inactive or destroyed object" +
               std::string(owner && owner->owner_ ? " (\"" + owner->owner_->name + "\")" : ""));
    return;
  }
  auto task = std::make_unique<RoutineTask>();
  task->ownerId = owner->id_;
  task->root = routine.Release();
  task->leaf = task->root;
  // The routine must be linked and listed before it first runs, because its body may start or stop
  // routines itself.
  task->root.promise().task = task.get();
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  raw->root.resume();
}

void Engine::StopRoutines(ObjectId owner) {
  for (auto& t : tasks_) {
    // Only flagged, not erased: a running routine may call this while ResumeRoutines is indexing
    // tasks_.
    if (t->ownerId == owner) t->cancelled = true;
  }
}

size_t Engine::RunningRoutines() const {
  size_t n = 0;
  for (const auto& t : tasks_) n += (!t->done && !t->cancelled) ? 1 : 0;
  return n;
}

// Runs twice a frame: after Update for time, frame and predicate waits, and after Present for
// end-of-frame waits.
void Engine::ResumeRoutines(bool endOfFrame) {
  const Clock& k = clock_;
  // Index loop: routines started while resuming are appended and checked in this pass too,
  // but their waits require a later frame (or the end of this one).
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask* t = tasks_[i].get();
    if (t->done || t->cancelled) continue;
    const WaitState& w = t->leaf.promise().wait;
    if (k.frameCount < w.minFrame) continue;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::GameTime:
        // Game time stands still at time scale 0, and so do these waits; RealTime waits go on.
        ready = !endOfFrame && k.time >= w.until - kWaitSlack;
        break;
      case WaitKind::RealTime:
        ready = !endOfFrame && k.realtime >= w.until - kWaitSlack;
        break;
      case WaitKind::NextFrame:
        ready = !endOfFrame;
        break;
      case WaitKind::EndOfFrame:
        ready = endOfFrame;
        break;
      case WaitKind::Predicate:
        ready = !endOfFrame && w.predicate && w.predicate();
        break;
      case WaitKind::None:
        ready = false;
        break;
    }
    if (!ready) continue;
    Routine::Handle leaf = tasks_[i]->leaf;
    // Reset first: a wait set during the resume would be wiped if this came after it.
    leaf.promise().wait = WaitState{};
    leaf.resume();
  }
}

// Erasing shifts the indexes of the tasks that remain, so this must not run during ResumeRoutines.
void Engine::CleanupRoutines() {
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                              [](const std::unique_ptr<RoutineTask>& t) { return t->done || t->cancelled; }),
               tasks_.end());
}

}  // namespace kelpa
