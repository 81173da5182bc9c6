/*
 * Tests TvxWizardDesigner, the window that lists a wizard form's pages, against the fixture form,
 * whose Pages list starts as Page1 and Page2 with a page Stray left off it. Open mimics the page
 * list editor: it fills one line per page, has each page notify the window when destroyed, then
 * attaches the form and an optional designer link. The tests then change the list, the pages or
 * the form and read back the lines, the front page and the designer's selections. Closing the
 * window, the list or the form frees the window only once queued messages are processed.
 */
#include <memory>

#include "design/vxWizardsDesigner.h"
#include "tests/design/DesignTestSupport.h"

namespace vx::testing {
namespace {

using namespace vcl;

// Each Open builds a fresh window over the same fixture form, so one test can hold several at
// once.
class Navigator : public DesignTest {
protected:
  // Opens a window as the page list's editor does: one line per listed page,
  // each page watched, then attached to the form.
  TvxWizardDesigner* Open(TComPtr<IFormDesigner> Link = nullptr) {
    // CreateForm hands the window to the application; most tests check Alive rather than deleting
    // it.
    auto* navigator = Application->CreateForm<TvxWizardDesigner>();
    TvxWizardPageList* pages = Form()->Pages;
    for (int i = 0; i < pages->GetCount(); ++i) {
      navigator->ListBox->Items()->Add(pages->GetItems(i)->Name());
      // FreeNotification is how a page's destruction reaches the window and drops its line; a page
      // never watched this way would keep its line.
      pages->GetItems(i)->FreeNotification(navigator);
    }
    // The lines are filled before the window is attached to the form and its Pages list.
    navigator->SetFrm(Form());
    // A null Link makes an unlinked window: a click still raises a page but selects nothing.
    navigator->FDesigner = Link;
    navigator->Show();
    return navigator;
  }
  TvxWizardPage* NewPage(const std::string& Name) {
    // The page is owned by the form and parented to its Place but is not on Pages; the caller
    // decides whether to list it.
    auto* page = new TvxWizardPage(Form());
    page->SetName(Name);
    page->SetParent(Form()->Place);
    return page;
  }
  void Click(TvxWizardDesigner* Navigator, int Line) {
    Navigator->ListBox->SetItemIndex(Line);
    Navigator->ListBoxClick(Navigator->ListBox);
  }
  // Place's last control is drawn on top, so it is the page in front.
  TControl* TopPage() { return Form()->Place->Controls(Form()->Place->ControlCount() - 1); }
};

TEST_F(Navigator, StartsHiddenOnTopShowingOnlyStayOnTopInItsMenu) {
  auto* navigator = Application->CreateForm<TvxWizardDesigner>();
  EXPECT_FALSE(navigator->Visible());
  EXPECT_EQ(navigator->Caption(), "Wizard Designer");
  EXPECT_EQ(navigator->FormStyle(), fsStayOnTop);
  EXPECT_EQ(navigator->BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(navigator->ListBox->BoundsRect(), (TRect{4, 4, 130, 178}));
  EXPECT_EQ(navigator->TControl::PopupMenu(), navigator->PopupMenu);
  EXPECT_EQ(navigator->ListBox->PopupMenu(), navigator->PopupMenu);
  std::vector<std::string> shown;
  TMenuItem* items = navigator->PopupMenu->Items();
  // Only visible items count, so hidden menu items do not appear in shown.
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Visible()) shown.push_back(items->Items(i)->Caption());
  EXPECT_EQ(shown, std::vector<std::string>{"Stay on top"});
  EXPECT_TRUE(navigator->MStayOnTop->Checked());
  EXPECT_EQ(navigator->Icon()->Width(), 32);
}

TEST_F(Navigator, FollowsPagesAddedAndInsertedAtTheirListPosition) {
  // Starting from an empty list checks that the first page added becomes the first line.
  Form()->Pages->Clear();
  TvxWizardDesigner* navigator = Open();
  EXPECT_EQ(Lines(navigator), "");
  Form()->Pages->Add(Page("Page2"));
  EXPECT_EQ(Lines(navigator), "Page2") << "the first page of an empty list becomes the first line";
  Form()->Pages->Insert(0, Page("Page1"));
  Form()->Pages->Add(Page("Stray"));
  // Middle was never watched by Open, so the removal of its line on delete shows that a page added
  // to the list gets watched.
  Form()->Pages->Insert(1, NewPage("Middle"));
  EXPECT_EQ(Lines(navigator), "Page1,Middle,Page2,Stray");
  delete Page("Middle");
  EXPECT_EQ(Lines(navigator), "Page1,Page2,Stray") << "an added page is watched";
}

TEST_F(Navigator, DropsTheLineOfADestroyedPageOnly) {
  TvxWizardDesigner* navigator = Open();
  // A second Page2 line gives three lines; destroying Page2 removes only the first matching line,
  // leaving Page1,Page2.
  navigator->ListBox->Items()->Add("Page2");
  delete Page("Page2");
  EXPECT_EQ(Lines(navigator), "Page1,Page2") << "the first of two equal lines goes";
  // Remove only takes the page off the list; it stays alive, so no destruction notice arrives and
  // its line stays.
  Form()->Pages->Remove(Page("Page1"));
  EXPECT_EQ(Lines(navigator), "Page1,Page2") << "a page taken off the list but kept keeps its line";
  delete Page("Stray");
  EXPECT_EQ(Lines(navigator), "Page1,Page2") << "a removal without a line changes nothing";
}

TEST_F(Navigator, KeepsTheOldLineOfARenamedPage) {
  TvxWizardDesigner* navigator = Open(Designer());
  // The line still reads Page2 after the rename; a click on it finds no component of that name, so
  // neither the front page nor the selection changes.
  Page("Page2")->SetName("Renamed");
  EXPECT_EQ(Lines(navigator), "Page1,Page2");
  TControl* top = TopPage();
  Click(navigator, 1);
  EXPECT_EQ(TopPage(), top) << "no page goes by the old name";
  EXPECT_EQ(Designer()->selections, 0);
  delete Page("Renamed");
  EXPECT_EQ(Lines(navigator), "Page1,Page2");
}

TEST_F(Navigator, AClickBringsThePageToTheFrontAndSelectsItThroughTheDesigner) {
  TvxWizardDesigner* linked = Open(Designer());
  Click(linked, 0);
  EXPECT_EQ(TopPage(), Page("Page1"));
  EXPECT_EQ(Designer()->selected, Page("Page1"));
  EXPECT_TRUE(Page("Page2")->Visible()) << "other pages are neither hidden nor moved";

  TvxWizardDesigner* unlinked = Open();
  Click(unlinked, 1);
  EXPECT_EQ(TopPage(), Page("Page2"));
  EXPECT_EQ(Designer()->selected, Page("Page1")) << "without a designer link the selection stays";

  // Index -1 means no line is selected, so the count stays at the single selection from the first
  // click.
  Click(linked, -1);
  EXPECT_EQ(Designer()->selections, 1) << "no line selected: nothing happens";
}

TEST_F(Navigator, AClickOnALineNamingNoControlRaisesAndSelectsNothing) {
  TvxWizardDesigner* navigator = Open(Designer());
  // Pages names the page list, which is no control; the click's cast throws EInvalidCast before
  // the designer is asked to select.
  navigator->ListBox->Items()->Add("Pages");
  EXPECT_THROW(Click(navigator, 2), EInvalidCast);
  EXPECT_EQ(Designer()->selections, 0);
}

TEST_F(Navigator, ClosesAndFreesItselfWhenThePageListGoes) {
  TvxWizardDesigner* navigator = Open();
  // PageList clears as soon as the list is destroyed, while the window itself goes only after
  // ProcessMessages.
  delete Form()->Pages;
  EXPECT_EQ(navigator->PageList(), nullptr);
  Application->ProcessMessages();
  EXPECT_FALSE(Alive(navigator));
  CloseForm();

  navigator = Open();
  CloseForm();
  Application->ProcessMessages();
  EXPECT_FALSE(Alive(navigator)) << "closing the designed form closes the window too";
}

TEST_F(Navigator, ClosingFreesTheWindowAndLeavesTheListWithoutHandler) {
  TvxWizardDesigner* navigator = Open();
  // After Open the list's OnInsert is set; closing the window clears it, so the Stray added
  // afterwards reaches no freed window.
  EXPECT_TRUE(Form()->Pages->OnInsert());
  navigator->Close();
  Application->ProcessMessages();
  EXPECT_FALSE(Alive(navigator));
  EXPECT_FALSE(Form()->Pages->OnInsert());
  Form()->Pages->Add(Page("Stray"));  // reaches no window
}

TEST_F(Navigator, OnlyTheWindowAttachedLastHearsOfAddedPagesUntilEitherGoes) {
  // Each window attached takes over OnInsert, so only the second hears of Stray. Deleting the
  // second clears OnInsert for both, while FreeNotification still carries deletions to the first.
  TvxWizardDesigner* first = Open();
  TvxWizardDesigner* second = Open();
  Form()->Pages->Add(Page("Stray"));
  EXPECT_EQ(Lines(first), "Page1,Page2");
  EXPECT_EQ(Lines(second), "Page1,Page2,Stray");
  delete second;
  EXPECT_FALSE(Form()->Pages->OnInsert()) << "neither window hears of added pages any more";
  delete Page("Page1");
  EXPECT_EQ(Lines(first), "Page2") << "removals still reach every window";
}

TEST_F(Navigator, StayOnTopToggles) {
  TvxWizardDesigner* navigator = Open();
  navigator->MStayOnTop->Click();
  EXPECT_FALSE(navigator->MStayOnTop->Checked());
  EXPECT_EQ(navigator->FormStyle(), fsNormal);
  navigator->MStayOnTop->Click();
  EXPECT_TRUE(navigator->MStayOnTop->Checked());
  EXPECT_EQ(navigator->FormStyle(), fsStayOnTop);
}

TEST_F(Navigator, AcceptsOnlyItsOwnDragAndFailsItsAssertionOnADropOntoALine) {
  TvxWizardDesigner* navigator = Open();
  TListBox* list = navigator->ListBox;
  bool accept = false;
  // accept is only set when the source is the navigator itself; any other source leaves it as it
  // was passed in.
  navigator->ListBoxDragOver(list, list, 5, 5, dsDragMove, accept);
  EXPECT_FALSE(accept) << "a drag from elsewhere is left as it came";
  navigator->ListBoxDragOver(list, navigator, 5, 5, dsDragMove, accept);
  EXPECT_TRUE(accept);

  list->DragDrop(list, 5, 5);  // from elsewhere: nothing
  list->DragDrop(navigator, 5, 100);  // below the lines: nothing
  try {
    list->DragDrop(navigator, 5, 5);
    FAIL() << "a drop onto a line is not provided";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.AssertMessage(), "Not yet implemented");
    EXPECT_EQ(e.UnitName(), "vxWizardsDesigner");
    EXPECT_EQ(e.LineNumber(), 151);
  }
  EXPECT_EQ(Lines(navigator), "Page1,Page2");
  navigator->Newpage1->Click();
  EXPECT_EQ(Lines(navigator), "Page1,Page2") << "the hidden New page... does nothing";
}

TEST_F(Navigator, AFormWithoutAPageListNamedPagesIsRefusedAfterItIsTaken) {
  auto* navigator = Application->CreateForm<TvxWizardDesigner>();
  // With Pages renamed the form has no component named Pages; SetFrm has already taken the form
  // when it throws, so Form() is set while PageList stays null.
  Form()->Pages->SetName("Other");
  try {
    navigator->SetFrm(Form());
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "Form 'DesignedWizard' has no component named 'Pages'");
  }
  EXPECT_EQ(navigator->Form(), Form());
  EXPECT_EQ(navigator->PageList(), nullptr);

  // A wizard's Pages field takes only a page list: try a plain form.
  std::unique_ptr<TForm> plain(new TForm(nullptr));
  (new TPanel(plain.get()))->SetName("Pages");
  // A component named Pages that is no page list fails the cast, again after the form is taken.
  EXPECT_THROW(navigator->SetFrm(plain.get()), EInvalidCast);
  EXPECT_EQ(navigator->Form(), plain.get());
  EXPECT_EQ(navigator->PageList(), nullptr);
}

TEST_F(Navigator, AWindowLeftOpenAfterItsFormWentIgnoresClicks) {
  auto* navigator = Application->CreateForm<TvxWizardDesigner>();
  navigator->ListBox->Items()->Add("Page1");
  // Because SetFrm fails, the window follows no list and nothing closes it when the form goes. The
  // click afterwards must not throw, and Form() then reads null.
  Form()->Pages->SetName("Other");
  EXPECT_THROW(navigator->SetFrm(Form()), EComponentError);
  CloseForm();
  Application->ProcessMessages();
  ASSERT_TRUE(Alive(navigator)) << "it follows no list, so nothing closes it";
  Click(navigator, 0);
  EXPECT_EQ(navigator->Form(), nullptr);
}

}  // namespace
}  // namespace vx::testing
