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

// Puts the field back to the value it holds now: taken before main, that is its starting value.
template <class T>
std::function<void()> Restorer(T& field) {
  return [&field, start = field] { field = start; };
}

// Every field above, so that ResetForTests needs no second copy of their starting values.
const std::vector<std::function<void()>> kRestore = {
    Restorer(Global::GameMode),          Restorer(Global::roundNo),       Restorer(Global::spotNo),
    Restorer(Global::boardDamage),       Restorer(Global::boardLeft),     Restorer(Global::freeLeft),
    Restorer(Global::paidLeft),          Restorer(Global::brokeLastTime), Restorer(Global::powerMax),
    Restorer(Global::firstCall),         Restorer(Global::years),         Restorer(Global::saveSlotNo),
    Restorer(Global::lowLevel),          Restorer(Global::cheatUnlock),   Restorer(Global::cheatMirror),
    Restorer(Global::cheatNoGameOver),   Restorer(Global::practice),      Restorer(Global::showPractice),
    Restorer(Global::freerideRepeatNum), Restorer(Global::mirror),        Restorer(Global::lastScene),
};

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

int Global::GetTourNumber() {
  for (int i = 0; i < SPOT_COUNT; ++i) {
    if (stageNo[i] == spotNo) return i + 1;
  }
  return 0;
}

void Global::ResetForTests() {
  for (const auto& restore : kRestore) restore();
}

}  // namespace kelpa
