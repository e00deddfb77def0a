// "AccelTrigger" pumps the board: the rider sinks and comes back up once per trigger, a trigger
// kept set pumps in a steady rhythm instead of holding the rider down, and a paddler does not pump.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/surfer_figure_test_util.h"
#include "platform/core/engine.h"

namespace kelpa {
namespace {

using namespace surfer_test;

float HipsHeight(GameObject* f) {
  return Pose(f).pose().hipsPosition.y;
}

GameObject* Figure(bool standing) {
  GameObject* f = BuildSurferFigure(0);
  Anim(f).SetBool("TakeOff", standing);
  Settle(f, 1.0f);
  return f;
}

TEST(SurferFigurePump, OneTriggerSinksTheRiderOnceAndBringsHimBack) {
  Engine engine;
  GameObject* f = Figure(true);
  const float rest = HipsHeight(f);
  Anim(f).SetTrigger("AccelTrigger");
  float lowest = rest;
  for (float t = 0; t < SurferPose::kPumpTime; t += kFrame) {
    Settle(f, kFrame);
    lowest = std::min(lowest, HipsHeight(f));
  }
  EXPECT_NEAR(rest - lowest, SurferPose::kPumpDepth, 0.02f);
  Settle(f, 0.3f);
  EXPECT_NEAR(HipsHeight(f), rest, 0.01f);
}

TEST(SurferFigurePump, ATriggerKeptSetPumpsInRhythm) {
  Engine engine;
  GameObject* f = Figure(true);
  const float rest = HipsHeight(f);
  // Set again every step, as the demo does while the surfer is in the pumping stretch.
  int risesToTheTop = 0;
  bool low = false;
  for (float t = 0; t < 4 * SurferPose::kPumpTime; t += kFrame) {
    Anim(f).SetTrigger("AccelTrigger");
    Settle(f, kFrame);
    const float dip = rest - HipsHeight(f);
    if (dip > 0.8f * SurferPose::kPumpDepth) low = true;
    if (low && dip < 0.2f * SurferPose::kPumpDepth) {
      ++risesToTheTop;
      low = false;
    }
  }
  EXPECT_GE(risesToTheTop, 3) << "a trigger kept set holds the rider down instead of pumping";
}

TEST(SurferFigurePump, APaddlerDoesNotPump) {
  Engine engine;
  GameObject* f = Figure(false);
  const float rest = HipsHeight(f);
  for (float t = 0; t < SurferPose::kPumpTime; t += kFrame) {
    Anim(f).SetTrigger("AccelTrigger");
    Settle(f, kFrame);
    EXPECT_NEAR(HipsHeight(f), rest, 0.02f);
  }
}

}  // namespace
}  // namespace kelpa
