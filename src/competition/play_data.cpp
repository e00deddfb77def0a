#include "competition/play_data.h"

#include "competition/surfers_json.h"
#include "frame/global.h"

namespace kelpa {
namespace {

constexpr int kMaxMoney = 1 << 30;  // prize money: a season pays at most a few hundred thousand

// The slot file's members, in the file's order.
constexpr save_json::Member<PlayData> kMembers[] = {
    {"surferNo", &PlayData::surferNo, 0, 15},
    {"freeLeft", &PlayData::freeLeft, 0, 999},
    {"spot", &PlayData::spot, 0, Global::SPOT_COUNT - 1},
    {"round", &PlayData::round, 0, 3},
    {"damage", &PlayData::damage, 0, 100},
    {"year", &PlayData::year, 0, 9999},
    {"careerEarnings", &PlayData::careerEarnings, 0, kMaxMoney},
    {"lastYearEarnings", &PlayData::lastYearEarnings, 0, kMaxMoney},
    {"lastRank", &PlayData::lastRank, 0, 16},
};

}  // namespace

nlohmann::ordered_json PlayData::ToJson() const {
  return save_json::Write(*this, kMembers);
}

std::string PlayData::Problem(const nlohmann::ordered_json& object) {
  return save_json::Problem(object, kMembers);
}

PlayData PlayData::FromJson(const nlohmann::ordered_json& object) {
  return save_json::Read(object, kMembers);
}

}  // namespace kelpa
