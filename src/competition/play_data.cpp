#include "competition/play_data.h"

#include "competition/surfers_json.h"

namespace kelpa {

nlohmann::ordered_json PlayData::ToJson() const {
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  o["surferNo"] = surferNo;
  o["freeLeft"] = freeLeft;
  o["spot"] = spot;
  o["round"] = round;
  o["damage"] = damage;
  o["year"] = year;
  o["careerEarnings"] = careerEarnings;
  o["lastYearEarnings"] = lastYearEarnings;
  o["lastRank"] = lastRank;
  return o;
}

PlayData PlayData::FromJson(const nlohmann::ordered_json& object) {
  using save_json::Read;
  PlayData p;
  Read(object, "surferNo", p.surferNo);
  Read(object, "freeLeft", p.freeLeft);
  Read(object, "spot", p.spot);
  Read(object, "round", p.round);
  Read(object, "damage", p.damage);
  Read(object, "year", p.year);
  Read(object, "careerEarnings", p.careerEarnings);
  Read(object, "lastYearEarnings", p.lastYearEarnings);
  Read(object, "lastRank", p.lastRank);
  return p;
}

}  // namespace kelpa
