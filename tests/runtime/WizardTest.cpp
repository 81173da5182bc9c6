// Whole runs of a wizard, driven as a person would: input is queued, then
// Start runs it in the wizard's modal loop.
#include <memory>

#include "tests/runtime/WizardTestSupport.h"

namespace vx::testing {

using namespace vcl;
using Journal = std::vector<std::string>;

// Publishes the wizard's fields and handlers under the names its form text uses, such as Page1,
// Branch, PageNext and BranchClick; this is how the loaded components and event bindings reach
// these members.
VCL_PUBLISHED(TTestWizard) {
  p.Field("Page1", &TTestWizard::Page1);
  p.Field("Page2", &TTestWizard::Page2);
  p.Field("Page3", &TTestWizard::Page3);
  p.Field("Edit1", &TTestWizard::Edit1);
  p.Field("Branch", &TTestWizard::Branch);
  p.Method("PageFirstEnter", &TTestWizard::PageFirstEnter);
  p.Method("PageEnter", &TTestWizard::PageEnter);
  p.Method("PageNext", &TTestWizard::PageNext);
  p.Method("PageBack", &TTestWizard::PageBack);
  p.Method("PageValidate", &TTestWizard::PageValidate);
  p.Method("WizardFinish", &TTestWizard::WizardFinish);
  p.Method("WizardCancel", &TTestWizard::WizardCancel);
  p.Method("BranchClick", &TTestWizard::BranchClick);
}

namespace {

// A handler that records, when its page is entered, what a person would see.
struct TProbe : TObject {
  // Must be set before any page is entered, because Look dereferences it without a check.
  TTestWizard* wizard = nullptr;
  std::vector<std::string> seen;
  // Each call appends one line: the caption text, both buttons as Buttons renders them, and the
  // focused control's name, or "none" when nothing has focus.
  void Look(TObject*) {
    seen.push_back(wizard->Text() + " | " + wizard->Buttons() + " | focus " +
                   TTestWizard::NameOf(wizard->ActiveControl()));
  }
};

TEST_F(WizardTest, ConstructionReadsTheBaseFormThenTheWizardsOwn) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  EXPECT_EQ(w->Name(), "TestWizard");
  // Caption keeps the pattern. Text fills %s with the current page's title, and there is no page
  // yet, so the result is "Test: ".
  EXPECT_EQ(w->Caption(), "Test: %s");
  EXPECT_EQ(w->Text(), "Test: ");
  EXPECT_EQ(w->PageCount(), 3);
  EXPECT_EQ(w->GetPageCount(), 3);
  EXPECT_EQ(w->StartPage(), w->Page1);
  EXPECT_EQ(w->GetPages(1), w->Page2);
  // GetPages counts from zero: index 1 is Page2, and index 3, one past the last of three pages,
  // yields nullptr rather than failing.
  EXPECT_EQ(w->GetPages(3), nullptr);
  EXPECT_EQ(w->BCancel->Text(), "&Cancel") << "captions come from the bn_ variables";
  // Before any run, Back is disabled because there is no back page, and Next shows its ordinary
  // caption.
  EXPECT_EQ(w->Buttons(), "< &Back (disabled) | &Next >");
  EXPECT_TRUE(w->BNext->Default());
  EXPECT_EQ(w->BCancel->ModalResult(), mrCancel);
  EXPECT_EQ(w->Place->Parent(), w.get());
  EXPECT_EQ(w->Page1->Parent(), w->Place);
  EXPECT_EQ(w->Page1->Align(), alClient);
  EXPECT_EQ(w->Page1->BevelOuter(), bvNone);
}

TEST_F(WizardTest, NextNextBackBackRetracesThePathAndFinishEndsWithOk) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  TProbe probe;
  probe.wizard = w.get();
  for (TvxWizardPage* page : {w->Page1, w->Page2, w->Page3})
    page->SetOnEnter(TNotifyEvent(&probe, &TProbe::Look));
  // The queue takes the run to Page3, back twice to Page1, forward twice to Page3 again, and then
  // presses Finish. That makes seven page entries in all, counting the entry at the start.
  for (int i = 0; i < 2; ++i) Input().Click(w->BNext);
  for (int i = 0; i < 2; ++i) Input().Click(w->BBack);
  for (int i = 0; i < 2; ++i) Input().Click(w->BNext);
  Input().Click(w->BNext);  // Finish

  // Start consumes the queued clicks inside its modal loop; Finish on the last page ends the run
  // with mrOk.
  EXPECT_EQ(w->Start(nullptr), mrOk);
  EXPECT_EQ(probe.seen, (Journal{
                            // Entering forward, the wizard still shows the page being left.
                            "Test:  | < &Back (disabled) | &Next > | focus Edit1",
                            "Test: One | < &Back (disabled) | &Next > | focus BNext",
                            "Test: Two | < &Back | &Next > | focus BNext",
                            // Entering backward, the page is current already.
                            "Test: Two | < &Back | &Finish =1 | focus BBack",
                            "Test: One | < &Back | &Next > | focus Edit1",
                            "Test: One | < &Back (disabled) | &Next > | focus BNext",
                            "Test: Two | < &Back | &Next > | focus BNext",
                        }));
  // Back links are stamped on forward moves, so after the last path 1→2→3 each page points to the
  // page before it.
  EXPECT_EQ(w->Page3->BackPage(), w->Page2);
  EXPECT_EQ(w->Page2->BackPage(), w->Page1);
  EXPECT_EQ(w->Page1->BackPage(), nullptr) << "the first page of a run gets no back page";
  EXPECT_EQ(w->journal.back(), "finish TestWizard");
}

TEST_F(WizardTest, EventsRunInOrderAndFirstEnterOncePerPagePerRun) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  Input().Click(w->BNext);
  Input().Click(w->BBack);
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  // For each page the order is: first-enter (only on the first visit in a run), validate, enter,
  // then next or back. On the return to Page1 no second "first" appears, and "current Page1" shows
  // the page is already current when it is entered backward. A cancel runs DoCancel before the
  // OnCancel handler.
  EXPECT_EQ(w->journal, (Journal{"first Page1", "validate Page1", "enter Page1 (current none)", "next Page1",
                                 "first Page2", "validate Page2", "enter Page2 (current Page1)", "back Page2",
                                 "validate Page1", "enter Page1 (current Page1)", "DoCancel", "cancel TestWizard"}));

  // A second run clears every page: first entries count again.
  w->journal.clear();
  // Only a Cancel is queued, so the second run ends at once on Page1.
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(w->journal.front(), "first Page1");
}

TEST_F(WizardTest, StartOnALaterPageHidesTheOthersAndShowsIt) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  Input().Click(w->BCancel);
  // Start with a page begins the run there, so that page's OnFirstEnter is the first entry and it
  // is the only visible page.
  EXPECT_EQ(w->Start(w->Page2), mrCancel);
  EXPECT_EQ(w->journal.front(), "first Page2");
  EXPECT_FALSE(w->Page1->Visible());
  EXPECT_TRUE(w->Page2->Visible());
  EXPECT_FALSE(w->Page3->Visible());
}

TEST_F(WizardTest, OnALastPageNextReadsFinishFromTheStart) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  Input().Click(w->BNext);
  // Page3 has no next page, so the first click is Finish, and the whole run is the five entries
  // below.
  EXPECT_EQ(w->Start(w->Page3), mrOk);
  EXPECT_EQ(w->journal, (Journal{"first Page3", "validate Page3", "enter Page3 (current Page3)", "next Page3",
                                 "finish TestWizard"}));
  // The "=1" is the Next button's modal result as Buttons prints it. Back stays disabled because
  // the run began on Page3, which has no back page.
  EXPECT_EQ(w->Buttons(), "< &Back (disabled) | &Finish =1");
}

TEST_F(WizardTest, CancelVetoes) {
  struct Case {
    const char* what;
    bool vetoCancel;
    const char* cancelRaises;
    bool staysOpen;
  } cases[] = {
      {"DoCancel clears CanClose; OnCancel runs still", true, "", true},
      {"OnCancel raises the silent abort", false, "abort", true},
      {"OnCancel raises another error: closes, unreported", false, "other", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TTestWizard> w(MakeWizard());
    w->vetoCancel = c.vetoCancel;
    w->cancelRaises = c.cancelRaises;
    Input().Click(w->BCancel);
    // When the first cancel is vetoed or aborted the wizard stays open, so a close-window request
    // is queued as a second attempt to end the run.
    if (c.staysOpen) Input().CloseWindow(w.get());  // a second try, unvetoed
    EXPECT_EQ(w->Start(nullptr), mrCancel);
    std::vector<std::string> cancels;
    for (const auto& line : w->journal)
      if (line == "DoCancel" || line == "cancel TestWizard") cancels.push_back(line);
    // Each attempt logs both DoCancel and "cancel TestWizard": one attempt gives two lines, two
    // attempts give four.
    EXPECT_EQ(cancels.size(), c.staysOpen ? 4u : 2u);
    // In no case does a cancel error reach reported, whether it is the silent abort or another
    // exception.
    EXPECT_TRUE(reported.empty());
  }
}

TEST_F(WizardTest, AFailingOnNextKeepsTheWizardOnItsPage) {
  for (const char* how : {"abort", "other"}) {
    SCOPED_TRACE(how);
    // reported belongs to the fixture and outlives each iteration, so it is cleared before each
    // one.
    reported.clear();
    std::unique_ptr<TTestWizard> w(MakeWizard());
    w->nextRaises = how;
    Input().Click(w->BNext);
    Input().Click(w->BCancel);
    EXPECT_EQ(w->Start(nullptr), mrCancel);
    // The failed OnNext leaves Page1 current, so the caption still carries its title when the
    // queued Cancel ends the run.
    EXPECT_EQ(w->Text(), "Test: One");
    // EAbort is silent; any other exception's message, here "next failed", is recorded in
    // reported.
    EXPECT_EQ(reported, std::string(how) == "abort" ? Journal{} : Journal{"next failed"});
  }
}

TEST_F(WizardTest, AFailingFinishStepKeepsTheWizardOpen) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  w->nextRaises = "other";
  // Finish on a last page also runs that page's OnNext; its failure keeps the wizard open, which
  // is why a Cancel must follow.
  Input().Click(w->BNext);  // Finish on the last page, whose OnNext fails
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(w->Page3), mrCancel);
  EXPECT_EQ(reported, Journal{"next failed"});
}

TEST_F(WizardTest, ARadioButtonBranchesWhileThePageIsShown) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  TProbe probe;
  probe.wizard = w.get();
  Input().Click(w->BNext);
  // Checking the radio button runs BranchClick, which clears the current page's next link, so the
  // following Next reads Finish.
  Input().Click(w->Branch);  // Page2 becomes a last page
  Input().Click(w->BNext);   // Finish
  // The probe replaces the form's own finish handler before Start runs, so it captures the state
  // at the moment of finishing.
  w->Pages->SetOnFinish(TNotifyEvent(&probe, &TProbe::Look));
  EXPECT_EQ(w->Start(nullptr), mrOk);
  EXPECT_EQ(probe.seen, Journal{"Test: Two | < &Back | &Finish =1 | focus BNext"});
  EXPECT_EQ(w->Page2->NextPage(), nullptr);
}

// What the README shows: an OnNext handler chooses the page that follows,
// and Back retraces the way taken.
TEST_F(WizardTest, AnOnNextHandlerChoosesThePageThatFollows) {
  // An OnNext handler that points Page1 at Page3 at the moment of leaving, so Page2 is skipped.
  struct TRedirect : TObject {
    TTestWizard* wizard = nullptr;
    void Next(TObject*) { wizard->Page1->SetNextPage(wizard->Page3); }
  } redirect;
  std::unique_ptr<TTestWizard> w(MakeWizard());
  redirect.wizard = w.get();
  w->Page1->SetOnNext(TNotifyEvent(&redirect, &TRedirect::Next));
  TProbe probe;
  probe.wizard = w.get();
  // The probe takes the place of Page3's own OnBack, so it records what is shown when Back is
  // pressed there.
  w->Page3->SetOnBack(TNotifyEvent(&probe, &TProbe::Look));
  Input().Click(w->BNext);
  Input().Click(w->BBack);
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  // Back is enabled on Page3 because the forward move from Page1 stamped Page1 as its back page.
  EXPECT_EQ(probe.seen, Journal{"Test: Three | < &Back | &Finish =1 | focus BBack"});
  EXPECT_EQ(w->Text(), "Test: One") << "Back returns to the page the wizard came from";
}

TEST_F(WizardTest, AnOverriddenNextCaptionHoldsUntilAForwardMoveStampsTheBackLink) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  w->nextCaption = "Onward";
  TProbe probe;
  probe.wizard = w.get();
  w->Page1->SetOnNext(TNotifyEvent(&probe, &TProbe::Look));
  w->Page2->SetOnBack(TNotifyEvent(&probe, &TProbe::Look));
  Input().Click(w->BNext);
  Input().Click(w->BBack);
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  // Page1's OnNext sees the override from the start step. Page2's OnBack sees "&Next >", because
  // stamping the back link on the forward move refreshed the caption from the variable, not from
  // GetNextButtonName.
  EXPECT_EQ(probe.seen, (Journal{
                            // After the start step: the override.
                            "Test: One | < &Back (disabled) | Onward | focus BNext",
                            // After a forward move, the stamp's update: the variable.
                            "Test: Two | < &Back | &Next > | focus BBack",
                        }));
  // Returning to Page1 applies the override again.
  EXPECT_EQ(w->Buttons(), "< &Back (disabled) | Onward") << "after Back: the override";
}

TEST_F(WizardTest, RemovingTheShownPageMovesOnAndRemovingTheStartPageForgetsIt) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  // Show without Start makes the start page, Page1, current, so the removals below happen on a
  // live wizard.
  w->Show();
  EXPECT_EQ(w->CurrentPage(), w->Page1);
  delete w->Page1;
  EXPECT_EQ(w->CurrentPage(), w->Page2) << "on to the removed page's next page";
  EXPECT_EQ(w->GetStartPage(), w->Page2) << "the start page is the first entry left";
  EXPECT_TRUE(w->Page2->Visible());
  EXPECT_EQ(w->Text(), "Test: Two");
  // Page3 has no next page, so removing it while it is current falls back to the start page,
  // Page2.
  w->SetCurrentPage(w->Page3);
  delete w->Page3;
  EXPECT_EQ(w->CurrentPage(), w->Page2) << "a last page hands on to the start page";
  delete w->Page2;
  // With every page gone there is no current page, and the buttons return to their initial state.
  EXPECT_EQ(w->CurrentPage(), nullptr);
  EXPECT_EQ(w->Buttons(), "< &Back (disabled) | &Next >");
  w->Hide();
}

TEST_F(WizardTest, AJumpSetsBackAsWellAsNext) {
  struct Case {
    const char* what;
    void (*jump)(TTestWizard& w);
    const char* buttons;
  } cases[] = {
      {"from the second page back to the first, which has no back page",
       [](TTestWizard& w) {
         // The Next click moves to Page2. The jump then lands on Page1, whose back link is still
         // empty, so Back is disabled.
         w.BNextClick(nullptr);
         w.SetCurrentPage(w.Page1);
       },
       "< &Back (disabled) | &Next >"},
      {"to a page that has a back page",
       [](TTestWizard& w) {
         // The back link is set before the jump, so Back is enabled on arrival; Page3 is a last
         // page, so Next reads Finish.
         w.Page3->SetBackPage(w.Page1);
         w.SetCurrentPage(w.Page3);
       },
       "< &Back | &Finish =1"},
      {"the shown page freed with nothing to follow",
       [](TTestWizard& w) {
         // Page1 is given a back page but no next page, so removing it leaves no current page; the
         // back link is not used as a fallback.
         w.Page1->SetBackPage(w.Page3);
         w.Page1->SetNextPage(nullptr);
         delete w.Page1;
         EXPECT_EQ(w.CurrentPage(), nullptr);
       },
       "< &Back (disabled) | &Next >"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TTestWizard> w(MakeWizard());
    w->Show();
    c.jump(*w);
    EXPECT_EQ(w->Buttons(), c.buttons);
    w->Hide();
  }
}

TEST_F(WizardTest, APageThatLeadsToItselfIsNeverCurrentOnceDestroyed) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  w->Show();
  w->SetCurrentPage(w->Page2);
  w->Page2->SetNextPage(w->Page2);
  // Page2's only next page is itself, so the removal falls back to the start page. Page1's link to
  // Page2 is cleared rather than left pointing at the freed page.
  delete w->Page2;
  EXPECT_EQ(w->CurrentPage(), w->Page1);
  EXPECT_EQ(w->Page1->NextPage(), nullptr) << "the repair does not hand on the removed page";
  w->Hide();
}

TEST_F(WizardTest, WithoutACurrentPageTheLinkOperationsDoNothing) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  // Before Show there is no current page, so these three calls change nothing and run no handler,
  // and Page1 keeps its link to Page2.
  w->SetNextPage(w->Page3);
  w->SetBackPage(w->Page3);
  w->Validate();
  EXPECT_EQ(w->GetNextPage(), nullptr);
  EXPECT_EQ(w->GetBackPage(), nullptr);
  EXPECT_TRUE(w->journal.empty());
  EXPECT_EQ(w->Page1->NextPage(), w->Page2);
}

TEST_F(WizardTest, ValidationEnablesAndDisablesNext) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  w->valid = false;
  // Show validates the first page; OnValidate answers false, so Next starts disabled.
  w->Show();
  EXPECT_FALSE(w->BNext->Enabled());
  w->valid = true;
  // Validate asks OnValidate again and enables Next once it answers true.
  w->Validate();
  EXPECT_TRUE(w->BNext->Enabled());
  w->Hide();
}

TEST_F(WizardTest, ShowModalOnAWizardFailsItsAssertion) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  try {
    // ShowModal is refused through an assertion; the exact message is compared, and the wizard
    // must still be hidden afterwards.
    w->ShowModal(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Assertion failure (vxwizards, line 427)");
  }
  EXPECT_FALSE(w->Visible());
}

TEST_F(WizardTest, ACaptionPatternThatTakesNoStringFails) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  // A pattern whose placeholder does not take a string fails with EConvertError. A pattern with no
  // placeholder is shown as it stands.
  EXPECT_THROW(w->SetCaption("Step %d"), EConvertError);
  w->SetCaption("Fixed");
  w->Show();
  EXPECT_EQ(w->Text(), "Fixed");
  w->Hide();
}

TEST_F(WizardTest, TheButtonCaptionsFollowTheVariablesAtCreation) {
  std::unique_ptr<TTestWizard> before(MakeWizard());
  std::string saved = bn_Cancel;
  // Button captions are read from the bn_ variables when a wizard is built, so only a wizard made
  // after this change shows the new text.
  bn_Cancel = "&Abbrechen";
  std::unique_ptr<TTestWizard> after(MakeWizard());
  // The global is restored at once so later wizards and tests see the default.
  bn_Cancel = saved;
  EXPECT_EQ(before->BCancel->Text(), "&Cancel");
  EXPECT_EQ(after->BCancel->Text(), "&Abbrechen");
}

TEST_F(WizardTest, KeyboardEnterPressesNextAndEscapeCancels) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  // Enter presses the default Next and moves to Page2; Escape then cancels, leaving Page2's title
  // in the caption.
  Input().PressKey(VK_RETURN);
  Input().PressKey(VK_ESCAPE);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(w->Text(), "Test: Two");
}

// ---- joining -------------------------------------------------------------------

TEST_F(WizardTest, JoinedPagesRunBetweenTwoHostPages) {
  std::unique_ptr<TTestWizard> host(MakeWizard());
  // No owner is needed because after Join the host frees the guest, as the freeing test below
  // shows.
  TTestWizard* guest = MakeWizard();
  host->Join(guest, host->Page1, host->Page3);
  // Three host pages plus three guest pages.
  EXPECT_EQ(host->GetPageCount(), 6);
  EXPECT_EQ(host->Page1->NextPage(), guest->Page1) << "the guest's entry page follows AFromPage";
  EXPECT_EQ(guest->Page3->NextPage(), host->Page3) << "the guest's last page leads to AToPage";
  EXPECT_EQ(guest->Page1->Parent(), host->Place);
  EXPECT_EQ(guest->BNext, host->BNext);

  // Four Next clicks go from host Page1 through guest Pages 1–3 to host Page3; Back returns to
  // guest Page3.
  for (int i = 0; i < 4; ++i) Input().Click(host->BNext);
  Input().Click(host->BBack);
  Input().Click(host->BCancel);
  EXPECT_EQ(host->Start(nullptr), mrCancel);
  // The guest's pages are named as the host's: their handlers write into the
  // guest's journal.
  EXPECT_EQ(host->journal, (Journal{"first Page1", "validate Page1", "enter Page1 (current none)", "next Page1",
                                    "first Page3", "validate Page3", "enter Page3 (current Page3)", "back Page3",
                                    "DoCancel", "cancel TestWizard"}));
  // The guest's handlers ran for its own pages, so its journal begins with its own first entry.
  EXPECT_EQ(guest->journal.front(), "first Page1");
  EXPECT_EQ(host->Page3->BackPage(), guest->Page3);
  EXPECT_EQ(host->CurrentPage(), guest->Page3);
}

TEST_F(WizardTest, JoinedPagesDriveTheHostsNextButton) {
  std::unique_ptr<TTestWizard> host(MakeWizard());
  TTestWizard* guest = MakeWizard();
  host->Join(guest, host->Page1, host->Page3);
  guest->valid = false;
  Input().Click(host->BNext);
  // The first Next enters guest Page1, where the guest's OnValidate answers false and disables the
  // shared Next.
  Input().Click(host->BNext);  // disabled by the guest's page: nothing happens
  Input().Click(host->BCancel);
  EXPECT_EQ(host->Start(nullptr), mrCancel);
  EXPECT_EQ(host->CurrentPage(), guest->Page1);
  EXPECT_FALSE(host->BNext->Enabled());
}

TEST_F(WizardTest, JoinWithoutEndsMakesTheGuestTheStartAndFinishesIt) {
  std::unique_ptr<TTestWizard> host(MakeWizard());
  TTestWizard* guest = MakeWizard();
  // With no ends given, the guest's entry page becomes the host's start page and its last page
  // finishes the run.
  host->Join(guest, nullptr, nullptr);
  EXPECT_EQ(host->GetStartPage(), guest->Page1);
  // Three clicks take the run through guest Pages 1–3; the third, on the last page, is Finish.
  for (int i = 0; i < 3; ++i) Input().Click(host->BNext);
  EXPECT_EQ(host->Start(nullptr), mrOk);
  EXPECT_EQ(guest->journal.back(), "finish TestWizard") << "the guest's own finish handler runs";
  EXPECT_EQ(host->journal, Journal{}) << "the host's pages never showed";
}

TEST_F(WizardTest, JoiningPagesThatAllHaveBackPagesLinksNoEntry) {
  std::unique_ptr<TTestWizard> host(MakeWizard());
  TTestWizard* guest = MakeWizard();
  // Every guest page has a back page, so none qualifies as the entry; the host's links and start
  // page stay as they were.
  for (TvxWizardPage* page : {guest->Page1, guest->Page2, guest->Page3}) page->SetBackPage(guest->Page1);
  host->Join(guest, host->Page1, nullptr);
  EXPECT_EQ(host->Page1->NextPage(), host->Page2);
  EXPECT_EQ(host->GetStartPage(), host->Page1);
}

TEST_F(WizardTest, FreeingTheHostFreesTheJoinedWizardsFirst) {
  TTestWizard* host = MakeWizard();
  TTestWizard* guest = MakeWizard();
  TTestWizard* second = MakeWizard();
  host->Join(guest, host->Page1, host->Page2);
  // The second wizard is joined after guest Page3, so it hangs off a joined wizard rather than off
  // a host page.
  host->Join(second, guest->Page3, nullptr);
  host->Show();
  // A guest page is left current so that freeing the host must also handle a current page that
  // belongs to a joined wizard.
  host->SetCurrentPage(guest->Page2);
  host->Hide();
  delete host;  // the sanitizers see any page link left dangling
  EXPECT_EQ(Screen->FormCount(), 0) << "the joined wizards went with their host";
}

TEST_F(WizardTest, AJoinedWizardFreedElsewhereLeavesTheHost) {
  std::unique_ptr<TTestWizard> host(MakeWizard());
  TTestWizard* guest = MakeWizard();
  host->Join(guest, host->Page1, host->Page2);
  delete guest;
  // Freeing the guest takes its three pages out of the host's count.
  EXPECT_EQ(host->GetPageCount(), 3);
  // The guest's own links were never repaired as its pages went, so the
  // link to its entry page ends rather than follows them.
  EXPECT_EQ(host->Page1->NextPage(), nullptr);
}

}  // namespace
}  // namespace vx::testing
