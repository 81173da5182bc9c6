/*
 * Runs a modal wizard form: pages on the Place panel are shown one at a time, and Next and Back
 * move along each page's NextPage and BackPage links. Start hides every page but the first one and
 * shows the form. FormShow then calls BNextClick with FStarting set, which shows that page without
 * running its Next handler. Each move ends in Moved, which keeps FPath (the pages travelled) and
 * FCommitted (the pages a commit page has cut off); these decide whether Back is enabled. Page
 * work and validation report through PageValidated, WorkChanged, WorkEnded and WorkFailed, while
 * Join moves another wizard's pages onto this one and lends it these buttons.
 */
#include "runtime/vxWizards.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "runtime/vxAlignBatch.h"

namespace vx {

using namespace vcl;

// Mutable globals read through the Get...ButtonName methods, so assigning them before CreateWizard
// runs changes the captions; the ampersand marks the accelerator letter.
std::string bn_Back = "< &Back";
std::string bn_Next = "&Next >";
std::string bn_Finish = "&Finish";
std::string bn_Cancel = "&Cancel";

// A program built with wizards runs one from --answers FILE (vxWizardsAnswers.cpp).
int RunAnswersFile(const std::string& FileName);
namespace {
// Runs during static initialisation and registers RunAnswersFile with the application; the comma
// expression exists only to give the registration a bool to initialise.
const bool answersRunner = (TApplication::SetAnswersRunner(&RunAnswersFile), true);

// The Help button is first in the tab order; the focus a move gives belongs
// on Next rather than Help, when Next can take it (Required may disable it).
void FocusNextOverHelp(TCustomForm& Wizard, TButton* Help, TButton* Next) {
  if (Help && Wizard.ActiveControl() == Help && Next->CanFocus()) Next->SetFocus();
}
}  // namespace

// Fields and handlers are registered by name so that reading the form binds its components and
// events to these members; the four booleans declare false as their default.
VCL_PUBLISHED(TvxWizard) {
  p.Field("PSys", &TvxWizard::PSys);
  p.Field("BottomPanel", &TvxWizard::BottomPanel);
  p.Field("Bevel", &TvxWizard::Bevel);
  p.Field("BBack", &TvxWizard::BBack);
  p.Field("BNext", &TvxWizard::BNext);
  p.Field("BCancel", &TvxWizard::BCancel);
  p.Field("Place", &TvxWizard::Place);
  p.Field("Pages", &TvxWizard::Pages);
  p.Method("BNextClick", &TvxWizard::BNextClick);
  p.Method("BBackClick", &TvxWizard::BBackClick);
  p.Method("FormShow", &TvxWizard::FormShow);
  p.Method("FormCloseQuery", &TvxWizard::FormCloseQuery);
  // The pattern, not the text shown, is what the form stores.
  p.String("Caption", &TvxWizard::Caption, &TvxWizard::SetCaption);
  p.Boolean("ShowReasons", &TvxWizard::ShowReasons, &TvxWizard::SetShowReasons).Default(false);
  p.Boolean("ShowHeader", &TvxWizard::ShowHeader, &TvxWizard::SetShowHeader).Default(false);
  p.Boolean("ShowSteps", &TvxWizard::ShowSteps, &TvxWizard::SetShowSteps).Default(false);
  p.Boolean("ShowHelpButton", &TvxWizard::ShowHelpButton, &TvxWizard::SetShowHelpButton).Default(false);
  p.Object("HeaderImage", &TvxWizard::HeaderImage);
  p.Object("Watermark", &TvxWizard::Watermark);
  p.Event("OnHelp", &TvxWizard::OnHelp, &TvxWizard::SetOnHelp);
}

TvxWizard::TvxWizard(TComponent* AOwner)
    : TForm(AOwner), FHeaderImage(std::make_unique<TPicture>()), FWatermark(std::make_unique<TPicture>()) {}

// FOnDestroying fires before any joined wizard is freed, so its handler still sees them; joined
// wizards are freed last-joined first.
TvxWizard::~TvxWizard() {
  if (FOnDestroying) FOnDestroying(this);
  // Their pages sit on Place: they must go before Place does.
  while (!FJoinedWizards.empty()) {
    TvxWizard* joined = FJoinedWizards.back();
    FJoinedWizards.pop_back();
    delete joined;
  }
  FCurrentPage = nullptr;
}

void TvxWizard::InitializeForm() {
  TForm::InitializeForm();
  CreateWizard();
}

void TvxWizard::CreateWizard() {
  // A fresh form starts with no joined wizards, whatever the list held before.
  FJoinedWizards.clear();
  BBack->SetCaption(GetBackButtonName());
  BNext->SetCaption(GetNextButtonName());
  BCancel->SetCaption(GetCancelButtonName());
}

// ---- caption and pages ------------------------------------------------------

void TvxWizard::SetCaption(const std::string& Value) {
  FCaption = Value;
  // The pattern gets the current page's title as its one argument, or an empty title before any
  // page is current.
  std::string title = FCurrentPage ? FCurrentPage->Title() : std::string();
  TForm::SetCaption(Format(Value, {title}));
}

int TvxWizard::GetPageCount() const { return Pages->GetCount(); }

TvxWizardPage* TvxWizard::GetPages(int Index) const { return As<TvxWizardPage>(Pages->GetItems(Index)); }

TvxWizardPage* TvxWizard::GetStartPage() {
  // Falls back to the first page lazily; Notification clears FStartPage when that page goes, so
  // the next call picks the first page again.
  if (!FStartPage && GetPageCount() > 0) FStartPage = GetPages(0);
  return FStartPage;
}

// ---- a run ------------------------------------------------------------------

int TvxWizard::Start(TvxWizardPage* APage) {
  // A run starts with an empty path and no committed pages, so Back limits from an earlier run do
  // not carry over.
  FCurrentPage = APage;
  FPath.clear();
  FCommitted.clear();
  std::vector<TvxWizardPage*> watching;
  {
    TAlignBatch batch(Place);
    for (int i = 0; i < GetPageCount(); ++i) {
      TvxWizardPage* page = GetPages(i);
      if (!page) continue;
      page->Clear();
      if (page != APage) page->SetVisible(false);
      // Only pages with required entries are watched; the TUnwatch guard below releases them when
      // Start returns or the modal show throws.
      if (page->Required()->Count() > 0) watching.push_back(page);
    }
  }
  struct TUnwatch {
    std::vector<TvxWizardPage*>& pages;
    ~TUnwatch() {
      for (TvxWizardPage* page : pages) page->UnwatchRequired();
    }
  } unwatch{watching};
  for (TvxWizardPage* page : watching) page->WatchRequired();
  // The form's own modal show, reached through its virtual slot (this
  // class's ShowModal only hides it from wizard references).
  int result = static_cast<TCustomForm*>(this)->ShowModal();
  // Reset so that the next Start runs FormShow's setup again.
  FShown = false;
  return result;
}

void TvxWizard::ShowModal(const void*) { AssertFailed("Assertion failure", "vxwizards", 427); }

// FShown stops a second show event within one run from replaying the first move.
void TvxWizard::FormShow(TObject*) {
  if (FShown) return;
  FShown = true;
  if (!FChrome && UsesChrome()) BuildChrome();
  FStarting = true;
  // FStarting must not stay set after a failed first move, or every later Next click would be
  // taken for the start.
  try {
    BNextClick(nullptr);
  } catch (...) {
    FStarting = false;
    throw;
  }
  FStarting = false;
  BCancel->SetFocus();
  // Focus starts on Cancel and moves to the next control in tab order, so the first focusable
  // control after Cancel gets it.
  SelectNext(BCancel, true, true);
  FocusNextOverHelp(*this, FBHelp, BNext);
  // Link changes on any page refresh the buttons from here on, once the first page is showing.
  for (int i = 0; i < GetPageCount(); ++i)
    if (TvxWizardPage* page = GetPages(i)) page->SetOnLinksChange(TNotifyEvent(this, &TvxWizard::e_UpdateButtons));
}

void TvxWizard::FormCloseQuery(TObject*, bool& CanClose) {
  // Only a cancel close is questioned; Finish and other results close at once.
  if (ModalResult() != mrCancel) return;
  // Cancel asks the work of the page to stop first.
  if (FCurrentPage && FCurrentPage->Working()) {
    FCurrentPage->CancelWork();
    CanClose = false;
    return;
  }
  try {
    DoCancel(CanClose);
    if (FOnCancel) FOnCancel(this);
  } catch (const EAbort&) {
    CanClose = false;
  } catch (...) {
    // Whatever else a cancel handler raises, the wizard closes, unreported.
    CanClose = true;
  }
}

void TvxWizard::DoCancel(bool&) {}

void TvxWizard::Finish() {
  if (FOnFinish) FOnFinish(this);
}

std::string TvxWizard::GetBackButtonName() { return bn_Back; }
std::string TvxWizard::GetFinishButtonName() { return bn_Finish; }
std::string TvxWizard::GetNextButtonName() { return bn_Next; }
std::string TvxWizard::GetCancelButtonName() { return bn_Cancel; }

void TvxWizard::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  std::erase(FJoinedWizards, AComponent);
  std::erase(FPath, AComponent);
  std::erase(FCommitted, AComponent);
  if (AComponent == FStartPage) FStartPage = nullptr;
  if (AComponent == FCurrentPage) {
    // Never on to the removed page itself, nor along stale links.
    TvxWizardPage* onward = FCurrentPage->LinksAreCurrent() ? FCurrentPage->NextPage() : nullptr;
    SetCurrentPage(onward && onward != AComponent ? onward : FStartPage);
  }
}

// ---- navigation ---------------------------------------------------------------

void TvxWizard::BNextClick(TObject*) {
  try {
    TvxWizardPage* oldPage = FCurrentPage;
    TvxWizardPage* newPage = nullptr;
    // At the start the current page (or the start page) is shown as it is: its Next handler is not
    // run and no back link is stamped.
    if (FStarting) {
      newPage = FCurrentPage ? FCurrentPage : GetStartPage();
    } else if (FCurrentPage) {
      // A page that is still working ignores Next.
      if (FCurrentPage->Working()) return;
      // Next may raise EvxPageRefused, which the catch below turns into a reason shown or
      // rethrown, leaving the page current.
      FCurrentPage->Next();
      newPage = PassSkipped(FCurrentPage->NextPage(), true);
      // Every page ahead is passed over: the wizard ends as on a last page.
      if (!newPage && FCurrentPage->NextPage()) {
        Finish();
        SetModalResult(mrOk);
      }
    } else {
      newPage = GetStartPage();
    }
    if (newPage) {
      if (oldPage) oldPage->SetVisible(false);
      newPage->BringToFront();
      newPage->SetVisible(true);
      SelectNext(BCancel, true, true);
      if (ActiveControl() == BBack) BNext->SetFocus();
      FocusNextOverHelp(*this, FBHelp, BNext);
      Update();
      newPage->Enter();  // CurrentPage is still the page being left
      FCurrentPage = newPage;
      SetCaption(FCaption);
    }
    // Runs even when no page was reached, so the Next button always reflects the current page.
    ApplyNextButtonRule();
    // Every forward move stamps the page reached with the page it came from,
    // so Back retraces the path taken.
    if (!FStarting && newPage) FCurrentPage->SetBackPage(oldPage);
    ApplyBackButtonRule();
    if (newPage) Moved(oldPage, newPage, true);
  } catch (const EvxPageRefused& E) {
    SetModalResult(mrNone);
    Refused(E);
  } catch (...) {
    // A Finish click set the modal result already: the wizard stays open.
    SetModalResult(mrNone);
    throw;
  }
}

void TvxWizard::BBackClick(TObject*) {
  TvxWizardPage* oldPage = FCurrentPage;
  if (!oldPage) return;
  if (oldPage->Working()) return;
  // Back may change BackPage, so the target is read only after it runs.
  oldPage->Back();
  // Without a page to go back to (a handler cleared it, a commit page cut
  // it off), the wizard stays.
  TvxWizardPage* backPage = PassSkipped(oldPage->BackPage(), false);
  if (!backPage || !BackAllowed(backPage)) return;
  FCurrentPage = backPage;
  SetCaption(FCaption);
  backPage->BringToFront();
  backPage->SetVisible(true);
  oldPage->SetVisible(false);
  BCancel->SetFocus();
  SelectNext(BCancel, true, true);
  FCurrentPage->Enter();
  // The new page is checked for a way further back; a committed back page disables Back just as a
  // missing one does.
  if (!FCurrentPage->BackPage() || !BackAllowed(FCurrentPage->BackPage())) BBack->SetEnabled(false);
  ApplyNextButtonRule();
  FocusNextOverHelp(*this, FBHelp, BNext);
  Moved(oldPage, backPage, false);
}

void TvxWizard::SetCurrentPage(TvxWizardPage* Value) {
  FCurrentPage = Value;
  SetCaption(FCaption);
  {
    TAlignBatch batch(Place);
    for (int i = 0; i < GetPageCount(); ++i)
      if (TvxWizardPage* page = GetPages(i)) page->SetVisible(page == Value);
  }
  ApplyNextButtonRule();
  ApplyBackButtonRule();
  // From is null, so Moved treats this as a jump and restarts the path at Value.
  if (Value) Moved(nullptr, Value, true);
}

void TvxWizard::SetNextButton(bool Finishing, const std::string& Caption) {
  // The modal result goes before the caption when Next leads on, after it
  // when Next finishes.
  if (!Finishing) BNext->SetModalResult(mrNone);
  BNext->SetCaption(Caption);
  if (Finishing) BNext->SetModalResult(mrOk);
}

void TvxWizard::ApplyNextButtonRule() {
  // A page with no next page turns Next into Finish; without a current page the button leads on.
  bool finishing = FCurrentPage && !FCurrentPage->NextPage();
  SetNextButton(finishing, finishing ? GetFinishButtonName() : GetNextButtonName());
}

void TvxWizard::ApplyBackButtonRule() {
  BBack->SetEnabled(FCurrentPage && FCurrentPage->BackPage() && BackAllowed(FCurrentPage->BackPage()) &&
                    !FCurrentPage->Working());
}

void TvxWizard::UpdateButtons() {
  if (!FCurrentPage) return;
  bool finishing = !FCurrentPage->NextPage();
  // Takes its captions straight from the globals rather than the Get...ButtonName methods.
  SetNextButton(finishing, finishing ? bn_Finish : bn_Next);
  ApplyBackButtonRule();
}

bool TvxWizard::BackAllowed(TvxWizardPage* Page) const {
  // A page is out of reach only after a commit page has recorded it.
  return FCommitted.empty() || std::ranges::find(FCommitted, Page) == FCommitted.end();
}

TvxWizardPage* TvxWizard::PassSkipped(TvxWizardPage* Page, bool Forward) {
  // A ring of skipped pages ends after every page was passed once.
  for (int left = GetPageCount(); Page; --left) {
    if (!Page->ShouldSkip()) return Page;
    if (left == 0) break;
    Page = Forward ? Page->NextPage() : Page->BackPage();
  }
  return nullptr;
}

// The path follows every move; a commit page left forward cuts off the way
// back to it and to the pages before it.
void TvxWizard::Moved(TvxWizardPage* From, TvxWizardPage* To, bool Forward) {
  // Going back trims the path after To, e.g. [A,B,C] back to B gives [A,B]; a target not on the
  // path replaces the last entry.
  if (!Forward) {
    auto at = std::ranges::find(FPath, To);
    if (at != FPath.end())
      FPath.erase(at + 1, FPath.end());
    else if (!FPath.empty())
      FPath.back() = To;
    else
      FPath.push_back(To);
  } else {
    // Example: path [A,B] and commit page B left for C puts A and B in FCommitted, sets the path
    // to [B] and then [B,C], and Back from C is disabled.
    if (From && From->Commit()) {
      FCommitted.insert(FCommitted.end(), FPath.begin(), FPath.end());
      if (std::ranges::find(FCommitted, From) == FCommitted.end()) FCommitted.push_back(From);
      FPath.assign(1, From);
      ApplyBackButtonRule();
    }
    // A move with no From is a jump, so the path restarts at To.
    if (!From) FPath.clear();
    FPath.push_back(To);
  }
  if (FChrome) UpdateChrome();
  RecordCoverage(From, To, Forward);
}

// With --coverage, each page entered and each move, for vxide flow to mark.
void TvxWizard::RecordCoverage(TvxWizardPage* From, TvxWizardPage* To, bool Forward) const {
  // Nothing is written unless a coverage file is set; each call opens it again in append mode.
  if (!Application || Application->CoverageFile().empty()) return;
  std::ofstream out(Application->CoverageFile(), std::ios::binary | std::ios::app);
  out << "enter " << Name() << ' ' << To->Name() << '\n';
  if (From) out << (Forward ? "next " : "back ") << Name() << ' ' << From->Name() << ' ' << To->Name() << '\n';
}

void TvxWizard::Refused(const EvxPageRefused& E) {
  // Without reasons on display the refusal is rethrown to the caller; throw here rethrows the
  // exception currently being handled.
  if (!ShowingWizard()->FShowReasons) throw;
  ShowingWizard()->ShowReason(E.Reason(), rkError);
}

bool TvxWizard::IsAhead(TvxWizardPage* Page) const {
  // One more step than there are pages, so a ring of links ends the walk after every page was
  // seen.
  int left = GetPageCount() + 1;
  for (TvxWizardPage* p = FCurrentPage ? FCurrentPage->NextPage() : nullptr; p && left-- > 0; p = p->NextPage())
    if (p == Page) return true;
  return false;
}

void TvxWizard::GoTo(TvxWizardPage* Page) {
  if (!Page || Page == FCurrentPage) return;
  // Pages on the path are reached by Back steps; any other target must lie ahead along the links.
  const bool behind = std::ranges::find(FPath, Page) != FPath.end();
  if (!behind && !IsAhead(Page))
    throw EInvalidOperation("GoTo: " + Page->Name() + " is neither ahead of " +
                            (FCurrentPage ? FCurrentPage->Name() : std::string("the start")) +
                            " on the links nor behind it on the path");
  while (FCurrentPage != Page) {
    TvxWizardPage* before = FCurrentPage;
    if (behind) {
      if (BBack->Enabled()) BBackClick(BBack);
    } else if (BNext->Enabled()) {
      BNextClick(BNext);
    }
    // A step that failed to move ends the walk with the latest validation reason when there is
    // one, so GoTo never loops without moving.
    if (FCurrentPage == before)
      throw EvxPageRefused(!FReason.empty() ? FReason
                                            : "GoTo: " + before->Name() + " does not let the wizard " +
                                                  (behind ? "back" : "on") + " to " + Page->Name());
  }
}

void TvxWizard::Help() {
  // The page's own help handler takes precedence over the wizard's.
  if (FCurrentPage && FCurrentPage->OnHelp())
    FCurrentPage->OnHelp()(FCurrentPage);
  else if (FOnHelp)
    FOnHelp(this);
}

bool TvxWizard::ContextHelp() {
  // Reports false when neither the page nor the wizard has a help handler, so the caller can fall
  // back to other help.
  if (!(FCurrentPage && FCurrentPage->OnHelp()) && !FOnHelp) return false;
  Help();
  return true;
}

void TvxWizard::BHelpClick(TObject*) { Help(); }

// Finish beside Next: the page's OnNext and validation, then the end of the
// wizard as on a last page.
void TvxWizard::BFinishClick(TObject*) {
  TvxWizardPage* page = FCurrentPage;
  if (!page || page->Working()) return;
  // Validation may disable Next, and a disabled Next stops Finish as well.
  page->ValidateNext();
  if (!BNext->Enabled()) return;
  try {
    page->Next();
    // Finish is called here only when the page still has a next page; the modal result of mrOk
    // closes the form in either case.
    if (page->NextPage()) Finish();
    SetModalResult(mrOk);
  } catch (const EvxPageRefused& E) {
    SetModalResult(mrNone);
    Refused(E);
  }
}

void TvxWizard::PageValidated(TvxCustomWizardPage*, bool Valid, const std::string& Reason) {
  TvxWizard* shown = ShowingWizard();
  shown->FReason = Valid ? std::string() : Reason;
  // The Finish button, when present, follows Next's enabled state.
  if (shown->FBFinish) shown->FBFinish->SetEnabled(shown->BNext->Enabled());
  if (shown->FShowReasons) shown->ShowReason(shown->FReason, Valid ? rkNone : rkWarning);
}

void TvxWizard::WorkChanged(TvxCustomWizardPage*) {
  TvxWizard* shown = ShowingWizard();
  // While work runs, both buttons and Finish are disabled and any shown reason is cleared.
  shown->BNext->SetEnabled(false);
  shown->BBack->SetEnabled(false);
  if (shown->FBFinish) shown->FBFinish->SetEnabled(false);
  if (shown->FShowReasons) shown->ShowReason({}, rkNone);
}

void TvxWizard::WorkEnded(TvxCustomWizardPage* Page) {
  TvxWizard* shown = ShowingWizard();
  // Work ending on a page that is no longer current changes no buttons.
  if (shown->CurrentPage() != Page) return;
  Page->ValidateNext();
  shown->ApplyBackButtonRule();
  // An automatic page moves on by clicking Next, only once its work is done and validation has
  // left Next enabled.
  if (Page->WorkDone() && Page->AutoNext() && shown->BNext->Enabled()) shown->BNext->Click();
}

void TvxWizard::WorkFailed(TvxCustomWizardPage* Page, const std::string& Message) {
  TvxWizard* shown = ShowingWizard();
  if (shown->CurrentPage() == Page) {
    Page->ValidateNext();
    shown->ApplyBackButtonRule();
  }
  // The message is kept as the reason even when another page failed, so a later GoTo refusal
  // reports it.
  shown->FReason = Message;
  if (shown->FShowReasons)
    shown->ShowReason(Message, rkError);
  else if (Application)
    Application->ShowException(Exception(Message));
}

void TvxWizard::e_UpdateButtons(TObject*) { UpdateButtons(); }

void TvxWizard::Validate() {
  if (FCurrentPage) FCurrentPage->ValidateNext();
}

TvxWizardPage* TvxWizard::GetNextPage() const { return FCurrentPage ? FCurrentPage->NextPage() : nullptr; }

void TvxWizard::SetNextPage(TvxWizardPage* Value) {
  if (FCurrentPage) FCurrentPage->SetNextPage(Value);
}

TvxWizardPage* TvxWizard::GetBackPage() const { return FCurrentPage ? FCurrentPage->BackPage() : nullptr; }

void TvxWizard::SetBackPage(TvxWizardPage* Value) {
  if (FCurrentPage) FCurrentPage->SetBackPage(Value);
}

// ---- joining ------------------------------------------------------------------

void TvxWizard::Join(TvxWizard* AWizard, TvxWizardPage* AFromPage, TvxWizardPage* AToPage) {
  // The joined pages stay AWizard's; through these references they drive
  // this wizard's buttons.
  AWizard->BNext = BNext;
  AWizard->BBack = BBack;
  FJoinedWizards.push_back(AWizard);
  // Should AWizard be freed elsewhere after all, the list lets go of it.
  FreeNotification(AWizard);
  bool entryLinked = false;
  for (int i = 0; i < AWizard->GetPageCount(); ++i) {
    TvxWizardPage* page = AWizard->GetPages(i);
    if (!page) continue;
    page->SetVisible(false);
    // Each page moved here notifies this wizard on removal, so the path, the start page and the
    // current page let go of it.
    page->FreeNotification(this);
    page->SetParent(Place);
    Pages->Add(page);
    // AToPage becomes the page every joined page leads to unless that page has a link of its own.
    page->SetDefaultNextPage(AToPage);
    if (!page->NextPage()) page->SetNextPage(nullptr);
    // The first page without a back link becomes the entry: AFromPage leads to it, or with no
    // AFromPage it becomes the start page.
    if (!entryLinked && !page->BackPage()) {
      entryLinked = true;
      if (AFromPage)
        AFromPage->SetNextPage(page);
      else
        FStartPage = page;
    }
  }
  AWizard->iAfterJoin(this);
}

void TvxWizard::iAfterJoin(TvxWizard* AHost) {
  FJoined = true;
  FHostWizard = AHost;
}

}  // namespace vx
