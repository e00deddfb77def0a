#pragma once
// Member reading and writing shared by the two save files: a member that is missing, or holds a
// value of another type, leaves the field at its default; a text never set is written as null.

#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "competition/surfers.h"

namespace kelpa::save_json {

inline nlohmann::ordered_json Text(const SaveText& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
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

}  // namespace kelpa::save_json
