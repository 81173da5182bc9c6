#include "runtime/vxWizardsPage.h"

#include "platform/core/Reflection.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizards.h"

namespace vx {

using namespace vcl;

VCL_PUBLISHED(TvxCustomWizardPage) {
  p.Event("OnFirstEnter", &TvxCustomWizardPage::OnFirstEnter, &TvxCustomWizardPage::SetOnFirstEnter);
  // Takes the place of the panel's focus event of the same name.
  p.Event("OnEnter", &TvxCustomWizardPage::OnEnter, &TvxCustomWizardPage::SetOnEnter);
  p.Event("OnNext", &TvxCustomWizardPage::OnNext, &TvxCustomWizardPage::SetOnNext);
  p.Event("OnBack", &TvxCustomWizardPage::OnBack, &TvxCustomWizardPage::SetOnBack);
  p.Event("OnValidate", &TvxCustomWizardPage::OnValidate, &TvxCustomWizardPage::SetOnValidate);
  p.Reference("NextPage", &TvxCustomWizardPage::NextPage, &TvxCustomWizardPage::SetNextPage);
  p.Reference("BackPage", &TvxCustomWizardPage::BackPage, &TvxCustomWizardPage::SetBackPage);
  p.String("Title", &TvxCustomWizardPage::Title, &TvxCustomWizardPage::SetTitle);
}

VCL_PUBLISHED(TvxWizardPage) {}

VCL_PUBLISHED(TvxWizardPageList) {
  p.Event("OnCancel", &TvxWizardPageList::OnCancel, &TvxWizardPageList::SetOnCancel);
  p.Event("OnFinish", &TvxWizardPageList::OnFinish, &TvxWizardPageList::SetOnFinish);
}

// ---- the page --------------------------------------------------------------

TvxCustomWizardPage::TvxCustomWizardPage(TComponent* AOwner) : TPanel(AOwner) {
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  SetAlign(alClient);
}

void TvxCustomWizardPage::SetNextPage(TvxWizardPage* Value) {
  FNextPage = Value ? Value : FDefaultNextPage;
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
  WatchLink(Value);
}

void TvxCustomWizardPage::WatchLink(TvxWizardPage* Value) {
  if (Value && !SharesLiveOwnerWith(*Value)) FreeNotification(Value);
}

bool TvxCustomWizardPage::SharesLiveOwnerWith(const TvxWizardPage& Other) const {
  return Owner() && Other.Owner() == Owner() && !Owner()->InState(csDestroying);
}

bool TvxCustomWizardPage::Names(const TvxCustomWizardPage* Page) const {
  return FNextPage == Page || FBackPage == Page || FDefaultNextPage == Page;
}

bool TvxCustomWizardPage::LinksAreCurrent() const {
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
  if (!FEntered && FOnFirstEnter) FOnFirstEnter(this);
  ValidateNext();
  if (FOnEnter) FOnEnter(this);
  FEntered = true;
}

void TvxCustomWizardPage::Next() {
  if (FOnNext) FOnNext(this);
  if (!FNextPage)
    if (auto* wizard = dynamic_cast<TvxWizard*>(Owner())) wizard->Finish();
}

void TvxCustomWizardPage::Back() {
  if (FOnBack) FOnBack(this);
}

bool TvxCustomWizardPage::Validate(std::string& Reason) {
  Reason.clear();
  return FOnValidate ? FOnValidate(this, Reason) : true;
}

void TvxCustomWizardPage::ValidateNext() {
  std::string reason;
  bool valid = Validate(reason);
  As<TvxWizard>(Owner())->BNext->SetEnabled(valid);
}

void TvxCustomWizardPage::Notification(TComponent* AComponent, TOperation Operation) {
  TPanel::Notification(AComponent, Operation);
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
  if (AComponent == FNextPage) {
    TvxWizardPage* onward = FNextPage->LinksAreCurrent() ? FNextPage->NextPage() : nullptr;
    SetNextPage(onward == AComponent ? nullptr : onward);
  }
  if (AComponent == FBackPage) {
    TvxWizardPage* backward = FBackPage->LinksAreCurrent() ? FBackPage->BackPage() : nullptr;
    SetBackPage(backward == AComponent ? nullptr : backward);
  }
}

// ---- the page list ----------------------------------------------------------

void TvxWizardPageList::SetOnCancel(const TNotifyEvent& Value) {
  FOnCancel = Value;
  if (auto* wizard = dynamic_cast<TvxWizard*>(Owner())) wizard->FOnCancel = Value;
}

void TvxWizardPageList::SetOnFinish(const TNotifyEvent& Value) {
  FOnFinish = Value;
  if (auto* wizard = dynamic_cast<TvxWizard*>(Owner())) wizard->FOnFinish = Value;
}

}  // namespace vx
