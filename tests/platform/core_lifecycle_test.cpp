// Component lifecycle: the order of the hooks, deferred destruction, activation and copies.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {

using Calls = std::vector<std::string>;

// Writes "label.Hook" for every hook the engine calls.
class Recorder : public ComponentT<Recorder> {
 public:
  // The component keeps only the pointer, so out must outlive it: OnDisable and OnDestroy still
  // append to it while the engine is torn down.
  Recorder(Calls* out, std::string label) : label(std::move(label)), out_(out) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  std::string label;

 private:
  // The dot is part of the format: With() and the activation test split entries on it, so label
  // "A" and hook "Awake" must give "A.Awake".
  void Note(const char* hook) { out_->push_back(label + "." + hook); }
  Calls* out_;
};

// Runs the given callbacks from its hooks.
class Hook : public ComponentT<Hook> {
 public:
  // Callbacks are assigned after AddComponent has returned, so onAwake fires only where Awake is
  // held back, as it is while a scene is being built.
  std::function<void()> onAwake, onUpdate, onLateUpdate, onDestroy;
  void Awake() override { Run(onAwake); }
  void Update() override { Run(onUpdate); }
  void LateUpdate() override { Run(onLateUpdate); }
  void OnDestroy() override { Run(onDestroy); }

 private:
  static void Run(const std::function<void()>& f) {
    // Calling an empty std::function throws std::bad_function_call, and tests set only the
    // callbacks they need or reset one to nullptr.
    if (f) f();
  }
};

class Stats : public ComponentT<Stats> {
 public:
  int power = 0;
};

// Keeps the entries whose hook is exactly the given one, in their original order.
Calls With(const Calls& calls, const std::string& hook) {
  Calls out;
  for (const std::string& c : calls) {
    // A suffix match alone is not enough: "A.FixedUpdate" also ends in "Update", but the character
    // before that suffix is 'd', not '.', so it is dropped. The strict size check comes first so
    // that the index of that character cannot wrap below zero.
    if (c.size() > hook.size() && c.compare(c.size() - hook.size(), hook.size(), hook) == 0 &&
        c[c.size() - hook.size() - 1] == '.') {
      out.push_back(c);
    }
  }
  return out;
}

class CoreLifecycle : public ::testing::Test {
 protected:
  // 50 fps: every frame holds exactly one fixed step.
  CoreLifecycle() { Time::SetTargetFrameRate(50); }
  // Swapping leaves calls empty, so the next check sees only the hooks that ran since this one.
  Calls Take() {
    Calls out;
    out.swap(calls);
    return out;
  }

  // Members are destroyed in reverse order, so the capture outlives both the engine and calls.
  test::LogCapture logCapture;
  Calls calls;  // declared before the engine: its teardown still reports OnDestroy into it
  Engine engine;
};

TEST_F(CoreLifecycle, SceneWakesWholeBeforeStartAndFramesRunHooksInOrder) {
  bool awakeSawB = false;
  Engine::RegisterScene("CoreLifecycleScene", [&] {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>(&calls, "A");
    // B is created only after this line, so A's Awake can find it only if waking waits until the
    // whole builder has run.
    a->AddComponent<Hook>()->onAwake = [&] {
      GameObject* b = GameObject::Find("B");
      awakeSawB = b && b->GetComponent<Recorder>();
    };
    GameObject::Create("B")->AddComponent<Recorder>(&calls, "B");
  });
  ASSERT_TRUE(engine.LoadSceneNow("CoreLifecycleScene"));
  EXPECT_TRUE(awakeSawB);
  // Awake and OnEnable run as a pair for each object, not as two passes over the scene. Start is
  // absent because it waits for the first frame.
  EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

  // Each hook goes through all objects before the next hook begins. FixedUpdate appears once per
  // object because the fixture's frame rate gives one fixed step a frame.
  const Calls frame = {"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                       "A.LateUpdate",  "B.LateUpdate",  "A.OnGUI",  "B.OnGUI"};
  // Start runs once, ahead of the first FixedUpdate; the second frame must therefore equal the
  // plain frame list.
  Calls first = {"A.Start", "B.Start"};
  first.insert(first.end(), frame.begin(), frame.end());
  engine.RunFrame();
  EXPECT_EQ(Take(), first);
  engine.RunFrame();
  EXPECT_EQ(Take(), frame);
}

TEST_F(CoreLifecycle, ObjectCreationOrderDecidesCallOrder) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  GameObject* child = GameObject::Create("Child", &first->transform);
  // Components attached in the reverse order of their objects.
  child->AddComponent<Recorder>(&calls, "child");
  second->AddComponent<Recorder>(&calls, "second");
  first->AddComponent<Recorder>(&calls, "first");
  Take();
  engine.RunFrame();
  // The components were attached as child, second, first, yet the calls follow the creation of the
  // objects. Child comes last because it was created last; having First as its parent does not
  // move it up.
  EXPECT_EQ(With(calls, "Start"), (Calls{"first.Start", "second.Start", "child.Start"}));
  EXPECT_EQ(With(calls, "Update"), (Calls{"first.Update", "second.Update", "child.Update"}));
}

TEST_F(CoreLifecycle, ComponentsAddedDuringAWalkWaitForTheNextFrame) {
  GameObject* early = GameObject::Create("Early");
  Hook* spawner = GameObject::Create("Spawner")->AddComponent<Hook>();
  spawner->onUpdate = [&] {
    // The count is 1 during the first RunFrame. Without this guard the second frame would add two
    // more recorders and spoil the exact list below.
    if (Time::frameCount() != 1) return;
    early->AddComponent<Recorder>(&calls, "Early");
    GameObject::Create("Late")->AddComponent<Recorder>(&calls, "Late");
  };
  engine.RunFrame();
  // Awake and OnEnable run at once, inside the spawner's Update, but the new components get no
  // LateUpdate or OnGUI in that frame. This holds for an object older than the spawner as well as
  // for a new one.
  EXPECT_EQ(Take(), (Calls{"Early.Awake", "Early.OnEnable", "Late.Awake", "Late.OnEnable"}));
  engine.RunFrame();
  EXPECT_EQ(Take(),
            (Calls{"Early.Start", "Late.Start", "Early.FixedUpdate", "Late.FixedUpdate", "Early.Update",
                   "Late.Update", "Early.LateUpdate", "Late.LateUpdate", "Early.OnGUI", "Late.OnGUI"}));
}

TEST_F(CoreLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Hook* killer = GameObject::Create("Killer")->AddComponent<Hook>();
  GameObject* doomed = GameObject::Create("Doomed");
  doomed->AddComponent<Recorder>(&calls, "Doomed");
  GameObject* kid = GameObject::Create("Kid", &doomed->transform);
  // A Ref tests false once its target is destroyed, which a raw pointer could not show.
  Ref<Recorder> kidRecorder = kid->AddComponent<Recorder>(&calls, "Kid");
  Ref<GameObject> doomedRef = doomed;
  engine.RunFrame();

  bool reachableInLateUpdate = false;
  killer->onUpdate = [&] {
    GameObject::Destroy(doomed);
    GameObject::Destroy(doomed);  // a second Destroy changes nothing
  };
  // LateUpdate comes after the Update that called Destroy, so reading name and label here shows
  // that both objects are still whole within the same frame.
  killer->onLateUpdate = [&] {
    reachableInLateUpdate =
        doomedRef && kidRecorder && doomedRef->name == "Doomed" && kidRecorder->label == "Kid";
  };
  Take();
  engine.RunFrame();
  EXPECT_TRUE(reachableInLateUpdate);
  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(kidRecorder);
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
  EXPECT_EQ(GameObject::Find("Kid"), nullptr);
  // Only the killer's object is left, so the child went together with its parent.
  EXPECT_EQ(engine.Objects().size(), 1u);

  // The callback holds doomed as a raw pointer, which is no longer valid after the flush, so it
  // must be cleared before more frames run.
  killer->onUpdate = nullptr;
  engine.RunFrames(2);
  // Nothing has been taken since before the destroying frame, so this covers that frame and two
  // more: one OnDestroy each despite the double Destroy, parent before child.
  EXPECT_EQ(With(calls, "OnDestroy"), (Calls{"Doomed.OnDestroy", "Kid.OnDestroy"}));
}

TEST_F(CoreLifecycle, DestroyingAComponentKeepsItsObject) {
  GameObject* obj = GameObject::Create("Obj");
  Ref<Recorder> rec = obj->AddComponent<Recorder>(&calls, "R");
  obj->AddComponent<Stats>();
  engine.RunFrame();
  GameObject::Destroy(rec.Get());
  // The lookup skips the component as soon as Destroy is called, before the frame that actually
  // removes it.
  EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
  Take();
  engine.RunFrames(2);
  // The frame after Destroy gives the component no Start, FixedUpdate or Update, only the closing
  // pair, with OnDisable first.
  EXPECT_EQ(calls, (Calls{"R.OnDisable", "R.OnDestroy"}));
  EXPECT_FALSE(rec);
  EXPECT_EQ(GameObject::Find("Obj"), obj);
  EXPECT_NE(obj->GetComponent<Stats>(), nullptr);
}

// OnDestroy may destroy objects made before its own (they go in the same flush, with their
// OnDestroy) and create new ones (they live on). The creation also grows the object list while
// the flush walks it: the asan build catches a walk that does not allow for that.
TEST_F(CoreLifecycle, OnDestroyMayDestroyAndCreateObjects) {
  GameObject* effect = GameObject::Create("Effect");
  effect->AddComponent<Recorder>(&calls, "Effect");
  Ref<GameObject> effectRef = effect;
  GameObject* owner = GameObject::Create("Owner");
  owner->AddComponent<Hook>()->onDestroy = [&] {
    // Effect is older than the owner, so the flush has already passed its place in the list when
    // it is marked here.
    GameObject::Destroy(effect);
    GameObject::Create("Spark")->AddComponent<Recorder>(&calls, "Spark");
    for (int i = 0; i < 8; ++i) GameObject::Create("Ember");
  };
  GameObject::Create("Bystander");  // the flush walks on past the owner
  engine.RunFrame();
  GameObject::Destroy(owner);
  engine.RunFrame();
  EXPECT_FALSE(effectRef);
  EXPECT_NE(GameObject::Find("Spark"), nullptr);
  engine.RunFrame();
  EXPECT_EQ(With(calls, "OnDestroy"), (Calls{"Effect.OnDestroy"}));
  // Effect updates in frame one and again in frame two, since it goes only at that frame's end.
  // Spark is made in that same flush and so has its first Update in frame three.
  EXPECT_EQ(With(calls, "Update"), (Calls{"Effect.Update", "Effect.Update", "Spark.Update"}));
}

TEST_F(CoreLifecycle, InactiveObjectsGetNoCallsAndOnlyTransformFindSeesThem) {
  GameObject* parent = GameObject::Create("Crate");
  parent->tag = "Cargo";
  GameObject* child = GameObject::Create("Lid", &parent->transform);
  child->AddComponent<Recorder>(&calls, "Lid");
  engine.RunFrame();
  Take();

  parent->SetActive(false);
  engine.RunFrames(3);
  // Three inactive frames leave a single entry: OnDisable fires on the change of state, not once a
  // frame.
  EXPECT_EQ(Take(), (Calls{"Lid.OnDisable"}));
  // Deactivating the parent leaves the child's own flag alone; only the state worked out through
  // the hierarchy turns false.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
  EXPECT_EQ(GameObject::Find("Lid"), nullptr);
  EXPECT_EQ(GameObject::Find("Crate/Lid"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Cargo"), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(parent->transform.Find("Lid"), &child->transform);

  parent->SetActive(true);
  engine.RunFrame();
  // Reactivation brings OnEnable again but neither Awake nor Start, which a component gets once in
  // its life.
  EXPECT_EQ(Take(), (Calls{"Lid.OnEnable", "Lid.FixedUpdate", "Lid.Update", "Lid.LateUpdate", "Lid.OnGUI"}));
  EXPECT_EQ(GameObject::Find("Crate/Lid"), child);
}

TEST_F(CoreLifecycle, AwakeWaitsForTheFirstActivation) {
  GameObject* built = nullptr;
  Engine::RegisterScene("CoreSleeperScene", [&] {
    built = GameObject::Create("Sleeper");
    // The order matters: the object must be inactive before the recorder is added, or the case
    // would not test a delayed Awake.
    built->SetActive(false);
    built->AddComponent<Recorder>(&calls, "scene");
  });
  struct Case {
    const char* name;
    std::function<GameObject*()> make;  // returns the object to activate
  };
  const Case cases[] = {
      {"scene object made inactive by its builder",
       [&] {
         engine.LoadSceneNow("CoreSleeperScene");
         return built;
       }},
      {"object deactivated before its component is added",
       [&] {
         GameObject* g = GameObject::Create("Late");
         g->SetActive(false);
         g->AddComponent<Recorder>(&calls, "late");
         return g;
       }},
      {"child of an inactive parent",
       [&] {
         GameObject* p = GameObject::Create("Parent");
         p->SetActive(false);
         GameObject::Create("Child", &p->transform)->AddComponent<Recorder>(&calls, "child");
         // The parent is returned, so activating it has to wake the component on its child.
         return p;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* target = c.make();
    engine.RunFrames(2);
    EXPECT_EQ(Take(), Calls{});
    target->SetActive(true);
    // Taken before any frame runs, so Awake and OnEnable must have happened inside SetActive
    // itself.
    const Calls woke = Take();
    ASSERT_EQ(woke.size(), 2u);
    // Labels differ between the cases, so only the part from the dot on is compared: "scene.Awake"
    // gives ".Awake".
    EXPECT_EQ(woke[0].substr(woke[0].find('.')), ".Awake");
    EXPECT_EQ(woke[1].substr(woke[1].find('.')), ".OnEnable");
    engine.RunFrame();
    EXPECT_EQ(With(Take(), "Start").size(), 1u);
    // Leaves the engine empty for the next case; the Take after it drops the hooks that the
    // teardown reported.
    engine.DestroyAll();
    Take();
  }
}

// Notes in Awake what it can see of its own object: its Stats power and its child Fin's (-1: none).
struct Seen {
  // Stats starts at power 0, so 0 would mean the component was there but its field not yet copied,
  // while -1 means there was no component.
  int ownPower;
  int finPower;
  friend bool operator==(const Seen&, const Seen&) = default;
};

class WakeProbe : public ComponentT<WakeProbe> {
 public:
  // A copied probe carries the same pointer, so the Awake of a copy reports into the same list as
  // its template.
  explicit WakeProbe(std::vector<Seen>* out) : out_(out) {}
  void Awake() override {
    Stats* own = gameObject()->GetComponent<Stats>();
    Transform* fin = transform().Find("Fin");
    Stats* finStats = fin ? fin->gameObject()->GetComponent<Stats>() : nullptr;
    out_->push_back({own ? own->power : -1, finStats ? finStats->power : -1});
  }

 private:
  std::vector<Seen>* out_;
};

class CoreInstantiate : public CoreLifecycle {
 protected:
  // A board with its probe first, so a copy that woke component by component would see nothing.
  GameObject* MakeTemplate() {
    GameObject* board = GameObject::Create("Board");
    board->tag = "Gear";
    board->transform.localPosition = Vec3(1, 2, 3);
    board->transform.localScale = Vec3(2, 2, 2);
    board->AddComponent<WakeProbe>(&seen);
    board->AddComponent<Stats>()->power = 7;
    GameObject* fin = GameObject::Create("Fin", &board->transform);
    fin->transform.localPosition = Vec3(0, -1, 0);
    fin->AddComponent<Stats>()->power = 3;
    // Drops what the template's own probe noted while the board was still incomplete, so later
    // entries come from copies alone.
    seen.clear();
    return board;
  }
  // Destroyed before the engine in the base class, so WakeProbe must not write to it from
  // OnDisable or OnDestroy.
  std::vector<Seen> seen;
};

TEST_F(CoreInstantiate, CopiesChildrenComponentsAndFieldsAndWakesWhenComplete) {
  GameObject* board = MakeTemplate();
  GameObject* holder = GameObject::Create("Holder");
  GameObject* copy = GameObject::Instantiate(board, &holder->transform);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, board);
  // One entry with both values shows that the copy woke once, after its Stats and its Fin were in
  // place.
  EXPECT_EQ(seen, (std::vector<Seen>{{7, 3}}));
  EXPECT_EQ(copy->transform.Parent(), &holder->transform);
  EXPECT_EQ(copy->tag, "Gear");
  EXPECT_EQ(copy->transform.localPosition, Vec3(1, 2, 3));
  EXPECT_EQ(copy->transform.localScale, Vec3(2, 2, 2));

  Transform* fin = copy->transform.Find("Fin");
  ASSERT_NE(fin, nullptr);
  EXPECT_NE(fin, board->transform.Find("Fin"));
  EXPECT_EQ(fin->localPosition, Vec3(0, -1, 0));
  // Changing the copy must leave the template at 7, which shows that the two do not share a
  // component.
  copy->GetComponent<Stats>()->power = 9;
  EXPECT_EQ(board->GetComponent<Stats>()->power, 7);
  EXPECT_NE(copy->GetComponent<Stats>()->id(), board->GetComponent<Stats>()->id());

  GameObject* placed = GameObject::Instantiate(board, Vec3(5, 0, 0), math::Euler(0, 90, 0));
  EXPECT_EQ(placed->transform.Position(), Vec3(5, 0, 0));
  EXPECT_EQ(board->transform.localPosition, Vec3(1, 2, 3));
}

TEST_F(CoreInstantiate, CopyOfAnInactiveTemplateWakesWhenActivated) {
  GameObject* board = MakeTemplate();
  board->SetActive(false);
  GameObject* copy = GameObject::Instantiate(board);
  EXPECT_FALSE(copy->activeSelf());
  engine.RunFrame();
  // The copy takes over the inactive state, so its Awake is held back even though a frame has run.
  EXPECT_TRUE(seen.empty());
  copy->SetActive(true);
  EXPECT_EQ(seen, (std::vector<Seen>{{7, 3}}));
}

// Handles "SetPower" only.
class PowerHandler : public ComponentT<PowerHandler> {
 public:
  // The result tells SendMessage whether anyone handled the message; if no component returns true,
  // it returns false and logs a warning.
  bool OnMessage(std::string_view name, int value) override {
    if (name != "SetPower") return false;
    received.push_back(value);
    return true;
  }
  std::vector<int> received;
};

TEST_F(CoreLifecycle, SendMessageReachesItsHandlerAndWarnsWithoutOne) {
  GameObject* obj = GameObject::Create("Meter");
  obj->AddComponent<Stats>();
  PowerHandler* handler = obj->AddComponent<PowerHandler>();
  EXPECT_TRUE(obj->SendMessage("SetPower", 5));
  EXPECT_EQ(handler->received, std::vector<int>{5});
  EXPECT_FALSE(Log::Contains("SetPower"));

  EXPECT_FALSE(obj->SendMessage("Explode", 1));
  EXPECT_EQ(handler->received, std::vector<int>{5});
  // Guards the back() below, which is undefined on an empty container.
  ASSERT_FALSE(Log::Captured().empty());
  EXPECT_EQ(Log::Captured().back().level, LogLevel::Warning);
  EXPECT_TRUE(Log::Contains("Explode"));
}

}  // namespace
}  // namespace kelpa
