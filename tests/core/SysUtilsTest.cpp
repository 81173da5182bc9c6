/*
 * Tests Format with its integer, float, string, pointer, index and star directives and its errors,
 * StrToInt on decimal and $ or 0x hexadecimal text, and small string helpers. Most cases are
 * tables of Format results beside expected text, which ExpectAll compares while tracing each row
 * by its expected text. Invalid input must raise EConvertError with a message that quotes the
 * complete format or input string.
 */
#include "platform/core/SysUtils.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// A formatted result next to the text it must be.
struct TFormatCase {
  // Holds text already formatted, so every Format call runs while the table is built, before
  // ExpectAll. An exception in any row aborts the whole table.
  std::string actual;
  const char* expected;
};

void ExpectAll(const std::vector<TFormatCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.actual, c.expected);
  }
}

// Rebuilds the exact expected message, which embeds the whole format string rather than only the
// offending directive.
std::string FormatError(const std::string& format) {
  return "Format '" + format + "' invalid or incompatible with argument";
}

}  // namespace

TEST(FormatTest, IntegerDirectives) {
  // Integer precision sets a minimum digit count with the sign outside it, and %.0d still prints
  // 0. %u and %x print a negative int as 32 bits, so -1 gives FFFFFFFF, but a 64-bit argument as
  // 64 bits.
  ExpectAll({
      {Format("%d", {42}), "42"},
      {Format("%D|%d", {7, -42}), "7|-42"},
      {Format("%.5d", {-12}), "-00012"},
      {Format("%.0d", {0}), "0"},
      {Format("%5d|%-5d|%2d", {42, 42, 12345}), "   42|42   |12345"},
      {Format("%d", {std::numeric_limits<long long>::min()}), "-9223372036854775808"},
      {Format("%u", {3000000000u}), "3000000000"},
      {Format("%u", {-1}), "4294967295"},
      {Format("%u", {-5000000000LL}), "18446744068709551616"},
      {Format("%x|%X", {255, 4096}), "FF|1000"},
      {Format("%.4x|%6x", {255, 255}), "00FF|    FF"},
      {Format("%x", {-1}), "FFFFFFFF"},
      {Format("%x", {-4294967296LL}), "FFFFFFFF00000000"},
  });
}

// %e always shows a sign and three exponent digits, and its precision counts significant digits
// with trailing zeros dropped. For example, 9.99 at .2 rounds to 1.0E+001. %f defaults to two
// decimals and rounds halves away from zero, so 2.5 gives 3, and a negative value that rounds to
// zero loses its sign (-0.04 gives 0.0).
TEST(FormatTest, FloatDirectives) {
  // NaN and the infinities print as NAN, INF and -INF whichever float directive is used.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // %g drops trailing zeros and switches to an unpadded exponent when the exponent is below -4 or
  // at least the precision, which defaults to 15: 1e15 becomes 1E15, and 1234 at .3 becomes
  // 1.23E3. %n inserts thousands separators, and %m also puts the currency sign after any minus.
  // Precisions near INT_MAX, whether literal or from *, are accepted and capped.
  ExpectAll({
      {Format("%e", {1000.0}), "1.00000000000000E+003"},
      {Format("%.3e|%E", {1234.5, -0.000123}), "1.23E+003|-1.23000000000000E-004"},
      {Format("%.2e|%.1e", {9.99, 0.0}), "1.0E+001|0E+000"},
      {Format("%.2e", {1e-300}), "1.0E-300"},
      {Format("%f|%F", {3.14159, 2.0}), "3.14|2.00"},
      {Format("%.0f|%.2f|%f", {2.5, 0.125, 0.005}), "3|0.13|0.01"},
      {Format("%.1f|%.3f|%.1f", {-0.04, -1.5, 9.96}), "0.0|-1.500|10.0"},
      {Format("%f", {1e20}), "100000000000000000000.00"},
      {Format("%.17f", {0.1}), "0.10000000000000001"},
      {Format("%f", {1.5L}), "1.50"},
      {Format("%g|%g|%g", {0.0, 100.0, -2.5}), "0|100|-2.5"},
      {Format("%g|%g", {1.0 / 3, 123.456}), "0.333333333333333|123.456"},
      {Format("%g|%g|%g", {0.0001, 0.00001, 1.5e-7}), "0.0001|1E-5|1.5E-7"},
      {Format("%g|%g|%g", {1e20, 1e15, 123456789012345.0}), "1E20|1E15|123456789012345"},
      {Format("%.3g|%.2g", {1234.0, 0.999}), "1.23E3|1"},
      {Format("%n|%.0n", {1234567.891, -999.5}), "1,234,567.89|-1,000"},
      {Format("%n|%.1n|%n", {12.0, 100.0, 123456.0}), "12.00|100.0|123,456.00"},
      {Format("%m|%m|%.0m", {1234.5, -1.0, 2.5}), "$1,234.50|-$1.00|$3"},
      {Format("%f|%e|%g", {nan, -inf, inf}), "NAN|-INF|INF"},
      // Precision stops at the 18 digits an extended carries.
      {Format("%.20f|%.30e", {0.1, 0.1}), "0.100000000000000006|1.00000000000000006E-001"},
      {Format("%.25n|%.19m", {1.0, 2.0}), "1.000000000000000000|$2.000000000000000000"},
      {Format("%.999999999f|%.2147483647e", {2.5, 2.5}), "2.500000000000000000|2.50000000000000000E+000"},
      {Format("%.*f", {2147483647, -0.5}), "-0.500000000000000000"},
  });
}

TEST(FormatTest, StringsPointersAndPercent) {
  const std::string owned = "owned";
  const void* pointer = reinterpret_cast<const void*>(std::uintptr_t{0xABC});
  // %s precision truncates and width pads, on the left unless - is given. %% yields a literal
  // percent and the text after it is not read as a directive. %p prints 16 upper-case hex digits,
  // and any wider width pads with spaces.
  ExpectAll({
      {Format("", {}), ""},
      {Format("plain text", {}), "plain text"},
      {Format("[%s]", {"abc"}), "[abc]"},
      {Format("%s|%S", {owned, std::string_view("view")}), "owned|view"},
      {Format("%.2s|%.9s", {"abcdef", "abc"}), "ab|abc"},
      {Format("%-6s|%6.2s|", {"ab", "abcdef"}), "ab    |    ab|"},
      {Format("100%% %%d", {}), "100% %d"},
      {Format("%p", {pointer}), "0000000000000ABC"},
      {Format("%18p", {pointer}), "  0000000000000ABC"},
  });
}

TEST(FormatTest, IndexAndStarDirectives) {
  // An index such as %1: picks an argument, and later unindexed directives continue after it, so
  // "%1:s %0:s %s" gives b a b. A * takes width or precision from the next argument. A negative
  // width left-justifies, and a negative %s precision is ignored. In "%1:*d" the index applies to
  // the star, which reads 3 from argument 1 and then prints argument 2.
  ExpectAll({
      {Format("%1:s %0:s %s", {"a", "b"}), "b a b"},
      {Format("%s %0:s %s", {"a", "b"}), "a a b"},
      {Format("%1:-4d|", {0, 7}), "7   |"},
      {Format("%*d", {5, 42}), "   42"},
      {Format("%-*d|", {4, 7}), "7   |"},
      {Format("%*d|", {-4, 7}), "7   |"},
      {Format("%.*f", {3, 3.14159}), "3.142"},
      {Format("%*.*f", {8, 1, 2.25}), "     2.3"},
      {Format("%.*s", {-1, "abc"}), "abc"},
      {Format("%1:*d", {0, 3, 9}), "  9"},
  });
}

TEST(FormatTest, InvalidFormatsAndArgumentsRaiseEConvertError) {
  const void* pointer = &pointer;
  // Every format runs against int 1, double 2.5, string "s" and a pointer at indexes 0 to 3, so
  // indexing the wrong kind for a directive must fail. Widths or precisions written as digits that
  // overflow int are rejected.
  const std::vector<std::string> invalid = {
      // Missing arguments.
      "%4:d", "%3:p%p", "%3:p %*d",
      // Wrong kind for each directive family.
      "%1:d", "%2:d", "%3:d", "%1:u", "%2:x", "%3:x",
      "%0:e", "%0:f", "%2:g", "%3:n", "%0:m",
      "%0:s", "%1:s", "%3:s", "%0:p", "%2:p",
      // A width or precision from a non-integer argument.
      "%1:*d", "%1:.*d", "%2:*s",
      // Malformed directives.
      "%z", "%5%", "%5-d", "%:d", "%-1:d", "%99999999999d", "%.99999999999f",
      // Incomplete directives at the end.
      "abc%", "%5", "%-", "%1:", "%.",
  };
  for (const auto& format : invalid) {
    SCOPED_TRACE(format);
    try {
      Format(format, {1, 2.5, "s", pointer});
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), FormatError(format));
    }
  }
  // A directive with no arguments at all also fails.
  EXPECT_THROW(Format("%d", {}), EConvertError);
}

TEST(StrToIntTest, AcceptsDecimalAndHexadecimal) {
  // Leading spaces and tabs are skipped, and a sign may precede decimal or hexadecimal digits. Hex
  // text covers 32 bits, so $80000000 and $FFFFFFFF wrap to negative values.
  const std::vector<std::pair<const char*, int>> cases = {
      {"0", 0},           {"42", 42},        {"007", 7},          {"  -42", -42},
      {"\t+7", 7},        {" \t 5", 5},      {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"$FF", 255},       {"0x1f", 31},      {"0X1F", 31},        {"-$10", -16},
      {"+0x10", 16},      {"$7FFFFFFF", INT_MAX}, {"$80000000", INT_MIN}, {"$FFFFFFFF", -1},
      {"-$80000000", INT_MIN}, {"-0x7FFFFFFF", -INT_MAX},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StrToInt(text), expected);
  }
}

TEST(StrToIntTest, RejectsEverythingElseWithTheOriginalText) {
  // Rejected are trailing spaces, signs without digits, doubled signs, a space after the sign,
  // out-of-range values and a leading newline. A minus before hex passes only when the result
  // fits: -$80000000 succeeds but -$80000001 and -$FFFFFFFF fail.
  const std::vector<std::string> invalid = {
      "", "   ", "12 ", "12a", "a12", "1.5", "1e3", "+", "-", "--1", "+-1", "- 1",
      "2147483648", "-2147483649", "99999999999999999999", "$100000000",
      "-$80000001", "-$FFFFFFFF", "-0x100000000",
      "$", "0x", "$ FF", "0x-1", "$G", "x10", "\n5",
  };
  for (const auto& text : invalid) {
    SCOPED_TRACE(text);
    try {
      StrToInt(text);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      // The message quotes the input exactly as given, without trimming.
      EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(SysUtilsTest, SmallStringHelpers) {
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  // Only ASCII letters change case, and the byte outside ASCII passes through unchanged.
  EXPECT_EQ(UpperCase("ab_Zz9\xE9"), "AB_ZZ9\xE9");
  EXPECT_EQ(LowerCase("AB_zZ9"), "ab_zz9");

  // SameText must fold only letters, so "[" and "{", which differ by the same bit as upper- and
  // lower-case letters, stay different.
  const std::vector<std::tuple<const char*, const char*, bool>> sameText = {
      {"Abc", "aBC", true}, {"", "", true}, {"abc", "abd", false}, {"abc", "ab", false}, {"[", "{", false}};
  for (const auto& [a, b, same] : sameText) {
    SCOPED_TRACE(std::string(a) + " / " + b);
    EXPECT_EQ(SameText(a, b), same);
  }

  // Trim strips spaces, tabs, CR and LF from both ends but keeps the inner space.
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("xy"), "xy");

  // An identifier starts with a letter or underscore and continues with letters, digits or
  // underscores, so empty text is invalid.
  const std::vector<std::pair<const char*, bool>> idents = {
      {"_a1", true}, {"Form2", true}, {"x", true}, {"", false}, {"1a", false}, {"a b", false}, {"a.b", false}};
  for (const auto& [text, valid] : idents) {
    SCOPED_TRACE(text);
    EXPECT_EQ(IsValidIdent(text), valid);
  }
}
