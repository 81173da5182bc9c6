/*
 * Tests conversion between form objects and the binary form format. Most cases parse form text
 * into a TFormObject, check FormToBinary against the expected bytes, then check that
 * ParseFormBinary gives back an equal object. The expected bytes are written for formtest::Bytes
 * as hex pairs and quoted text. Further tests cover tags that are only read, conversion of 10-byte
 * extended floats, and the exact messages of EReadError and EWriteError for malformed data and for
 * forms the format cannot hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormText.h"
#include "tests/core/FormTestSupport.h"

using namespace vcl;
using formtest::Bytes;
using formtest::Concat;

namespace {

// "object A: T" with the one property P, before and after P's value.
const std::vector<std::uint8_t> OneValueHead = Bytes("'TPF0' 01 'T' 01 'A' 01 'P'");
// The first 00 ends A's properties and the second ends its children, as the "properties not ended"
// and "children not ended" cases below show.
const std::vector<std::uint8_t> OneValueTail = Bytes("00 00");

// Puts a single value's bytes between the head and tail, making a complete one-object form.
std::vector<std::uint8_t> OneValueForm(std::string_view valueBytes) {
  return Concat(Concat(OneValueHead, Bytes(valueBytes)), OneValueTail);
}

// Wraps a value's text in a one-property form so the text parser produces the value to compare.
TFormValue ParseValueText(const std::string& valueText) {
  return ParseFormText("object A: T\n  P = " + valueText + "\nend").properties.at(0).value;
}

// "object A: T" with one property.
TFormObject FormWithProperty(const std::string& name, TFormValue value) {
  TFormObject form;
  form.name = "A";
  form.className = "T";
  form.properties.push_back({name, std::move(value), 0});
  return form;
}

}  // namespace

// The form nests an inherited panel inside an inherited root with one ordinary child. Each object
// writes its properties, a 00, its children and another 00, so three levels end with four zero
// bytes. NextPage, a reference to another object, is written as an identifier.
TEST(FormBinary, WritesTheFactSheetExampleByteForByte) {
  const TFormObject form = ParseFormText(
      "inherited vxWizard2: TvxWizard2\n"
      "  Caption = 'vxWizard2'\n"
      "  inherited Place: TPanel\n"
      "    object vxWizardPage1: TvxWizardPage\n"
      "      Caption = 'vxWizardPage1'\n"
      "      NextPage = vxWizardPage2\n"
      "    end\n"
      "  end\n"
      "end\n");
  const auto expected = Bytes(
      "54 50 46 30  F1 0A 'TvxWizard2' 09 'vxWizard2'  07 'Caption' 06 09 'vxWizard2'  00"
      " F1 06 'TPanel' 05 'Place' 00  0D 'TvxWizardPage' 0D 'vxWizardPage1' 07 'Caption' 06 0D"
      " 'vxWizardPage1' 08 'NextPage' 07 0D 'vxWizardPage2' 00 00"
      " 00 00");

  EXPECT_EQ(FormToBinary(form), expected);
  EXPECT_EQ(ParseFormBinary(expected), form);
}

// The writer picks the smallest integer size that holds the value: 127 takes one byte, 128 and
// -129 take two, 65535 four, and 2147483648 eight. Strings, sets, lists and collections end with a
// length or a 00 as shown.
TEST(FormBinary, WritesAndReadsEachValueWithItsTag) {
  const struct {
    std::string text;
    std::string bytes;
  } cases[] = {
      {"0", "02 00"},
      {"-1", "02 FF"},
      {"127", "02 7F"},
      {"128", "03 80 00"},
      {"-129", "03 7F FF"},
      {"$FF", "03 FF 00"},
      {"65535", "04 FF FF 00 00"},
      {"-2147483648", "04 00 00 00 80"},
      {"2147483648", "13 00 00 00 80 00 00 00 00"},
      {"-9223372036854775808", "13 00 00 00 00 00 00 00 80"},
      {"3.5", "05 00 00 00 00 00 00 00 E0 00 40"},
      {"-1.0", "05 00 00 00 00 00 00 00 80 FF BF"},
      {"''", "06 00"},
      {"'it''s'#13", "06 05 'it' 27 's' 0D"},
      {"#8364", "06 03 E2 82 AC"},
      {"alClient", "07 08 'alClient'"},
      {"Form2.Button1", "07 0D 'Form2.Button1'"},
      {"False", "08"},
      {"True", "09"},
      {"{}", "0A 00 00 00 00"},
      {"{01FF}", "0A 02 00 00 00 01 FF"},
      {"[]", "0B 00"},
      {"[a, bc]", "0B 01 'a' 02 'bc' 00"},
      {"nil", "0D"},
      {"()", "01 00"},
      {"(1 'a' ())", "01 02 01 06 01 'a' 01 00 00"},
      {"<>", "0E 00"},
      {"<\n item\n A = 1\n end\n item\n end>", "0E 01 01 'A' 02 01 00 01 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TFormValue value = ParseValueText(c.text);
    const auto bytes = OneValueForm(c.bytes);
    EXPECT_EQ(FormToBinary(FormWithProperty("P", value)), bytes);
    // Reading is checked against a fresh parse of the full form text rather than against value, so
    // the whole object is compared.
    EXPECT_EQ(ParseFormBinary(bytes), ParseFormText("object A: T\n  P = " + c.text + "\nend"));
  }
}

TEST(FormBinary, KeepsStringsUpTo255BytesShortAndLongerOnesLong) {
  // 255 is the longest short string. At 256 the writer switches to the long tag with a four-byte
  // little-endian length, which the loop builds: 256 becomes 00 01 00 00.
  for (const std::size_t length : {255u, 256u, 70000u}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    const bool isShort = length <= 255;
    std::vector<std::uint8_t> value = isShort ? Bytes("06") : Bytes("0C");
    for (int i = 0; i < (isShort ? 1 : 4); ++i) value.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    value.insert(value.end(), text.begin(), text.end());
    const auto bytes = Concat(Concat(OneValueHead, value), OneValueTail);

    EXPECT_EQ(FormToBinary(FormWithProperty("P", TFormValue::String(text))), bytes);
    EXPECT_EQ(ParseFormBinary(bytes).properties.at(0).value, TFormValue::String(text));
  }
}

// A prefix byte is written only when the object is inherited or inline or has a child position.
// The flags combine, as in F3 and F6, and the position follows as an ordinary integer value.
// "object T" has no name, so an empty name byte is written.
TEST(FormBinary, WritesAPrefixOnlyWhenAFlagIsSet) {
  const struct {
    std::string header;
    std::string bytes;
  } cases[] = {
      {"object A: T", "'TPF0' 01 'T' 01 'A' 00 00"},
      {"inherited A: T", "'TPF0' F1 01 'T' 01 'A' 00 00"},
      {"object A: T [3]", "'TPF0' F2 02 03 01 'T' 01 'A' 00 00"},
      {"inherited A: T [0]", "'TPF0' F3 02 00 01 'T' 01 'A' 00 00"},
      {"inline A: T", "'TPF0' F4 01 'T' 01 'A' 00 00"},
      {"inline A: T [300]", "'TPF0' F6 03 2C 01 01 'T' 01 'A' 00 00"},
      {"object T", "'TPF0' 01 'T' 00 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const TFormObject form = ParseFormText(c.header + "\nend");
    EXPECT_EQ(FormToBinary(form), Bytes(c.bytes));
    EXPECT_EQ(ParseFormBinary(Bytes(c.bytes)), form);
  }
}

// These tags are only read. They become Float, String or Integer values, and the currency case
// comes out as 12345 scaled down by 10000.
TEST(FormBinary, ReadsTheTagsOtherWritersUse) {
  const struct {
    std::string bytes;
    TFormValue expected;
  } cases[] = {
      {"0F 00 00 C0 3F", TFormValue::Float(1.5L)},                                // single
      {"10 39 30 00 00 00 00 00 00", TFormValue::Float(12345.0L / 10000)},        // currency 1.2345
      {"11 00 00 00 00 00 00 04 40", TFormValue::Float(2.5L)},                    // date (a double)
      {"12 00 00 00 00", TFormValue::String("")},                                 // wide string
      {"12 04 00 00 00 41 00 AC 20 3D D8 00 DE", TFormValue::String("A\xE2\x82\xAC\xF0\x9F\x98\x80")},
      {"02 80", TFormValue::Integer(-128)},                                       // any integer size is read
      {"13 05 00 00 00 00 00 00 00", TFormValue::Integer(5)},
      {"0C 02 00 00 00 'ab'", TFormValue::String("ab")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ParseFormBinary(OneValueForm(c.bytes)).properties.at(0).value, c.expected);
  }
}

// The ten bytes hold a little-endian 64-bit mantissa with an explicit leading bit, then the sign
// and a 15-bit exponent. So 1.0 is mantissa 80 00… and exponent 3FFF. NaN is only checked to stay
// NaN.
TEST(FormBinary, ConvertsExtendedFloatsBitForBit) {
  using limits = std::numeric_limits<long double>;
  const struct {
    long double value;
    std::string bytes;
  } cases[] = {
      {0.0L, "00 00 00 00 00 00 00 00 00 00"},
      {-0.0L, "00 00 00 00 00 00 00 00 00 80"},
      {1.0L, "00 00 00 00 00 00 00 80 FF 3F"},
      {3.5L, "00 00 00 00 00 00 00 E0 00 40"},
      {-2.0L, "00 00 00 00 00 00 00 80 00 C0"},
      {limits::infinity(), "00 00 00 00 00 00 00 80 FF 7F"},
      {-limits::infinity(), "00 00 00 00 00 00 00 80 FF FF"},
      {limits::denorm_min(), "01 00 00 00 00 00 00 00 00 00"},
      {limits::min(), "00 00 00 00 00 00 00 80 01 00"},
      {limits::max(), "FF FF FF FF FF FF FF FF FE 7F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    TExtendedBytes expected;
    const auto bytes = Bytes(c.bytes);
    std::copy(bytes.begin(), bytes.end(), expected.begin());
    EXPECT_EQ(ExtendedToBytes(c.value), expected);
    EXPECT_EQ(TFormValue::Float(ExtendedFromBytes(expected)), TFormValue::Float(c.value));
  }
  EXPECT_TRUE(std::isnan(ExtendedFromBytes(ExtendedToBytes(limits::quiet_NaN()))));
}

// Where long double is the x87 format itself, the arithmetic conversion must
// agree with the machine's own bytes for every kind of value.
TEST(FormBinary, ExtendedConversionAgreesWithTheMachineFormat) {
  // Where long double has 64 mantissa digits, its in-memory bytes are the extended format itself,
  // so they can serve as the reference.
  if constexpr (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double is not the x87 extended format here";
  } else {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> exponents(-16445, 16383);
    for (int i = 0; i < 5000; ++i) {
      // OR-ing in 1 sets the lowest of the 64 mantissa bits, so every bit takes part. Dividing by
      // 2^64 gives a value below one, and the conversion is exact since long double has 64 digits.
      const long double mantissa = static_cast<long double>(random() | 1) / 0x1p64L;
      const long double value = std::ldexp(i % 2 ? -mantissa : mantissa, exponents(random));
      TExtendedBytes native{};
      // Only the first ten bytes are copied, so any padding long double carries beyond them is
      // ignored.
      std::memcpy(native.data(), &value, native.size());
      ASSERT_EQ(ExtendedToBytes(value), native) << static_cast<double>(value);
      ASSERT_EQ(TFormValue::Float(ExtendedFromBytes(native)), TFormValue::Float(value));
    }
  }
}

// Each message names the fault and the offset where it begins. For "unknown value tag", 4
// signature bytes plus three one-byte-length names of one letter each ('T', 'A', 'P') put the tag
// at offset 10.
TEST(FormBinary, RejectsMalformedDataWithTheOffsetAndTheFault) {
  const struct {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"empty", {}, "Unexpected end of data in the signature at offset 0"},
      {"wrong signature", Bytes("'TPF1' 01 'T' 00 00 00"), "Invalid signature (expected 'TPF0') at offset 0"},
      {"signature only", Bytes("'TPF0'"), "Unexpected end of data in an object at offset 4"},
      {"no class name", Bytes("'TPF0' 00 00 00 00"), "Missing class name at offset 4"},
      {"class name cut", Bytes("'TPF0' 05 'TF'"), "Unexpected end of data in a class name at offset 5"},
      {"unknown prefix flag", Bytes("'TPF0' F8 01 'T' 00 00 00"), "Invalid object prefix $F8 at offset 4"},
      {"inherited and inline", Bytes("'TPF0' F5 01 'T' 00 00 00"), "Invalid object prefix $F5 at offset 4"},
      {"long class name behind a flagless prefix",
       Concat(Bytes("'TPF0' F0 F0"), Concat(std::vector<std::uint8_t>(240, 'T'), Bytes("01 'A' 00 00"))),
       "Class name longer than 239 bytes without a prefix flag at offset 5"},
      {"child position not an integer", Bytes("'TPF0' F2 06 01 'x' 01 'T' 00 00 00"),
       "Expected an integer child position but found tag $06 at offset 5"},
      {"child position too big", Bytes("'TPF0' F2 13 00 00 00 00 01 00 00 00 01 'T' 00 00 00"),
       "Child position 4294967296 out of range at offset 5"},
      {"unknown value tag", OneValueForm("14"), "Unknown value tag $14 at offset 10"},
      {"end marker as value", Concat(OneValueHead, Bytes("00")), "Expected a value but found the end marker $00 at offset 10"},
      {"short string cut", OneValueForm("06 09 'abc'"), "Unexpected end of data in a string at offset 12"},
      {"integer cut", Concat(OneValueHead, Bytes("04 01 02")), "Unexpected end of data in an integer at offset 11"},
      {"extended cut", Concat(OneValueHead, Bytes("05 00 00")), "Unexpected end of data in an extended float at offset 11"},
      {"long string beyond the data", OneValueForm("0C FF FF FF FF 'ab'"),
       "Length 4294967295 of a long string exceeds the 4 bytes left at offset 11"},
      {"binary beyond the data", OneValueForm("0A 10 00 00 00 01 02"),
       "Length 16 of binary data exceeds the 4 bytes left at offset 11"},
      {"wide string beyond the data", OneValueForm("12 04 00 00 00 41 00 42 00"),
       "Length 4 of a wide string exceeds the 6 bytes left at offset 11"},
      {"lone surrogate", OneValueForm("12 01 00 00 00 3D D8"), "Invalid UTF-16 in a wide string at offset 10"},
      {"set cut", Concat(OneValueHead, Bytes("0B 01 'a'")), "Unexpected end of data in a set at offset 13"},
      {"list cut", Concat(OneValueHead, Bytes("01 02 01")), "Unexpected end of data in a list at offset 13"},
      {"collection item without its tag", OneValueForm("0E 02 00 00"),
       "Expected a collection item ($01) but found $02 at offset 11"},
      {"properties not ended", Concat(OneValueHead, Bytes("02 01")),
       "Unexpected end of data in a property name at offset 12"},
      {"children not ended", Concat(OneValueHead, Bytes("02 01 00")),
       "Unexpected end of data in the children at offset 13"},
      {"data after the root", Concat(OneValueForm("02 01"), Bytes("00")),
       "Unexpected data after the root object at offset 14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseFormBinary(c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// After a prefix a class name's length byte cannot be taken for one, so the
// reader takes up to 255 bytes there and the writer writes them.
TEST(FormBinary, ClassNamesOfUpTo255BytesFollowAPrefix) {
  const std::string longClass(255, 'T');
  TFormObject inherited = FormWithProperty("P", TFormValue::Integer(1));
  inherited.kind = TObjectKind::Inherited;
  inherited.className = longClass;
  TFormObject positioned = FormWithProperty("P", TFormValue::Integer(1));
  // A 240-byte class name is allowed only behind a prefix, and the child position makes the writer
  // emit one.
  positioned.className = std::string(240, 'T');
  positioned.childPos = 2;
  for (const TFormObject& form : {inherited, positioned}) {
    SCOPED_TRACE(form.className.size());
    const std::vector<std::uint8_t> binary = FormToBinary(form);
    EXPECT_EQ(ParseFormBinary(binary), form);
  }
  const std::vector<std::uint8_t> handWritten =
      Concat(Bytes("'TPF0' F1 FF"), Concat(std::vector<std::uint8_t>(longClass.begin(), longClass.end()), Bytes("01 'A' 00 00")));
  // Writing back what was read must reproduce the hand-written bytes exactly, prefix and 255-byte
  // class name included.
  EXPECT_EQ(FormToBinary(ParseFormBinary(handWritten)), handWritten);
}

TEST(FormBinary, RefusesToWriteWhatTheFormatCannotHold) {
  TFormObject noClass = FormWithProperty("P", TFormValue::Integer(1));
  noClass.className.clear();
  TFormObject longClass = FormWithProperty("P", TFormValue::Integer(1));
  longClass.className.assign(240, 'T');
  TFormObject longName = FormWithProperty("P", TFormValue::Integer(1));
  longName.name.assign(256, 'n');
  const struct {
    TFormObject form;
    std::string message;
  } cases[] = {
      {noClass, "Object 'A' has no class name"},
      {longClass, "Class name longer than 239 bytes: '" + std::string(40, 'T') + "...'"},
      {longName, "Object name longer than 255 bytes: '" + std::string(40, 'n') + "...'"},
      {FormWithProperty("", TFormValue::Integer(1)), "Empty property name"},
      {FormWithProperty(std::string(256, 'P'), TFormValue::Integer(1)),
       "Property name longer than 255 bytes: '" + std::string(40, 'P') + "...'"},
      {FormWithProperty("P", TFormValue::Ident(std::string(256, 'i'))),
       "Identifier longer than 255 bytes: '" + std::string(40, 'i') + "...'"},
      {FormWithProperty("P", TFormValue::Set({"a", ""})), "Empty set element"},
      {FormWithProperty("P", TFormValue::Collection({{{"", TFormValue::Nil(), 0}}})), "Empty property name"},
  };
  // The messages cut an over-long name to its first 40 characters followed by "...". An empty
  // property name is refused inside a collection item as well as on an object.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      FormToBinary(c.form);
      ADD_FAILURE() << "no error";
    } catch (const EWriteError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}
