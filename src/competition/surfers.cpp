#include "competition/surfers.h"

#include "competition/surfers_json.h"

namespace kelpa {
namespace {

// The roster file's members of one entry, in the file's order.
constexpr save_json::Member<Surfers> kMembers[] = {
    {"name", &Surfers::name},
    {"height", &Surfers::height},
    {"weight", &Surfers::weight},
    {"country", &Surfers::country},
    {"isGoofy", &Surfers::isGoofy},
    {"agility", &Surfers::agility},
    {"durability", &Surfers::durability},
    {"power", &Surfers::power},
    {"technic", &Surfers::technic},
    {"avgScore", &Surfers::avgScore},
    {"body", &Surfers::body},
    {"playable", &Surfers::playable},
    {"points", &Surfers::points},
    {"earnings", &Surfers::earnings},
    {"index", &Surfers::index},
    {"rndIndex", &Surfers::rndIndex},
    {"wetColor", &Surfers::wetColor},
    {"pantsColor", &Surfers::pantsColor},
};

}  // namespace

const std::string& Surfers::nameText() const {
  static const std::string kNone;
  return name ? *name : kNone;
}

nlohmann::ordered_json Surfers::ToJson() const {
  return save_json::Write(*this, kMembers);
}

Surfers Surfers::FromJson(const nlohmann::ordered_json& object) {
  return save_json::Read(object, kMembers);
}

}  // namespace kelpa
