/*
 * Implements the wizard page that the wizard drives, and the page list. The wizard's Enter runs
 * ValidateNext, which checks the Required controls and then OnValidate, enables the owner wizard's
 * Next button and reports through PageValidated. WatchRequired hooks each Required control so that
 * a change runs ValidateNext again while the page is current. StartWork arms an application timer
 * whose WorkStep calls OnWork until it answers true or throws, then reports to the wizard.
 * Notification repairs NextPage and BackPage when a linked page is removed, by following through
 * it.
 */
#include "runtime/vxWizardsPage.h"

#include <algorithm>
#include <utility>

#include "platform/core/Reflection.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizards.h"

namespace vx {

using namespace vcl;

namespace {

// Listed in the enumerators' order, so Kind streams under the matching name.
const TEnumNames& PageKindNames() {
  static const TEnumNames names = {"pkInterior", "pkWelcome", "pkCompletion"};
  return names;
}

// Steps of a page's work run this often on the program's clock.
constexpr int WorkInterval = 10;

}  // namespace

VCL_PUBLISHED(TvxCustomWizardPage) {
  // Each event and property is published by name with its getter and setter, so streamed values
  // pass through the same setters as code.
  p.Event("OnFirstEnter", &TvxCustomWizardPage::OnFirstEnter, &TvxCustomWizardPage::SetOnFirstEnter);
  // Takes the place of the panel's focus event of the same name.
  p.Event("OnEnter", &TvxCustomWizardPage::OnEnter, &TvxCustomWizardPage::SetOnEnter);
  p.Event("OnNext", &TvxCustomWizardPage::OnNext, &TvxCustomWizardPage::SetOnNext);
  p.Event("OnBack", &TvxCustomWizardPage::OnBack, &TvxCustomWizardPage::SetOnBack);
  p.Event("OnValidate", &TvxCustomWizardPage::OnValidate, &TvxCustomWizardPage::SetOnValidate);
  // A streamed link goes through SetNextPage, so a stored nothing also falls back to the default
  // next page.
  p.Reference("NextPage", &TvxCustomWizardPage::NextPage, &TvxCustomWizardPage::SetNextPage);
  p.Reference("BackPage", &TvxCustomWizardPage::BackPage, &TvxCustomWizardPage::SetBackPage);
  p.String("Title", &TvxCustomWizardPage::Title, &TvxCustomWizardPage::SetTitle);
  p.String("Subtitle", &TvxCustomWizardPage::Subtitle, &TvxCustomWizardPage::SetSubtitle);
  p.Enum("Kind", &TvxCustomWizardPage::Kind, &TvxCustomWizardPage::SetKind, PageKindNames()).Default(pkInterior);
  // Published with a getter only; the list is filled in place, and SetRequired copies into it
  // rather than replacing it.
  p.Object("Required", &TvxCustomWizardPage::Required);
  p.Boolean("Commit", &TvxCustomWizardPage::Commit, &TvxCustomWizardPage::SetCommit).Default(false);
  p.Boolean("CanFinish", &TvxCustomWizardPage::CanFinish, &TvxCustomWizardPage::SetCanFinish).Default(false);
  p.Boolean("Skip", &TvxCustomWizardPage::Skip, &TvxCustomWizardPage::SetSkip).Default(false);
  p.Boolean("AutoNext", &TvxCustomWizardPage::AutoNext, &TvxCustomWizardPage::SetAutoNext).Default(false);
  p.Event("OnSkip", &TvxCustomWizardPage::OnSkip, &TvxCustomWizardPage::SetOnSkip);
  p.Event("OnHelp", &TvxCustomWizardPage::OnHelp, &TvxCustomWizardPage::SetOnHelp);
  p.Event("OnWork", &TvxCustomWizardPage::OnWork, &TvxCustomWizardPage::SetOnWork);
}

// Adds no published properties of its own.
VCL_PUBLISHED(TvxWizardPage) {}

VCL_PUBLISHED(TvxWizardPageList) {
  // Both setters also copy the handler into an owning wizard.
  p.Event("OnCancel", &TvxWizardPageList::OnCancel, &TvxWizardPageList::SetOnCancel);
  p.Event("OnFinish", &TvxWizardPageList::OnFinish, &TvxWizardPageList::SetOnFinish);
}

// ---- the page --------------------------------------------------------------

TvxCustomWizardPage::TvxCustomWizardPage(TComponent* AOwner)
    : TPanel(AOwner), FRequired(std::make_unique<TStringList>()) {
  // A borderless panel that fills its parent; FRequired is created in the initializer, so
  // Required() is never null.
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  SetAlign(alClient);
}

TvxCustomWizardPage::~TvxCustomWizardPage() {
  // Kills a timer left armed by work still running, so no later tick calls WorkStep on a freed
  // page; Application is checked because it may already be gone.
  if (FWorkTimer && Application) Application->KillTimer(FWorkTimer);
}

void TvxCustomWizardPage::SetNextPage(TvxWizardPage* Value) {
  // Nothing falls back to the default: after a join sets the default to page B,
  // SetNextPage(nullptr) leaves NextPage at B.
  FNextPage = Value ? Value : FDefaultNextPage;
  // Watches whatever the link ended up naming, including the default.
  WatchLink(FNextPage);
  LinksChanged();
}

void TvxCustomWizardPage::SetBackPage(TvxWizardPage* Value) {
  FBackPage = Value;
  WatchLink(FBackPage);
  LinksChanged();
}

void TvxCustomWizardPage::SetDefaultNextPage(TvxWizardPage* Value) {
  FDefaultNextPage = Value;
  // Raises no link-change notice, since NextPage itself does not change here.
  WatchLink(Value);
}

void TvxCustomWizardPage::WatchLink(TvxWizardPage* Value) {
  // Pages with the same live owner hear of each other's removal through that owner, so free
  // notification is requested only for other pages.
  if (Value && !SharesLiveOwnerWith(*Value)) FreeNotification(Value);
}

bool TvxCustomWizardPage::SharesLiveOwnerWith(const TvxWizardPage& Other) const {
  // While the owner is being destroyed, pages are not treated as siblings, so a link set then
  // still asks for free notification.
  return Owner() && Other.Owner() == Owner() && !Owner()->InState(csDestroying);
}

bool TvxCustomWizardPage::Names(const TvxCustomWizardPage* Page) const {
  return FNextPage == Page || FBackPage == Page || FDefaultNextPage == Page;
}

bool TvxCustomWizardPage::LinksAreCurrent() const {
  // False once BeforeDestruction has marked the page as going with its owner, or while the owner
  // is mid-destruction; its links may then name freed pages.
  return !FGoesWithItsOwner && !(Owner() && Owner()->InState(csDestroying));
}

void TvxCustomWizardPage::BeforeDestruction() {
  // Marked already: its owner is being destroyed and takes it along.
  FGoesWithItsOwner = InState(csDestroying);
  TPanel::BeforeDestruction();
}

void TvxCustomWizardPage::LinksChanged() {
  if (FOnLinksChange) FOnLinksChange(this);
}

void TvxCustomWizardPage::Clear() { FEntered = false; }

void TvxCustomWizardPage::Enter() {
  // Each entry resets the work flags, so WorkDone and the hold on Next reflect only work started
  // on this visit.
  FWorkStarted = FWorkDone = false;
  // FEntered is tested here and set only at the end, so OnFirstEnter runs once per Clear, and both
  // handlers see Entered() false on that first entry.
  if (!FEntered && FOnFirstEnter) FOnFirstEnter(this);
  // Runs before OnEnter, so that handler finds the Next button already set.
  ValidateNext();
  if (FOnEnter) FOnEnter(this);
  FEntered = true;
}

void TvxCustomWizardPage::Next() {
  // An exception from OnNext, such as EvxPageRefused, leaves before the finish check, so the
  // wizard does not finish.
  if (FOnNext) FOnNext(this);
  if (!FNextPage)
    if (auto* wizard = dynamic_cast<TvxWizard*>(Owner())) wizard->Finish();
}

void TvxCustomWizardPage::Back() {
  if (FOnBack) FOnBack(this);
}

bool TvxCustomWizardPage::Validate(std::string& Reason) {
  Reason.clear();
  // Reason is cleared first so that text from an earlier call never survives.
  return FOnValidate ? FOnValidate(this, Reason) : true;
}

void TvxCustomWizardPage::ValidateNext() {
  std::string reason;
  // An empty Required list skips the lookup; otherwise RequiredFilled may raise for a name that is
  // no control.
  bool filled = FRequired->Count() == 0 || RequiredFilled(reason);
  // OnValidate runs whatever the required controls hold.
  std::string own;
  bool valid = Validate(own);
  // A missing required value wins. With City empty, the reason stays "City is required" and
  // OnValidate's reason is dropped, even though OnValidate still ran.
  if (filled) reason = std::move(own);
  auto* wizard = As<TvxWizard>(Owner());
  // Work started on this entry holds Next until it is done.
  bool workHolds = FWorking || (FWorkStarted && !FWorkDone);
  wizard->BNext->SetEnabled(filled && valid && !workHolds);
  // Work that is running is not reported as invalid; it only keeps Next disabled.
  wizard->PageValidated(this, filled && valid, reason);
}

// OnSkip is asked only when Skip is false.
bool TvxCustomWizardPage::ShouldSkip() { return FSkip || (FOnSkip && FOnSkip(this)); }

// ---- required controls ---------------------------------------------------------

namespace {

// An edit holds a value when its text is not empty; a list box or radio group when an item is
// selected; a check box when it is checked. Any other class raises.
bool HoldsValue(const TControl& Control) {
  if (auto* edit = dynamic_cast<const TCustomEdit*>(&Control)) return !edit->Text().empty();
  if (auto* list = dynamic_cast<const TListBox*>(&Control)) return list->ItemIndex() >= 0;
  if (auto* group = dynamic_cast<const TRadioGroup*>(&Control)) return group->ItemIndex() >= 0;
  if (auto* check = dynamic_cast<const TCheckBox*>(&Control)) return check->Checked();
  throw EInvalidOperation(Control.Name() + ", a " + Control.ClassName() +
                          ", holds no value a page can require (an edit, memo, combo box, list box, radio group "
                          "or check box does)");
}

// A person knows a control by the label that leads to it.
std::string CallControl(const TControl& Control) {
  // Searches the control's owner for a label that focuses it. Trailing colons and spaces are
  // stripped, so "City: " gives "City". A label that strips to nothing lets the search go on, and
  // without such a label or owner the control's Name is used.
  if (TComponent* owner = Control.Owner())
    for (int i = 0; i < owner->ComponentCount(); ++i)
      if (auto* label = dynamic_cast<TLabel*>(owner->Components(i)); label && label->FocusControl() == &Control) {
        std::string caption = label->DisplayText();
        while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
        if (!caption.empty()) return caption;
      }
  return Control.Name();
}

}  // namespace

// The name is looked up among the page owner's components (the form), not among the page's
// children. It raises when the page has no owner or the name finds no control.
TControl* TvxCustomWizardPage::RequiredControl(int Index) const {
  const std::string& name = FRequired->Strings(Index);
  auto* control = Owner() ? dynamic_cast<TControl*>(Owner()->FindComponent(name)) : nullptr;
  if (!control) throw EInvalidOperation("Required of " + Name() + " names " + name + ", which is no control of the form");
  return control;
}

// Stops at the first empty control, so Reason names only that one.
bool TvxCustomWizardPage::RequiredFilled(std::string& Reason) const {
  for (int i = 0; i < FRequired->Count(); ++i) {
    TControl* control = RequiredControl(i);
    if (!HoldsValue(*control)) {
      Reason = CallControl(*control) + " is required";
      return false;
    }
  }
  return true;
}

// Puts itself into a required control's change event for one run, calling
// the handler that was there first.
class TvxCustomWizardPage::TRequiredWatch : public TObject {
public:
  // An edit is watched through OnChange and any other control through OnClick. The handler found
  // there is kept so that Changed can chain to it.
  TRequiredWatch(TvxCustomWizardPage* Page, TControl* Control) : FPage(Page), FControl(Control), FRef(Control) {
    FEdit = dynamic_cast<TCustomEdit*>(Control);
    FOriginal = FEdit ? FEdit->OnChange() : Control->OnClick();
    Install(TNotifyEvent(this, &TRequiredWatch::Changed));
  }
  ~TRequiredWatch() override {
    // Restores the kept handler only while FRef still yields the control and the slot still holds
    // this watch's handler; a handler installed later is left alone.
    if (FRef.Get() && Current() == TNotifyEvent(this, &TRequiredWatch::Changed)) Install(FOriginal);
  }
  // Copies are deleted because two watches would each restore the same slot.
  TRequiredWatch(const TRequiredWatch&) = delete;
  TRequiredWatch& operator=(const TRequiredWatch&) = delete;

private:
  // Reads the same slot that Install writes, so the destructor's check and its restore agree.
  const TNotifyEvent& Current() const { return FEdit ? FEdit->OnChange() : FControl->OnClick(); }
  void Install(const TNotifyEvent& Event) {
    if (FEdit)
      FEdit->SetOnChange(Event);
    else
      FControl->SetOnClick(Event);
  }
  void Changed(TObject* Sender) {
    // The control's own handler runs first. The page revalidates only when it is the current page
    // of the wizard being shown.
    if (FOriginal) FOriginal(Sender);
    if (auto* wizard = dynamic_cast<TvxWizard*>(FPage->Owner()); wizard && wizard->ShowingWizard()->CurrentPage() == FPage)
      FPage->ValidateNext();
  }

  TvxCustomWizardPage* FPage;
  TControl* FControl;
  TComponentRef FRef;
  TCustomEdit* FEdit = nullptr;
  TNotifyEvent FOriginal;
};

void TvxCustomWizardPage::WatchRequired() {
  // The old watches are destroyed first so that they restore the original handlers; otherwise a
  // new watch would keep an old watch's handler as its original and chain it. A name that raises
  // partway leaves the earlier watches installed.
  FWatches.clear();
  for (int i = 0; i < FRequired->Count(); ++i)
    FWatches.push_back(std::make_unique<TRequiredWatch>(this, RequiredControl(i)));
}

void TvxCustomWizardPage::UnwatchRequired() { FWatches.clear(); }

// ---- work ------------------------------------------------------------------------

void TvxCustomWizardPage::StartWork() {
  // A second start while work runs is ignored.
  if (FWorking) return;
  if (!FOnWork) throw EInvalidOperation("StartWork: the page " + Name() + " has no OnWork handler");
  // FWorkStarted marks this entry's work for ValidateNext's hold on Next.
  FWorking = FWorkStarted = true;
  FWorkDone = false;
  FWorkCancelled = false;
  // The progress is reset before the controls exist, so a freshly created bar shows 0.
  SetProgress(0);
  ShowWorkControls();
  auto* wizard = As<TvxWizard>(Owner());
  // The wizard hears of the work before the first tick is armed.
  wizard->WorkChanged(this);
  FWorkTimer = Application->SetTimer(this, WorkInterval, [this] { WorkStep(); });
}

void TvxCustomWizardPage::CancelWork() {
  // Only raises a flag. The OnWork handler must read WorkCancelled and answer true; the work then
  // ends with WorkDone false.
  if (FWorking) FWorkCancelled = true;
}

void TvxCustomWizardPage::WorkStep() {
  // A tick arriving after EndWork does nothing.
  if (!FWorking) return;
  bool done = false;
  try {
    done = FOnWork(this);
  } catch (const Exception& E) {
    // Work is ended before the wizard hears of the failure, so Working() is false by then and
    // WorkDone stays false.
    EndWork();
    As<TvxWizard>(Owner())->WorkFailed(this, E.Message());
    return;
  } catch (const std::exception& E) {
    EndWork();
    As<TvxWizard>(Owner())->WorkFailed(this, E.what());
    return;
  }
  if (!done) return;
  // A finish after Cancel is not counted as done.
  FWorkDone = !FWorkCancelled;
  // Ended before WorkEnded, so the wizard sees Working() false and WorkDone set when it acts, for
  // instance for AutoNext.
  EndWork();
  As<TvxWizard>(Owner())->WorkEnded(this);
}

void TvxCustomWizardPage::EndWork() {
  FWorking = false;
  // The id is zeroed as it is killed, so the destructor never kills it again.
  if (FWorkTimer) Application->KillTimer(std::exchange(FWorkTimer, 0));
}

void TvxCustomWizardPage::SetProgress(int Value) {
  // Values are clamped, so 150 gives 100 and -5 gives 0. The value is kept even before the bar
  // exists.
  FProgress = std::clamp(Value, 0, 100);
  if (FProgressBar) FProgressBar->SetPosition(FProgress);
}

void TvxCustomWizardPage::SetStatus(const std::string& Value) {
  // Kept for a status label created later.
  FStatus = Value;
  if (FStatusLabel) FStatusLabel->SetCaption(Value);
}

// The bar and the status line sit at the foot of the page, created with
// the first work so that a page without work keeps its controls.
void TvxCustomWizardPage::ShowWorkControls() {
  // The controls are created once and reused by later work.
  if (FProgressBar) return;
  FProgressBar = new TProgressBar(this);
  FProgressBar->SetName("WorkProgress");
  // The bounds give the bar an 18-pixel height and place the 20-pixel label 22 pixels higher
  // before both align to the bottom.
  FProgressBar->SetBounds(0, Height() - 22, Width(), 18);
  FProgressBar->SetAlign(alBottom);
  FProgressBar->SetParent(this);
  FStatusLabel = new TLabel(this);
  FStatusLabel->SetName("WorkStatus");
  FStatusLabel->SetAutoSize(false);
  FStatusLabel->SetBounds(0, Height() - 44, Width(), 20);
  FStatusLabel->SetAlign(alBottom);
  FStatusLabel->SetCaption(FStatus);
  FStatusLabel->SetParent(this);
  // Applies any progress set before the bar existed.
  FProgressBar->SetPosition(FProgress);
}

void TvxCustomWizardPage::Notification(TComponent* AComponent, TOperation Operation) {
  TPanel::Notification(AComponent, Operation);
  // Only removals of other components matter, and only while this page itself survives.
  if (Operation != opRemove || InState(csDestroying) || AComponent == this) return;
  // A page taken out of the form no longer hears of this page's removal from
  // it; while it names this page, it must be told directly. (Asked for only
  // now: the inherited notice has just dropped any earlier request.)
  // The state first: every page hears every removal, and the cast costs more.
  if (!AComponent->InState(csDestroying))
    if (auto* leaving = dynamic_cast<TvxCustomWizardPage*>(AComponent); leaving && leaving->Names(this))
      FreeNotification(leaving);
  // A link must never name a destroyed page: a removed page that links to
  // itself, or whose links are stale, hands on nothing.
  if (AComponent == FDefaultNextPage) FDefaultNextPage = nullptr;
  // Follows through the removed page. If A links to B and B links to C, removing B links A to C.
  // With stale links nothing is handed on, so SetNextPage falls back to the default, which was
  // cleared just above if it named B.
  if (AComponent == FNextPage) {
    TvxWizardPage* onward = FNextPage->LinksAreCurrent() ? FNextPage->NextPage() : nullptr;
    SetNextPage(onward == AComponent ? nullptr : onward);
  }
  if (AComponent == FBackPage) {
    // Does the same for back links: if C goes back to B and B to A, removing B sends C back to A.
    TvxWizardPage* backward = FBackPage->LinksAreCurrent() ? FBackPage->BackPage() : nullptr;
    SetBackPage(backward == AComponent ? nullptr : backward);
  }
}

// ---- the page list ----------------------------------------------------------

void TvxWizardPageList::SetOnCancel(const TNotifyEvent& Value) {
  FOnCancel = Value;
  // The handler is stored on the list and copied into an owning wizard; a later change made on the
  // wizard is not copied back.
  if (auto* wizard = dynamic_cast<TvxWizard*>(Owner())) wizard->FOnCancel = Value;
}

void TvxWizardPageList::SetOnFinish(const TNotifyEvent& Value) {
  FOnFinish = Value;
  if (auto* wizard = dynamic_cast<TvxWizard*>(Owner())) wizard->FOnFinish = Value;
}

}  // namespace vx
