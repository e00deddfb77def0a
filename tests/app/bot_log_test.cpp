// The bot's ride-end line: the playability sweep reads a ride's result and a wipe-out's cause from it.

#include "app/bot_log.h"

#include <gtest/gtest.h>

#include <string>

namespace kelpa::bot {
namespace {

struct CauseCase {
  const char* name;
  bool wipeout;
  const char* cause;
  const char* expected;  // the line's text from the tube time to the wave number
};

class RideEndCauseTest : public ::testing::TestWithParam<CauseCase> {};

TEST_P(RideEndCauseTest, NamesTheWipeOutsCause) {
  const CauseCase& c = GetParam();
  RideLog log;
  log.Add(
      {.scene = "Ocean1", .wave = 1, .wipeout = c.wipeout, .cause = c.cause, .takeoff = true, .seconds = 4});
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_NE(line.find(c.expected), std::string::npos) << line;
  EXPECT_NE(line.find(c.wipeout ? " result=wipeout " : " result=pullout "), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    BotLog, RideEndCauseTest,
    ::testing::Values(CauseCase{"UpsideDown", true, "upsidedown", " tube=0.00 cause=upsidedown wave=1 "},
                      CauseCase{"UnnamedWipeOut", true, "", " tube=0.00 cause=other wave=1 "},
                      CauseCase{"PullOutHasNone", false, "", " tube=0.00 cause=none wave=1 "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelpa::bot
