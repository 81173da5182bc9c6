/*
 * Tests the text notation of form descriptions in both directions: ParseFormText reads text into a
 * TFormObject tree and FormToText writes a tree back, with FormToBinary and ParseFormBinary used
 * to check that text and binary agree. The helpers wrap a single value in a minimal Form1 object,
 * so ParseValueText and WrittenValue test one value at a time, and most value tests check both
 * directions. Other tests cover object headers and line counting, character codes and UTF-8,
 * extended-precision floats, the choice of line break, and the exact detail and line reported for
 * malformed input or for trees that cannot be written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormText.h"
#include "platform/core/Utf8.h"
#include "tests/core/FormTestSupport.h"

using namespace vcl;

namespace {

// Builds the root "object Form1: TForm1" with one property whose line is 0, so trees built here
// compare only by content.
TFormObject FormWithProperty(const std::string& name, TFormValue value) {
  TFormObject form;
  form.name = "Form1";
  form.className = "TForm1";
  form.properties.push_back({name, std::move(value), 0});
  return form;
}

TFormValue ParseValueText(const std::string& valueText) {
  // The value text is spliced after "Value = ", so a value that spans lines, such as "(\n  1
  // ...)", is parsed as part of the whole form, and its errors surface as EParserError from here.
  const TFormObject form = ParseFormText("object Form1: TForm1\n  Value = " + valueText + "\nend\n");
  EXPECT_EQ(form.properties.size(), 1u);
  // at(0) throws if the parse produced no property, so the failure shows up as an exception rather
  // than an out-of-range read.
  return form.properties.at(0).value;
}

// What FormToText writes after "Value = " for a lone property.
std::string WrittenValue(const TFormValue& value) {
  // WrittenValue(TFormValue::Integer(12)) sees "object Form1: TForm1\n  Value = 12\nend\n" and
  // returns "12"; a value that spans lines keeps its inner breaks and indentation.
  const std::string text = FormToText(FormWithProperty("Value", value));
  const std::string head = "object Form1: TForm1\n  Value = ";
  const std::string tail = "\nend\n";
  EXPECT_TRUE(text.starts_with(head) && text.ends_with(tail)) << text;
  return text.substr(head.size(), text.size() - head.size() - tail.size());
}

TFormProperty Property(std::string name, TFormValue value) { return {std::move(name), std::move(value), 0}; }

}  // namespace

TEST(FormText, ReadsEveryKindOfValue) {
  const struct {
    std::string text;
    TFormValue expected;
  } cases[] = {
      {"12", TFormValue::Integer(12)},
      {"-3", TFormValue::Integer(-3)},
      {"$FF", TFormValue::Integer(255)},
      {"-$10", TFormValue::Integer(-16)},
      {"$FFFFFFFFFFFFFFFF", TFormValue::Integer(-1)},
      {"9223372036854775807", TFormValue::Integer(std::numeric_limits<std::int64_t>::max())},
      {"-9223372036854775808", TFormValue::Integer(std::numeric_limits<std::int64_t>::min())},
      {"1.5", TFormValue::Float(1.5L)},
      {"-2.25E3", TFormValue::Float(-2250.0L)},
      {"1e-5", TFormValue::Float(1e-5L)},
      {"0.1", TFormValue::Float(0.1L)},
      {"2.5s", TFormValue::Float(2.5L)},
      {"12C", TFormValue::Float(12.0L)},
      {"1.25d", TFormValue::Float(1.25L)},
      {"''", TFormValue::String("")},
      {"'it''s'", TFormValue::String("it's")},
      {"'a'#13#10'b'", TFormValue::String("a\r\nb")},
      {"#$41#66'c'", TFormValue::String("ABc")},
      {"'x'#0'y'", TFormValue::String(std::string("x\0y", 3))},
      {"#8364", TFormValue::String("\xE2\x82\xAC")},
      {"#55357#56832", TFormValue::String("\xF0\x9F\x98\x80")},
      {"'caf\xC3\xA9'", TFormValue::String("caf\xC3\xA9")},
      {"'ab' +\n    'cd' + #33", TFormValue::String("abcd!")},
      {"alClient", TFormValue::Ident("alClient")},
      {"Form2.Button1", TFormValue::Ident("Form2.Button1")},
      {"TRUE", TFormValue::Boolean(true)},
      {"false", TFormValue::Boolean(false)},
      {"Nil", TFormValue::Nil()},
      {"[]", TFormValue::Set({})},
      {"[akLeft, akTop]", TFormValue::Set({"akLeft", "akTop"})},
      {"[0,3]", TFormValue::Set({"0", "3"})},
      {"()", TFormValue::List({})},
      {"(\n  1 'a'\n  (2 3) nil)",
       TFormValue::List({TFormValue::Integer(1), TFormValue::String("a"),
                         TFormValue::List({TFormValue::Integer(2), TFormValue::Integer(3)}), TFormValue::Nil()})},
      {"<>", TFormValue::Collection({})},
      {"<\n  item\n    Width = 50\n    Text = 'a'\n  end\n  item\n  end>",
       TFormValue::Collection(
           {{Property("Width", TFormValue::Integer(50)), Property("Text", TFormValue::String("a"))}, {}})},
      {"{}", TFormValue::Binary({})},
      {"{\n  0A1b\n  FF}", TFormValue::Binary({0x0A, 0x1B, 0xFF})},
  };
  // Each case is parsed as the only property of a form, and the result is compared as a whole
  // TFormValue, kind included.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseValueText(c.text), c.expected);
  }
}

TEST(FormText, ReadsObjectHeadersNestingAndLines) {
  const TFormObject form = ParseFormText(
      "\xEF\xBB\xBFOBJECT Form1: TForm1 [1]\r\n"
      "  Font.Name = 'Tahoma'\r\n"
      "  inherited Place: TPanel\r\n"
      "  END\r\n"
      "  inline Frame1: TFrame1 [0]\r\n"
      "    object TLabel\r\n"
      "    end\r\n"
      "    object : TEdit\r\n"
      "    end\r\n"
      "  end\r\n"
      "end\r\n");

  EXPECT_EQ(form.kind, TObjectKind::Object);
  EXPECT_EQ(form.name, "Form1");
  EXPECT_EQ(form.className, "TForm1");
  EXPECT_EQ(form.childPos, 1);
  ASSERT_EQ(form.properties.size(), 1u);
  EXPECT_EQ(form.properties[0].name, "Font.Name");
  EXPECT_EQ(form.properties[0].line, 2);
  ASSERT_EQ(form.children.size(), 2u);

  const TFormObject& place = form.children[0];
  EXPECT_EQ(place.kind, TObjectKind::Inherited);
  EXPECT_EQ(place.name, "Place");
  // An "inherited" header without brackets leaves childPos empty, while "[0]" on the inline frame
  // gives 0, so a position of zero stays distinct from no position.
  EXPECT_FALSE(place.childPos.has_value());
  EXPECT_EQ(place.line, 3);

  const TFormObject& frame = form.children[1];
  EXPECT_EQ(frame.kind, TObjectKind::Inline);
  EXPECT_EQ(frame.childPos, 0);
  ASSERT_EQ(frame.children.size(), 2u);
  // Both "object TLabel" and "object : TEdit" read as unnamed children; in the first the lone word
  // is the class name.
  for (const TFormObject& unnamed : frame.children) EXPECT_EQ(unnamed.name, "");
  EXPECT_EQ(frame.children[0].className, "TLabel");
  EXPECT_EQ(frame.children[1].className, "TEdit");
}

// AllValueKindsFormText is written in FormToText's own layout, so read-then-write must reproduce
// it byte for byte.
TEST(FormText, WritesTheLayoutTheIdeShows) {
  const std::string text(formtest::AllValueKindsFormText);

  const TFormObject form = ParseFormText(text);
  EXPECT_EQ(FormToText(form), text);
  // Besides the text being identical, reparsing the output must give an equal tree, which checks
  // the reader and the writer against each other.
  EXPECT_EQ(ParseFormText(FormToText(form)), form);
}

// The wizard text comes in the IDE's layout, trailing newline included, and must survive a read
// and a write with no change.
TEST(FormText, WizardFormReadsAndWritesBackIdentically) {
  const TFormObject form = ParseFormText(formtest::WizardFormText);
  EXPECT_EQ(FormToText(form), formtest::WizardFormText);
}

TEST(FormText, WritesValuesSoTheyReadBackTheSame) {
  // 63 single-byte characters followed by a three-byte sequence add up to 66 bytes. In the layout
  // test, pieces run to 64 bytes, so the first piece here stops after 63.
  const std::string longUtf8 = std::string(63, 'a') + "\xE2\x82\xAC" + "b";
  const struct {
    TFormValue value;
    std::string written;
  } cases[] = {
      {TFormValue::Integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {TFormValue::Float(1.5L), "1.5"},
      {TFormValue::Float(100.0L), "100.0"},
      {TFormValue::Float(0.1L), "0.1"},
      {TFormValue::Float(-0.0L), "-0.0"},
      {TFormValue::Float(1e20L), "1E20"},
      {TFormValue::Float(-2.5e-7L), "-2.5E-7"},
      {TFormValue::String("quote ' and DEL\x7F"), "'quote '' and DEL'#127"},
      {TFormValue::String(std::string("\0\x1F", 2)), "#0#31"},
      {TFormValue::String("caf\xC3\xA9"), "'caf\xC3\xA9'"},
      // A piece ends before a UTF-8 sequence rather than in the middle of it.
      {TFormValue::String(longUtf8), "'" + std::string(63, 'a') + "' +\n    '\xE2\x82\xAC" + "b'"},
      {TFormValue::Set({"0", "-$1F", "a.b"}), "[0, -$1F, a.b]"},
  };
  // Each expected text is checked both ways: the value must write as that text, and the text must
  // read back to an equal value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(WrittenValue(c.value), c.written);
    EXPECT_EQ(ParseValueText(c.written), c.value);
  }
}

// #128 to #255 are the characters U+0080 to U+00FF, as every other #n is a
// character; what is written back is valid UTF-8, with #n only for controls.
TEST(FormText, CharacterCodesAbove127AreCharactersNotBytes) {
  // Code 160 is written raw inside quotes, while 128 to 159 and 127 stay as #n. In the last case,
  // a valid two-byte sequence followed by a lone C3 byte reads that lone byte as code 0xC3, which
  // becomes C3 83.
  const struct {
    std::string text;
    std::string value;
    std::string written;
  } cases[] = {
      {"'Copyright '#169' 2000'", "Copyright \xC2\xA9 2000", "'Copyright \xC2\xA9 2000'"},
      {"'Men'#233'ndez'", "Men\xC3\xA9ndez", "'Men\xC3\xA9ndez'"},
      {"#255#$FF", "\xC3\xBF\xC3\xBF", "'\xC3\xBF\xC3\xBF'"},
      {"#128'x'#159#160", "\xC2\x80x\xC2\x9F\xC2\xA0", "#128'x'#159'\xC2\xA0'"},
      {"'1999'#8211'2000 '#169#127", "1999\xE2\x80\x93" "2000 \xC2\xA9\x7F", "'1999\xE2\x80\x93" "2000 \xC2\xA9'#127"},
      // Bytes of an 8-bit file that are not UTF-8 read as the characters of their codes.
      {"'Men\xE9ndez \xA9'", "Men\xC3\xA9ndez \xC2\xA9", "'Men\xC3\xA9ndez \xC2\xA9'"},
      {"'\xC3\xA9\xC3'", "\xC3\xA9\xC3\x83", "'\xC3\xA9\xC3\x83'"},
  };
  // Each case checks the text as read, then the value as written, and the written form is not
  // always the same as the input text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseValueText(c.text), TFormValue::String(c.value));
    EXPECT_EQ(WrittenValue(TFormValue::String(c.value)), c.written);
  }
}

// A string from a binary form holds whatever bytes its writer put there; a byte
// that is not UTF-8 goes to text as the character of its code, never raw.
TEST(FormText, WritesBytesThatAreNotUtf8AsTheirCharacters) {
  // In "\xA9\x85\xFF", the middle byte is code 133, which lies in the 128 to 159 control range, so
  // it is written as #133 while the other two bytes go inside quotes. In the cut-short, overlong
  // and surrogate cases, every byte is taken on its own as the character of its code.
  const struct {
    std::string value;
    std::string written;
  } cases[] = {
      {"Men\xE9ndez", "'Men\xC3\xA9ndez'"},
      {"\xA9\x85\xFF", "'\xC2\xA9'#133'\xC3\xBF'"},
      {"\xE2\x80", "'\xC3\xA2'#128"},             // cut short
      {"\xC0\xAF", "'\xC3\x80\xC2\xAF'"},         // overlong
      {"\xED\xA0\x80", "'\xC3\xAD\xC2\xA0'#128"},  // a surrogate
  };
  // Only writing is checked here, because the text written back holds re-encoded characters and no
  // longer reads as the original bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(WrittenValue(TFormValue::String(c.value)), c.written);
  }
}

TEST(FormText, CharacterCodesRoundTripThroughBinaryExactly) {
  // The expected text after the binary round trip holds the characters from fromCodes as literal
  // UTF-8. Only #13, #10 and #128 remain as codes, because they are controls.
  const std::string text =
      "object Form1: TForm1\n"
      "  Caption = 'Copyright \xC2\xA9 2000 Men\xC3\xA9ndez \xC3\xBF'\n"
      "  Hint = '1999\xE2\x80\x93" "2000'#13#10#128\n"
      "end\n";
  const TFormObject fromCodes = ParseFormText(
      "object Form1: TForm1\n"
      "  Caption = 'Copyright '#169' 2000 Men'#233'ndez '#255\n"
      "  Hint = '1999'#8211'2000'#13#10#128\n"
      "end\n");
  // The form goes from text to binary to text and is then compared, so a code that was stored as
  // raw bytes in the binary would show up as a mismatch here.
  const std::vector<std::uint8_t> binary = FormToBinary(fromCodes);
  const std::string backToText = FormToText(ParseFormBinary(binary));
  EXPECT_EQ(backToText, text);
  // Rewriting the text output as binary must give the same bytes as the first conversion, so the
  // literal characters and the #n codes are equivalent.
  EXPECT_EQ(FormToBinary(ParseFormText(backToText)), binary);
  // Walks the output one decoded character at a time, moving by c.length, so a single invalid
  // sequence anywhere stops the test at its byte offset.
  for (std::size_t pos = 0; pos < backToText.size();) {
    const TUtf8Char c = DecodeUtf8(std::string_view(backToText).substr(pos));
    ASSERT_TRUE(c.valid) << "invalid UTF-8 at byte " << pos;
    pos += c.length;
  }
}

TEST(FormText, FloatsReadBackToTheSameExtendedValue) {
  using limits = std::numeric_limits<long double>;
  // Covers the extremes of long double: max, lowest, min, denorm_min, and a subnormal value of
  // min() / 3. 1e-4000L lies beyond the range of double, and 0x1.fffffffffffffffep0L uses a 64-bit
  // mantissa, so the text must carry full extended precision to read back to an equal value.
  const long double values[] = {limits::max(),         limits::lowest(),  limits::min(),  limits::denorm_min(),
                                limits::min() / 3,     1.0L / 3,          -2.0L / 7,      123456789.125L,
                                limits::epsilon(),     1e-4000L,          6.02214076e23L, 0x1.fffffffffffffffep0L};
  for (const long double value : values) {
    const std::string written = WrittenValue(TFormValue::Float(value));
    SCOPED_TRACE(written);
    EXPECT_EQ(ParseValueText(written), TFormValue::Float(value));
  }
}

TEST(FormText, WritesCrLfLineBreaksWhenAsked) {
  TFormObject form = FormWithProperty("Items", TFormValue::List({TFormValue::Integer(1)}));
  // With TTextLineBreak::CrLf, every line ends in CR LF, including the break inside the list and
  // the one after the final "end".
  EXPECT_EQ(FormToText(form, TTextLineBreak::CrLf), "object Form1: TForm1\r\n  Items = (\r\n    1)\r\nend\r\n");
}

TEST(FormText, RejectsMalformedInputWithTheLineAndWhatWasExpected) {
  // Together with the root object, 256 nested parentheses make 257 levels, one more than
  // MaxFormNesting allows.
  const std::string deepList = std::string(MaxFormNesting, '(') + std::string(MaxFormNesting, ')');
  const struct {
    std::string text;
    int line;
    std::string detail;
  } cases[] = {
      {"", 1, "Expected 'object', 'inherited' or 'inline' but found end of text"},
      {"form Form1: TForm1\nend", 1, "Expected 'object', 'inherited' or 'inline' but found 'form'"},
      {"object Form1: 5\nend", 1, "Expected class name but found '5'"},
      {"object A.B: T\nend", 1, "Expected object name or class name but found 'A.B'"},
      {"object A: T [x]\nend", 1, "Expected child position but found 'x'"},
      {"object A: T [1\nend", 2, "Expected ']' but found 'end'"},
      {"object A: T [99999999999]\nend", 1, "Child position out of range '99999999999'"},
      {"object A: T\n  Left 1\nend", 2, "Expected '=' but found '1'"},
      {"object A: T\n  Left = )\nend", 2, "Expected value but found ')'"},
      {"object A: T\n  Left = 1 @\nend", 2, "Expected 'end' but found '@'"},
      {"object A: T\n  Left = 1\x01\nend", 2, "Expected 'end' but found character #1"},
      {"object A: T\n  object B: T\n  end\n  Top = 2\nend", 4, "Expected 'end' but found 'Top'"},
      {"object A: T\nend\nobject B: T\nend", 3, "Expected end of text but found 'object'"},
      {"object A: T\n  Left = 1\n", 3, "Expected 'end' but found end of text"},
      {"object A: T\n  Left = 12abc\nend", 2, "Invalid number '12abc'"},
      {"object A: T\n  Left = 1.\nend", 2, "Invalid number '1.'"},
      {"object A: T\n  Left = $\nend", 2, "Invalid number '$'"},
      {"object A: T\n  Left = 99999999999999999999\nend", 2, "Integer out of range '99999999999999999999'"},
      {"object A: T\n  Left = $10000000000000000\nend", 2, "Integer out of range '$10000000000000000'"},
      {"object A: T\n  Ratio = 1E5000\nend", 2, "Float out of range '1E5000'"},
      {"object A: T\n  Caption = 'abc\nend", 2, "Unterminated string"},
      {"object A: T\n  Caption = #1114112\nend", 2, "Invalid character code '#1114112'"},
      {"object A: T\n  Caption = #55357'x'\nend", 2, "Invalid character code '#55357'"},
      {"object A: T\n  Caption = #56832\nend", 2, "Invalid character code '#56832'"},
      {"object A: T\n  Caption = #\nend", 2, "Invalid character code '#'"},
      {"object A: T\n  Caption = 'a' +\n    Foo\nend", 3, "Expected string but found 'Foo'"},
      {"object A: T\n  Caption = 'a' + 'b' 'c'\nend", 2, "Expected 'end' but found string 'c'"},
      {"object A: T\n  Anchors = [akLeft akTop]\nend", 2, "Expected ',' or ']' but found 'akTop'"},
      {"object A: T\n  Anchors = [akLeft,]\nend", 2, "Expected set element but found ']'"},
      {"object A: T\n  Items = (1 2\n", 3, "Expected ')' but found end of text"},
      {"object A: T\n  Items = (1 =)\nend", 2, "Expected value but found '='"},
      {"object A: T\n  Items = <\n    Foo = 1\n  >\nend", 3, "Expected 'item' or '>' but found 'Foo'"},
      {"object A: T\n  Items = <\n    item\n      3\n    end>\nend", 4, "Expected property or 'end' but found '3'"},
      {"object A: T\n  Data = {0A1\n  }\nend", 3, "Odd number of hex digits in binary data"},
      {"object A: T\n  Data = {0G}\nend", 2, "Expected hex digit but found 'G'"},
      {"object A: T\n  Data = {0A\n", 3, "Expected '}' but found end of text"},
      // A lone CR ends a line too.
      {"object A: T\r  Left = 1\r  Top = )\rend", 3, "Expected value but found ')'"},
      {"object A: T\r\n\r\r\n  Data = {\r0A\r0}", 6, "Odd number of hex digits in binary data"},
      // Control characters and bytes that are not UTF-8 never reach a terminal raw.
      {"object A: T\n  Caption = 'a' 'b\x1B[2Jc\x07'\nend", 2, "Expected 'end' but found string 'b'#27'[2Jc'#7"},
      {"object A: T\n  Left = 1\x1B\nend", 2, "Expected 'end' but found character #27"},
      {"object A: T\n  Left = 12\x9B\x1B\nend", 2, "Invalid number '12'#155"},
      {"object A: T\n  Deep = " + deepList + "\nend", 2, "Nesting deeper than 256 levels"},
  };
  // Any parse that succeeds is a failure. A parse that fails must match both the detail text and
  // the line, so a correct message on the wrong line also fails.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseFormText(c.text);
      ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Detail(), c.detail);
      EXPECT_EQ(e.Line(), c.line);
    }
  }
}

TEST(FormText, RefusesToWriteWhatWouldNotReadBack) {
  // A class name with a space, or an object name with a dot, would not read back as one name, even
  // though property names may contain dots.
  TFormObject badClass = FormWithProperty("Left", TFormValue::Integer(1));
  badClass.className = "T Form";
  TFormObject badName = FormWithProperty("Left", TFormValue::Integer(1));
  badName.name = "a.b";
  const struct {
    TFormObject form;
    std::string message;
  } cases[] = {
      {badClass, "Invalid class name 'T Form'"},
      {badName, "Invalid object name 'a.b'"},
      {FormWithProperty("end", TFormValue::Integer(1)), "Invalid property name 'end'"},
      {FormWithProperty("Font..Name", TFormValue::Integer(1)), "Invalid property name 'Font..Name'"},
      {FormWithProperty("OnClick", TFormValue::Ident("Click Me")), "Invalid identifier 'Click Me'"},
      {FormWithProperty("Anchors", TFormValue::Set({"ak Left"})), "Invalid set element 'ak Left'"},
      {FormWithProperty("Ratio", TFormValue::Float(std::numeric_limits<long double>::infinity())),
       "Cannot write a non-finite float as text"},
      {FormWithProperty("Ratio", TFormValue::List({TFormValue::Float(NAN)})), "Cannot write a non-finite float as text"},
  };
  // FormToText must throw EWriteError with exactly the expected message; returning text at all
  // counts as a failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      FormToText(c.form);
      ADD_FAILURE() << "no error";
    } catch (const EWriteError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}
