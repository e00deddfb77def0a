/*
 * Exercises SingletonBehaviour with two small managers, one using the default quit behaviour and
 * one that keeps its instance. The fixture's scenes each bring a TestManager, so loading one after
 * another offers a duplicate every time, and the twins scene offers two at once. The tests then
 * compare what Instance() returns with the objects still found by tag, the error lines in the log
 * and the counts of set-ups and tear-downs.
 */
#include "frame/singleton_behaviour.h"

#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"

namespace kelpa::test {
namespace {

class TestManager : public SingletonBehaviour<TestManager, "TestManager"> {
 public:
  int score = 0;
  // Static, so the counts cover every copy and can still be read once an instance is destroyed.
  // They also outlast a test, which is why the fixture sets them to zero.
  inline static int setUps = 0;
  inline static int tearDowns = 0;

 protected:
  void SetUp() override { ++setUps; }
  void TearDown() override { ++tearDowns; }
};

// Keeps its cached instance when the application quits.
class TestKeeper : public SingletonBehaviour<TestKeeper, "TestKeeper", OnQuit::KeepInstance> {};

template <class T>
GameObject* AddManager(const char* tag) {
  GameObject* obj = GameObject::Create(tag);
  // The tests count the surviving managers by tag, so the name alone would not do.
  obj->tag = tag;
  obj->AddComponent<T>();
  return obj;
}

class SingletonTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    TestManager::setUps = TestManager::tearDowns = 0;
    for (const char* scene : {"SingletonA", "SingletonB"}) {
      Engine::RegisterScene(scene, [] {
        GameObject::Create("Ground");
        AddManager<TestManager>("TestManager");
      });
    }
    Engine::RegisterScene("SingletonTwins", [] {
      AddManager<TestManager>("TestManager");
      AddManager<TestManager>("TestManager");
    });
  }
};

TEST_F(SingletonTest, LaterSceneCopyIsDroppedAndFirstKeepsItsState) {
  ASSERT_TRUE(engine.LoadSceneNow("SingletonA"));
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  first->score = 42;

  for (const char* scene : {"SingletonB", "SingletonA", "SingletonB"}) {
    SCOPED_TRACE(scene);
    engine.LoadScene(scene);
    // LoadScene leaves the change to the frames that follow, which also give the surplus copy time
    // to go before the count.
    engine.RunFrames(2);
    ASSERT_EQ(engine.ActiveSceneName(), scene);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("TestManager").size(), 1u);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(first->score, 42);
  }
  EXPECT_EQ(TestManager::setUps, 1);     // the dropped copies never set up
  EXPECT_EQ(TestManager::tearDowns, 0);  // nor tear down
  EXPECT_FALSE(Log::Contains("Instance Error"));
}

TEST_F(SingletonTest, TwoCopiesInOneSceneLeaveOne) {
  ASSERT_TRUE(engine.LoadSceneNow("SingletonTwins"));
  engine.RunFrame();
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("TestManager").size(), 1u);
  EXPECT_EQ(TestManager::setUps, 1);
  EXPECT_NE(TestManager::Instance(), nullptr);
}

TEST_F(SingletonTest, MissingInstanceLogsOnEveryRequest) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(Log::Count("TestManager Instance Error"), 3);

  // A failed request is not remembered: a manager added afterwards is found at once, and the error
  // count stays at three.
  GameObject* obj = AddManager<TestManager>("TestManager");
  EXPECT_EQ(TestManager::Instance(), obj->GetComponent<TestManager>());
  EXPECT_EQ(Log::Count("TestManager Instance Error"), 3);
}

TEST_F(SingletonTest, CacheForgetsADestroyedManager) {
  GameObject* obj = AddManager<TestManager>("TestManager");
  ASSERT_NE(TestManager::Instance(), nullptr);
  GameObject::Destroy(obj);
  // The destruction gets a frame to complete. After it neither the cache nor a new look-up has a
  // manager to give, so the request below logs one error.
  engine.RunFrame();
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(Log::Count("TestManager Instance Error"), 1);
  EXPECT_EQ(TestManager::tearDowns, 1);
}

TEST_F(SingletonTest, QuitClearsTheCacheUnlessTheClassKeepsIt) {
  GameObject* cleared = AddManager<TestManager>("TestManager");
  GameObject* kept = AddManager<TestKeeper>("TestKeeper");
  engine.RunFrame();
  // Both caches have to be filled before the quit, or the kept one would have nothing to answer
  // with afterwards.
  ASSERT_NE(TestManager::Instance(), nullptr);
  ASSERT_NE(TestKeeper::Instance(), nullptr);

  engine.SendApplicationQuit();
  // Inactive objects are not found by the look-up, so only a kept cache still answers.
  cleared->SetActive(false);
  kept->SetActive(false);
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestKeeper::Instance(), kept->GetComponent<TestKeeper>());
}

}  // namespace
}  // namespace kelpa::test
