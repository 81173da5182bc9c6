// Scripted runs: script lines in, transcript out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Script.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// A form built from kScriptFormText; the reader fills its fields and binds ApplyClick through the
// entries published below.
class TScriptForm : public TForm {
  VCL_CLASS(TScriptForm, TForm)

public:
  using TForm::TForm;

  // Null until the form is read from its description, which has an object of this name.
  TEdit* NameEdit = nullptr;
  TRadioButton* Right1 = nullptr;

  // An empty name raises EConvertError. A script run reports it as "! A name is needed" and goes
  // on. Otherwise the caption becomes the name plus the chosen side, e.g. "Ann on the right".
  void ApplyClick(TObject*) {
    if (NameEdit->Text().empty()) throw EConvertError("A name is needed");
    SetCaption(NameEdit->Text() + (Right1->Checked() ? " on the right" : " on the left"));
  }
};

// Publishing the fields by name lets the reader set NameEdit and Right1. Publishing the method
// lets "OnClick = ApplyClick" in the description find ApplyClick.
VCL_PUBLISHED(TScriptForm) {
  p.Field("NameEdit", &TScriptForm::NameEdit);
  p.Field("Right1", &TScriptForm::Right1);
  p.Method("ApplyClick", &TScriptForm::ApplyClick);
}

// TabOrder puts NameEdit first, so it has focus when the form opens. The dumps in the tests still
// list the label Hint after the other controls, although it comes first here.
constexpr char kScriptFormText[] = R"(object ScriptForm: TScriptForm
  Caption = 'Script test'
  object Hint: TLabel
    Caption = 'Type a &name'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Text = 'x'
    TabOrder = 0
  end
  object Choices: TPanel
    TabOrder = 1
    object Left1: TRadioButton
      Caption = '&Left'
      Checked = True
      TabOrder = 0
    end
    object Right1: TRadioButton
      Caption = '&Right'
      TabOrder = 1
    end
  end
  object ApplyButton: TButton
    Caption = '&Apply'
    TabOrder = 2
    OnClick = ApplyClick
  end
  object OkButton: TButton
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 3
  end
end
)";

class Script : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    Application->SetOnException({});  // reported through the display, as a program's would be
  }

  // Runs the script against a form of class F as the program's main form;
  // returns the transcript.
  template <class F = TScriptForm>
  std::string RunScript(const std::string& script, F** created = nullptr) {
    // The display reads the script from the string and writes its transcript to the stream; it
    // must be set before CreateForm so Run uses it.
    std::ostringstream transcript;
    Application->SetDisplay(std::make_unique<TScriptDisplay>(std::make_unique<std::istringstream>(script), transcript));
    // Created as the first form, it becomes the main form, and closing it ends Run.
    F* form = Application->CreateForm<F>();
    if (created) *created = form;
    // Failures also go to std::cerr, captured in errors. The old buffer is restored on both a
    // normal and a throwing exit so later output is not lost.
    std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
    try {
      Application->Run();
    } catch (...) {
      std::cerr.rdbuf(saved);
      throw;
    }
    std::cerr.rdbuf(saved);
    return transcript.str();
  }

  // Registered while the fixture lives, so CreateForm<TScriptForm> finds a description.
  vcl::testing::TTestFormResource resource{kScriptFormText};
  std::ostringstream errors;
};

// Comment lines and blank lines are neither run nor echoed; every other line is echoed after "> ".
// Typing into the focused edit leaves "Ann", not "xAnn". Tab moves into the radio group and Down
// checks Right1, so Apply sets "Ann on the right". Enter on this main form changes nothing the
// dump shows.
TEST_F(Script, EchoesItsLinesAndDumpsTheActiveForm) {
  std::string transcript = RunScript(R"(# fill in the form
dump

type Ann
key Tab
key Down
click Apply
dump
key Enter
dump
)");
  EXPECT_EQ(transcript, R"(> dump
ScriptForm "Script test"
  TEdit NameEdit "x" focused
  TPanel Choices ""
    TRadioButton Left1 "&Left" checked
    TRadioButton Right1 "&Right"
  TButton ApplyButton "&Apply"
  TButton OkButton "OK" default modal=1
  TLabel Hint "Type a &name"
> type Ann
> key Tab
> key Down
> click Apply
> dump
ScriptForm "Ann on the right"
  TEdit NameEdit "Ann"
  TPanel Choices ""
    TRadioButton Left1 "&Left"
    TRadioButton Right1 "&Right" checked
  TButton ApplyButton "&Apply" focused
  TButton OkButton "OK" default modal=1
  TLabel Hint "Type a &name"
> key Enter
> dump
ScriptForm "Ann on the right"
  TEdit NameEdit "Ann"
  TPanel Choices ""
    TRadioButton Left1 "&Left"
    TRadioButton Right1 "&Right" checked
  TButton ApplyButton "&Apply" focused
  TButton OkButton "OK" default modal=1
  TLabel Hint "Type a &name"
)");
  EXPECT_EQ(Application->ExitCode(), 0);
  // Running out of script lines ends Run with exit code 0.
  EXPECT_TRUE(Application->Terminated()) << "the end of the script ends the run";
}

// Quotes keep the two spaces. Home, Shift+End and Delete empty the edit, so Apply raises; the
// message goes to the transcript after "!" and to cerr, and the script goes on. Alt+R, Right1's
// accelerator, focuses it and Space checks it, which unchecks Left1.
TEST_F(Script, TypesAndReportsExceptionsOfHandlersInTheTranscript) {
  std::string transcript = RunScript(R"(type "  "
key Home
key Shift+End
key Delete
click ApplyButton
key Alt+R
key Space
dump
)");
  EXPECT_EQ(transcript, R"(> type "  "
> key Home
> key Shift+End
> key Delete
> click ApplyButton
! A name is needed
> key Alt+R
> key Space
> dump
ScriptForm "Script test"
  TEdit NameEdit ""
  TPanel Choices ""
    TRadioButton Left1 "&Left"
    TRadioButton Right1 "&Right" focused checked
  TButton ApplyButton "&Apply"
  TButton OkButton "OK" default modal=1
  TLabel Hint "Type a &name"
)");
  EXPECT_EQ(errors.str(), "A name is needed\n");
}

// The hidden panel and the button inside it are left out. The unnamed label gets no name column,
// its caption's quotes and line break are escaped, and the states print as disabled, cancel and
// modal=3 for mrAbort.
TEST_F(Script, DumpLeavesHiddenControlsOutAndNamesEveryState) {
  auto* form = new TForm(nullptr);
  form->SetName("Plain");
  form->SetCaption("Say \"hi\"");
  auto* hidden = new TPanel(form);
  hidden->SetParent(form);
  hidden->Hide();
  auto* inside = new TButton(hidden);
  inside->SetParent(hidden);
  auto* cancel = new TButton(form);
  cancel->SetName("Stop");
  cancel->SetCaption("Stop");
  cancel->SetCancel(true);
  cancel->SetModalResult(mrAbort);
  cancel->SetEnabled(false);
  cancel->SetParent(form);
  auto* unnamed = new TLabel(form);
  unnamed->SetCaption("two\nlines");
  unnamed->SetParent(form);
  std::ostringstream out;
  DumpForm(*form, out);
  EXPECT_EQ(out.str(), R"(Plain "Say \"hi\""
  TButton Stop "Stop" disabled cancel modal=3
  TLabel "two\nlines"
)");
  delete form;
}

struct TFailingLine {
  const char* line;
  const char* reason;
};

class ScriptFailure : public Script, public ::testing::WithParamInterface<TFailingLine> {};

TEST_P(ScriptFailure, StopsTheRunNamingTheLineAndTheReason) {
  const TFailingLine& c = GetParam();
  std::ostringstream transcript;
  Application->SetDisplay(std::make_unique<TScriptDisplay>(
      std::make_unique<std::istringstream>(std::string("key Tab\n") + c.line + "\ntype never\n"), transcript));
  auto* form = Application->CreateForm<TScriptForm>();
  form->Right1->SetEnabled(false);
  static_cast<TControl*>(form->FindComponent("Left1"))->Hide();
  std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
  Application->Run();
  std::cerr.rdbuf(saved);

  std::string failure = std::string("line 2: ") + c.line + ": " + c.reason + "\n";
  EXPECT_EQ(transcript.str(), std::string("> key Tab\n> ") + c.line + "\n! " + failure)
      << "nothing after the failing line runs";
  EXPECT_EQ(errors.str(), failure);
  EXPECT_EQ(Application->ExitCode(), 1);
  EXPECT_EQ(form->NameEdit->Text(), "x");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptFailure,
    ::testing::Values(TFailingLine{"click Nowhere", "no visible control named or captioned 'Nowhere' on ScriptForm"},
                      TFailingLine{"click Right", "'Right' is disabled"},
                      TFailingLine{"click Left1", "'Left1' is hidden"},
                      TFailingLine{"key Hyper+X", "unknown key 'Hyper+X'"},
                      TFailingLine{"type \"unfinished", "unterminated quoted text"},
                      TFailingLine{"menu NameEdit Copy", "'NameEdit' has no popup menu"},
                      TFailingLine{"shot form.png", "Cannot save form.png: no display that draws is attached"},
                      TFailingLine{"select NameEdit x", "'NameEdit' has no items to select"},
                      TFailingLine{"drag 1 2 3", "drag takes four whole numbers: X1 Y1 X2 Y2"},
                      TFailingLine{"drag 1 2 three 4", "a point needs whole numbers, not 'three'"},
                      TFailingLine{"wave", "unknown command 'wave'"}));

// Records what the mouse does to it, press by press.
class TMouseRecorder : public TPanel {
  VCL_CLASS(TMouseRecorder, TPanel)

public:
  using TPanel::TPanel;
  std::vector<std::string> heard;

  // Positions arrive in the control's own coordinates, as the expected "down 5,5" for a press at
  // form point 15,25 on a control at 10,20 shows.
  void MouseDown(TMouseButton, TShiftState, TPoint Pos) override { Hear("down", Pos); }
  void MouseMove(TShiftState, TPoint Pos) override { Hear("move", Pos); }
  void MouseUp(TMouseButton, TShiftState, TPoint Pos) override { Hear("up", Pos); }

private:
  void Hear(const char* what, TPoint Pos) {
    heard.push_back(std::string(what) + " " + std::to_string(Pos.X) + "," + std::to_string(Pos.Y));
  }
};

VCL_PUBLISHED(TMouseRecorder) {}

// The first drag goes down on recorder at (10,20), so its move and its release at form 120,30,
// over other, still go to recorder as 110,10. Other only hears the move queued before the loop:
// 110,30 is 10,10 inside it, at (100,20). The second drag starts on the bare form, so neither
// control hears it.
TEST_F(Script, DragKeepsTheMouseWithTheControlItWentDownOn) {
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 300, 200);
  auto* recorder = new TMouseRecorder(form);
  recorder->SetBounds(10, 20, 50, 50);
  recorder->SetParent(form);
  auto* other = new TMouseRecorder(form);
  other->SetBounds(100, 20, 50, 50);
  other->SetParent(form);
  std::ostringstream transcript;
  Application->SetDisplay(std::make_unique<TScriptDisplay>(
      std::make_unique<std::istringstream>("drag 15 25 120 30\ndrag 200 150 110 30\n"), transcript));
  Application->Input().MouseMove(form, {110, 30});
  form->ShowModal();
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"down 5,5", "move 110,10", "up 110,10"}))
      << "moves and the release go to the control pressed, in its own coordinates";
  EXPECT_EQ(other->heard, (std::vector<std::string>{"move 10,10"}))
      << "without a press a move goes to the control under the mouse; with one, to the control pressed";
  delete form;
}

// "banana" picks "&Banana", so item text is matched without regard to case or the ampersand. The
// selection fires OnClick once, like a click would. The failing "Cherry" line adds no click and
// ends the run with "!".
TEST_F(Script, SelectPicksAListLineAsAClickWouldAndDumpShowsIt) {
  auto* form = new TForm(nullptr);
  form->SetName("Choose");
  auto* list = new TListBox(form);
  list->SetName("Fruit");
  list->SetParent(form);
  list->Items()->Add("Apple");
  list->Items()->Add("&Banana");
  int clicks = 0;
  struct TCounter : TObject {
    int* count;
    void Clicked(TObject*) { ++*count; }
  } counter;
  counter.count = &clicks;
  list->SetOnClick(TNotifyEvent(&counter, &TCounter::Clicked));
  std::ostringstream transcript;
  Application->SetDisplay(std::make_unique<TScriptDisplay>(
      std::make_unique<std::istringstream>("select Fruit banana\ndump\nselect Fruit Cherry\n"), transcript));
  std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
  form->ShowModal();
  std::cerr.rdbuf(saved);
  EXPECT_EQ(transcript.str(), R"(> select Fruit banana
> dump
Choose ""
  TListBox Fruit "" focused
    item "Apple"
    item "&Banana" selected
> select Fruit Cherry
! line 3: select Fruit Cherry: 'Fruit' has no item 'Cherry'
)");
  EXPECT_EQ(clicks, 1);
  delete form;
}

// Records the name of each control whose click reaches Clicked, bound from the description by its
// published name.
class TClickForm : public TForm {
  VCL_CLASS(TClickForm, TForm)

public:
  using TForm::TForm;

  std::vector<std::string> clicked;
  void Clicked(TObject* Sender) { clicked.push_back(static_cast<TComponent*>(Sender)->Name()); }
};

VCL_PUBLISHED(TClickForm) { p.Method("Clicked", &TClickForm::Clicked); }

// Captions here overlap on purpose. There is a label and a button both reading Back, two buttons
// both reading Same, and captions with accelerators and punctuation, to exercise how click finds a
// control.
constexpr char kClickFormText[] = R"(object ClickForm: TClickForm
  object BackLabel: TLabel
    Caption = 'Back'
    OnClick = Clicked
  end
  object OnlyLabel: TLabel
    Caption = 'Read me'
    OnClick = Clicked
  end
  object BackButton: TButton
    Caption = '< &Back'
    TabOrder = 0
    OnClick = Clicked
  end
  object NextButton: TButton
    Caption = '&Next >'
    TabOrder = 1
    OnClick = Clicked
  end
  object MoreRadio: TRadioButton
    Caption = 'More...'
    TabOrder = 2
    OnClick = Clicked
  end
  object Same1: TButton
    Caption = 'Same'
    TabOrder = 3
  end
  object Same2: TButton
    Caption = '&Same'
    TabOrder = 4
  end
end
)";

// A clicked value starting with '!' is the expected failure line instead of a control name.
struct TClickLookup {
  const char* what;
  const char* clicked;  // the control clicked, or the failure
};

class ClickLookup : public Script, public ::testing::WithParamInterface<TClickLookup> {
protected:
  vcl::testing::TTestFormResource clickForm{kClickFormText};
};

// A failed lookup must click nothing; a found one must click exactly that control once.
TEST_P(ClickLookup, FindsWhatAPersonMeans) {
  const TClickLookup& c = GetParam();
  TClickForm* form = nullptr;
  std::string transcript = RunScript(std::string("click ") + c.what + "\n", &form);
  if (c.clicked[0] == '!') {
    EXPECT_EQ(transcript, std::string("> click ") + c.what + "\n" + c.clicked + "\n");
    EXPECT_TRUE(form->clicked.empty());
  } else {
    EXPECT_EQ(form->clicked, std::vector<std::string>{c.clicked});
  }
}

// Names match without regard to case; captions match with or without the ampersand and other
// punctuation, so "Next" finds "&Next >" while "Nex" finds nothing. Two equal captions give an
// error listing both candidates.
INSTANTIATE_TEST_SUITE_P(
    Lookups, ClickLookup,
    ::testing::Values(
        TClickLookup{"NextButton", "NextButton"}, TClickLookup{"nextbutton", "NextButton"},
        TClickLookup{"&Next >", "NextButton"}, TClickLookup{"Next >", "NextButton"},
        TClickLookup{"NEXT >", "NextButton"}, TClickLookup{"Next", "NextButton"},
        TClickLookup{"< back", "BackButton"},
        TClickLookup{"Back", "BackButton"},  // the button, not the label of the same text
        TClickLookup{"more", "MoreRadio"}, TClickLookup{"Read me", "OnlyLabel"},
        TClickLookup{"read me!", "OnlyLabel"},
        TClickLookup{"Same", "! line 1: click Same: 'Same' could be any of Same1 (\"Same\"), Same2 (\"&Same\")"},
        TClickLookup{"Nex", "! line 1: click Nex: no visible control named or captioned 'Nex' on ClickForm"}));

TEST_F(Script, DoubleClicksAndMovesBetweenShownWindows) {
  TScriptForm* form = nullptr;
  int doubleClicks = 0;
  struct TCounter {
    int& count;
    void Count(TObject*) { ++count; }
  } counter{doubleClicks};
  std::unique_ptr<TForm> other;
  // The posted callback runs once the loop is running, after RunScript has set form. It opens a
  // second shown window, so the first dump shows Other, the active form.
  Application->PostMessage(nullptr, [&] {
    static_cast<TControl*>(form->FindComponent("OkButton"))->SetOnDblClick(TNotifyEvent(&counter, &TCounter::Count));
    other.reset(new TForm(nullptr));
    other->SetName("Other");
    other->SetCaption("&Other window");
    other->Show();
  });
  std::string transcript =
      RunScript("dump\nactivate scriptform\ndblclick OK\nactivate other window\ndump\nactivate Nowhere\n", &form);
  EXPECT_NE(transcript.find("> dump\nOther \"&Other window\"\n> activate scriptform\n> dblclick OK\n"
                            "> activate other window\n> dump\nOther \"&Other window\"\n> activate Nowhere\n"
                            "! line 6: activate Nowhere: no window named or captioned 'Nowhere' is shown\n"),
            std::string::npos)
      << transcript;
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(Application->ExitCode(), 1);
  // The second window has no owner, so the test frees it.
  other.reset();
}

TEST_F(Script, LinesLeftWhenTheMainFormClosesFailTheRun) {
  std::string transcript = RunScript("close\n\n# the form is gone\ntype late\ndump\n");
  EXPECT_EQ(transcript,
            "> close\n> type late\n! line 4: type late: the program has ended before this line (its main form is "
            "closed)\n");
  EXPECT_EQ(errors.str(), "line 4: type late: the program has ended before this line (its main form is closed)\n");
  EXPECT_EQ(Application->ExitCode(), 1);
}

// In interactive mode a failing line is reported with a hint and the session goes on, so the exit
// code stays 0. Lines are not echoed, each prompt is "> ", and the form is dumped at the start and
// after each action. A blank line only prompts again.
TEST_F(Script, TypedByAPersonASlipIsReportedAndTheSessionGoesOn) {
  std::ostringstream transcript;
  Application->SetDisplay(std::make_unique<TScriptDisplay>(
      std::make_unique<std::istringstream>("clik Apply\nhelp\ntype Bo\n\ndump\nclick Nowhere\n"), transcript,
      nullptr, TScriptMode::Interactive));
  auto* form = Application->CreateForm<TScriptForm>();
  Application->Run();
  EXPECT_EQ(Application->ExitCode(), 0);
  EXPECT_EQ(form->NameEdit->Text(), "Bo") << "the lines after the slip ran";
  std::string out = transcript.str();
  std::string form_shown = "ScriptForm \"Script test\"\n  TEdit NameEdit \"x\" focused\n";
  EXPECT_EQ(out.substr(0, form_shown.size()), form_shown) << "the form is shown when the session starts";
  EXPECT_NE(out.find("> ! unknown command 'clik' (help lists the lines)\n> Lines:\n  click NAME-OR-CAPTION"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("> clik"), std::string::npos) << "a typed line is not echoed";
  EXPECT_NE(out.find("  type TEXT "), std::string::npos);
  // After the action, the form as it is now; dump shows it once more.
  std::string after = "> ScriptForm \"Script test\"\n  TEdit NameEdit \"Bo\" focused\n";
  std::size_t first = out.find(after);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("> > ScriptForm \"Script test\"\n  TEdit NameEdit \"Bo\" focused\n", first), std::string::npos)
      << "a blank line prompts again; dump shows the form";
  EXPECT_NE(out.find("> ! no visible control named or captioned 'Nowhere' on ScriptForm (help lists the lines)\n> \n"),
            std::string::npos)
      << out;
}

// "--display none" with "--script" runs the file's lines and writes the transcript to std::cout.
// An unknown display, a missing file, a folder, or "--script" with no path each raise
// EInvalidOperation.
TEST_F(Script, InitializeReadsTheScriptAndTheDisplayFromTheArguments) {
  std::string path = ::testing::TempDir() + "ui_script_test.txt";
  std::ofstream(path) << "dump\n";
  std::ostringstream out;
  std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
  const char* argv[] = {"program", "--display", "none", "--script", path.c_str()};
  Application->Initialize(5, argv);
  Application->CreateForm<TScriptForm>();
  Application->Run();
  std::cout.rdbuf(saved);
  EXPECT_EQ(Application->ScriptFile(), path);
  EXPECT_EQ(Application->DisplayName(), "none");
  // Twenty-seven characters are the 7 of "> dump\n" plus the first 20 of the dump's header line.
  EXPECT_EQ(out.str().substr(0, 27), "> dump\nScriptForm \"Script t");
  // Deletes the temporary script so later runs start without it.
  std::remove(path.c_str());

  const char* unknown[] = {"program", "--display=bogus"};
  EXPECT_THROW(Application->Initialize(2, unknown), EInvalidOperation);
  const char* missing[] = {"program", "--script", "/nonexistent/script.txt"};
  EXPECT_THROW(Application->Initialize(3, missing), EInvalidOperation);
  std::string folder = ::testing::TempDir();
  const char* isFolder[] = {"program", "--display", "none", "--script", folder.c_str()};
  try {
    Application->Initialize(5, isFolder);
    ADD_FAILURE() << "a folder was taken for a script";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Cannot read the script " + folder + ": it is a folder");
  }
  const char* incomplete[] = {"program", "--script"};
  EXPECT_THROW(Application->Initialize(2, incomplete), EInvalidOperation);
}

}  // namespace
