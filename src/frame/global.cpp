/*
 * Holds the run's shared state and ties it to one table of named pointers, which serves both
 * access by name and the reset. At start-up the value of each listed field is copied into a
 * restoring closure; ResetForTests runs those closures, while Fields hands out the table for
 * reaching the live values. The fixed tables go by spot number, except roundName, which goes by
 * round, and stageNo, which turns a tour stop into a spot.
 */
#include "frame/global.h"

#include <functional>
#include <vector>

namespace kelpa {

int Global::GameMode = 0;
int Global::roundNo = 0;
int Global::spotNo = 0;
float Global::boardDamage = 0.0f;
int Global::boardLeft = 0;
int Global::freeLeft = 0;
int Global::paidLeft = 0;
bool Global::brokeLastTime = false;
float Global::powerMax = 1.0f;
bool Global::firstCall = true;
int Global::years = 0;
int Global::saveSlotNo = 0;
int Global::lowLevel = 0;
bool Global::cheatUnlock = false;
bool Global::cheatMirror = false;
bool Global::cheatNoGameOver = false;
int Global::practice = 0;
int Global::showPractice = 0;
int Global::freerideRepeatNum = 0;
bool Global::mirror = false;
std::string Global::lastScene;

namespace {

// A field without a row here is neither listed by Fields nor put back by ResetForTests, so a new
// static needs one too. The rows hold pointers, so a write through one changes the field itself.
constexpr Global::Field kFields[] = {
    {"GameMode", &Global::GameMode},
    {"roundNo", &Global::roundNo},
    {"spotNo", &Global::spotNo},
    {"boardDamage", &Global::boardDamage},
    {"boardLeft", &Global::boardLeft},
    {"freeLeft", &Global::freeLeft},
    {"paidLeft", &Global::paidLeft},
    {"brokeLastTime", &Global::brokeLastTime},
    {"powerMax", &Global::powerMax},
    {"firstCall", &Global::firstCall},
    {"years", &Global::years},
    {"saveSlotNo", &Global::saveSlotNo},
    {"lowLevel", &Global::lowLevel},
    {"cheatUnlock", &Global::cheatUnlock},
    {"cheatMirror", &Global::cheatMirror},
    {"cheatNoGameOver", &Global::cheatNoGameOver},
    {"practice", &Global::practice},
    {"showPractice", &Global::showPractice},
    {"freerideRepeatNum", &Global::freerideRepeatNum},
    {"mirror", &Global::mirror},
    {"lastScene", &Global::lastScene},
};

// Each field put back to the value it held before main: its starting value, so that ResetForTests
// needs no second copy of them.
const std::vector<std::function<void()>> kRestore = [] {
  std::vector<std::function<void()>> restore;
  // std::visit recovers the pointer's real type, so each closure keeps its own typed copy of the
  // value. Keep the field definitions above this point: dynamic initialisation within a source
  // file follows definition order.
  for (const Global::Field& f : kFields) {
    restore.push_back(std::visit(
        [](auto* field) -> std::function<void()> { return [field, start = *field] { *field = start; }; },
        f.value));
  }
  return restore;
}();

}  // namespace

const std::array<std::string, 5> Global::roundName = {
    "ROUND OF 16 ", "QUARTER FINALS ", "SEMI FINALS ", "FINAL ", "SCORE ATTACK",
};

const std::array<std::string, Global::SPOT_COUNT> Global::areaInfo = {
    "Snapper Rocks, GoldCoast, Queensland, Australia",
    "Teahupoo, Taiarapu, Tahiti, French Polynesia",
    "Jeffreys Bay, Kouga, Eastern Cape, South Africa",
    "Lower Trestles, San Clemente, California, US",
    "Pipeline, Haleiwa, Hawaii, United States",
    "Barra da Tijuca, Rio de Janeiro, Brazil",
    "Peniche, Portugal",
};

// The quotes belong to the titles: the result label shows them as they are.
const std::array<std::string, Global::SPOT_COUNT> Global::tournaments = {
    "\"MAKO CHALLENGE GOLD COAST\"",      "\"TIDEWAY TAHITI PRO\"",   "\"MAKO PRO J-BAY\"",
    "\"STYLE OF ZOLAR PRO AT TRESTLES\"", "\"HEAVY BARREL MASTERS\"", "\"MAKO RIO PRO\"",
    "\"TIDEWAY PRO PORTUGAL\"",
};

const std::array<std::string, Global::SPOT_COUNT> Global::scenes = {
    "Ocean1", "teahupoo", "Ocean4", "Ocean5", "Pipeline", "BarraDaTijuca", "Peniche",
};

const std::array<int, Global::SPOT_COUNT> Global::stageNo = {
    SPOT_SNAPPER, SPOT_BRAZIL, SPOT_TEAHUPOO, SPOT_JBAY, SPOT_PORTUGAL, SPOT_TRESTLES, SPOT_PIPELINE,
};

std::span<const Global::Field> Global::Fields() {
  return kFields;
}

int Global::GetTourNumber() {
  for (int i = 0; i < SPOT_COUNT; ++i) {
    // With spotNo 5 (SPOT_BRAZIL) the match is at index 1, so the result is 2. The first match
    // wins, so a spot listed twice would report its earlier stop.
    if (stageNo[i] == spotNo) return i + 1;
  }
  return 0;
}

void Global::ResetForTests() {
  for (const auto& restore : kRestore) restore();
}

}  // namespace kelpa
