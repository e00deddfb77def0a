#include "competition/surfers.h"

#include "competition/surfers_json.h"

namespace kelpa {

const std::string& Surfers::nameText() const {
  static const std::string kNone;
  return name ? *name : kNone;
}

nlohmann::ordered_json Surfers::ToJson() const {
  using save_json::Text;
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  o["name"] = Text(name);
  o["height"] = Text(height);
  o["weight"] = Text(weight);
  o["country"] = Text(country);
  o["isGoofy"] = isGoofy;
  o["agility"] = agility;
  o["durability"] = durability;
  o["power"] = power;
  o["technic"] = technic;
  o["avgScore"] = avgScore;
  o["body"] = body;
  o["playable"] = Text(playable);
  o["points"] = points;
  o["earnings"] = earnings;
  o["index"] = index;
  o["rndIndex"] = rndIndex;
  o["wetColor"] = Text(wetColor);
  o["pantsColor"] = Text(pantsColor);
  return o;
}

Surfers Surfers::FromJson(const nlohmann::ordered_json& object) {
  using save_json::Read;
  Surfers s;
  Read(object, "name", s.name);
  Read(object, "height", s.height);
  Read(object, "weight", s.weight);
  Read(object, "country", s.country);
  Read(object, "isGoofy", s.isGoofy);
  Read(object, "agility", s.agility);
  Read(object, "durability", s.durability);
  Read(object, "power", s.power);
  Read(object, "technic", s.technic);
  Read(object, "avgScore", s.avgScore);
  Read(object, "body", s.body);
  Read(object, "playable", s.playable);
  Read(object, "points", s.points);
  Read(object, "earnings", s.earnings);
  Read(object, "index", s.index);
  Read(object, "rndIndex", s.rndIndex);
  Read(object, "wetColor", s.wetColor);
  Read(object, "pantsColor", s.pantsColor);
  return s;
}

}  // namespace kelpa
