#pragma once
// Number formatting for the surfer's log lines, shared by the files of PlayerPhysic: floats in
// their shortest exact form ("-5.2", "0.025"), as the wave's log lines write them.

#include <charconv>
#include <string>

namespace kelpa::player_text {

inline std::string Float(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

inline std::string Bool(bool v) {
  return v ? "True" : "False";
}

}  // namespace kelpa::player_text
