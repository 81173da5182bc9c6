// Showing, modal loops, closing and the application's message loop.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Shared by every dialog in a test, so one list shows the order of events across nested forms;
// entries read as the form's name followed by what happened, and SetUp clears it before each test.
std::vector<std::string> journal;

// A dialog with OK (mrOk), Cancel (mrCancel, Escape) and Other (no modal
// result), whose events write to the journal.
class TModalDialog : public TForm {
  VCL_CLASS(TModalDialog, TForm)

public:
  // The name defaults to "Dialog", and the journal entries the tests compare start with it.
  // OnShow, OnHide and OnDestroy all go to Note, which tells them apart by the form's state when
  // it runs.
  explicit TModalDialog(TComponent* AOwner, const std::string& name = "Dialog") : TForm(AOwner) {
    SetName(name);
    Ok = AddButton("Ok", "&OK", mrOk);
    Cancel = AddButton("Cancel", "Cancel", mrCancel);
    // Escape reaches this button: the tests press Escape and expect "click Cancel (result 2)" in
    // the journal.
    Cancel->SetCancel(true);
    // With mrNone a click on Other leaves the modal result at 0, so the loop keeps running; tests
    // hang extra behaviour on it through onOther.
    Other = AddButton("Other", "O&ther", mrNone);
    SetOnShow(TNotifyEvent(this, &TModalDialog::Note));
    SetOnHide(TNotifyEvent(this, &TModalDialog::Note));
    SetOnCloseQuery(TCloseQueryEvent(this, &TModalDialog::CloseQueryHandler));
    SetOnClose(TCloseEvent(this, &TModalDialog::CloseHandler));
    SetOnDestroy(TNotifyEvent(this, &TModalDialog::Note));
  }

  TButton* Ok;
  TButton* Cancel;
  TButton* Other;
  // Each close query uses up one veto; with 1, the first attempt to close is refused and the next
  // is allowed.
  int vetoes = 0;  // close queries still to refuse
  // Copied into the Action of OnClose, so a test picks caNone, caHide, caMinimize or caFree before
  // closing.
  TCloseAction closeAction = caHide;
  // Runs only after a click on Other; empty means the click does nothing more.
  std::function<void()> onOther;

private:
  // The dialog owns and parents each button, and all of them share ButtonClick, which names the
  // sender in the journal.
  TButton* AddButton(const std::string& name, const std::string& caption, TModalResult result) {
    auto* button = new TButton(this);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetModalResult(result);
    button->SetParent(this);
    button->SetOnClick(TNotifyEvent(this, &TModalDialog::ButtonClick));
    return button;
  }
  void ButtonClick(TObject* Sender) {
    // ModalResult is read inside OnClick; "(result 1)" for Ok shows the button has already set the
    // form's result before its handler runs.
    journal.push_back(Name() + " click " + static_cast<TComponent*>(Sender)->Name() + " (result " +
                      std::to_string(ModalResult()) + ")");
    if (Sender == Other && onOther) onOther();
  }
  void Note(TObject*) {
    // Destroying is checked first. A form being destroyed logs "destroy" whether or not it is
    // visible, and otherwise Visible is already true in OnShow and already false in OnHide.
    journal.push_back(Name() + (InState(csDestroying) ? " destroy" : Visible() ? " show" : " hide"));
  }
  void CloseQueryHandler(TObject*, bool& CanClose) {
    // Close is allowed only once the vetoes are spent. For example, with vetoes 1 the first query
    // writes "refuses to close" and leaves 0, so the second writes "may close".
    CanClose = vetoes == 0;
    if (vetoes > 0) --vetoes;
    journal.push_back(Name() + (CanClose ? " may close" : " refuses to close"));
  }
  void CloseHandler(TObject*, TCloseAction& Action) {
    journal.push_back(Name() + " close");
    Action = closeAction;
  }
};

VCL_PUBLISHED(TModalDialog) {}

class Modal : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // journal is global and outlives each test, so it is emptied here.
    journal.clear();
  }
  // Input given before ShowModal or Run is queued, and the loop replays it once it starts.
  TInputDriver& Input() { return Application->Input(); }
};

// Clicking Ok sets mrOk before OnClick. The loop then asks OnCloseQuery, runs OnClose and hides
// the form, in that order.
TEST_F(Modal, AButtonSetsTheModalResultBeforeItsClickHandlerAndTheFormCloses) {
  auto* dialog = new TModalDialog(nullptr);
  Input().Click(dialog->Ok);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(journal, (std::vector<std::string>{"Dialog show", "Dialog click Ok (result 1)", "Dialog may close",
                                               "Dialog close", "Dialog hide"}));
  EXPECT_FALSE(dialog->Visible());
  delete dialog;
}

// The refused close resets the result to 0, which is why Other logs "(result 0)"; the loop only
// ends on the Cancel click.
TEST_F(Modal, ACloseQueryThatRefusesKeepsTheLoopRunning) {
  auto* dialog = new TModalDialog(nullptr);
  dialog->vetoes = 1;
  Input().Click(dialog->Ok);
  Input().Click(dialog->Other);
  Input().Click(dialog->Cancel);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(journal, (std::vector<std::string>{"Dialog show", "Dialog click Ok (result 1)", "Dialog refuses to close",
                                               "Dialog click Other (result 0)", "Dialog click Cancel (result 2)",
                                               "Dialog may close", "Dialog close", "Dialog hide"}));
  delete dialog;
}

// Closing the window still asks OnCloseQuery (journal[1]) and gives mrCancel.
TEST_F(Modal, ClosingTheWindowOfAModalFormGivesCancel) {
  auto* dialog = new TModalDialog(nullptr);
  Input().CloseWindow(dialog);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(journal[1], "Dialog may close");
  delete dialog;
}

// The first Escape runs OnClose with caNone, so the form stays up. The queued Other click then
// runs onOther, set before ShowModal, which switches to caFree. The second Escape therefore closes
// and frees the form, and no delete follows.
TEST_F(Modal, CloseActionNoneKeepsAModalFormOpenAndFreeReleasesIt) {
  auto* dialog = new TModalDialog(nullptr);
  dialog->closeAction = caNone;
  Input().PressKey(VK_ESCAPE);
  Input().Click(dialog->Other);
  dialog->onOther = [dialog] { dialog->closeAction = caFree; };
  Input().PressKey(VK_ESCAPE);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  // A caFree form is not deleted inside ShowModal but by the next pass of the message loop.
  EXPECT_EQ(Screen->FormCount(), 1) << "a released form lives until the loop gets to it";
  Application->ProcessMessages();
  EXPECT_EQ(Screen->FormCount(), 0);
  EXPECT_EQ(journal.back(), "Dialog destroy");
}

// Deleting through a TComponent pointer still runs the dialog's own OnDestroy, and nothing else
// reaches the journal.
TEST_F(Modal, AFormFreedByAnyOwnerRunsOnDestroyWhileWhole) {
  TComponent owner(nullptr);
  TComponent* dialog = new TModalDialog(&owner);
  delete dialog;  // through a component pointer, by an owner that is no application
  EXPECT_EQ(journal, std::vector<std::string>{"Dialog destroy"});
}

TEST_F(Modal, CloseActionsOfAFormThatIsNotModal) {
  struct Case {
    TCloseAction action;
    bool visible;
    TWindowState state;
    int formsLeft;
  } cases[] = {
      {caNone, true, wsNormal, 1},
      {caHide, false, wsNormal, 1},
      {caMinimize, true, wsMinimized, 1},
      {caFree, false, wsNormal, 0},
  };
  for (const Case& c : cases) {
    // The trace shows the enum's number, so a failure names the close action it came from.
    SCOPED_TRACE(static_cast<int>(c.action));
    auto* form = new TModalDialog(nullptr);
    form->closeAction = c.action;
    form->Show();
    form->Close();
    // Lets the loop release the form for caFree before the form count is checked.
    Application->ProcessMessages();
    ASSERT_EQ(Screen->FormCount(), c.formsLeft);
    // A freed form is gone, so its pointer is neither read nor deleted.
    if (c.formsLeft == 0) continue;
    EXPECT_EQ(form->Visible(), c.visible);
    EXPECT_EQ(form->WindowState(), c.state);
    delete form;
  }
}

// Clicking Other opens the inner dialog modally inside the outer loop. The Ok click queued next
// reaches the disabled outer form and is dropped, and Escape goes to the inner form, which returns
// 2. The outer form is enabled again, so the last Ok click closes it with mrOk.
TEST_F(Modal, NestedModalLoopsBlockTheFormsBelow) {
  auto* outer = new TModalDialog(nullptr, "Outer");
  auto* inner = new TModalDialog(nullptr, "Inner");
  outer->onOther = [&] {
    journal.push_back("inner returns " + std::to_string(inner->ShowModal()));
    journal.push_back("outer enabled again: " + std::string(outer->Enabled() ? "yes" : "no"));
  };
  Input().Click(outer->Other);
  Input().Click(outer->Ok);     // reaches the outer form while the inner one is up: ignored
  Input().PressKey(VK_ESCAPE);  // the inner form is the active one
  Input().Click(outer->Ok);
  EXPECT_EQ(outer->ShowModal(), mrOk);
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "Outer show", "Outer click Other (result 0)", "Inner show", "Inner click Cancel (result 2)",
                         "Inner may close", "Inner close", "Inner hide", "inner returns 2", "outer enabled again: yes",
                         "Outer click Ok (result 1)", "Outer may close", "Outer close", "Outer hide"}));
  // Both dialogs have no owner, so the test deletes them itself.
  delete inner;
  delete outer;
}

// The first Other click throws EConvertError, which is reported. The second throws EAbort, which
// is not. Neither ends the loop, so the Ok click still closes the form with mrOk.
TEST_F(Modal, AnExceptionLeavingAHandlerIsReportedAndTheLoopGoesOn) {
  auto* dialog = new TModalDialog(nullptr);
  int calls = 0;
  dialog->onOther = [&] {
    if (++calls == 1) throw EConvertError("'x' is not a valid integer value");
    throw EAbort();
  };
  Input().Click(dialog->Other);
  Input().Click(dialog->Other);
  Input().Click(dialog->Ok);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(reported, std::vector<std::string>{"'x' is not a valid integer value"}) << "EAbort is silent";
  delete dialog;
}

TEST_F(Modal, WithoutAnOnExceptionHandlerTheMessageGoesToStandardError) {
  // With no OnException handler, HandleException writes the message and a newline to std::cerr;
  // cerr is pointed at a string stream for the call and then restored.
  Application->SetOnException({});
  std::ostringstream captured;
  std::streambuf* saved = std::cerr.rdbuf(captured.rdbuf());
  try {
    throw Exception("Something failed");
  } catch (...) {
    // Called inside the catch block, so the exception being handled is the one just thrown.
    Application->HandleException(nullptr);
  }
  std::cerr.rdbuf(saved);
  EXPECT_EQ(captured.str(), "Something failed\n");
}

// The test display can supply no further input, so ShowModal raises instead of waiting, and the
// message names the form. The checks after it show the form hidden, no longer modal, and the owner
// enabled and active again.
TEST_F(Modal, AModalLoopWithNoInputToWaitForRaisesNamingTheForm) {
  auto* owner = new TModalDialog(nullptr, "Owner");
  owner->Show();
  auto* dialog = new TModalDialog(nullptr, "Stuck");
  try {
    dialog->ShowModal();
    FAIL() << "the loop waited for input that cannot come";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.Message()).find("Stuck"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->FormState().Contains(fsModal));
  EXPECT_TRUE(owner->Enabled()) << "the forms the loop disabled are enabled again";
  EXPECT_TRUE(owner->Active());
  delete dialog;
  delete owner;
}

TEST_F(Modal, OnlyAHiddenFormCanBeShownModally) {
  auto* dialog = new TModalDialog(nullptr);
  dialog->Show();
  // "Owner" stays shown and is not involved: ShowModal is refused because the dialog is already
  // visible.
  EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
  delete dialog;
}

// The throwing handler replaces Note. The exception is reported, and the form still ends up
// visible and active.
TEST_F(Modal, AnExceptionInOnShowIsReportedAndTheFormShowsAllTheSame) {
  struct TThrower {
    void Raise(TObject*) { throw Exception("OnShow failed"); }
  } thrower;
  auto* dialog = new TModalDialog(nullptr);
  dialog->SetOnShow(TNotifyEvent(&thrower, &TThrower::Raise));
  dialog->Show();
  EXPECT_TRUE(dialog->Visible());
  EXPECT_TRUE(dialog->Active());
  EXPECT_EQ(reported, std::vector<std::string>{"OnShow failed"});
  delete dialog;
}

// Writes what the application tells its display.
class TRecordingDisplay final : public IDisplay {
public:
  // Keeps a reference to the caller's vector, which has to outlive this display.
  explicit TRecordingDisplay(std::vector<std::string>& Log) : FLog(Log) {}
  void FormShown(TCustomForm& Form) override { FLog.push_back("shown " + Form.Name()); }
  void FormHidden(TCustomForm& Form) override { FLog.push_back("hidden " + Form.Name()); }
  void FormDestroyed(TCustomForm& Form) override { FLog.push_back("destroyed " + Form.Name()); }
  void Invalidate(TCustomForm& Form) override { FLog.push_back("invalidate " + Form.Name()); }
  void Update(TCustomForm& Form) override { FLog.push_back("update " + Form.Name()); }
  // Returning false says no input will come, so a loop that runs out of queued input has nothing
  // to wait for.
  bool WaitForInput(TApplication&) override { return false; }
  void ShowException(const std::string& Title, const std::string& Message) override {
    FLog.push_back("message box " + Title + ": " + Message);
  }
  void SaveShot(TCustomForm&, const std::string&) override {}
  // The test checks Screen->Width() against this 800.
  TSize ScreenSize() const override { return {800, 600}; }

private:
  std::vector<std::string>& FLog;
};

// A caption change before Show reports nothing; while shown it reports "invalidate", and after
// Hide it reports nothing again. With OnException cleared, HandleException shows a message box
// titled with the application's title, "Demo". Deleting the form reports "destroyed" last.
TEST_F(Modal, TheDisplayHearsOfShowingRepaintingHidingAndDestroying) {
  std::vector<std::string> events;
  Application->SetDisplay(std::make_unique<TRecordingDisplay>(events));
  Application->SetTitle("Demo");
  Application->SetOnException({});
  EXPECT_EQ(Screen->Width(), 800);
  auto* dialog = new TModalDialog(nullptr);
  dialog->Ok->SetCaption("Yes");
  dialog->Show();
  dialog->Ok->SetCaption("Sure");
  dialog->Update();
  dialog->Hide();
  dialog->Ok->SetCaption("No");
  std::ostringstream ignored;
  std::streambuf* saved = std::cerr.rdbuf(ignored.rdbuf());
  try {
    throw Exception("Disk full");
  } catch (...) {
    Application->HandleException(dialog);
  }
  std::cerr.rdbuf(saved);
  delete dialog;
  EXPECT_EQ(events, (std::vector<std::string>{"shown Dialog", "invalidate Dialog", "update Dialog", "hidden Dialog",
                                              "message box Demo: Disk full", "destroyed Dialog"}));
}

class TMainDialog : public TModalDialog {
  VCL_CLASS(TMainDialog, TModalDialog)

public:
  // Named "Main", so the journal and error messages in the Run tests say "Main".
  explicit TMainDialog(TComponent* AOwner) : TModalDialog(AOwner, "Main") {}
};

VCL_PUBLISHED(TMainDialog) {}

// Reading a TMainDialog reads its ancestor's description first.
class Run : public Modal {
protected:
  // Both descriptions are registered while the fixture lives. The ancestor's caption 'Dialog' is
  // read first, and main->Caption() being "Main" shows the descendant's own description is applied
  // after it.
  vcl::testing::TTestFormResource ancestor{"object Dialog: TModalDialog\n  Caption = 'Dialog'\nend\n"};
  vcl::testing::TTestFormResource resource{"object Main: TMainDialog\n  Caption = 'Main'\nend\n"};
};

// No description is registered for this class, so creating it fails with EResNotFound and the
// class name upper-cased.
class TUndescribedForm : public TMainDialog {
  VCL_CLASS(TUndescribedForm, TMainDialog)

public:
  using TMainDialog::TMainDialog;
};

VCL_PUBLISHED(TUndescribedForm) {}

class TFailingForm : public TForm {
  VCL_CLASS(TFailingForm, TForm)

public:
  // The button is created and parented before the throw, and the test checks that neither it nor
  // the form stays registered with the application or the screen.
  explicit TFailingForm(TComponent* AOwner) : TForm(AOwner) {
    (new TButton(this))->SetParent(this);
    throw EInvalidOperation("the constructor failed");
  }
};

VCL_PUBLISHED(TFailingForm) {}

TEST_F(Run, AFormWhoseConstructorRaisesLeavesNothingBehind) {
  EXPECT_THROW(Application->CreateForm<TFailingForm>(), EInvalidOperation);
  EXPECT_EQ(Application->ComponentCount(), 0);
  EXPECT_EQ(Screen->FormCount(), 0);
}

// With no main form, Run returns at once and does not mark the application terminated.
TEST_F(Run, ReturnsAtOnceWithoutAMainForm) {
  Application->Run();
  EXPECT_FALSE(Application->Terminated());
}

// The first form created becomes the main form, and the reference given to CreateForm is set to
// the same pointer. Closing its window ends Run and marks the application terminated.
TEST_F(Run, TheFirstFormCreatedIsTheMainFormAndClosingItEndsTheRun) {
  TMainDialog* reference = nullptr;
  TMainDialog* main = Application->CreateForm(reference);
  EXPECT_EQ(reference, main);
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_EQ(main->Caption(), "Main");
  Input().CloseWindow(main);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(journal, (std::vector<std::string>{"Main show", "Main may close", "Main close"}));
}

// Terminate inside the child's loop hides the child without OnCloseQuery or OnClose, and ShowModal
// returns mrCancel (2). The main form's loop ends too, and neither form logs "close".
TEST_F(Run, TerminateEndsEveryLoopAndModalFormsReturnCancelWithoutAsking) {
  TMainDialog* main = Application->CreateForm<TMainDialog>();
  auto* child = new TModalDialog(Application, "Child");
  main->onOther = [&] { journal.push_back("child returns " + std::to_string(child->ShowModal())); };
  child->onOther = [] { Application->Terminate(); };
  Input().Click(main->Other);
  Input().Click(child->Other);
  Application->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"Main show", "Main click Other (result 0)", "Child show",
                                               "Child click Other (result 0)", "Child hide", "child returns 2"}));
}

TEST_F(Run, WithoutInputToWaitForRaisesNamingTheMainForm) {
  Application->CreateForm<TMainDialog>();
  try {
    Application->Run();
    FAIL() << "Run waited for input that cannot come";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.Message()).find("Main"), std::string::npos) << e.Message();
  }
}

// The failed creation leaves no main form and no component owned by the application.
TEST_F(Run, AFormClassWithoutADescriptionCannotBeCreated) {
  try {
    Application->CreateForm<TUndescribedForm>();
    FAIL() << "a form was made without a description";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TUNDESCRIBEDFORM not found");
  }
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
}

}  // namespace
