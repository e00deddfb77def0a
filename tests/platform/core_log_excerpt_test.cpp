// Values quoted in log lines: whatever a file holds, the line stays short and safe to print.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"

namespace kelpa {
namespace {

TEST(LogExcerpt, QuotesTextSafelyAndShort) {
  struct Case {
    std::string text;
    size_t max;
    std::string quoted;
  } cases[] = {
      {"plain text", 120, "plain text"},
      {"Zoë Ōkura 購入", 120, "Zoë Ōkura 購入"},           // UTF-8 kept
      {"\x1b[31mred\a\n", 120, "\\x1B[31mred\\x07\\x0A"},  // terminal controls written out
      {"\xFF\xC3(\xE0\x80\x80\xED\xA0\x80", 120, "\\xFF\\xC3(\\xE0\\x80\\x80\\xED\\xA0\\x80"},  // not UTF-8
      {std::string("a\0b", 3), 120, "a\\x00b"},
      {std::string(1000, 'x'), 10, "xxxxxxxxxx... (1000 bytes)"},
      {"\xE3\x81\x82\xE3\x81\x82", 4, "\xE3\x81\x82\xE3\x81\x82"},  // a character is never split
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Log::Excerpt(c.text, c.max), c.quoted) << c.quoted;
  }
}

}  // namespace
}  // namespace kelpa
