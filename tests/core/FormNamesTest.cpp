#include <gtest/gtest.h>

#include "platform/core/FormNames.h"

using namespace vcl;

// Runs of plain ASCII are copied whole; each case puts a character that needs
// treatment at the start, the end or between two runs.
TEST(FormNames, QuotedStringEscapesAtEveryPlaceInARun) {
  const struct {
    std::string_view text;
    std::string_view quoted;
  } cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"'", "''''"},
      {"it's", "'it''s'"},
      {"'a'", "'''a'''"},
      {"\x1b" "ab", "#27'ab'"},
      {"a\x1b" "b", "'a'#27'b'"},
      {"ab\x01", "'ab'#1"},
      {"\r\n", "#13#10"},
      {"x\x7f", "'x'#127"},
      {"caf\xC3\xA9!", "'caf\xC3\xA9!'"},          // UTF-8 stays as it is
      {"a\xE9" "b", "'a\xC3\xA9" "b'"},           // a stray byte is the character of its code
      {"a\xC2\x85" "b", "'a'#133'b'"},            // a C1 control in UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedString(c.text), c.quoted) << QuotedString(c.text);
}

TEST(FormNames, WholeCharactersWithinCountsWrittenBytes) {
  const struct {
    std::string_view text;
    std::size_t limit;
    std::size_t expected;
  } cases[] = {
      {"", 5, 0},
      {"abcdef", 4, 4},
      {"abc", 10, 3},
      {"abc", 0, 1},                  // at least one character
      {"ab\xC3\xA9", 3, 2},           // the two-byte character does not fit
      {"ab\xC3\xA9", 4, 4},
      {"\xC3\xA9x", 1, 2},            // a first character wider than the limit
      {"a\xE9", 2, 1},                // a stray byte is written as two
      {"a\xE9", 3, 2},
      {"abcd\xE9", 4, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WholeCharactersWithin(c.text, c.limit), c.expected) << QuotedString(c.text) << " within " << c.limit;
}
