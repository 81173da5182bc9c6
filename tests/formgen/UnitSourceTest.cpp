// Finding a form's class in its unit and editing its field lines, by hand
// and in one pass, whatever the unit holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/formgen/UnitSource.h"

namespace {

using vx::formgen::EditClassFields;
using vx::formgen::FindClassDeclaration;

// The cases cover names matched regardless of case and spacing, a declaration split across lines,
// a class with no ancestor, a forward declaration skipped for the real one, and a first ancestor
// taken from an interface list.
TEST(UnitSource, FindsTheClassDeclarationAndItsAncestor) {
  const struct {
    std::string source, className, ancestor;
    bool found;
  } cases[] = {
      {"type\n  TForm1 = class(TvxWizard)\n", "TForm1", "TvxWizard", true},
      {"type\n  tform1=CLASS ( TvxWizard )\n", "TForm1", "TvxWizard", true},
      {"type\n  TForm1 =\n    class(TForm)\n", "TForm1", "TForm", true},
      {"type\n  TForm1 = class\n  end;\n", "TForm1", "", true},
      {"type\n  TForm1 = class;\n  TForm1 = class(TForm)\n", "TForm1", "TForm", true},  // forward first
      {"type\n  TFormRef = class of TForm1;\n", "TFormRef", "", false},
      {"type\n  XTForm1 = class(TForm)\n", "TForm1", "", false},
      {"type\n  TForm12 = class(TForm)\n", "TForm1", "", false},
      {"type\n  TForm1 = record\n", "TForm1", "", false},
      {"TForm1 = class(", "TForm1", "", false},
      {"TForm1 = class(TForm; x: Integer)", "TForm1", "", false},
      {"TForm1 = class(TForm, IUnknown)", "TForm1", "TForm", true},
      {"", "TForm1", "", false},
      {"TForm1 = class(TForm)", "(a*)*b", "", false},
      {"TForm1 = class(TForm)", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const auto declaration = FindClassDeclaration(c.source, c.className);
    // The assertion keeps the ancestor check from running on a declaration that was not expected
    // at all.
    ASSERT_EQ(declaration.has_value(), c.found);
    if (declaration) {
      EXPECT_EQ(declaration->Ancestor, c.ancestor);
    }
  }
}

TEST(UnitSource, EditsFieldLinesAndLeavesEveryOtherLineAsItWas) {
  // The head uses CRLF line ends, and each expected result keeps them, including on added lines.
  const std::string head = "unit U;\r\ntype\r\n  TF = class(TForm)\r\n";
  const struct {
    std::string what, body;
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, std::string>> added;
    std::string expected;
  } cases[] = {
      {"adds below the last field", "    A: TButton;\r\n  private\r\n  end;\r\n", {}, {{"B", "TEdit"}},
       "    A: TButton;\r\n    B: TEdit;\r\n  private\r\n  end;\r\n"},
      {"adds nothing declared already, in any case", "    A: TButton;\r\n  end;\r\n", {}, {{"a", "TButton"}},
       "    A: TButton;\r\n  end;\r\n"},
      {"removes a line with a comment", "    A: TButton; // first\r\n    B: TEdit; { second }\r\n  end;\r\n", {"a"}, {},
       "    B: TEdit; { second }\r\n  end;\r\n"},
      {"sees fields past blank and comment lines",
       "    A: TButton;\r\n\r\n    (* more *)\r\n    B: TEdit;\r\n  private\r\n", {"B"}, {{"C", "TPanel"}},
       "    A: TButton;\r\n\r\n    (* more *)\r\n    C: TPanel;\r\n  private\r\n"},
      {"keeps what follows the fields", "    A: TButton;\r\n\r\n  private\r\n    X: Integer;\r\n", {"X"}, {},
       "    A: TButton;\r\n\r\n  private\r\n    X: Integer;\r\n"},
      {"reads a qualified type", "    A: StdCtrls.TButton;\r\n  end;\r\n", {"A"}, {}, "  end;\r\n"},
      {"adds where there is no field", "  private\r\n", {}, {{"A", "TButton"}}, "    A: TButton;\r\n  private\r\n"},
      {"ends an unended last line first", "    A: TButton;", {}, {{"B", "TEdit"}},
       "    A: TButton;\r\n    B: TEdit;\r\n"},
      {"stops at a comment left open", "    { open\r\n    A: TButton;\r\n", {"A"}, {},
       "    { open\r\n    A: TButton;\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case removes names case-insensitively and adds only names not already declared, with
    // new fields going below the last field line.
    const auto edited = EditClassFields(head + c.body, "TF", c.removed, c.added);
    ASSERT_TRUE(edited);
    EXPECT_EQ(*edited, head + c.expected);
  }
  // A unit without the class yields no result instead of an edited text.
  EXPECT_FALSE(EditClassFields("unit U;\nend.\n", "TF", {}, {{"A", "TButton"}}));
  // LF line ends and the missing unit and type lines are kept as given.
  EXPECT_EQ(*EditClassFields("  TF = class(TForm)\n    A: TButton;\n", "TF", {}, {{"B", "TEdit"}}),
            "  TF = class(TForm)\n    A: TButton;\n    B: TEdit;\n");
}

TEST(UnitSource, ScansInputOfAnySizeWithoutRecursion) {
  // 300000 spaces between tokens and a 50000-character final line make the scan long.
  const std::string spaces(300000, ' ');
  const std::string source = spaces + "TF" + spaces + "=" + spaces + "class(" + spaces + "TForm)\n" + spaces +
                             "A: TButton;\n" + std::string(50000, 'x') + "\n";
  const auto edited = EditClassFields(source, "TF", {"A"}, {{"B", "TEdit"}});
  ASSERT_TRUE(edited);
  EXPECT_EQ(FindClassDeclaration(source, "TF")->Ancestor, "TForm");
  // The old field line is gone and B, indented four spaces, sits before the long line.
  EXPECT_EQ(edited->find(spaces + "A: TButton;\n"), std::string::npos);
  EXPECT_NE(edited->find("    B: TEdit;\n" + std::string(50000, 'x')), std::string::npos);
}

}  // namespace
