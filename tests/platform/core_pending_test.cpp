// Components that go before their first Start: the pending lists must forget them before they are freed
// (the ASan build turns a slip here into a failure).
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kelpa {
namespace {

struct Starter : ComponentT<Starter> {
  int* starts = nullptr;
  void Start() override { ++*starts; }
};

// Adds a component in Update, so it waits for its Start when the frame ends.
struct Spawner : ComponentT<Spawner> {
  int* starts = nullptr;
  bool destroyComponent = false;
  void Update() override {
    auto* s = gameObject()->AddComponent<Starter>();
    s->starts = starts;
    if (destroyComponent) GameObject::Destroy(s);
  }
};

TEST(CorePending, ComponentsGoneBeforeTheirStartAreForgotten) {
  for (bool destroyComponent : {false, true}) {
    int starts = 0;
    Engine engine;
    Engine::RegisterScene("PendingA", [&] {
      auto* sp = GameObject::Create("spawner")->AddComponent<Spawner>();
      sp->starts = &starts;
      sp->destroyComponent = destroyComponent;
    });
    Engine::RegisterScene("PendingB", [] { GameObject::Create("empty"); });
    ASSERT_TRUE(engine.LoadSceneNow("PendingA"));
    engine.RunFrame();  // the spawner starts and adds a Starter that waits for Start
    engine.LoadScene("PendingB");
    engine.RunFrames(3);  // the load destroys both before the Starter ever starts
    EXPECT_EQ(engine.ActiveSceneName(), "PendingB");
    EXPECT_EQ(starts, 0) << (destroyComponent ? "destroyed component" : "destroyed object");
  }
}

}  // namespace
}  // namespace kelpa
