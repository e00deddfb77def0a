#include "competition/surfers.h"

#include "competition/surfers_json.h"

namespace kelpa {
namespace {

constexpr int kLastIndex = 15;         // sixteen tour surfers, 0 first
constexpr int kMaxStat = 10;           // the roster's stats are 1..5
constexpr int kMaxStanding = 1 << 30;  // points and prize money: seasons of them still add up in an int

// The roster file's members of one entry, in the file's order.
constexpr save_json::Member<Surfers> kMembers[] = {
    {"name", &Surfers::name},
    {"height", &Surfers::height},
    {"weight", &Surfers::weight},
    {"country", &Surfers::country},
    {"isGoofy", &Surfers::isGoofy},
    {"agility", &Surfers::agility, 0, kMaxStat},
    {"durability", &Surfers::durability, 0, kMaxStat},
    {"power", &Surfers::power, 0, kMaxStat},
    {"technic", &Surfers::technic, 0, kMaxStat},
    {"avgScore", &Surfers::avgScore, 0, 1000},
    {"body", &Surfers::body, 0, 3},
    {"playable", &Surfers::playable},
    {"points", &Surfers::points, 0, kMaxStanding},
    {"earnings", &Surfers::earnings, 0, kMaxStanding},
    {"index", &Surfers::index, 0, kLastIndex},
    {"rndIndex", &Surfers::rndIndex, 0, 1999},
    {"wetColor", &Surfers::wetColor},
    {"pantsColor", &Surfers::pantsColor},
};

}  // namespace

const std::string& Surfers::nameText() const {
  static const std::string kNone;
  return name ? *name : kNone;
}

std::string Surfers::OutOfRange() const {
  return save_json::OutOfRange(*this, kMembers);
}

std::string Surfers::Problem(const nlohmann::ordered_json& object) {
  return save_json::Problem(object, kMembers);
}

nlohmann::ordered_json Surfers::ToJson() const {
  return save_json::Write(*this, kMembers);
}

Surfers Surfers::FromJson(const nlohmann::ordered_json& object) {
  return save_json::Read(object, kMembers);
}

}  // namespace kelpa
