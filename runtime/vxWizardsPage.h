#pragma once
// Wizard pages and the wizard's page list.
//
// A page is a client-aligned panel without bevels that carries its own links
// (NextPage, BackPage), a Title for the wizard's caption and the events through
// which an application takes part in the walk. The wizard (vxWizards.h)
// drives it through Clear, Enter, Next, Back and ValidateNext; a page in turn
// enables its owner wizard's Next button and finishes the wizard when it is
// left forward without a next page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Lists.h"
#include "platform/ui/ExtCtrls.h"
#include "runtime/vxComponentList.h"

namespace vcl {
class TProgressBar;
class TLabel;
}  // namespace vcl

namespace vx {

class TvxCustomWizardPage;
class TvxWizardPage;
class TvxWizard;

// May Next be pressed? The handler may explain why not in Reason, which a
// wizard with ShowReasons shows.
using TWizardPageValidateEvent = vcl::TMethodEvent<bool, TvxCustomWizardPage* /*Page*/, std::string& /*Reason*/>;
// Should the page be passed over? Asked each time it would be entered.
using TWizardPageSkipEvent = vcl::TMethodEvent<bool, TvxCustomWizardPage* /*Page*/>;
// One step of the page's work; true when the work is done.
using TWizardPageWorkEvent = vcl::TMethodEvent<bool, TvxCustomWizardPage* /*Page*/>;

// Welcome and completion pages show the wizard's watermark and no header.
enum class TvxWizardPageKind { pkInterior, pkWelcome, pkCompletion };
using enum TvxWizardPageKind;

// Raised by an OnNext handler to keep the wizard on its page and say why.
class EvxPageRefused : public vcl::Exception {
public:
  explicit EvxPageRefused(const std::string& Reason) : Exception(Reason) {}
  const std::string& Reason() const { return Message(); }
};

class TvxCustomWizardPage : public vcl::TPanel {
  VCL_CLASS(TvxCustomWizardPage, vcl::TPanel)

public:
  explicit TvxCustomWizardPage(vcl::TComponent* AOwner);
  ~TvxCustomWizardPage() override;

  TvxWizardPage* NextPage() const { return FNextPage; }
  // Nothing falls back to the default next page a join gave the page. Raises
  // the link-change notice, also when the link does not change.
  void SetNextPage(TvxWizardPage* Value);
  TvxWizardPage* BackPage() const { return FBackPage; }
  void SetBackPage(TvxWizardPage* Value);
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  const std::string& Subtitle() const { return FSubtitle; }
  void SetSubtitle(const std::string& Value) { FSubtitle = Value; }
  TvxWizardPageKind Kind() const { return FKind; }
  void SetKind(TvxWizardPageKind Value) { FKind = Value; }

  // Names of controls of the page that must hold a value before Next is
  // enabled; a change of any of them validates the page again.
  vcl::TStringList* Required() const { return FRequired.get(); }
  void SetRequired(vcl::TStringList* Value) { FRequired->Assign(Value); }
  // Leaving this page forward cuts off the way back to it and before it.
  bool Commit() const { return FCommit; }
  void SetCommit(bool Value) { FCommit = Value; }
  // Finish is offered beside Next while the page is current.
  bool CanFinish() const { return FCanFinish; }
  void SetCanFinish(bool Value) { FCanFinish = Value; }
  // Next and Back pass the page over, as if its neighbours were linked.
  bool Skip() const { return FSkip; }
  void SetSkip(bool Value) { FSkip = Value; }
  // The wizard moves on by itself once the page's work is done.
  bool AutoNext() const { return FAutoNext; }
  void SetAutoNext(bool Value) { FAutoNext = Value; }

  // The page's own events; OnEnter here is the page being entered by the
  // wizard, not the panel receiving the focus.
  const vcl::TNotifyEvent& OnFirstEnter() const { return FOnFirstEnter; }
  void SetOnFirstEnter(const vcl::TNotifyEvent& Value) { FOnFirstEnter = Value; }
  const vcl::TNotifyEvent& OnEnter() const { return FOnEnter; }
  void SetOnEnter(const vcl::TNotifyEvent& Value) { FOnEnter = Value; }
  const vcl::TNotifyEvent& OnNext() const { return FOnNext; }
  void SetOnNext(const vcl::TNotifyEvent& Value) { FOnNext = Value; }
  const vcl::TNotifyEvent& OnBack() const { return FOnBack; }
  void SetOnBack(const vcl::TNotifyEvent& Value) { FOnBack = Value; }
  const TWizardPageValidateEvent& OnValidate() const { return FOnValidate; }
  void SetOnValidate(const TWizardPageValidateEvent& Value) { FOnValidate = Value; }
  const TWizardPageSkipEvent& OnSkip() const { return FOnSkip; }
  void SetOnSkip(const TWizardPageSkipEvent& Value) { FOnSkip = Value; }
  const vcl::TNotifyEvent& OnHelp() const { return FOnHelp; }
  void SetOnHelp(const vcl::TNotifyEvent& Value) { FOnHelp = Value; }
  const TWizardPageWorkEvent& OnWork() const { return FOnWork; }
  void SetOnWork(const TWizardPageWorkEvent& Value) { FOnWork = Value; }

  // Skip, or else what OnSkip answers.
  bool ShouldSkip();

  // Whether every Required control holds a value; when not, Reason names the
  // first empty one. Raises for a name that is no control of the form, or a
  // control that holds no value.
  bool RequiredFilled(std::string& Reason) const;
  // The control Required names at Index.
  vcl::TControl* RequiredControl(int Index) const;

  // ---- work inside the page ----
  // Runs OnWork from the application's loop until it says it is done; Next
  // and Back wait for it, Cancel asks it to stop.
  void StartWork();
  bool Working() const { return FWorking; }
  // Whether the work ran to its end since the page was last entered.
  bool WorkDone() const { return FWorkDone; }
  // Asked by a step: the person pressed Cancel.
  bool WorkCancelled() const { return FWorkCancelled; }
  void CancelWork();
  int Progress() const { return FProgress; }
  void SetProgress(int Value);
  const std::string& Status() const { return FStatus; }
  void SetStatus(const std::string& Value);
  // The bar and the status line the work shows; null before the first work.
  vcl::TProgressBar* ProgressBar() const { return FProgressBar; }
  vcl::TLabel* StatusLabel() const { return FStatusLabel; }

  // Forgets that the page was entered, so its next Enter counts as the first.
  void Clear();
  // Whether the page was entered since its last Clear.
  bool Entered() const { return FEntered; }
  // OnFirstEnter (first time only), then ValidateNext, then OnEnter.
  virtual void Enter();
  // OnNext; then, without a next page, the owner wizard's Finish.
  virtual void Next();
  virtual void Back();
  // Clears Reason; OnValidate's answer, or true without a handler.
  virtual bool Validate(std::string& Reason);
  // Enables or disables the owner wizard's Next button by Validate. The owner
  // must be a wizard (EInvalidCast otherwise).
  void ValidateNext();

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  using TRemovalsOnly = TvxCustomWizardPage;

  // Where NextPage leads when it is set to nothing; a join sets it.
  TvxWizardPage* DefaultNextPage() const { return FDefaultNextPage; }
  void SetDefaultNextPage(TvxWizardPage* Value);
  // Raised after every change of NextPage or BackPage; the wizard hooks it.
  void SetOnLinksChange(const vcl::TNotifyEvent& Value) { FOnLinksChange = Value; }

  // Whether NextPage and BackPage can be followed: not while the page goes
  // with its whole form, whose pages are destroyed without repairing their
  // links, so they may name pages already gone.
  bool LinksAreCurrent() const;

  void BeforeDestruction() override;

  // Required controls tell the page of their changes while a wizard runs.
  void WatchRequired();
  void UnwatchRequired();

private:
  class TRequiredWatch;
  void WorkStep();
  void EndWork();
  void ShowWorkControls();

  void LinksChanged();
  // A page hears of the removal of its siblings through their common owner;
  // any other linked page (a joined wizard's, one without an owner, one taken
  // out of the form) must tell it through free notification.
  void WatchLink(TvxWizardPage* Value);
  bool SharesLiveOwnerWith(const TvxWizardPage& Other) const;
  // Whether one of the links names Page.
  bool Names(const TvxCustomWizardPage* Page) const;

  vcl::TNotifyEvent FOnFirstEnter;
  vcl::TNotifyEvent FOnEnter;
  vcl::TNotifyEvent FOnNext;
  vcl::TNotifyEvent FOnBack;
  TWizardPageValidateEvent FOnValidate;
  TvxWizardPage* FDefaultNextPage = nullptr;
  vcl::TNotifyEvent FOnLinksChange;
  bool FEntered = false;
  TvxWizardPage* FNextPage = nullptr;
  TvxWizardPage* FBackPage = nullptr;
  std::string FTitle;
  bool FGoesWithItsOwner = false;
  std::string FSubtitle;
  TvxWizardPageKind FKind = pkInterior;
  std::unique_ptr<vcl::TStringList> FRequired;
  bool FCommit = false;
  bool FCanFinish = false;
  bool FSkip = false;
  bool FAutoNext = false;
  TWizardPageSkipEvent FOnSkip;
  vcl::TNotifyEvent FOnHelp;
  TWizardPageWorkEvent FOnWork;
  std::vector<std::unique_ptr<TRequiredWatch>> FWatches;
  bool FWorking = false;
  bool FWorkStarted = false;
  bool FWorkDone = false;
  bool FWorkCancelled = false;
  std::uint64_t FWorkTimer = 0;
  int FProgress = 0;
  std::string FStatus;
  vcl::TProgressBar* FProgressBar = nullptr;
  vcl::TLabel* FStatusLabel = nullptr;
};

// The page that is put on forms; links name pages of this class.
class TvxWizardPage : public TvxCustomWizardPage {
  VCL_CLASS(TvxWizardPage, TvxCustomWizardPage)

public:
  using TvxCustomWizardPage::TvxCustomWizardPage;
};

// The wizard's pages in order (the component named Pages on every wizard
// form), with the wizard-wide OnCancel and OnFinish, which it copies into an
// owning wizard.
class TvxWizardPageList : public TvxComponentList {
  VCL_CLASS(TvxWizardPageList, TvxComponentList)

public:
  using TvxComponentList::TvxComponentList;

  const vcl::TNotifyEvent& OnCancel() const { return FOnCancel; }
  void SetOnCancel(const vcl::TNotifyEvent& Value);
  const vcl::TNotifyEvent& OnFinish() const { return FOnFinish; }
  void SetOnFinish(const vcl::TNotifyEvent& Value);

private:
  vcl::TNotifyEvent FOnCancel;
  vcl::TNotifyEvent FOnFinish;
};

}  // namespace vx
