/*
 * Gives Global's typed fields one common shape: a name, a kind and a function that reads the value
 * as JSON. The list is built once, from the typed pointers of Global::Fields(), and later calls
 * share it. The other methods work in order: Find gives the field, ParseValue reads a text by that
 * field's kind, and Matches compares the result, relying on it being of that kind.
 */
#include "app/global_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "frame/global.h"

namespace kelpa {
namespace {

using Json = nlohmann::ordered_json;
using Kind = GlobalFields::Kind;

template <class T>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return Kind::Bool;
  } else if constexpr (std::is_same_v<T, int>) {
    return Kind::Int;
  } else if constexpr (std::is_same_v<T, float>) {
    return Kind::Float;
  } else {
    static_assert(std::is_same_v<T, std::string>, "a Global field of a new type needs a Kind");
    return Kind::String;
  }
}

template <class T>
GlobalFields::Field Row(std::string_view name, const T* field) {
  // The pointer is captured, not the value, so each read sees the field as it is at that moment.
  return {name, KindOf<T>(), [field] { return Json(*field); }};
}

}  // namespace

const std::vector<GlobalFields::Field>& GlobalFields::All() {
  static const std::vector<Field> fields = [] {
    std::vector<Field> all;
    for (const Global::Field& f : Global::Fields()) {
      all.push_back(std::visit([&](const auto* field) { return Row(f.name, field); }, f.value));
    }
    return all;
  }();
  return fields;
}

const GlobalFields::Field* GlobalFields::Find(std::string_view name) {
  const auto& all = All();
  auto it = std::find_if(all.begin(), all.end(), [&](const Field& f) { return f.name == name; });
  return it == all.end() ? nullptr : &*it;
}

bool GlobalFields::ParseValue(const Field& field, std::string_view text, Json& value) {
  const char* end = text.data() + text.size();
  switch (field.kind) {
    case Kind::Bool:
      if (text == "true" || text == "1")
        value = true;
      else if (text == "false" || text == "0")
        value = false;
      else
        return false;
      return true;
    case Kind::Int: {
      int v = 0;
      auto [p, ec] = std::from_chars(text.data(), end, v);
      // The whole text must be the number: "12x" stops before the end, and 3000000000 does not fit
      // a 32-bit int.
      if (ec != std::errc() || p != end) return false;
      value = v;
      return true;
    }
    case Kind::Float: {
      double v = 0;
      auto [p, ec] = std::from_chars(text.data(), end, v);
      // from_chars also reads "inf" and "nan", so those are turned away here.
      if (ec != std::errc() || p != end || !std::isfinite(v)) return false;
      value = v;
      return true;
    }
    case Kind::String:
      value = std::string(text);
      return true;
  }
  return false;
}

bool GlobalFields::Matches(const Field& field, const Json& value) {
  const Json actual = field.read();
  if (field.kind != Kind::Float) return actual == value;
  // The field is a float; the script's value is read as a double.
  const double a = actual.get<double>();
  const double b = value.get<double>();
  // 0.3 held in a float is about 1.2e-8 away from the double 0.3, so exact equality would fail.
  // The tolerance is 1e-5 for values up to 1 and grows with the value beyond that: 0.01 for 1000.
  return std::abs(a - b) <= 1e-5 * std::max(1.0, std::abs(b));
}

}  // namespace kelpa
