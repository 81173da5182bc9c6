#include <gtest/gtest.h>

#include <random>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormText.h"
#include "tests/core/FormTestSupport.h"

using namespace vcl;
using formtest::Bytes;

namespace {

// ---------------------------------------------------------------- nesting

enum class TNestingKind { Objects, Lists, Collections };

// A form `levels` deep (the root is the first level), in both notations,
// written out by hand so that the readers are tested without the writers.
struct TNestedForm {
  std::string text;
  std::vector<std::uint8_t> binary;
};

TNestedForm NestedForm(TNestingKind kind, int levels) {
  const auto inner = static_cast<std::size_t>(levels - 1);
  std::string value;
  std::vector<std::uint8_t> valueBytes;
  switch (kind) {
    case TNestingKind::Objects: {
      TNestedForm form;
      for (int i = 0; i < levels; ++i) form.text += "object A: T\n";
      for (int i = 0; i < levels; ++i) form.text += "end\n";
      form.binary = Bytes("'TPF0'");
      for (int i = 0; i < levels; ++i) form.binary.insert(form.binary.end(), {1, 'T', 1, 'A', 0});
      form.binary.insert(form.binary.end(), static_cast<std::size_t>(levels), 0);
      return form;
    }
    case TNestingKind::Lists:
      value = std::string(inner, '(') + std::string(inner, ')');
      valueBytes.assign(inner, 0x01);
      valueBytes.insert(valueBytes.end(), inner, 0x00);
      break;
    case TNestingKind::Collections:
      // <item P = <item P = <> end> end>: each item holds the next collection.
      for (std::size_t i = 1; i < inner; ++i) {
        value += "<item P = ";
        valueBytes.insert(valueBytes.end(), {0x0E, 0x01, 1, 'P'});
      }
      value += "<>";
      valueBytes.insert(valueBytes.end(), {0x0E, 0x00});
      for (std::size_t i = 1; i < inner; ++i) {
        value += " end>";
        valueBytes.insert(valueBytes.end(), {0x00, 0x00});
      }
      break;
  }
  TNestedForm form;
  form.text = "object A: T\n  P = " + value + "\nend\n";
  form.binary = formtest::Concat(formtest::Concat(Bytes("'TPF0' 01 'T' 01 'A' 01 'P'"), valueBytes), Bytes("00 00"));
  return form;
}

// The same tree one level deeper, built directly, for the writers.
TFormObject OneLevelDeeper(TNestingKind kind, TFormObject form) {
  switch (kind) {
    case TNestingKind::Objects: {
      TFormObject root;
      root.className = "T";
      root.children.push_back(std::move(form));
      return root;
    }
    case TNestingKind::Lists: {
      TFormValue& value = form.properties.at(0).value;
      value = TFormValue::List({value});
      return form;
    }
    case TNestingKind::Collections: {
      TFormValue& value = form.properties.at(0).value;
      value = TFormValue::Collection({{{"P", value, 0}}});
      return form;
    }
  }
  return form;
}

// ---------------------------------------------------------------- mutations

// Seeded edits of valid input: the same sequence on every run.
class TMutator {
public:
  TMutator(std::uint32_t seed, std::string alphabet) : FRandom(seed), FAlphabet(std::move(alphabet)) {}

  std::string Mutate(std::string input) {
    for (int edits = 1 + Below(4); edits > 0; --edits) Edit(input);
    return input;
  }

private:
  int Below(std::size_t bound) { return static_cast<int>(FRandom() % bound); }
  std::size_t Position(const std::string& input) { return input.empty() ? 0 : FRandom() % (input.size() + 1); }

  // Mostly characters that mean something to the notation; now and then any byte.
  char Character() {
    if (Below(8) == 0) return static_cast<char>(FRandom());
    return FAlphabet[static_cast<std::size_t>(Below(FAlphabet.size()))];
  }

  void Edit(std::string& input) {
    const std::size_t at = Position(input);
    const std::size_t length = 1 + static_cast<std::size_t>(Below(8));
    switch (Below(6)) {
      case 0:
        if (at < input.size()) input[at] = Character();
        break;
      case 1: input.insert(at, 1, Character()); break;
      case 2: input.erase(at, length); break;
      case 3: input.insert(at, input.substr(Position(input), length)); break;
      case 4: input.resize(at); break;
      case 5:
        if (at < input.size()) input[at] = static_cast<char>(input[at] ^ (1 << Below(8)));
        break;
    }
  }

  std::mt19937 FRandom;
  std::string FAlphabet;
};

std::string AsString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

constexpr int MutationsPerSeed = 1500;

}  // namespace

TEST(FormNesting, BothNotationsTakeTheLimitAndRefuseOneLevelMore) {
  for (const TNestingKind kind : {TNestingKind::Objects, TNestingKind::Lists, TNestingKind::Collections}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const TNestedForm atLimit = NestedForm(kind, MaxFormNesting);
    const TFormObject form = ParseFormText(atLimit.text);
    EXPECT_EQ(ParseFormBinary(atLimit.binary), form);
    EXPECT_EQ(ParseFormText(FormToText(form)), form);
    EXPECT_EQ(FormToBinary(form), atLimit.binary);

    const TNestedForm beyond = NestedForm(kind, MaxFormNesting + 1);
    try {
      ParseFormText(beyond.text);
      ADD_FAILURE() << "text read";
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Detail(), "Nesting deeper than 256 levels");
    }
    try {
      ParseFormBinary(beyond.binary);
      ADD_FAILURE() << "binary read";
    } catch (const EReadError& e) {
      EXPECT_TRUE(e.Message().starts_with("Nesting deeper than 256 levels at offset ")) << e.Message();
    }
    const TFormObject tooDeep = OneLevelDeeper(kind, form);
    EXPECT_THROW(FormToText(tooDeep), EWriteError);
    EXPECT_THROW(FormToBinary(tooDeep), EWriteError);
  }
}

// Every mutated text either reads, and then writes back to text and binary
// that read as the same form, or fails with EParserError; anything else
// (another exception, a crash, a leak under the sanitizers) fails the test.
TEST(FormFuzz, MutatedTextReadsOrFailsCleanly) {
  TMutator mutator(0x5EED0001u, "'#$()[]{}<>=+-.,:_ \n\r\t0123456789AEFaefxs.endobjectitem");
  int accepted = 0;
  for (const std::string_view seed : {formtest::WizardFormText, formtest::AllValueKindsFormText}) {
    for (int i = 0; i < MutationsPerSeed; ++i) {
      const std::string input = mutator.Mutate(std::string(seed));
      TFormObject form;
      try {
        form = ParseFormText(input);
      } catch (const EParserError&) {
        continue;
      }
      ++accepted;
      ASSERT_EQ(ParseFormText(FormToText(form)), form) << "mutation " << i << ":\n" << input;
      std::vector<std::uint8_t> binary;
      try {
        binary = FormToBinary(form);
      } catch (const EWriteError&) {
        continue;  // a name grew past what the binary format holds
      }
      ASSERT_EQ(ParseFormBinary(binary), form) << "mutation " << i << ":\n" << input;
    }
  }
  EXPECT_GT(accepted, 0) << "the mutations never produced a readable form";
}

// Every mutated binary image either reads, and then writes back to binary that
// reads as the same form and to text that reads and writes stably, or fails
// with EReadError.
TEST(FormFuzz, MutatedBinaryReadsOrFailsCleanly) {
  std::string interesting;
  for (int tag = 0; tag <= 0x14; ++tag) interesting += static_cast<char>(tag);
  interesting += "\xF0\xF1\xF2\xF3\xF4\xF7\xFF\x7F\x80";
  TMutator mutator(0x5EED0002u, interesting);

  const std::string seeds[] = {
      AsString(FormToBinary(ParseFormText(formtest::WizardFormText))),
      AsString(FormToBinary(ParseFormText(formtest::AllValueKindsFormText))),
      // The tags that are read but never written.
      AsString(Bytes("'TPF0' 01 'T' 01 'A' 01 'S' 0F 00 00 C0 3F 01 'C' 10 39 30 00 00 00 00 00 00"
                     " 01 'D' 11 00 00 00 00 00 00 04 40 01 'W' 12 02 00 00 00 41 00 AC 20"
                     " 01 'I' 13 05 00 00 00 00 00 00 00 00 00")),
  };
  int accepted = 0;
  for (const std::string& seed : seeds) {
    for (int i = 0; i < MutationsPerSeed; ++i) {
      const std::string input = mutator.Mutate(seed);
      TFormObject form;
      try {
        form = ParseFormBinary(AsBytes(input));
      } catch (const EReadError&) {
        continue;
      }
      ++accepted;
      ASSERT_EQ(ParseFormBinary(FormToBinary(form)), form) << "mutation " << i;
      std::string text;
      try {
        text = FormToText(form);
      } catch (const EWriteError&) {
        continue;  // a name or a float the text notation cannot express
      }
      ASSERT_EQ(FormToText(ParseFormText(text)), text) << "mutation " << i;
    }
  }
  EXPECT_GT(accepted, 0) << "the mutations never produced a readable form";
}
