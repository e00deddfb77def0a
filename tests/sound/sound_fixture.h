#pragma once
// A running engine (virtual clock, 60 frames a second) with the silent audio backend and a
// SoundManager holding 11 looping-length tracks of 2 s and 10 effects of 1 s.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_test_env.h"
#include "platform/audio/null_audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "sound/sound_manager.h"

namespace kelpa::test {

inline std::vector<AudioClipPtr> SilentClips(const std::string& prefix, int count, float seconds) {
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < count; ++i) {
    const auto samples = static_cast<size_t>(seconds * 1000);
    clips.push_back(
        std::make_shared<AudioClip>(prefix + std::to_string(i), 1000, 1, std::vector<float>(samples)));
  }
  return clips;
}

class SoundTest : public ::testing::Test {
 protected:
  static constexpr int kTracks = 11;
  static constexpr int kEffects = 10;
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    engine.AddSystem(&audio);
    SoundManager::SetBackend(&audio);
  }
  void TearDown() override {
    engine.DestroyAll();
    SoundManager::SetBackend(nullptr);
    engine.RemoveSystem(&audio);
  }

  // A manager on its tagged object, as a scene carries it.
  SoundManager* MakeManager() {
    GameObject* obj = GameObject::Create("SoundManager");
    obj->tag = SoundManager::kClassName;
    auto* sound = obj->AddComponent<SoundManager>();
    sound->SetClips(SilentClips("bgm", kTracks, 2), SilentClips("se", kEffects, 1));
    return sound;
  }

  static int Count(const std::string& line) {
    int n = 0;
    for (const Log::Entry& e : Log::Captured()) n += e.text == line;
    return n;
  }

  NullAudioBackend audio;
  GameTestEnv env;
  Engine engine;
};

}  // namespace kelpa::test
