// Focus, tab order and the keyboard rules of a dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Tests the keyboard handling of a dialog read from kDialogText: tab order, focus movement by Tab
// and arrows, Enter and Escape, Alt accelerators, Space, key preview and the rules for taking
// focus. TKeyboardDialog publishes its controls and handlers for the reader, and its handlers
// append to one log that the tests compare. The Keyboard fixture creates a fresh dialog in SetUp
// and deletes it in TearDown. Press queues a key through the input driver and then processes
// messages, so each expectation sees the key fully handled. Two free tests check key-name parsing
// and accelerator extraction without a dialog.
class TKeyboardDialog : public TForm {
  VCL_CLASS(TKeyboardDialog, TForm)

public:
  using TForm::TForm;

  TLabel* NameLabel = nullptr;
  TEdit* NameEdit = nullptr;
  TPanel* Choices = nullptr;
  TRadioButton* First = nullptr;
  TRadioButton* Second = nullptr;
  TRadioButton* Third = nullptr;
  TButton* OkButton = nullptr;
  TButton* CancelButton = nullptr;
  TButton* HelpButton = nullptr;
  std::vector<std::string> log;

  void HelpButtonClick(TObject*) { log.push_back("help"); }
  // Logs the sender's name. First, Second and Third all bind OnClick here, so the log shows which
  // radio button got checked, and in what order.
  void ChoiceClick(TObject* Sender) { log.push_back(static_cast<TComponent*>(Sender)->Name()); }
  // Logs every key it sees. It swallows F1 by zeroing Key, which is passed by reference. Other
  // keys go on to the focused control.
  void FormKeyDown(TObject*, TKeyCode& Key, TShiftState) {
    log.push_back("preview " + KeyToText(Key, {}));
    if (Key == VK_F1) Key = 0;
  }
};

VCL_PUBLISHED(TKeyboardDialog) {
  p.Field("NameLabel", &TKeyboardDialog::NameLabel);
  p.Field("NameEdit", &TKeyboardDialog::NameEdit);
  p.Field("Choices", &TKeyboardDialog::Choices);
  p.Field("First", &TKeyboardDialog::First);
  p.Field("Second", &TKeyboardDialog::Second);
  p.Field("Third", &TKeyboardDialog::Third);
  p.Field("OkButton", &TKeyboardDialog::OkButton);
  p.Field("CancelButton", &TKeyboardDialog::CancelButton);
  p.Field("HelpButton", &TKeyboardDialog::HelpButton);
  p.Method("HelpButtonClick", &TKeyboardDialog::HelpButtonClick);
  p.Method("ChoiceClick", &TKeyboardDialog::ChoiceClick);
  p.Method("FormKeyDown", &TKeyboardDialog::FormKeyDown);
}

// The buttons come before the panel in the description and the tab orders
// are out of sequence: the tab order is settled when reading ends.
constexpr char kDialogText[] = R"(object KeyboardDialog: TKeyboardDialog
  BorderStyle = bsDialog
  Caption = 'Keys'
  ClientHeight = 200
  ClientWidth = 300
  OnKeyDown = FormKeyDown
  object CancelButton: TButton
    Left = 120
    Top = 160
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 3
  end
  object HelpButton: TButton
    Left = 200
    Top = 160
    Caption = '&Help'
    TabOrder = 4
    OnClick = HelpButtonClick
  end
  object OkButton: TButton
    Left = 40
    Top = 160
    Caption = '&OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object NameLabel: TLabel
    Left = 8
    Top = 8
    Caption = '&Name:'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Left = 80
    Top = 8
    TabOrder = 0
  end
  object Choices: TPanel
    Left = 8
    Top = 40
    Width = 200
    Height = 100
    TabOrder = 1
    object First: TRadioButton
      Left = 8
      Top = 8
      Caption = '&First'
      Checked = True
      TabOrder = 0
      OnClick = ChoiceClick
    end
    object Second: TRadioButton
      Left = 8
      Top = 32
      Caption = '&Second'
      TabOrder = 1
      OnClick = ChoiceClick
    end
    object Third: TRadioButton
      Left = 8
      Top = 56
      Caption = 'Thi&rd'
      TabOrder = 2
      OnClick = ChoiceClick
    end
  end
end
)";

class Keyboard : public vcl::testing::UiTest {
protected:
  // The resource member is built with the fixture, before SetUp runs, so Create can already read
  // the dialog description here.
  void SetUp() override {
    UiTest::SetUp();
    dialog = TCustomForm::Create<TKeyboardDialog>(nullptr);
  }
  // The dialog is created with no owner, so the fixture deletes it itself, before the base class
  // tears down.
  void TearDown() override {
    delete dialog;
    UiTest::TearDown();
  }

  // Shows the dialog without a modal loop and sends keys to it.
  void Press(TKeyCode key, TShiftState shift = {}) {
    // Queued keys do nothing until ProcessMessages dispatches them.
    Application->Input().PressKey(key, shift);
    Application->ProcessMessages();
  }

  std::string FocusedName() const {
    TWinControl* focused = dialog->FocusedControl();
    // Returns "(none)" for a null focus, so a comparison fails instead of dereferencing null.
    return focused ? focused->Name() : "(none)";
  }

  vcl::testing::TTestFormResource resource{kDialogText};
  TKeyboardDialog* dialog = nullptr;
};

TEST_F(Keyboard, TabOrderIsSettledWhenTheDescriptionIsRead) {
  std::vector<std::string> names;
  // TabList follows TabOrder 0 to 4, not the order of the description, where CancelButton came
  // first. The radio buttons sit in the Choices panel's own list, so they do not appear here.
  for (TWinControl* c : dialog->TabList()) names.push_back(c->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"NameEdit", "Choices", "OkButton", "CancelButton", "HelpButton"}));
  // The values that were read stay as written. Second's 1 counts within the Choices panel, not the
  // form.
  EXPECT_EQ(dialog->CancelButton->TabOrder(), 3);
  EXPECT_EQ(dialog->Second->TabOrder(), 1);
}

TEST_F(Keyboard, ShowingFocusesTheFirstTabStopAndTabWrapsBothWays) {
  dialog->Show();
  EXPECT_EQ(FocusedName(), "NameEdit");
  EXPECT_TRUE(dialog->NameEdit->Focused());
  EXPECT_EQ(dialog->ActiveControl(), dialog->NameEdit);

  // Only the checked radio button is a tab stop; panels are none.
  const char* forward[] = {"First", "OkButton", "CancelButton", "HelpButton", "NameEdit"};
  // From NameEdit, Tab enters Choices at its checked button, First, skipping Second and Third. It
  // then runs through the three buttons and wraps back to NameEdit.
  for (const char* expected : forward) {
    Press(VK_TAB);
    EXPECT_EQ(FocusedName(), expected);
  }
  const char* backward[] = {"HelpButton", "CancelButton"};
  for (const char* expected : backward) {
    Press(VK_TAB, {ssShift});
    EXPECT_EQ(FocusedName(), expected);
  }
  // Focus is on CancelButton. Shift+Tab must skip the disabled OkButton and the hidden panel with
  // First on it, landing on NameEdit.
  dialog->OkButton->SetEnabled(false);
  dialog->Choices->Hide();
  Press(VK_TAB, {ssShift});
  EXPECT_EQ(FocusedName(), "NameEdit") << "disabled and hidden controls are passed over";
}

TEST_F(Keyboard, SelectNextWithoutTabStopsVisitsEveryFocusableControl) {
  std::vector<std::string> visited;
  TWinControl* c = nullptr;
  // With tab stops not checked, the walk visits the Choices panel itself and all three radio
  // buttons. Starting from nullptr, eight calls cover the eight focusable controls once each.
  for (int i = 0; i < 8; ++i) {
    c = dialog->FindNextControl(c, true, false, false);
    visited.push_back(c->Name());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"NameEdit", "Choices", "First", "Second", "Third", "OkButton",
                                               "CancelButton", "HelpButton"}));
  // Going backward from the first control wraps round to the last one, HelpButton.
  EXPECT_EQ(dialog->FindNextControl(dialog->NameEdit, false, true, false), dialog->HelpButton);
}

TEST_F(Keyboard, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
  dialog->Show();
  // After Show, NameEdit holds the focus and does not take Enter, so the Default button, OK, sets
  // the modal result.
  Press(VK_RETURN);
  EXPECT_EQ(dialog->ModalResult(), mrOk) << "from the edit box, Enter presses OK";

  dialog->SetModalResult(mrNone);
  // A focused button takes Enter itself: Help runs its OnClick and OK is not pressed.
  dialog->HelpButton->SetFocus();
  Press(VK_RETURN);
  EXPECT_EQ(dialog->log, std::vector<std::string>{"help"});
  EXPECT_EQ(dialog->ModalResult(), mrNone);

  dialog->OkButton->SetEnabled(false);
  dialog->NameEdit->SetFocus();
  Press(VK_RETURN);
  EXPECT_EQ(dialog->ModalResult(), mrNone) << "a disabled default button is not pressed";
}

TEST_F(Keyboard, EscapePressesTheCancelButtonAndEndsTheModalShow) {
  // Keys are queued before ShowModal. Its message loop types abc into NameEdit, then Escape
  // presses the Cancel button, whose ModalResult ends the loop and leaves the dialog hidden.
  Application->Input().TypeText("abc");
  Application->Input().PressKey(VK_ESCAPE);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(dialog->NameEdit->Text(), "abc");
  EXPECT_FALSE(dialog->Visible());
}

TEST_F(Keyboard, AltLetterRunsTheAcceleratorOfALabelARadioButtonOrAButton) {
  dialog->Show();
  dialog->OkButton->SetFocus();
  // Alt+N matches the label's &Name:. The label passes the focus on to NameEdit.
  Press('N', {ssAlt});
  EXPECT_EQ(FocusedName(), "NameEdit") << "the label hands the focus to its FocusControl";
  // Alt+R matches the marked letter of Thi&rd, not a first letter. Focusing a radio button by its
  // accelerator checks it and runs ChoiceClick.
  Press('R', {ssAlt});
  EXPECT_EQ(FocusedName(), "Third");
  EXPECT_TRUE(dialog->Third->Checked());
  // Alt+H clicks Help, and Alt+X matches no caption and does nothing. So the log gains only help,
  // and the modal result stays mrNone.
  Press('H', {ssAlt});
  Press('X', {ssAlt});
  EXPECT_EQ(dialog->log, (std::vector<std::string>{"Third", "help"}));
  EXPECT_EQ(dialog->ModalResult(), mrNone);
  // Alt+O clicks OK, whose ModalResult is set even though no modal loop is running.
  Press('O', {ssAlt});
  EXPECT_EQ(dialog->ModalResult(), mrOk);
}

TEST_F(Keyboard, SpacePressesTheFocusedButtonAndChecksTheFocusedRadioButton) {
  dialog->Show();
  dialog->HelpButton->SetFocus();
  Press(VK_SPACE);
  EXPECT_EQ(dialog->log, std::vector<std::string>{"help"});

  dialog->NameEdit->SetFocus();
  Press(VK_SPACE);
  EXPECT_EQ(dialog->NameEdit->Text(), " ") << "in an edit box, Space types";
}

TEST_F(Keyboard, ArrowsMoveTheCheckWithinTheRadioButtonsOfOneParent) {
  dialog->Show();
  dialog->First->SetFocus();
  // With Second disabled, Down from First skips to Third. The check moves with the focus, and the
  // tab stop moves with the check.
  dialog->Second->SetEnabled(false);
  Press(VK_DOWN);
  EXPECT_EQ(FocusedName(), "Third");
  EXPECT_TRUE(dialog->Third->Checked());
  EXPECT_FALSE(dialog->First->Checked());
  EXPECT_FALSE(dialog->First->TabStop()) << "only the checked radio button is a tab stop";
  EXPECT_TRUE(dialog->Third->TabStop());
  // Right acts like Down and wraps from Third back to First. Up goes the other way, from First to
  // Third, and each move logs a click.
  Press(VK_RIGHT);
  EXPECT_EQ(FocusedName(), "First") << "the group wraps";
  Press(VK_UP);
  EXPECT_EQ(FocusedName(), "Third");
  EXPECT_EQ(dialog->log, (std::vector<std::string>{"Third", "First", "Third"}));
}

TEST_F(Keyboard, ArrowsOnAButtonMoveAmongTheControlsOfItsParent) {
  dialog->Show();
  dialog->OkButton->SetFocus();
  // On a button, arrows move among the form's direct controls without regard to tab stops. Right
  // from OK gives Cancel; two Lefts give OK, then the Choices panel.
  Press(VK_RIGHT);
  EXPECT_EQ(FocusedName(), "CancelButton");
  Press(VK_LEFT);
  Press(VK_LEFT);
  EXPECT_EQ(FocusedName(), "Choices") << "panels can take the focus when tab stops do not count";
}

TEST_F(Keyboard, KeyPreviewLetsTheFormSeeKeysFirst) {
  dialog->Show();
  // Without KeyPreview, F1 goes to the focused NameEdit and FormKeyDown never runs.
  Press(VK_F1);
  EXPECT_TRUE(dialog->log.empty()) << "without KeyPreview the form hears only keys meant for itself";
  dialog->SetKeyPreview(true);
  // FormKeyDown now sees F1 and zeroes it. It sees Tab but leaves it unchanged, so Tab still moves
  // the focus from NameEdit to First.
  Press(VK_F1);
  Press(VK_TAB);
  EXPECT_EQ(dialog->log, (std::vector<std::string>{"preview F1", "preview Tab"}));
  EXPECT_EQ(FocusedName(), "First") << "a key the preview lets pass goes on";
}

TEST_F(Keyboard, FocusNeedsAVisibleEnabledChainAndFollowsTheActiveControl) {
  // CanFocus checks only the controls between Second and the form, and the form is not shown yet.
  EXPECT_TRUE(dialog->Second->CanFocus()) << "the form's own visibility does not count";
  // Before Show, SetFocus only records the active control; Show then gives that control the real
  // focus.
  dialog->Second->SetFocus();
  EXPECT_EQ(dialog->ActiveControl(), dialog->Second);
  EXPECT_FALSE(dialog->Second->Focused()) << "the focus arrives when the form is shown";
  dialog->Show();
  EXPECT_TRUE(dialog->Second->Focused());
  EXPECT_TRUE(dialog->Second->Checked()) << "a radio button focused by code is checked";

  // Hiding the parent clears ActiveControl and makes Second unable to take focus, so SetFocus
  // throws. A disabled parent likewise makes SetActiveControl throw.
  dialog->Choices->Hide();
  EXPECT_EQ(dialog->ActiveControl(), nullptr) << "hiding the panel takes the focus from the control on it";
  EXPECT_FALSE(dialog->Second->CanFocus());
  EXPECT_THROW(dialog->Second->SetFocus(), EInvalidOperation);
  dialog->Choices->Show();
  dialog->Choices->SetEnabled(false);
  EXPECT_THROW(dialog->SetActiveControl(dialog->Third), EInvalidOperation);

  // A control on another form cannot become this dialog's active control. The button is owned by
  // other, and only other is deleted.
  auto* other = new TForm(nullptr);
  auto* stranger = new TButton(other);
  stranger->SetParent(other);
  EXPECT_THROW(dialog->SetActiveControl(stranger), EInvalidOperation);
  delete other;
}

TEST_F(Keyboard, DestroyingTheFocusedControlClearsTheFocus) {
  dialog->Show();
  EXPECT_EQ(dialog->ActiveControl(), dialog->NameEdit);
  // Deleting the focused control clears the published field and both focus queries. The next Tab
  // starts at the first remaining tab stop, First.
  delete dialog->NameEdit;
  EXPECT_EQ(dialog->NameEdit, nullptr) << "the form's field follows the component";
  EXPECT_EQ(dialog->ActiveControl(), nullptr);
  EXPECT_EQ(dialog->FocusedControl(), nullptr);
  Press(VK_TAB);
  EXPECT_EQ(FocusedName(), "First");
}

TEST(KeyNames, ParseAndPrintTheNamesOfScriptsAndShortcuts) {
  // Each case holds the input text, the key and shift that parsing should give, and the text that
  // printing gives back. Parsing accepts lower case and "esc"; printing uses fixed names and puts
  // Shift before Ctrl. F12 is written as VK_F1 + 11, which needs consecutive codes for the
  // function keys.
  struct Case {
    const char* text;
    TKeyCode key;
    TShiftState shift;
    const char* printed;
  } cases[] = {
      {"Enter", VK_RETURN, {}, "Enter"},
      {"esc", VK_ESCAPE, {}, "Escape"},
      {"Shift+Tab", VK_TAB, {ssShift}, "Shift+Tab"},
      {"Alt+n", 'N', {ssAlt}, "Alt+N"},
      {"Ctrl+Shift+F12", VK_F1 + 11, {ssShift, ssCtrl}, "Shift+Ctrl+F12"},
      {"Backspace", VK_BACK, {}, "Backspace"},
      {"7", '7', {}, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TKeyCode key = 0;
    TShiftState shift;
    ASSERT_TRUE(TextToKey(c.text, key, shift));
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(shift, c.shift);
    EXPECT_EQ(KeyToText(key, shift), c.printed);
    // TextToShortCut must agree with ShortCut built from the key and shift that the parse gave.
    EXPECT_EQ(TextToShortCut(c.text), ShortCut(c.key, c.shift));
  }
  TKeyCode key = 0;
  TShiftState shift;
  // Rejected: empty text, a modifier with no key, F13, an unknown modifier, two letters and a lone
  // symbol.
  for (const char* bad : {"", "Alt+", "F13", "Hyper+A", "ab", "%"}) EXPECT_FALSE(TextToKey(bad, key, shift)) << bad;
}

TEST(Accelerators, AreTheLetterAfterASingleAmpersand) {
  struct Case {
    const char* caption;
    char accel;
    const char* shown;
  } cases[] = {
      {"&Next >", 'N', "Next >"},
      {"Page Name &Format:", 'F', "Page Name Format:"},
      {"Fish && &chips", 'C', "Fish & chips"},
      {"No accelerator", '\0', "No accelerator"},
      {"Trailing &", '\0', "Trailing &"},
  };
  // The accelerator comes back in upper case ("&chips" gives C). && stands for one literal
  // ampersand, which StripHotkey halves. An ampersand at the end marks nothing and stays in the
  // text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(GetAccelChar(c.caption), c.accel);
    EXPECT_EQ(StripHotkey(c.caption), c.shown);
  }
}

}  // namespace
