#pragma once
// A running engine with a data folder of its own and the roster manager of the run, read from the
// roster asset the game ships (or from a roster a test builds). Random draws are seeded.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "competition/surfers_manager.h"
#include "frame/global.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace kelpa::test {

inline std::string ShippedRosterPath() {
  return std::string(KELPA_SOURCE_DIR) + "/data/surfers.csv";
}

class RosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::Seed(20240611);
    env.UseDataFolder("kelpa_roster");
  }

  // The manager as a scene creates it: tagged, with the roster text set before it wakes.
  SurfersManager* MakeManager(const std::string& rosterText) {
    GameObject* obj = GameObject::Create("SurfersManager");
    obj->tag = SurfersManager::kClassName;
    obj->SetActive(false);  // wakes when activated, once the text is in place
    auto* manager = obj->AddComponent<SurfersManager>();
    manager->surfersText = rosterText;
    obj->SetActive(true);
    return manager;
  }

  SurfersManager* MakeShippedManager() {
    std::string error;
    const std::optional<std::string> text = SurfersManager::LoadRosterText(ShippedRosterPath(), &error);
    EXPECT_TRUE(text) << error;
    return MakeManager(text.value_or(""));
  }

  std::string StorageFile(const std::string& name) const { return env.DataFolderPath() + "/storage" + name; }

  GameTestEnv env;
  Engine engine;
};

}  // namespace kelpa::test
