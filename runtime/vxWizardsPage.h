#pragma once
// Wizard pages and the wizard's page list.
//
// A page is a client-aligned panel without bevels that carries its own links
// (NextPage, BackPage), a Title for the wizard's caption and the events through
// which an application takes part in the walk. The wizard (vxWizards.h)
// drives it through Clear, Enter, Next, Back and ValidateNext; a page in turn
// enables its owner wizard's Next button and finishes the wizard when it is
// left forward without a next page.
#include <string>

#include "platform/ui/ExtCtrls.h"
#include "runtime/vxComponentList.h"

namespace vx {

class TvxCustomWizardPage;
class TvxWizardPage;
class TvxWizard;

// May Next be pressed? The handler may explain why not in Reason, which
// nothing shows.
using TWizardPageValidateEvent = vcl::TMethodEvent<bool, TvxCustomWizardPage* /*Page*/, std::string& /*Reason*/>;

class TvxCustomWizardPage : public vcl::TPanel {
  VCL_CLASS(TvxCustomWizardPage, vcl::TPanel)

public:
  explicit TvxCustomWizardPage(vcl::TComponent* AOwner);

  TvxWizardPage* NextPage() const { return FNextPage; }
  // Nothing falls back to the default next page a join gave the page. Raises
  // the link-change notice, also when the link does not change.
  void SetNextPage(TvxWizardPage* Value);
  TvxWizardPage* BackPage() const { return FBackPage; }
  void SetBackPage(TvxWizardPage* Value);
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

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

  // Forgets that the page was entered, so its next Enter counts as the first.
  void Clear();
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

private:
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
