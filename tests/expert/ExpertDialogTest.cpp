// The expert's dialog: its form, its keys, and the checks of OK.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "expert/vxWizardsExpert.h"
#include "platform/ui/Script.h"
#include "tests/ui/UiTestSupport.h"

namespace vx::testing {

using namespace vcl;

// Each test gets a fresh dialog, created with no owner after the base set-up, so the unique_ptr
// alone frees it.
class ExpertDialogTest : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    dialog.reset(TCustomForm::Create<TvxWizardExpertDialog>(nullptr));
  }
  void TearDown() override {
    // The dialog is freed before the base tear-down runs, while the UI test support it was created
    // under still exists.
    dialog.reset();
    UiTest::TearDown();
  }

  TInputDriver& Input() { return Application->Input(); }
  // Renders the dialog's control tree as indented text, one line per control with its class, name,
  // caption and state such as focused or default. Comparing whole dumps checks the form's content
  // at once.
  std::string Dump() {
    std::ostringstream out;
    DumpForm(*dialog, out);
    return out.str();
  }

  std::unique_ptr<TvxWizardExpertDialog> dialog;
};

TEST_F(ExpertDialogTest, ShowsTheFourFieldsAboveOkCancelAndHelp) {
  dialog->Show();
  // The dump lists controls in the order the form holds them, so the labels come after the button
  // panel even though they stand beside the edits. modal=1 and modal=2 are the VCL values of mrOk
  // and mrCancel.
  EXPECT_EQ(Dump(),
            "vxWizardExpertDialog \"Create New Wizard\"\n"
            "  TEdit UnitNameEdit \"\" focused\n"
            "  TEdit FormNameEdit \"\"\n"
            "  TEdit PageCountEdit \"1\"\n"
            "  TEdit PageNameFormatEdit \"vxWizardPage%d\"\n"
            "  TPanel BottomPanel \"\"\n"
            "    TPanel ButtonPanel \"\"\n"
            "      TButton OkButton \"&Ok\" default modal=1\n"
            "      TButton CancelButton \"&Cancel\" cancel modal=2\n"
            "      TButton HelpButton \"&Help\"\n"
            "  TLabel UnitNameLabel \"&Unit Name:\"\n"
            "  TLabel FormNameLabel \"&Form Name:\"\n"
            "  TLabel PageCountLabel \"&Page Count:\"\n"
            "  TLabel PageNameFormatLabel \"Page Name &Format:\"\n");
  EXPECT_EQ(dialog->BorderStyle(), bsDialog);
  EXPECT_EQ(dialog->Position(), poScreenCenter);
  // The bottom panel below fills the last 36 pixels of this client height (191 to 227) across the
  // full width of 373.
  EXPECT_EQ(dialog->ClientWidth(), 373);
  EXPECT_EQ(dialog->ClientHeight(), 227);
  EXPECT_FALSE(dialog->Icon()->Empty());

  struct TPlace {
    TControl* control;
    TRect bounds;
  };
  // Each rect is left, top, left + width, top + height. For example, UnitNameEdit starts at 132
  // and is 229 wide, so it ends at 361, 12 pixels short of the client width. Button rects are
  // relative to ButtonPanel, which starts at x 129 and is 244 wide, so it ends flush at 373.
  // Inside it, the buttons are 75 wide with 5-pixel gaps: 4 to 79, 84 to 159, 164 to 239.
  const TPlace places[] = {
      {dialog->UnitNameLabel, {16, 16, 16 + 53, 16 + 13}},
      {dialog->UnitNameEdit, {132, 16, 132 + 229, 16 + 21}},
      {dialog->FormNameLabel, {16, 44, 16 + 58, 44 + 13}},
      {dialog->FormNameEdit, {132, 44, 132 + 229, 44 + 21}},
      {dialog->PageCountLabel, {16, 76, 16 + 60, 76 + 13}},
      {dialog->PageCountEdit, {132, 72, 132 + 121, 72 + 21}},
      {dialog->PageNameFormatLabel, {16, 104, 16 + 95, 104 + 13}},
      {dialog->PageNameFormatEdit, {132, 100, 132 + 229, 100 + 21}},
      {dialog->BottomPanel, {0, 191, 373, 227}},
      {dialog->ButtonPanel, {129, 0, 373, 36}},
      {dialog->OkButton, {4, 6, 79, 31}},
      {dialog->CancelButton, {84, 6, 159, 31}},
      {dialog->HelpButton, {164, 6, 239, 31}},
  };
  for (const TPlace& place : places) {
    // One loop checks all thirteen controls, so the trace names the control in any failure.
    SCOPED_TRACE(place.control->Name());
    EXPECT_EQ(place.control->BoundsRect(), place.bounds);
  }
}

TEST_F(ExpertDialogTest, TheLabelsLeadToTheirFields) {
  dialog->Show();
  // The order differs from the fields' order, so each press must move the focus from another
  // field. Form Name and Page Name Format both use F as their accelerator, so Alt+F is checked
  // only as leading to the form name. The format label's link is checked through FocusControl
  // instead.
  const std::pair<char, TEdit*> accelerators[] = {
      {'P', dialog->PageCountEdit}, {'U', dialog->UnitNameEdit}, {'F', dialog->FormNameEdit}};
  for (auto [letter, edit] : accelerators) {
    SCOPED_TRACE(edit->Name());
    Input().PressKey(letter, {ssAlt});
    // Processing messages lets the accelerator's focus change take effect before ActiveControl is
    // read.
    Application->ProcessMessages();
    EXPECT_EQ(dialog->ActiveControl(), edit);
  }
  EXPECT_EQ(dialog->PageNameFormatLabel->FocusControl(), dialog->PageNameFormatEdit);
}

TEST_F(ExpertDialogTest, EnterInAnyFieldConfirmsAndEscapeCancels) {
  // Valid names are set first so that OK's checks pass and Enter can close with mrOk. The page
  // fields keep their defaults.
  dialog->UnitNameEdit->SetText("Unit1");
  dialog->FormNameEdit->SetText("vxWizard1");
  for (TEdit* edit : {dialog->UnitNameEdit, dialog->FormNameEdit, dialog->PageCountEdit, dialog->PageNameFormatEdit}) {
    SCOPED_TRACE(edit->Name());
    // Input is queued and runs once ShowModal shows the dialog. Enter in any edit triggers the
    // default OK button, and Escape triggers the cancel button.
    Input().Click(edit);
    Input().PressKey(VK_RETURN);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    Input().Click(edit);
    Input().PressKey(VK_ESCAPE);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
  }
  // Closing the window without any button also yields mrCancel.
  Input().CloseWindow(dialog.get());
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  // reported collects the messages the dialog shows; empty means OK refused nothing here.
  EXPECT_TRUE(reported.empty());
}

TEST_F(ExpertDialogTest, HelpLeavesTheDialogOpenAndUnchanged) {
  dialog->Show();
  const std::string before = Dump();
  Input().Click(dialog->HelpButton);
  Application->ProcessMessages();
  EXPECT_EQ(dialog->ModalResult(), mrNone);
  // Clicking Help moved the focus to the button. Putting it back on the unit name lets the dump,
  // which marks the focused control, match the one taken before.
  dialog->SetActiveControl(dialog->UnitNameEdit);
  EXPECT_EQ(Dump(), before);
}

// A set of entries OK accepts: the dialog's defaults plus valid unit and form names. Each case
// overrides only the field under test by designated initializers.
struct TEntries {
  const char* unitName = "Unit1";
  const char* formName = "vxWizard1";
  const char* pageCount = "1";
  const char* pattern = "vxWizardPage%d";
};

TEST_F(ExpertDialogTest, OkRefusesAFaultyEntryNamingItsFieldAndKeepsTheInput) {
  struct TCase {
    TEntries entries;
    std::string message;
    // Pointer to the dialog member holding the edit that must get the focus; it is resolved
    // against the live dialog when the focus is checked.
    TEdit* TvxWizardExpertDialog::*field;
  };
  // Page Count must lie from 0 to 1000 inclusive. The pattern is formatted with each page number,
  // so 'P%3d' gives 'P  1' for page 1, and 'Page' with 2 pages gives the same name twice. Place,
  // bnext and Pages are names the base form already holds.
  const TCase cases[] = {
      {{.unitName = ""}, "Unit Name: '' is not a valid identifier", &TvxWizardExpertDialog::UnitNameEdit},
      {{.unitName = "My Unit"}, "Unit Name: 'My Unit' is not a valid identifier", &TvxWizardExpertDialog::UnitNameEdit},
      {{.formName = "1st"}, "Form Name: '1st' is not a valid identifier", &TvxWizardExpertDialog::FormNameEdit},
      {{.formName = "Wiz'ard"}, "Form Name: 'Wiz'ard' is not a valid identifier", &TvxWizardExpertDialog::FormNameEdit},
      {{.pageCount = "-1"}, "Page Count: -1 is not between 0 and 1000", &TvxWizardExpertDialog::PageCountEdit},
      {{.pageCount = "1001"}, "Page Count: 1001 is not between 0 and 1000", &TvxWizardExpertDialog::PageCountEdit},
      {{.pattern = "%d"},
       "Page Name Format: '%d' gives the page name '1', which is not a valid identifier",
       &TvxWizardExpertDialog::PageNameFormatEdit},
      // Padding makes names that are no identifiers.
      {{.pageCount = "12", .pattern = "P%3d"},
       "Page Name Format: 'P%3d' gives the page name 'P  1', which is not a valid identifier",
       &TvxWizardExpertDialog::PageNameFormatEdit},
      {{.pageCount = "100", .pattern = "P%-2d"},
       "Page Name Format: 'P%-2d' gives the page name 'P1 ', which is not a valid identifier",
       &TvxWizardExpertDialog::PageNameFormatEdit},
      // Names the new form has already: the base wizard form's components,
      // the form's own, and the other pages'.
      {{.pattern = "Place"}, "Page Name Format: 'Place' gives the page name 'Place', which the base wizard form uses already",
       &TvxWizardExpertDialog::PageNameFormatEdit},
      {{.pageCount = "3", .pattern = "bnext"},
       "Page Name Format: 'bnext' gives the page name 'bnext', which the base wizard form uses already",
       &TvxWizardExpertDialog::PageNameFormatEdit},
      {{.pattern = "Pages"}, "Page Name Format: 'Pages' gives the page name 'Pages', which the base wizard form uses already",
       &TvxWizardExpertDialog::PageNameFormatEdit},
      {{.formName = "Step1", .pattern = "Step%d"},
       "Page Name Format: 'Step%d' gives the page name 'Step1', which is the form's name",
       &TvxWizardExpertDialog::PageNameFormatEdit},
      {{.pageCount = "2", .pattern = "Page"},
       "Page Name Format: 'Page' gives the page name 'Page', to more than one page",
       &TvxWizardExpertDialog::PageNameFormatEdit},
      // Its class would be registered under a taken name.
      {{.formName = "vxWizard"}, "Form Name: the class TvxWizard of 'vxWizard' is registered already",
       &TvxWizardExpertDialog::FormNameEdit},
      {{.formName = "Button"}, "Form Name: the class TButton of 'Button' is registered already",
       &TvxWizardExpertDialog::FormNameEdit},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message);
    reported.clear();
    dialog->UnitNameEdit->SetText(c.entries.unitName);
    dialog->FormNameEdit->SetText(c.entries.formName);
    dialog->PageCountEdit->SetText(c.entries.pageCount);
    dialog->PageNameFormatEdit->SetText(c.entries.pattern);
    // Focus starts in the unit name each time, so moving it to the faulty field can be seen.
    dialog->SetActiveControl(dialog->UnitNameEdit);
    // OK is clicked and refused, then Escape closes the dialog. A result of mrCancel therefore
    // shows that OK did not close it.
    Input().Click(dialog->OkButton);
    Input().PressKey(VK_ESCAPE);

    EXPECT_EQ(dialog->ShowModal(), mrCancel) << "OK left the dialog open";
    // Exactly one message per refused OK, worded with the field's label.
    EXPECT_EQ(reported, std::vector<std::string>{c.message});
    EXPECT_EQ(dialog->ActiveControl(), (*dialog).*c.field);
    // The refused entries stay as typed.
    EXPECT_EQ(dialog->FormNameEdit->Text(), c.entries.formName);
    EXPECT_EQ(dialog->PageNameFormatEdit->Text(), c.entries.pattern);
  }
}

// OK lets these entries through because their faults surface only when Execute converts them.
TEST_F(ExpertDialogTest, OkLeavesWhatExecuteReportsToExecute) {
  // 'two' and 'Page%s' fail later in conversion. With 0 pages, '%d' never produces a name. 'P%.4d'
  // over 1000 pages gives P0001 to P1000, all identifiers. '$10' is hexadecimal for 16, within 0
  // to 1000.
  const TEntries accepted[] = {
      {.pageCount = "two"},                      // the conversion error comes from Execute
      {.pattern = "Page%s"},                     // the format error too
      {.pageCount = "0", .pattern = "%d"},       // no page, so no page name
      {.pageCount = "1000", .pattern = "P%.4d"},
      {.pageCount = "$10"},                      // what StrToInt takes
  };
  for (const TEntries& entries : accepted) {
    SCOPED_TRACE(std::string(entries.pageCount) + " " + entries.pattern);
    dialog->PageCountEdit->SetText(entries.pageCount);
    dialog->PageNameFormatEdit->SetText(entries.pattern);
    dialog->UnitNameEdit->SetText(entries.unitName);
    dialog->FormNameEdit->SetText(entries.formName);
    Input().Click(dialog->OkButton);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
  }
  EXPECT_TRUE(reported.empty());
}

}  // namespace vx::testing
