#include "competition/play_data.h"

#include "competition/surfers_json.h"

namespace kelpa {
namespace {

// The slot file's members, in the file's order.
constexpr save_json::Member<PlayData> kMembers[] = {
    {"surferNo", &PlayData::surferNo},
    {"freeLeft", &PlayData::freeLeft},
    {"spot", &PlayData::spot},
    {"round", &PlayData::round},
    {"damage", &PlayData::damage},
    {"year", &PlayData::year},
    {"careerEarnings", &PlayData::careerEarnings},
    {"lastYearEarnings", &PlayData::lastYearEarnings},
    {"lastRank", &PlayData::lastRank},
};

}  // namespace

nlohmann::ordered_json PlayData::ToJson() const {
  return save_json::Write(*this, kMembers);
}

PlayData PlayData::FromJson(const nlohmann::ordered_json& object) {
  return save_json::Read(object, kMembers);
}

}  // namespace kelpa
