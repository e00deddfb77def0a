// Look-ups over the live objects, and scene loading with objects that survive it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {

// Checks how objects are found by name, path, tag and component type, and how scenes replace one
// another. The look-up tests build a small tree and three tagged objects directly, while the scene
// tests register builder functions and let the engine run them by name. Marker gives the look-ups
// a type to search for and, when handed a list, records the name of its object as it is destroyed,
// which shows what a scene load removed.
class Marker : public ComponentT<Marker> {
 public:
  // With no list the marker records nothing, which is how the look-up tests use it.
  explicit Marker(std::vector<std::string>* destroyed = nullptr) : destroyed_(destroyed) {}
  void OnDestroy() override {
    if (destroyed_) destroyed_->push_back(gameObject()->name);
  }

 private:
  std::vector<std::string>* destroyed_;
};

class Other : public ComponentT<Other> {};

class CoreLookup : public ::testing::Test {
 protected:
  CoreLookup() {
    // A/B/C, then three "Enemy" objects, the middle one inactive.
    a = GameObject::Create("A");
    b = GameObject::Create("B", &a->transform);
    c = GameObject::Create("C", &b->transform);
    for (const char* name : {"E1", "E2", "E3"}) {
      GameObject* e = GameObject::Create(name);
      e->tag = "Enemy";
      e->AddComponent<Marker>();
      enemies.push_back(e);
    }
    // E2 keeps its tag and marker but is inactive, so the searches have something to skip.
    enemies[1]->SetActive(false);
    c->AddComponent<Other>();
  }
  Engine engine;
  GameObject *a, *b, *c;
  std::vector<GameObject*> enemies;
};

TEST_F(CoreLookup, FindsByNamePathAndTag) {
  struct Case {
    const char* query;
    GameObject* expected;
  };
  // A bare name matches at any depth, as with "C". A path has to name every step, so "A/C" fails
  // because B lies between. Case counts, and the inactive E2 is not found.
  const Case cases[] = {
      {"A", a},       {"C", c},         {"A/B", b},
      {"A/B/C", c},   {"A/C", nullptr}, {"A/B/C/D", nullptr},
      {"a", nullptr}, {"E2", nullptr},  {"Nobody", nullptr},
  };
  for (const Case& k : cases) EXPECT_EQ(GameObject::Find(k.query), k.expected) << k.query;

  EXPECT_EQ(GameObject::FindWithTag("Enemy"), enemies[0]);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{enemies[0], enemies[2]}));
  EXPECT_EQ(GameObject::FindWithTag("Friend"), nullptr);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Friend").empty());

  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), enemies[0]->GetComponent<Marker>());
  EXPECT_EQ(GameObject::FindObjectOfType<Other>(), c->GetComponent<Other>());
  // With E2 already off, switching E1 off leaves E3 as the first live marker.
  enemies[0]->SetActive(false);
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), enemies[2]->GetComponent<Marker>());
}

class CoreScene : public ::testing::Test {
 protected:
  CoreScene() {
    // The builder captures the fixture, so it may run only while that fixture exists.
    Engine::RegisterScene("CoreBeach", [this] {
      GameObject* manager = GameObject::Create("Manager");
      manager->AddComponent<Marker>(&destroyed);
      GameObject::Create("Radio", &manager->transform)->AddComponent<Marker>(&destroyed);
      GameObject::Create("Sand")->AddComponent<Marker>(&destroyed);
    });
    Engine::RegisterScene("CoreReef",
                          [this] { GameObject::Create("Coral")->AddComponent<Marker>(&destroyed); });
  }

  test::LogCapture logCapture;
  // Outlives the engine, which is declared after it, so markers destroyed along with the engine
  // can still write here.
  std::vector<std::string> destroyed;
  Engine engine;
};

TEST_F(CoreScene, LoadIsDeferredCaseInsensitiveAndKeepsPersistentObjects) {
  ASSERT_TRUE(engine.LoadSceneNow("corebeach"));
  EXPECT_EQ(engine.ActiveSceneName(), "CoreBeach");
  GameObject* manager = GameObject::Find("Manager");
  ASSERT_NE(manager, nullptr);
  GameObject::DontDestroyOnLoad(manager);
  engine.RunFrame();

  // Only queues the load: Sand and the old scene name stay in place until the next frame is run.
  engine.LoadScene("COREREEF");
  EXPECT_TRUE(engine.LoadPending());
  EXPECT_EQ(engine.ActiveSceneName(), "CoreBeach");
  EXPECT_NE(GameObject::Find("Sand"), nullptr);

  engine.RunFrame();
  EXPECT_EQ(engine.ActiveSceneName(), "CoreReef");
  EXPECT_EQ(GameObject::Find("Sand"), nullptr);
  EXPECT_NE(GameObject::Find("Coral"), nullptr);
  // The very same object must survive, not a rebuilt one with the same name.
  EXPECT_EQ(GameObject::Find("Manager"), manager);
  EXPECT_NE(GameObject::Find("Manager/Radio"), nullptr);
  // Radio is absent from the list because it was kept as a child of the persistent Manager.
  EXPECT_EQ(destroyed, std::vector<std::string>{"Sand"});
}

TEST_F(CoreScene, UnknownSceneLogsAnErrorAndKeepsTheCurrentOne) {
  ASSERT_TRUE(engine.LoadSceneNow("CoreBeach"));
  engine.LoadScene("Atlantis");
  EXPECT_FALSE(engine.LoadPending());
  EXPECT_FALSE(engine.LoadSceneNow("Atlantis"));
  // Gives a wrongly queued load the chance to happen before the scene is checked.
  engine.RunFrames(2);
  EXPECT_EQ(engine.ActiveSceneName(), "CoreBeach");
  EXPECT_NE(GameObject::Find("Sand"), nullptr);
  EXPECT_TRUE(destroyed.empty());
  // Fatal on failure, because front() on an empty list is undefined.
  ASSERT_FALSE(Log::Captured().empty());
  EXPECT_EQ(Log::Captured().front().level, LogLevel::Error);
  EXPECT_TRUE(Log::Contains("Atlantis"));
}

}  // namespace
}  // namespace kelpa
