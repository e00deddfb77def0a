#pragma once
// The members of the two save files' records, each named once in its record's table: the same
// table writes the record and reads it back. A member that is missing, or holds a value of
// another type, leaves the field at its default; a text never set is written as null.

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "competition/surfers.h"

namespace kelpa::save_json {

// One member of a record: its name in the file, the field that holds it and, for a number, the
// values the game can run with (outside them the file is not one it wrote).
template <class Record>
struct Member {
  std::string_view name;
  std::variant<int Record::*, bool Record::*, SaveText Record::*> field;
  int low = std::numeric_limits<int>::min();
  int high = std::numeric_limits<int>::max();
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

// Whether a member's value has the type of its field: a whole number that fits an int, a boolean,
// a string or null.
inline bool FitsInt(const nlohmann::ordered_json& v) {
  if (v.is_number_unsigned())
    return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  const auto i = v.get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// The first int member of record outside its range, as "damage 250 is outside 0..100"; empty when
// every one fits.
template <class Record, size_t N>
std::string OutOfRange(const Record& record, const Member<Record> (&members)[N]) {
  for (const Member<Record>& m : members) {
    if (auto* field = std::get_if<int Record::*>(&m.field)) {
      const int v = record.**field;
      if (v < m.low || v > m.high) {
        return std::string(m.name) + " " + std::to_string(v) + " is outside " + std::to_string(m.low) + ".." +
               std::to_string(m.high);
      }
    }
  }
  return {};
}

// What is wrong with object as a stored record: not an object, a member of the wrong type, a number
// outside its range, or none of the record's members at all; empty when it is a good record. Missing
// members are fine (they keep their defaults).
template <class Record, size_t N>
std::string Problem(const nlohmann::ordered_json& object, const Member<Record> (&members)[N]) {
  if (!object.is_object()) return "not an object";
  size_t known = 0;
  for (const Member<Record>& m : members) {
    auto it = object.find(m.name);
    if (it == object.end()) continue;
    ++known;
    const bool typed = std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(Record{}.*field)>;
          if constexpr (std::is_same_v<T, int>) return FitsInt(*it);
          if constexpr (std::is_same_v<T, bool>) return it->is_boolean();
          if constexpr (std::is_same_v<T, SaveText>) return it->is_string() || it->is_null();
        },
        m.field);
    if (!typed) return std::string(m.name) + " has the wrong type";
  }
  if (known == 0) return "none of the record's members";
  return OutOfRange(Read(object, members), members);
}

}  // namespace kelpa::save_json
