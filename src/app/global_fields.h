#pragma once
// Global's named fields (Global::Fields) as JSON values of a kind, for the dump and for `expect
// global` in scripts.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kelpa {

class GlobalFields {
 public:
  enum class Kind { Int, Float, Bool, String };

  struct Field {
    std::string_view name;
    Kind kind;
    std::function<nlohmann::ordered_json()> read;
  };

  // Every field, in the order the dump lists them.
  static const std::vector<Field>& All();
  static const Field* Find(std::string_view name);

  // Parses a script's VALUE for this field: false when it is not of the field's kind.
  static bool ParseValue(const Field& field, std::string_view text, nlohmann::ordered_json& value);
  // Whether the field holds value (floats within a small tolerance).
  static bool Matches(const Field& field, const nlohmann::ordered_json& value);
};

}  // namespace kelpa
