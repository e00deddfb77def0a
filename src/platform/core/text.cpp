/*
 * Folds only A to Z, independent of locale; other bytes must match exactly.
 */
#include "platform/core/text.h"

#include <algorithm>

namespace kelpa {
namespace {
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Passing both ends makes unequal lengths differ, so a prefix is no match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace kelpa
