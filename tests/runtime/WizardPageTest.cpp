// Pages on their own: defaults, entering, leaving, validating, and the
// repair of links when a linked page goes.
#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/FormReader.h"
#include "tests/runtime/WizardTestSupport.h"

namespace vx::testing {

using namespace vcl;
using Journal = std::vector<std::string>;

namespace {

// Counts link-change notices, as the wizard's hook would see them.
struct TLinkWatch : TObject {
  // Sender names, one per links-change notice, in the order the notices arrive.
  std::vector<std::string> changed;
  void Changed(TObject* Sender) { changed.push_back(TTestWizard::NameOf(Sender)); }
};

// A page with no owner: it fills its parent, has no bevels and no links, and its title is empty.
TEST_F(WizardTest, ANewPageFillsItsParentWithoutBordersLinksOrTitle) {
  TvxWizardPage page(nullptr);
  EXPECT_EQ(page.Align(), alClient);
  EXPECT_EQ(page.BevelInner(), bvNone);
  EXPECT_EQ(page.BevelOuter(), bvNone);
  EXPECT_EQ(page.NextPage(), nullptr);
  EXPECT_EQ(page.BackPage(), nullptr);
  EXPECT_EQ(page.Title(), "");
}

TEST_F(WizardTest, EnterRunsFirstEnterOnceUntilCleared) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  w->Page1->Enter();
  w->Page1->Enter();
  w->Page1->Clear();
  w->Page1->Enter();
  // Each Enter validates and then enters; only the first also runs OnFirstEnter, and Clear makes
  // the next Enter a first one again. "current none" appears because Start is not running.
  EXPECT_EQ(w->journal, (Journal{"first Page1", "validate Page1", "enter Page1 (current none)", "validate Page1",
                                 "enter Page1 (current none)", "first Page1", "validate Page1",
                                 "enter Page1 (current none)"}));
}

TEST_F(WizardTest, AFailingFirstEnterLeavesThePageNotEntered) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  w->nextRaises = "other";
  // OnNext's handler is borrowed, so nextRaises makes the first-enter step throw.
  w->Page1->SetOnFirstEnter(w->Page1->OnNext());  // PageNext raises
  EXPECT_THROW(w->Page1->Enter(), Exception);
  w->nextRaises.clear();
  w->Page1->Enter();
  // Two runs: the one that threw and the one after it, since the throw left the page not entered.
  EXPECT_EQ(std::count(w->journal.begin(), w->journal.end(), "next Page1"), 2) << "the next entry is again the first";
}

// Validate overwrites the reason: with the handler's text when there is a handler, and with ""
// when there is none.
TEST_F(WizardTest, ValidateClearsTheReasonAndDecidesNext) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  std::string reason = "stale";
  EXPECT_TRUE(w->Page1->Validate(reason));
  EXPECT_EQ(reason, "ignored") << "the handler's text comes back";
  // An empty event removes Page1's OnValidate.
  w->Page1->SetOnValidate({});
  reason = "stale";
  EXPECT_TRUE(w->Page1->Validate(reason));
  EXPECT_EQ(reason, "");
  w->valid = false;
  // With valid false, Page2's OnValidate refuses, so Next is disabled.
  w->Page2->ValidateNext();
  EXPECT_FALSE(w->BNext->Enabled());
  w->Page1->ValidateNext();
  EXPECT_TRUE(w->BNext->Enabled()) << "a page without OnValidate always enables Next";
}

TEST_F(WizardTest, APageOfAnotherOwnerCannotBeEntered) {
  TComponent owner(nullptr);
  // Owned by a plain component, which deletes it when it goes out of scope.
  auto* page = new TvxWizardPage(&owner);
  std::unique_ptr<TTestWizard> w(MakeWizard());
  page->SetOnFirstEnter(w->Page1->OnFirstEnter());
  EXPECT_THROW(page->Enter(), EInvalidCast);
  // The page's name is empty, so the handler logs "first ", before the cast of the owner to a
  // wizard fails.
  EXPECT_EQ(w->journal, Journal{"first "}) << "OnFirstEnter ran before the conversion failed";
}

TEST_F(WizardTest, NextFinishesTheOwnerOnlyWithoutANextPage) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  // Page2 has a next page, so only Page3, at the chain's end, finishes the wizard.
  w->Page2->Next();
  w->Page3->Next();
  EXPECT_EQ(w->journal, (Journal{"next Page2", "next Page3", "finish TestWizard"}));

  // Another owner: OnNext runs, nothing else.
  TComponent owner(nullptr);
  auto* page = new TvxWizardPage(&owner);
  page->SetOnNext(w->Page1->OnNext());
  page->Next();
  EXPECT_EQ(w->journal.back(), "next ");
}

TEST_F(WizardTest, LinkSettersNotifyEveryTimeAndFallBackToTheDefault) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  TLinkWatch watch;
  w->Page1->SetOnLinksChange(TNotifyEvent(&watch, &TLinkWatch::Changed));
  // Setting the same link, or null on an empty one, still sends a notice.
  w->Page1->SetNextPage(w->Page2);  // the same as before
  w->Page1->SetBackPage(nullptr);
  EXPECT_EQ(watch.changed, (Journal{"Page1", "Page1"}));
  w->Page1->SetDefaultNextPage(w->Page3);
  // A null next page falls back to the default, Page3; the back link has no default and stays
  // null.
  w->Page1->SetNextPage(nullptr);
  EXPECT_EQ(w->Page1->NextPage(), w->Page3);
  w->Page1->SetBackPage(nullptr);
  EXPECT_EQ(w->Page1->BackPage(), nullptr);
}

TEST_F(WizardTest, RemovingAPageBridgesTheChainInBothDirections) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  w->Page2->SetBackPage(w->Page1);
  w->Page3->SetBackPage(w->Page2);
  TLinkWatch watch;
  w->Page1->SetOnLinksChange(TNotifyEvent(&watch, &TLinkWatch::Changed));
  w->Page3->SetOnLinksChange(TNotifyEvent(&watch, &TLinkWatch::Changed));
  // Deleting the middle page links Page1 to Page3 and Page3 back to Page1, with one notice per
  // repaired page.
  delete w->Page2;
  EXPECT_EQ(w->Page1->NextPage(), w->Page3);
  EXPECT_EQ(w->Page3->BackPage(), w->Page1);
  EXPECT_EQ(watch.changed.size(), 2u);
  delete w->Page3;
  EXPECT_EQ(w->Page1->NextPage(), nullptr);
}

TEST_F(WizardTest, OtherNoticesChangeNoLink) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  TLinkWatch watch;
  w->Page1->SetOnLinksChange(TNotifyEvent(&watch, &TLinkWatch::Changed));
  // An insert notice, and the removal of a control that is not a page, both leave the links and
  // the watch untouched.
  w->Page1->Notification(w->Page2, opInsert);
  w->Page1->Notification(w->Edit1, opRemove);
  EXPECT_EQ(w->Page1->NextPage(), w->Page2);
  EXPECT_TRUE(watch.changed.empty());
}

TEST_F(WizardTest, DestroyingTheWholeWizardRepairsNothing) {
  TTestWizard* w = MakeWizard();
  TLinkWatch watch;
  for (TvxWizardPage* page : {w->Page1, w->Page2, w->Page3})
    page->SetOnLinksChange(TNotifyEvent(&watch, &TLinkWatch::Changed));
  // Deleting the whole wizard sends no notice, so no link is repaired while it is torn down.
  delete w;
  EXPECT_TRUE(watch.changed.empty());
}

TEST_F(WizardTest, DestroyingPagesInAnyOrderLeavesNoLinkToAGonePage) {
  std::array<int, 3> order{0, 1, 2};
  // Starting from sorted order, next_permutation yields all six deletion orders.
  do {
    SCOPED_TRACE(::testing::PrintToString(order));
    std::unique_ptr<TTestWizard> w(MakeWizard());
    std::vector<TvxWizardPage*> pages{w->Page1, w->Page2, w->Page3};
    // A cycle with back links, a page that leads to itself, and defaults.
    w->Page3->SetNextPage(w->Page1);
    w->Page2->SetBackPage(w->Page2);
    w->Page1->SetDefaultNextPage(w->Page3);
    w->Page3->SetBackPage(w->Page1);
    std::vector<TvxWizardPage*> alive = pages;
    for (int index : order) {
      TvxWizardPage* gone = pages[static_cast<std::size_t>(index)];
      std::erase(alive, gone);
      delete gone;
      // After each delete, every link of each surviving page, the default included, must name a
      // page still alive.
      for (TvxWizardPage* page : alive) {
        for (TvxWizardPage* link : {page->NextPage(), page->BackPage(), page->DefaultNextPage()})
          EXPECT_TRUE(!link || std::find(alive.begin(), alive.end(), link) != alive.end());
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

// A chain A -> B -> C with back links, whatever owns the pages: with any
// owner, none, or B taken out of its form, deleting B bridges the chain and
// no link ever names a page that is gone. Every link left is followed, so the
// sanitizers see a dangling one.
TEST_F(WizardTest, LinksNeverNameAGonePageWhateverOwnsThePages) {
  struct Case {
    // Seven owner setups, each run in all six deletion orders.
    const char* owners;  // of A, B and C: F or G a form, - none
    bool takeBOut;       // B leaves its form with RemoveComponent
    bool moveBToG;       // ... and joins the other form
  } cases[] = {
      {"FFF", false, false}, {"F-F", false, false}, {"---", false, false}, {"FGF", false, false},
      {"-F-", false, false}, {"FFF", true, false},  {"FFF", true, true},
  };
  for (const Case& c : cases) {
    std::array<int, 3> order{0, 1, 2};
    do {
      SCOPED_TRACE(std::string(c.owners) + (c.takeBOut ? " B taken out" : "") + (c.moveBToG ? " into G" : "") +
                   " order " + ::testing::PrintToString(order));
      TComponent f(nullptr), g(nullptr);
      // 'F' and 'G' map to the two forms; any other character means no owner.
      auto ownerOf = [&](char o) -> TComponent* { return o == 'F' ? &f : o == 'G' ? &g : nullptr; };
      std::vector<TvxWizardPage*> pages;
      for (int i = 0; i < 3; ++i) {
        pages.push_back(new TvxWizardPage(ownerOf(c.owners[i])));
        pages.back()->SetName(std::string(1, static_cast<char>('A' + i)));
      }
      TvxWizardPage *a = pages[0], *b = pages[1], *cc = pages[2];
      a->SetNextPage(b);
      b->SetNextPage(cc);
      b->SetBackPage(a);
      cc->SetBackPage(b);
      if (c.takeBOut) f.RemoveComponent(b);
      // Applied only after the removal, so B changes forms.
      if (c.moveBToG) g.InsertComponent(b);

      std::vector<TvxWizardPage*> alive = pages;
      for (int index : order) {
        TvxWizardPage* gone = pages[static_cast<std::size_t>(index)];
        std::erase(alive, gone);
        delete gone;
        // Checked only when B goes first, while both A and C still exist.
        if (gone == b && alive.size() == 2) {
          EXPECT_EQ(a->NextPage(), cc) << "bridged forward";
          EXPECT_EQ(cc->BackPage(), a) << "bridged backward";
        }
        for (TvxWizardPage* page : alive) {
          for (TvxWizardPage* link : {page->NextPage(), page->BackPage()}) {
            if (!link) continue;
            if (std::find(alive.begin(), alive.end(), link) == alive.end())
              ADD_FAILURE() << page->Name() << " names a page that is gone";
            else
              EXPECT_FALSE(link->Name().empty());
          }
        }
      }
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST_F(WizardTest, APageOfAnotherOwnerLetsGoOfALinkedPageThatGoes) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  TComponent elsewhere(nullptr);
  auto* stranger = new TvxWizardPage(&elsewhere);
  // The stranger belongs to another owner, yet its deletion must still clear both Page3's next
  // link and its default.
  w->Page3->SetDefaultNextPage(stranger);
  w->Page3->SetNextPage(stranger);
  delete stranger;
  EXPECT_EQ(w->Page3->NextPage(), nullptr);
  EXPECT_EQ(w->Page3->DefaultNextPage(), nullptr);
}

TEST_F(WizardTest, ThePageListCopiesItsWizardWideEventsIntoTheWizard) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  w->Finish();
  // The page list's OnFinish, bound from the form, runs with the wizard as sender; after it is
  // cleared, Finish logs nothing.
  EXPECT_EQ(w->journal, Journal{"finish TestWizard"}) << "read from the form: the wizard is the sender";
  w->Pages->SetOnFinish({});
  w->Finish();
  EXPECT_EQ(w->journal.size(), 1u);

  // A list owned by something else only keeps the handler.
  TComponent owner(nullptr);
  TvxWizardPageList list(&owner);
  // A list owned by a plain component only stores the handler it is given.
  list.SetOnFinish(w->Pages->OnCancel());
  EXPECT_TRUE(list.OnFinish());
}

TEST_F(WizardTest, OnEnterInAFormIsThePagesEnteredEvent) {
  std::unique_ptr<TTestWizard> w(MakeWizard());
  EXPECT_TRUE(w->Page1->OnEnter()) << "bound to PageEnter by the form";
  // The page's OnEnter is its own event, separate from the focus event it inherits from
  // TWinControl.
  EXPECT_FALSE(w->Page1->TWinControl::OnEnter()) << "the panel's focus event stays unset";
}

TEST_F(WizardTest, AFormNamingAMissingPageKeepsTheEntryUnresolved) {
  std::string text = kTestWizardText;
  // Seven characters: the name and its two quotes. The other resource replaces the page entries
  // for MakeWizard while it lives.
  text.replace(text.find("'Page2'"), 7, "'NoSuchPage'");
  text.replace(text.find("'Page3'"), 7, "'page3'");
  vcl::testing::TTestFormResource other(text);
  std::unique_ptr<TTestWizard> w(MakeWizard());
  EXPECT_EQ(w->GetPageCount(), 3);
  EXPECT_EQ(w->GetPages(0), w->Page1);
  // The unknown name keeps its slot as a null entry, so the count stays 3.
  EXPECT_EQ(w->GetPages(1), nullptr);
  EXPECT_EQ(w->GetPages(2), w->Page3) << "names match in any case";
  // The unresolved entry makes the list report a null page as present.
  EXPECT_TRUE(w->Pages->GetExists(nullptr));
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel) << "a run passes over the unresolved entry";
}

}  // namespace
}  // namespace vx::testing
