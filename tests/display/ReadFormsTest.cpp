// render-forms on form descriptions of any origin: known classes drawn as
// themselves, unknown ones as placeholders, each unknown part named once on
// standard error; input that does not read stops it with the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/FormBinary.h"
#include "platform/core/FormText.h"
#include "platform/core/FormReader.h"
#include "platform/display/Looks.h"
#include "platform/display/Png.h"
#include "platform/display/TerminalPaint.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Placeholder.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl {
namespace {

using testing::MatchesGolden;
using testing::RunCommand;
using testing::TTempDir;

// Reads the whole file as raw bytes; binary mode keeps line endings as written. A file that cannot
// be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// exit holds the status RunCommand returns, and errors holds everything the command wrote to
// standard error.
struct TRun {
  int exit;
  std::string errors;
};

// Runs render-forms through the shell, writing its picture to Png inside Dir and its standard
// error to errors.txt in the same directory. Only after the command has finished does it read that
// file back. Standard output is not captured.
TRun Render(const TTempDir& Dir, const std::string& Input, const std::string& Png) {
  const std::filesystem::path errors = Dir.Path() / "errors.txt";
  // VX_RENDER_FORMS must expand to a string literal, since it is joined to " '" by literal
  // concatenation. Both paths are wrapped in single quotes, and the 2> redirect comes last so only
  // standard error lands in the file.
  const int exit = RunCommand(VX_RENDER_FORMS " '" + Input + "' '" + (Dir.Path() / Png).string() + "' 2>'" +
                              errors.string() + "'");
  return {exit, ReadAll(errors)};
}

// Builds the path of a corpus form under VX_READ_FORMS, adding ".dfm" to a bare name. The same
// string prefixes every expected error line, so it must match exactly the path the tool is given.
std::string Corpus(const std::string& Name) { return std::string(VX_READ_FORMS) + "/" + Name + ".dfm"; }

// For each corpus form, checks three things: the run succeeds, standard error holds exactly the
// listed lines, and the picture matches the golden of the same name.
TEST(ReadForms, EachFormIsPicturedAndItsUnknownPartsAreNamedOnce) {
  const struct {
    const char* name;
    std::vector<std::string> unknown;  // what standard error names, after "FILE:"
  } cases[] = {
      {"read-known", {}},
      {"read-frame", {}},
      {"read-settings", {}},
      {"read-later-version",
       {"14: unknown property TForm.StyleElements (CustomerForm), kept as read",
        "32: unknown property TEdit.TextHint (NameEdit), kept as read",
        "33: unknown property TEdit.ExplicitWidth (NameEdit), kept as read",
        "35: unknown class TcxGrid (Grid), drawn as a placeholder",
        "43: unknown class TcxGridDBTableView (GridView), drawn as a placeholder",
        "47: unknown class TcxGridLevel (GridLevel), drawn as a placeholder",
        "61: unknown property TButton.ExplicitLeft (SearchButton), kept as read",
        "74: unknown class TDataSource (CustomerSource), drawn as a placeholder"}},
  };
  // Each case gets a fresh temporary directory, so neither out.png nor errors.txt can carry over
  // from an earlier case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    const TRun run = Render(dir, Corpus(c.name), "out.png");
    // An ASSERT inside this loop returns from the whole test, so the cases after a failing one are
    // not run.
    ASSERT_EQ(run.exit, 0) << run.errors;
    std::string expected;
    // Each expected line is the input path, a colon and the listed text, ending in a newline. For
    // example, "<corpus>/read-later-version.dfm:14: unknown property ...". An empty list means
    // standard error must be empty. Because the whole string is compared, the order and the single
    // report of each part are checked too.
    for (const std::string& line : c.unknown) expected += Corpus(c.name) + ":" + line + "\n";
    EXPECT_EQ(run.errors, expected);
    // The golden is chosen by the case name, so each corpus form has its own reference picture.
    EXPECT_TRUE(MatchesGolden(ReadPng((dir.Path() / "out.png").string()), c.name));
  }
}

// Converts the text form to its binary image and renders that file instead. It must give the same
// picture, and it must still report unknown classes.
TEST(ReadForms, ABinaryFormLooksAsItsText) {
  TTempDir dir;
  // Parses the corpus text and serialises the result, so the binary holds the same components and
  // properties as the text.
  const std::vector<std::uint8_t> image = FormToBinary(ParseFormText(ReadAll(Corpus("read-later-version"))));
  const std::filesystem::path binary = dir.Path() / "later.dfm";
  // Writes exactly image.size() bytes; the reinterpret_cast only changes the pointer type that
  // write accepts.
  std::ofstream(binary, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                 static_cast<std::streamsize>(image.size()));
  // The binary file is named later.dfm, so the extension alone does not tell text from binary.
  const TRun run = Render(dir, binary.string(), "out.png");
  ASSERT_EQ(run.exit, 0) << run.errors;
  // Without lines, since binary has none.
  EXPECT_NE(run.errors.find(binary.string() + ": unknown class TcxGrid (Grid), drawn as a placeholder\n"),
            std::string::npos)
      << run.errors;
  // Compared against the text form's golden, so the binary and text readings must draw
  // identically.
  EXPECT_TRUE(MatchesGolden(ReadPng((dir.Path() / "out.png").string()), "read-later-version"));
}

TEST(ReadForms, InputThatDoesNotReadStopsWithTheReason) {
  TTempDir dir;
  std::ofstream(dir.Path() / "prose.dfm") << "Dear reader,\nthis is no form.\n";
  std::ofstream(dir.Path() / "cut.dfm") << "object Form1: TForm\n  Caption = 'never ends'\n";
  // The explicit length 12 takes the literal's eleven characters plus its terminating zero byte,
  // and the stream writes all twelve.
  std::ofstream(dir.Path() / "cut-binary.dfm", std::ios::binary) << std::string("TPF0\x06TForm\x05", 12);
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {(dir.Path() / "missing.dfm").string(), "cannot open the file"},
      {(dir.Path() / "prose.dfm").string(), "on line 1"},
      {(dir.Path() / "cut.dfm").string(), "on line 3"},
      {(dir.Path() / "cut-binary.dfm").string(), ""},
  };
  // All cases share one directory, so a stray out.png from any case would also fail the check for
  // every later case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const TRun run = Render(dir, c.file, "out.png");
    EXPECT_EQ(run.exit, 1);
    // rfind(prefix, 0) can only match at position 0, so comparing its result with 0 tests that the
    // text starts with the prefix.
    EXPECT_EQ(run.errors.rfind("render-forms: " + c.file + ": ", 0), 0u) << run.errors;
    // The empty reason of the cut binary case is found at position 0 of any string. That case
    // therefore checks only the exit status, the prefix and the absence of output.
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.png"));
  }
}

class ReadFormsInCells : public vcl::testing::UiTest {};

// A settings dialog of page control, group boxes, check boxes, combo and spin
// boxes, memo, track bar, check list, labelled edit, static text, progress
// bar, bit buttons and status bar: each tab as its picture and in cells.
class SettingsDialog : public vcl::testing::UiTest {
protected:
  // The UI environment is set up before the form is built. The form is put in design mode before
  // the description is read, and shown only afterwards, so the first paint sees every read
  // property.
  void SetUp() override {
    UiTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetDesigning(true);  // its class TSettingsForm exists only in the description
    ReadComponentFromDescription(ParseFormText(ReadAll(Corpus("read-settings"))), form.get(),
                                 TReadOptions::DesignTime());
    form->Show();
  }
  // Tears down in reverse order: the form is hidden and destroyed while the UI environment still
  // exists, and only then is the base torn down.
  void TearDown() override {
    form->Hide();
    form.reset();
    UiTest::TearDown();
  }
  // Switches the page control named "Pages" to the tab sheet of the given component name.
  void ShowSheet(const char* Name) {
    As<TPageControl>(form->FindComponent("Pages"))->SetActivePage(As<TTabSheet>(form->FindComponent(Name)));
  }
  // Paints the whole form into a fresh 80×24 cell grid and returns it as text. Each row appears as
  // one line, trailing spaces included.
  std::string Cells() {
    TCellGrid grid(80, 24);
    TCellPainter(grid).PaintForm(*form, true);
    return grid.ToText();
  }

  std::unique_ptr<TForm> form;
};

// The first golden is taken before any ShowSheet call, so it shows the page the description leaves
// active.
TEST_F(SettingsDialog, EachTabLooksAsDesigned) {
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "read-settings-general"));
  ShowSheet("EditorSheet");
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "read-settings-editor"));
  ShowSheet("PluginsSheet");
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "read-settings-plugins"));
}

// The raw strings begin right after R"(, so the first expected row is the title line with no blank
// line before it. Every space counts, since the whole text is compared.
TEST_F(SettingsDialog, EachTabShowsInCells) {
  EXPECT_EQ(Cells(), R"( Settings                                                                    [×]
│                                                                              │
│   General │ Editor │ Plug-ins                                                │
│ ┌──────────────────────────────────────────────────────────────────────────┐ │
│ │  Language:       English                      ▼                          │ │
│ │                                                                          │ │
│ │  ┌  On start  ────────────────────────────────────────────────────────┐  │ │
│ │  │  [x] Reopen the last notebook                                      │  │ │
│ │  │                                                                    │  │ │
│ │  │  [-] Look for updates                                              │  │ │
│ │  └────────────────────────────────────────────────────────────────────┘  │ │
│ │                                                                          │ │
│ │  ┌─ Save ─────────────────────────────────────────────────────────────┐  │ │
│ │  │ ( ) Only when asked              ( ) Every five minutes            │  │ │
│ │  │                                                                    │  │ │
│ │  │ (•) Every minute                 ( ) On closing                    │  │ │
│ │  │                                                                    │  │ │
│ │  └────────────────────────────────────────────────────────────────────┘  │ │
│ └──────────────────────────────────────────────────────────────────────────┘ │
│                                                                              │
│ Disk space in use:      ████████░░░░░░░░░░░░░░ [    OK     ] [   Cancel   ]  │
│                                                                              │
│ Notebook: Home               │3 plug-ins                                     │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  // Switching sheets only changes what the next Cells call paints; the 80×24 grid is rebuilt each
  // time.
  ShowSheet("EditorSheet");
  EXPECT_EQ(Cells(), R"( Settings                                                                    [×]
│                                                                              │
│   General │ Editor │ Plug-ins                                                │
│ ┌──────────────────────────────────────────────────────────────────────────┐ │
│ │  Tab width:      4        ▲▼                                             │ │
│ │                                                                          │ │
│ │  ┌────────────────────────────────────────────────────────────────────┐  │ │
│ │  │# New note                                                          │  │ │
│ │  │                                                                    │  │ │
│ │  │Written on %date%.                                                  │  │ │
│ │  │                                                                    │  │ │
│ │  └────────────────────────────────────────────────────────────────────┘  │ │
│ │                                                                          │ │
│ │  ────────────────────────◆─────────────────────────────────────────────  │ │
│ │                                                                          │ │
│ │                                                                          │ │
│ │                                                                          │ │
│ │                                                                          │ │
│ └──────────────────────────────────────────────────────────────────────────┘ │
│                                                                              │
│ Disk space in use:      ████████░░░░░░░░░░░░░░ [    OK     ] [   Cancel   ]  │
│                                                                              │
│ Notebook: Home               │3 plug-ins                                     │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  ShowSheet("PluginsSheet");
  EXPECT_EQ(Cells(), R"( Settings                                                                    [×]
│                                                                              │
│   General │ Editor │ Plug-ins                                                │
│ ┌──────────────────────────────────────────────────────────────────────────┐ │
│ │  ┌────────────────────────────────────────────────────────────────────┐  │ │
│ │  │[ ] Spelling                                                        │  │ │
│ │  │[ ] Word count                                                      │  │ │
│ │  │[ ] Export to HTML                                                  │  │ │
│ │  │                                                                    │  │ │
│ │  └────────────────────────────────────────────────────────────────────┘  │ │
│ │                                                                          │ │
│ │  Plug-in folder:                                                         │ │
│ │  ~/.notes/plugins                                                        │ │
│ │                                                                          │ │
│ │                                                                          │ │
│ │                                                                          │ │
│ │                                                                          │ │
│ │                                                                          │ │
│ └──────────────────────────────────────────────────────────────────────────┘ │
│                                                                              │
│ Disk space in use:      ████████░░░░░░░░░░░░░░ [    OK     ] [   Cancel   ]  │
│                                                                              │
│ Notebook: Home               │3 plug-ins                                     │
└──────────────────────────────────────────────────────────────────────────────┘
)");
}

// Reads a description whose child TcxGrid is an unknown class. It then checks in cells that the
// class name is drawn with the component name "Grid" starting directly beneath it.
TEST_F(ReadFormsInCells, AStandInIsABoxWithItsClassAndName) {
  TForm form(nullptr);
  form.SetDesigning(true);
  ReadComponentFromDescription(ParseFormText(R"(object Form1: TForm1
  Left = 0
  Top = 0
  Width = 320
  Height = 160
  Caption = 'Later'
  object Grid: TcxGrid
    Left = 16
    Top = 16
    Width = 200
    Height = 80
  end
end
)"),
                               &form, TReadOptions::DesignTime());
  form.Show();
  TCellGrid grid(44, 14);
  TCellPainter(grid).PaintForm(form, true);
  const std::string text = grid.ToText();
  const std::size_t cls = text.find("TcxGrid");
  ASSERT_NE(cls, std::string::npos) << text;
  // If the class name is on the first row, rfind returns npos and adding 1 wraps it to 0, which is
  // that row's start.
  const std::size_t row = text.rfind('\n', cls) + 1;
  const std::size_t next = text.find('\n', cls) + 1;
  // Applies the class name's offset within its row to the next row. The offset counts bytes of the
  // UTF-8 text, so it lines up columns only while both rows take the same number of bytes before
  // it.
  EXPECT_EQ(text.substr(next + (cls - row), 4), "Grid") << text;
  // Hidden before the form on the stack is destroyed.
  form.Hide();
}

}  // namespace
}  // namespace vcl
