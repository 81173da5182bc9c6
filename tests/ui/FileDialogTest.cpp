// The file dialogs run from a script on a folder of their own: folders are
// opened, files listed by the chosen filter, names completed by DefaultExt,
// a missing file refused and an existing one replaced only when confirmed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Script.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

namespace fs = std::filesystem;

// Host form for the script: each button runs one dialog and writes the outcome into the caption,
// so a `dump` of the form shows what the dialog returned.
class TDialogHostForm : public TForm {
  VCL_CLASS(TDialogHostForm, TForm)

public:
  using TForm::TForm;

  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  // Set by the fixture before the form runs; Report gives file names relative to it, so results
  // don't depend on the temporary folder's location.
  fs::path root;

  void OpenClick(TObject*) { Report("opened", *OpenDialog1); }
  void SaveClick(TObject*) { Report("saved", *SaveDialog1); }

private:
  // If Execute returns false the caption is "cancelled". Otherwise the caption is the chosen name
  // made relative to root with forward slashes, followed by the 1-based FilterIndex, e.g. "opened
  // sub/c.dfm type 1". SaveDialog1 is passed in as a TOpenDialog.
  void Report(const std::string& What, TOpenDialog& Dialog) {
    if (!Dialog.Execute()) return SetCaption("cancelled");
    SetCaption(What + " " + fs::path(Dialog.FileName()).lexically_relative(root).generic_string() + " type " +
               std::to_string(Dialog.FilterIndex()));
  }
};

// These names must match the object names and OnClick values in kHostText; otherwise the reader
// cannot fill the fields or bind the buttons.
VCL_PUBLISHED(TDialogHostForm) {
  p.Field("OpenDialog1", &TDialogHostForm::OpenDialog1);
  p.Field("SaveDialog1", &TDialogHostForm::SaveDialog1);
  p.Method("OpenClick", &TDialogHostForm::OpenClick);
  p.Method("SaveClick", &TDialogHostForm::SaveClick);
}

// The Text pair lists two patterns separated by ';'. ofFileMustExist makes the open dialog refuse
// a missing name. The save dialog adds DefaultExt to a bare name and, with ofOverwritePrompt, asks
// before replacing a file.
constexpr char kHostText[] = R"(object DialogHostForm: TDialogHostForm
  Caption = 'Files'
  object OpenButton: TButton
    Caption = '&Open...'
    TabOrder = 0
    OnClick = OpenClick
  end
  object SaveButton: TButton
    Top = 30
    Caption = '&Save...'
    TabOrder = 1
    OnClick = SaveClick
  end
  object OpenDialog1: TOpenDialog
    Filter = 'Forms (*.dfm)|*.dfm|Text (*.txt)|*.txt;*.text|All files|*'
    Options = [ofHideReadOnly, ofFileMustExist, ofEnableSizing]
    Title = 'Open a form'
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'txt'
    Filter = 'Text (*.txt)|*.txt'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
end
)";

class FileDialogs : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    Application->SetOnException({});
    // The run's random seed and this fixture's address together name the folder, so each fixture
    // works in a folder of its own.
    root = fs::temp_directory_path() / ("vx-file-dialog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(root / "sub");
    // a.dfm and b.txt each match one filter. Notes.TEXT checks that *.text matches regardless of
    // case. .hidden.txt must never be listed, and sub/c.dfm is reached by entering a folder. Each
    // file gets one byte so that it exists.
    for (const char* name : {"a.dfm", "b.txt", "Notes.TEXT", ".hidden.txt", "sub/c.dfm"}) std::ofstream(root / name) << "x";
  }
  void TearDown() override {
    fs::remove_all(root);
    UiTest::TearDown();
  }

  // The form is made after the scripted display is installed. root and InitialDir are set only
  // after CreateForm, because the reader fills the dialog fields there. cerr goes into `errors`
  // for the whole run, so tests can check that nothing was reported, and is restored before
  // returning.
  std::string Run(const std::string& script) {
    std::ostringstream transcript;
    Application->SetDisplay(std::make_unique<TScriptDisplay>(std::make_unique<std::istringstream>(script), transcript));
    host = Application->CreateForm<TDialogHostForm>();
    host->root = root;
    host->OpenDialog1->SetInitialDir(root.string());
    host->SaveDialog1->SetInitialDir(root.string());
    std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
    Application->Run();
    std::cerr.rdbuf(saved);
    return transcript.str();
  }

  // What each `dump` line wrote, in order.
  static std::vector<std::string> Dumps(const std::string& transcript) {
    std::vector<std::string> dumps;
    // Each "> dump\n" marker is 7 characters. The text kept runs from just after it to the newline
    // before the next "\n> " prompt, or to the end. For "> dump\nA\nB\n> click", start is 7, the
    // "\n> " is found at 10, and "A\nB\n" is kept.
    for (std::size_t at = transcript.find("> dump\n"); at != std::string::npos; at = transcript.find("> dump\n", at + 1)) {
      const std::size_t start = at + 7, end = transcript.find("\n> ", start);
      dumps.push_back(transcript.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start));
    }
    return dumps;
  }

  fs::path root;
  TDialogHostForm* host = nullptr;
  // Holds kHostText as a form description for the whole test, and CreateForm in Run builds the
  // host from it.
  vcl::testing::TTestFormResource resource{kHostText};
  std::ostringstream errors;
};

// Line by line, the script checks the listing under the first filter, then under Text, then enters
// sub and picks c.dfm. It then types a missing name, dismisses the "File not found" message with
// Enter and cancels with Escape.
TEST_F(FileDialogs, OpenGoesThroughFoldersAndFiltersAndRefusesAMissingFile) {
  const std::string transcript = Run(R"(click OpenButton
dump
select FileTypeCombo Text (*.txt)
dump
select FileList sub/
click OkButton
select FileTypeCombo Forms (*.dfm)
select FileList c.dfm
click OkButton
dump
click OpenButton
key Ctrl+A
type missing.dfm
key Enter
dump
key Enter
key Escape
dump
)");
  EXPECT_EQ(errors.str(), "");
  const std::vector<std::string> dumps = Dumps(transcript);
  ASSERT_EQ(dumps.size(), 5u) << transcript;
  EXPECT_NE(dumps[0].find("FileDialog \"Open a form\""), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find(R"(item "../")"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find(R"(item "sub/")"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find(R"(item "a.dfm")"), std::string::npos) << dumps[0];
  EXPECT_EQ(dumps[0].find("b.txt"), std::string::npos) << "only the files of the chosen type: " << dumps[0];
  EXPECT_EQ(dumps[0].find("hidden"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[1].find(R"(item "b.txt")"), std::string::npos) << dumps[1];
  EXPECT_NE(dumps[1].find(R"(item "Notes.TEXT")"), std::string::npos) << "both patterns, in any case: " << dumps[1];
  EXPECT_EQ(dumps[1].find("a.dfm"), std::string::npos) << dumps[1];
  // Forms is the first pair of the filter, so FilterIndex is 1 once the combo is set back to it.
  EXPECT_NE(dumps[2].find("DialogHostForm \"opened sub/c.dfm type 1\""), std::string::npos) << dumps[2];
  EXPECT_NE(dumps[3].find("FileDialogMessage"), std::string::npos) << dumps[3];
  EXPECT_NE(dumps[3].find("File not found"), std::string::npos) << dumps[3];
  EXPECT_NE(dumps[4].find("DialogHostForm \"cancelled\""), std::string::npos) << dumps[4];
}

// Typing "b" becomes b.txt, which already exists, so the overwrite question comes up. No returns
// to the dialog, where "2" is appended to the name and saved as the new b2.txt. The second run
// replaces the name with Ctrl+A and confirms with Yes.
TEST_F(FileDialogs, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing) {
  const std::string transcript = Run(R"(click SaveButton
type b
key Enter
dump
click No
type 2
key Enter
dump
click SaveButton
key Ctrl+A
type b
key Enter
click Yes
dump
)");
  EXPECT_EQ(errors.str(), "");
  const std::vector<std::string> dumps = Dumps(transcript);
  ASSERT_EQ(dumps.size(), 3u) << transcript;
  EXPECT_NE(dumps[0].find("FileDialogMessage \"Save As\""), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[0].find("b.txt already exists."), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[1].find("DialogHostForm \"saved b2.txt type 1\""), std::string::npos)
      << "No leaves the dialog up; the name typed on gets the extension: " << dumps[1];
  EXPECT_NE(dumps[2].find("DialogHostForm \"saved b.txt type 1\""), std::string::npos) << dumps[2];
}

// FilterPatterns selects a pair by 1-based index and splits its patterns at ';', trimming spaces.
// An index past the last pair, or an empty filter, gives "*". Matching ignores case and must cover
// the whole name: "*.*" accepts a name with no dot, "?" takes exactly one character, and
// "form.dfm.bak" fails "*.dfm".
TEST(FileFilters, PatternsOfAPairAndMatchingInAnyCase) {
  EXPECT_EQ(FilterPatterns("Forms (*.dfm)|*.dfm|Text|*.txt; *.text", 2), (std::vector<std::string>{"*.txt", "*.text"}));
  EXPECT_EQ(FilterPatterns("Forms (*.dfm)|*.dfm", 3), (std::vector<std::string>{"*"}));
  EXPECT_EQ(FilterPatterns("", 1), (std::vector<std::string>{"*"}));
  EXPECT_TRUE(MatchesPattern("Unit1.DFM", "*.dfm"));
  EXPECT_TRUE(MatchesPattern("README", "*.*"));
  EXPECT_TRUE(MatchesPattern("a1b.txt", "a?b*"));
  EXPECT_FALSE(MatchesPattern("ab.txt", "a?b*"));
  EXPECT_FALSE(MatchesPattern("form.dfm.bak", "*.dfm"));
}

}  // namespace
