#pragma once
// A fresh engine per test, Global and the pause back at their start values, the log captured.

#include <gtest/gtest.h>

#include "game_test_env.h"
#include "platform/core/engine.h"

namespace kelpa::test {

class FrameTest : public ::testing::Test {
 protected:
  GameTestEnv env;
  Engine engine;
};

}  // namespace kelpa::test
