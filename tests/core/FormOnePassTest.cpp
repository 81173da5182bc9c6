// The conversions between the notations go from reader to writer in one pass;
// the tree path reads into a TFormObject and writes that. Both must give the
// same bytes for every form and the same error for every fault.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <typeinfo>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormConvert.h"
#include "platform/core/FormText.h"
#include "tests/core/FormTestSupport.h"

using namespace vcl;
using formtest::Bytes;

namespace {

std::string AsString(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What a conversion produced: its bytes, or the class and message of what it
// raised.
struct TOutcome {
  std::string bytes;
  std::string error;
  friend bool operator==(const TOutcome&, const TOutcome&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TOutcome& outcome) {
    if (!outcome.error.empty()) return out << "raised " << outcome.error;
    return out << outcome.bytes.size() << " bytes:\n" << outcome.bytes;
  }
};

template <typename Convert>
TOutcome Outcome(Convert convert) {
  try {
    return {convert(), ""};
  } catch (const Exception& e) {
    return {"", std::string(typeid(e).name()) + ": " + e.Message()};
  }
}

TOutcome TreeTextToBinary(std::string_view text) {
  return Outcome([&] { return AsString(FormToBinary(ParseFormText(text))); });
}

TOutcome TreeBinaryToText(std::string_view image) {
  return Outcome([&] { return FormToText(ParseFormBinary(AsBytes(image))); });
}

// Reader straight into writer, without the fallback of the stream conversions.
TOutcome OnePassTextToBinary(std::string_view text) {
  return Outcome([&] {
    std::vector<std::uint8_t> image;
    TFormBinaryWriter writer(image);
    ReadFormText(text, writer);
    return AsString(image);
  });
}

TOutcome OnePassBinaryToText(std::string_view image) {
  return Outcome([&] {
    std::string text;
    TFormTextWriter writer(text);
    ReadFormBinary(AsBytes(image), writer);
    return text;
  });
}

// The stream conversion onto an output that already holds something, which a
// failed conversion must leave as it was.
template <typename Convert>
TOutcome StreamOutcome(Convert convert, std::string_view input) {
  TMemoryStream in;
  in.LoadFromString(input);
  TMemoryStream out;
  out.LoadFromString("kept");
  out.Seek(0, soEnd);
  const TOutcome outcome = Outcome([&] {
    convert(in, out);
    return out.DataString().substr(4);
  });
  if (!outcome.error.empty()) {
    EXPECT_EQ(out.DataString(), "kept") << "a failed conversion wrote to its output";
  }
  return outcome;
}

TOutcome StreamTextToBinary(std::string_view text) { return StreamOutcome(ObjectTextToBinary, text); }
TOutcome StreamBinaryToText(std::string_view image) { return StreamOutcome(ObjectBinaryToText, image); }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string OneProperty(const std::string& value) { return "object A: T\n  P = " + value + "\nend\n"; }

// Panels of labels, as the benchmark generates them.
std::string GeneratedFormText(int objects) {
  std::string text = "object Generated: TGeneratedForm\n  Caption = 'Generated'\n  Ratio = 1.25\n";
  for (int index = 1; index < objects; ++index) {
    text += "  object Panel" + std::to_string(index) + ": TPanel\n    Left = " + std::to_string(index % 300) +
            "\n    Caption = 'Caption of control number " + std::to_string(index) + "'\n" +
            "    Anchors = [akLeft, akTop]\n    OnClick = ControlClick\n";
    for (int label = 0; label < 9 && index + 1 < objects; ++label, ++index)
      text += "    object Label" + std::to_string(index + 1) + ": TLabel\n      Top = " +
              std::to_string(16 * (index % 40)) + "\n      Font.Height = -11\n    end\n";
    text += "  end\n";
  }
  return text + "end\n";
}

// Forms in text that between them use every value kind, header and layout
// rule of both notations.
std::vector<std::string> TextForms() {
  const std::string dir = VX_TEST_FORMS_DIR;
  std::vector<std::string> forms = {
      std::string(formtest::WizardFormText),
      std::string(formtest::AllValueKindsFormText),
      ReadFile(dir + "/ProbeBase.dfm"),
      ReadFile(dir + "/ProbeDerived.dfm"),
      ReadFile(dir + "/EmbeddedProbe.dfm"),
      ReadFile(dir + "/../../demo/vxWizards1.dfm"),
      ReadFile(dir + "/../../demo/vxWizardsDemoFrm.dfm"),
      ReadFile(dir + "/../../runtime/vxWizards.dfm"),
      GeneratedFormText(120),
      // Headers: unnamed, named with nothing before the colon, positions.
      "inherited A: T [3]\n  inline B: U [-2]\n  end\n  object : V\n  end\n  object W\n  end\nend\n",
      // Text the writer never writes: a byte order mark, CR LF and lone CR
      // line ends, tabs, odd spacing, keywords in any case, joined strings.
      "\xEF\xBB\xBFOBJECT A:T\r\n\tP='a'+\r\n'b'#13#10'c'\rQ = [ x ,y ]\r\n  R=( 1 2 )End\r\n",
      // Integers at each tag boundary, in decimal and hex.
      OneProperty("(0 -1 127 128 -128 -129 32767 32768 -32768 -32769 2147483647 2147483648 -2147483648 "
                  "-2147483649 9223372036854775807 -9223372036854775808 $FF $7FFFFFFF $FFFFFFFFFFFFFFFF -$10)"),
      // Floats: zero and negative zero, denormals, the largest, suffixes.
      OneProperty("(0.0 -0.0 1.5 -2.25E3 1E20 1E-5 100.0 0.1 123456789.125 3.6E-4951 1.18E-4932 1.1E4932 "
                  "-1.1E4932 1.5s 2.5c 3.5d 5E-324)"),
      // Strings: quotes, codes, UTF-8, a non-UTF-8 byte, #0, a surrogate pair.
      OneProperty("('' 'It''s' #0 #13#10 'a'#9'b' 'Grüße €' #$20AC #55357#56832 #128#255 '\xE9t\xE9' "
                  "'\xF0\x9F\x98\x80' '''' #39)"),
      // Long strings: the pieces of 64 bytes, a character on the cut, the
      // short string limit and one byte past it.
      OneProperty("'" + std::string(64, 'x') + "'"),
      OneProperty("'" + std::string(65, 'x') + "'"),
      OneProperty("'" + std::string(63, 'x') + "€€'"),
      OneProperty("'" + std::string(255, 'y') + "'"),
      OneProperty("'" + std::string(256, 'y') + "'"),
      OneProperty("'" + std::string(1000, 'z') + "'#13'" + std::string(100, '\'') + "'"),
      // Binary data on the line limit and past it.
      OneProperty("{}"),
      OneProperty("{" + std::string(64, 'A') + "}"),
      OneProperty("{" + std::string(66, 'b') + "}"),
      // Sets, identifiers, dotted names, nil and booleans.
      "object A: T\n  S = []\n  E = [a, 1, Form2.X]\n  I = Form2.Button1\n  N = nil\n  B = True\n  F = false\n"
      "  Font.Style = [fsBold]\nend\n",
      // Lists and collections inside one another, empty and not.
      OneProperty("(() <> <item end> (<item P = (1 (2 <item Q = {00} end item end>)) end>))"),
      OneProperty("<item A = 1 B = <item C = (x 'y') end> end item end>"),
  };
  return forms;
}

// Binary images with what only other writers put there: wide strings, the
// single, currency and date tags, integers wider than needed, long strings
// that would fit a short one, bytes that are not UTF-8.
std::vector<std::string> BinaryOnlyForms() {
  return {
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'W' 12 05 00 00 00 41 00 AC 20 3D D8 00 DE E9 00 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'W' 12 00 00 00 00 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'S' 0F 00 00 C0 3F 01 'C' 10 39 30 00 00 00 00 00 00"
                     " 01 'D' 11 00 00 00 00 00 00 04 40 01 'Z' 0F 00 00 00 80 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'I' 13 05 00 00 00 00 00 00 00 01 'J' 04 FF FF FF FF"
                     " 01 'K' 03 80 00 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'L' 0C 03 00 00 00 'abc' 01 'M' 06 04 E9 0D 27 80 00 00")),
      AsString(Bytes("'TPF0' F3 02 00 01 'T' 00 00 00")),
      AsString(Bytes("'TPF0' F1 01 'T' 01 'A' 00 F6 13 07 00 00 00 00 00 00 00 01 'U' 00 00 00 00")),
  };
}

}  // namespace

TEST(FormOnePass, TextToBinaryGivesTheTreePathsBytes) {
  for (const std::string& text : TextForms()) {
    SCOPED_TRACE(text.substr(0, 200));
    const TOutcome tree = TreeTextToBinary(text);
    ASSERT_EQ(tree.error, "");
    EXPECT_EQ(OnePassTextToBinary(text), tree);
    EXPECT_EQ(StreamTextToBinary(text), tree);

    // The resource holds the same image behind its header.
    TMemoryStream in;
    in.LoadFromString(text);
    TMemoryStream resource;
    ObjectTextToResource(in, resource);
    const TFormObject form = ParseFormText(text);
    EXPECT_EQ(AsString(resource.Bytes()), AsString(WrapFormResource(form.className, FormToBinary(form))));
  }
}

TEST(FormOnePass, BinaryToTextGivesTheTreePathsText) {
  std::vector<std::string> images = BinaryOnlyForms();
  for (const std::string& text : TextForms()) images.push_back(TreeTextToBinary(text).bytes);
  for (const std::string& image : images) {
    SCOPED_TRACE(TreeBinaryToText(image).bytes.substr(0, 200));
    const TOutcome tree = TreeBinaryToText(image);
    ASSERT_EQ(tree.error, "");
    EXPECT_EQ(OnePassBinaryToText(image), tree);
    EXPECT_EQ(StreamBinaryToText(image), tree);

    TMemoryStream resource;
    resource.LoadFromBytes(WrapFormResource("TFORM", AsBytes(image)));
    TMemoryStream text;
    ObjectResourceToText(resource, text);
    EXPECT_EQ(text.DataString(), tree.bytes);
  }
}

// Each input has a fault of reading or of writing, or several: the
// conversions raise what the tree path raises and write nothing.
TEST(FormOnePass, ConversionsRaiseTheTreePathsErrors) {
  const std::string longName(256, 'N');
  const std::string deepObjects = [] {
    std::string text;
    for (int i = 0; i <= MaxFormNesting; ++i) text += "object A: T\n";
    for (int i = 0; i <= MaxFormNesting; ++i) text += "end\n";
    return text;
  }();
  const std::string texts[] = {
      "",
      "object A: T\n",
      "object A: T\n  P = 'open\nend\n",
      "object A: T\n  P = 99999999999999999999\nend\n",
      "object A: T\n  P = 1E5000\nend\n",
      "object A: T\n  P = #55296\nend\n",
      "object A: T\n  P = {0F1}\nend\n",
      "object A: T\n  P = {0G}\nend\n",
      "object A: T\n  P = (1 2\nend\n",
      "object A: T\n  P = <item Q = 1 end\nend\n",
      "object A: T\nend\nextra",
      "object A: T [9999999999]\nend\n",
      deepObjects,
      OneProperty(std::string(MaxFormNesting, '(') + std::string(MaxFormNesting, ')')),
      // Faults of writing only: names and class names the format cannot hold.
      "object " + longName + ": T\nend\n",
      "object A: T" + std::string(239, 'C') + "\nend\n",
      "object A: T\n  " + longName + " = 1\nend\n",
      OneProperty(longName),
      OneProperty("[" + longName + "]"),
      // A fault of writing before one of reading: reading fails first, as it
      // did when the whole form was read before any of it was written.
      "object A: T\n  " + longName + " = 1\n  Q = 'open\nend\n",
      "object " + longName + ": T\n  P = )\nend\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 120));
    const TOutcome tree = TreeTextToBinary(text);
    ASSERT_NE(tree.error, "");
    EXPECT_EQ(StreamTextToBinary(text), tree);
    EXPECT_NE(OnePassTextToBinary(text).error, "");
  }

  const std::string images[] = {
      "",
      "TPF",
      "TPFX",
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 02")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 14 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 00 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 00 00 00")),
      AsString(Bytes("'TPF0' 00 01 'A' 00 00")),
      AsString(Bytes("'TPF0' F8 01 'T' 01 'A' 00 00")),
      AsString(Bytes("'TPF0' F2 06 01 'x' 01 'T' 01 'A' 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 0C FF FF 00 00 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 12 01 00 00 00 00 D8 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 0E 02 00 00 00")),
      // Faults of writing only: what the text notation cannot express.
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 05 00 00 00 00 00 00 00 80 FF 7F 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 05 00 00 00 00 00 00 00 C0 FF 7F 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 03 'A B' 00 00")),
      AsString(Bytes("'TPF0' 03 'T.U' 01 'A' 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 03 'end' 02 01 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 07 02 '1x' 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 0B 03 'a-b' 00 00 00")),
      // A fault of writing before one of reading.
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 07 02 '1x' 01 'Q' 14 00 00")),
      AsString(Bytes("'TPF0' 01 'T' 03 'A B' 00 00 00")),
  };
  for (const std::string& image : images) {
    SCOPED_TRACE(testing::PrintToString(std::vector<std::uint8_t>(image.begin(), image.end())));
    const TOutcome tree = TreeBinaryToText(image);
    ASSERT_NE(tree.error, "");
    EXPECT_EQ(StreamBinaryToText(image), tree);
    EXPECT_NE(OnePassBinaryToText(image).error, "");
  }
}

// Where the first fault is one of writing and a later one of reading, one
// pass meets the writing fault first; the conversion still reports the
// reading fault, as the tree path does.
TEST(FormOnePass, AReadingFaultFurtherOnWinsOverAnEarlierWritingFault) {
  const std::string text = "object A: T\n  " + std::string(256, 'N') + " = 1\n  Q = 'open\nend\n";
  EXPECT_EQ(OnePassTextToBinary(text).error.find("EParserError"), std::string::npos);
  EXPECT_NE(StreamTextToBinary(text).error.find("Unterminated string on line 3"), std::string::npos)
      << StreamTextToBinary(text);

  const std::string image = AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'P' 07 02 '1x' 01 'Q' 14 00 00"));
  EXPECT_NE(OnePassBinaryToText(image).error.find("Invalid identifier"), std::string::npos);
  EXPECT_NE(StreamBinaryToText(image).error.find("Unknown value tag $14 at offset 16"), std::string::npos)
      << StreamBinaryToText(image);
}

// Seeded edits of the forms above: whatever one pass gives, the tree path
// gives too, and where one pass fails the tree path fails as well.
TEST(FormOnePass, EditedFormsConvertAsTheTreePathDoes) {
  std::mt19937 random(0x0A55u);
  const auto below = [&](std::size_t bound) { return static_cast<std::size_t>(random() % bound); };
  const auto edit = [&](std::string input) {
    for (std::size_t edits = 1 + below(3); edits > 0; --edits) {
      const std::size_t at = below(input.size() + 1);
      const std::string_view meaningful = "'#$()[]{}<>=+-.:, \n0179AEFe\x01\x06\x07\x0C\x12\x13\xF1\xFF";
      switch (below(3)) {
        case 0: input.insert(at, 1, meaningful[below(meaningful.size())]); break;
        case 1: input.erase(at, 1 + below(4)); break;
        case 2:
          if (at < input.size()) input[at] = static_cast<char>(random());
          break;
      }
    }
    return input;
  };
  const std::vector<std::string> texts = TextForms();
  for (int i = 0; i < 2000; ++i) {
    const std::string& seed = texts[below(texts.size())];
    const bool binary = i % 2 == 1;
    const std::string input = edit(binary ? TreeTextToBinary(seed).bytes : seed);
    const TOutcome tree = binary ? TreeBinaryToText(input) : TreeTextToBinary(input);
    const TOutcome onePass = binary ? OnePassBinaryToText(input) : OnePassTextToBinary(input);
    if (tree.error.empty()) ASSERT_EQ(onePass, tree) << "edit " << i;
    else ASSERT_NE(onePass.error, "") << "edit " << i;
    ASSERT_EQ(binary ? StreamBinaryToText(input) : StreamTextToBinary(input), tree) << "edit " << i;
  }
}
