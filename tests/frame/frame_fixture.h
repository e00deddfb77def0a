#pragma once
// A fresh engine per test, Global and the pause back at their start values, the log captured.

#include <gtest/gtest.h>

#include "frame/global.h"
#include "frame/my_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"

namespace kelpa::test {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::ResetForTests();
    MyBehaviour::SetPause(false);
    Screen::SetSize(1280, 720);
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    Log::ClearCaptured();
  }
  void TearDown() override {
    Log::StopCapture();
    Log::SetEchoToStderr(true);
    MyBehaviour::SetPause(false);
    Screen::SetSize(1280, 720);
  }

  Engine engine;
};

}  // namespace kelpa::test
