#pragma once
// The members of the two save files' records, each named once in its record's table: the same
// table writes the record and reads it back. A member that is missing, or holds a value of
// another type, leaves the field at its default; a text never set is written as null.

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "competition/surfers.h"

namespace kelpa::save_json {

// One member of a record: its name in the file and the field that holds it.
template <class Record>
struct Member {
  std::string_view name;
  std::variant<int Record::*, bool Record::*, SaveText Record::*> field;
};

inline nlohmann::ordered_json Value(int field) {
  return field;
}
inline nlohmann::ordered_json Value(bool field) {
  return field;
}
inline nlohmann::ordered_json Value(const SaveText& field) {
  return field ? nlohmann::ordered_json(*field) : nlohmann::ordered_json(nullptr);
}

inline void Read(const nlohmann::ordered_json& object, std::string_view key, int& field) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (it->is_number_integer()) {
    const auto v = it->get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      field = static_cast<int>(v);
  } else if (it->is_number_unsigned()) {
    const auto v = it->get<uint64_t>();
    if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) field = static_cast<int>(v);
  }
}

inline void Read(const nlohmann::ordered_json& object, std::string_view key, bool& field) {
  auto it = object.find(key);
  if (it != object.end() && it->is_boolean()) field = it->get<bool>();
}

inline void Read(const nlohmann::ordered_json& object, std::string_view key, SaveText& field) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (it->is_string()) {
    field = it->get<std::string>();
  } else if (it->is_null()) {
    field.reset();
  }
}

// The record as its file holds it: every member of the table, in the table's order.
template <class Record, size_t N>
nlohmann::ordered_json Write(const Record& record, const Member<Record> (&members)[N]) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const Member<Record>& m : members) {
    std::visit([&](auto field) { object[std::string(m.name)] = Value(record.*field); }, m.field);
  }
  return object;
}

// A record read from its file's object, member by member, by name.
template <class Record, size_t N>
Record Read(const nlohmann::ordered_json& object, const Member<Record> (&members)[N]) {
  Record record;
  for (const Member<Record>& m : members) {
    std::visit([&](auto field) { Read(object, m.name, record.*field); }, m.field);
  }
  return record;
}

}  // namespace kelpa::save_json
