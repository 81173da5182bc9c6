#pragma once
// The base form of every wizard: pages on the panel Place, listed in order in
// Pages, above a button bar with Back, Next and Cancel; run with Start.
//
//   auto* wizard = vcl::TCustomForm::Create<TMyWizard>(owner);  // reads TVXWIZARD, then TMYWIZARD
//   wizard->Join(other, fromPage, toPage);                       // optional
//   int result = wizard->Start(nullptr);                         // 1 finished, 2 cancelled
//   delete wizard;
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Images.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizardsPage.h"

namespace vx {

// The button captions. An application may change them (to translate them)
// before it creates wizards.
extern std::string bn_Back;
extern std::string bn_Next;
extern std::string bn_Finish;
extern std::string bn_Cancel;

// What the message line above the buttons says: why Next is not enabled
// yet, or why the page was refused.
enum class TvxReasonKind { rkNone, rkInfo, rkWarning, rkError };
using enum TvxReasonKind;

// A file of answers that cannot be read or written, or that names a page or
// control the wizard lacks.
class EvxAnswersError : public vcl::Exception {
  using Exception::Exception;
};

class TvxWizard : public vcl::TForm {
  VCL_CLASS(TvxWizard, vcl::TForm)

public:
  explicit TvxWizard(vcl::TComponent* AOwner);
  // Frees the joined wizards first, last joined first.
  ~TvxWizard() override;

  // The published components of the base form.
  vcl::TPanel* PSys = nullptr;
  vcl::TPanel* BottomPanel = nullptr;
  vcl::TBevel* Bevel = nullptr;
  // A joined wizard's BBack and BNext designate its host's buttons.
  vcl::TButton* BBack = nullptr;
  vcl::TButton* BNext = nullptr;
  vcl::TButton* BCancel = nullptr;
  vcl::TPanel* Place = nullptr;
  TvxWizardPageList* Pages = nullptr;

  // The caption pattern: "%s" in it stands for the current page's title.
  const std::string& Caption() const { return FCaption; }
  // Raises Format's error for a pattern that takes no single string.
  void SetCaption(const std::string& Value);

  int PageCount() const { return GetPageCount(); }
  int GetPageCount() const;
  // Entry Index of Pages as a page; null past the end or when unresolved.
  TvxWizardPage* GetPages(int Index) const;
  // The page a run begins on when Start is given none: the one a join chose,
  // else the first entry of Pages.
  TvxWizardPage* StartPage() { return GetStartPage(); }
  TvxWizardPage* GetStartPage();
  TvxWizardPage* CurrentPage() const { return FCurrentPage; }
  // Shows Value at once, hides every other page, sets the buttons; no page
  // event runs and the focus stays.
  void SetCurrentPage(TvxWizardPage* Value);

  // Runs the wizard from APage (or the start page) and returns the modal
  // result: 1 finished, 2 cancelled.
  int Start(TvxWizardPage* APage);
  // A wizard runs with Start: this always fails its assertion. It hides the
  // form's ShowModal on purpose, so that a wizard's caller cannot reach it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  [[noreturn]] void ShowModal(const void* X);
#pragma GCC diagnostic pop

  // Runs the finish handler of the page list.
  void Finish();
  // Re-runs the current page's validation, which enables or disables Next.
  void Validate();
  // The current page's links; nothing, and no change, without a current page.
  TvxWizardPage* GetNextPage() const;
  void SetNextPage(TvxWizardPage* Value);
  TvxWizardPage* GetBackPage() const;
  void SetBackPage(TvxWizardPage* Value);

  // Merges AWizard's pages into this wizard between AFromPage (or the start,
  // when none) and AToPage (or the end); this wizard owns AWizard from then on.
  void Join(TvxWizard* AWizard, TvxWizardPage* AFromPage, TvxWizardPage* AToPage);

  // ---- opt-in features ----
  // The reason a page gives is shown in a message line above the buttons.
  bool ShowReasons() const { return FShowReasons; }
  void SetShowReasons(bool Value) { FShowReasons = Value; }
  // A band above the pages with the page's Title, Subtitle and HeaderImage.
  bool ShowHeader() const { return FShowHeader; }
  void SetShowHeader(bool Value) { FShowHeader = Value; }
  // A column at the left with the titles of the pages on the path.
  bool ShowSteps() const { return FShowSteps; }
  void SetShowSteps(bool Value) { FShowSteps = Value; }
  // A Help button in the bar, which runs OnHelp as F1 does.
  bool ShowHelpButton() const { return FShowHelpButton; }
  void SetShowHelpButton(bool Value) { FShowHelpButton = Value; }
  vcl::TPicture* HeaderImage() const { return FHeaderImage.get(); }
  void SetHeaderImage(vcl::TPicture* Value) { FHeaderImage->Assign(Value); }
  // Drawn at the left of welcome and completion pages.
  vcl::TPicture* Watermark() const { return FWatermark.get(); }
  void SetWatermark(vcl::TPicture* Value) { FWatermark->Assign(Value); }
  // Help for a page without an OnHelp of its own.
  const vcl::TNotifyEvent& OnHelp() const { return FOnHelp; }
  void SetOnHelp(const vcl::TNotifyEvent& Value) { FOnHelp = Value; }

  // Runs the current page's OnHelp, else the wizard's.
  void Help();
  // F1 and the caption's help box.
  bool ContextHelp() override;

  // Moves to Page as Next would, through the events of every step between,
  // when it is ahead on the links; as Back would when it is behind on the
  // path. Raises EvxPageRefused when a page on the way does not let Next
  // on, EInvalidOperation when Page is neither ahead nor behind.
  void GoTo(TvxWizardPage* Page);
  // The pages of the path, from the first (or the last commit page) to the
  // current one.
  const std::vector<TvxWizardPage*>& VisitedPages() const { return FPath; }

  // Answer files (docs/answers.md): the values of the controls of every
  // page entered in the run, page by page; loading fills them in, before
  // Start or while the wizard runs. Both raise EvxAnswersError.
  void SaveAnswers(const std::string& FileName);
  void LoadAnswers(const std::string& FileName);
  // Loads the answers, starts the wizard and presses Next for as long as
  // validation lets it. Returns mrOk when the wizard finished; else Refusal
  // names the page that kept the wizard and its reason.
  int RunAnswers(const std::string& FileName, std::string& Refusal);

  // The text of the message line and its kind.
  const std::string& Reason() const { return FReason; }
  TvxReasonKind ReasonKind() const { return FReasonKind; }
  // Shows Text in the message line (with ShowReasons); empty clears it.
  void ShowReason(const std::string& Text, TvxReasonKind Kind);

  // The wizard whose window shows this one's pages: its host once joined.
  TvxWizard* ShowingWizard() { return FHostWizard ? FHostWizard : this; }

  // The controls the features add at run time; null while unused.
  vcl::TButton* FinishButton() const { return FBFinish; }
  vcl::TButton* HelpButton() const { return FBHelp; }
  vcl::TPanel* HeaderPanel() const { return FHeader; }
  vcl::TPanel* StepsPanel() const { return FSteps; }
  vcl::TPanel* ReasonLine() const { return FReasonLine; }
  vcl::TImage* WatermarkImage() const { return FWatermarkImage; }

  // What pages tell the wizard.
  void PageValidated(TvxCustomWizardPage* Page, bool Valid, const std::string& Reason);
  void WorkChanged(TvxCustomWizardPage* Page);
  void WorkEnded(TvxCustomWizardPage* Page);
  void WorkFailed(TvxCustomWizardPage* Page, const std::string& Message);

  // Runs first when the wizard is destroyed.
  void SetOnDestroying(const vcl::TNotifyEvent& Value) { FOnDestroying = Value; }

  // Handlers of the base form.
  void BNextClick(vcl::TObject* Sender);
  void BBackClick(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  using TRemovalsOnly = TvxWizard;

protected:
  // About to close with Cancel; clear CanClose to stay open.
  virtual void DoCancel(bool& CanClose);
  virtual std::string GetBackButtonName();
  virtual std::string GetFinishButtonName();
  virtual std::string GetNextButtonName();
  virtual std::string GetCancelButtonName();

  void InitializeForm() override;
  void CreateWizard();
  // Brings the buttons up to date with the current page, from bn_Next and bn_Finish.
  void UpdateButtons();
  void e_UpdateButtons(vcl::TObject* Sender);
  void iAfterJoin(TvxWizard* AHost);

private:
  friend class TvxWizardPageList;
  // Next reads Finish with ModalResult OK on a last page, its own caption
  // otherwise; the captions come from the virtual getters.
  void ApplyNextButtonRule();
  // Back is enabled exactly when the current page has a back page.
  void ApplyBackButtonRule();
  void SetNextButton(bool Finishing, const std::string& Caption);
  bool BackAllowed(TvxWizardPage* Page) const;
  TvxWizardPage* PassSkipped(TvxWizardPage* Page, bool Forward);
  bool IsAhead(TvxWizardPage* Page) const;
  void Refused(const EvxPageRefused& E);
  void RecordCoverage(TvxWizardPage* From, TvxWizardPage* To, bool Forward) const;
  void Moved(TvxWizardPage* From, TvxWizardPage* To, bool Forward);
  void BFinishClick(vcl::TObject* Sender);
  void BHelpClick(vcl::TObject* Sender);
  // The run-time controls of the features (vxWizardsChrome.cpp).
  bool UsesChrome() const;
  void BuildChrome();
  void UpdateChrome();
  void UpdateSteps();
  void PlaceFinishButton(bool Shown);

  std::string FCaption;
  vcl::TNotifyEvent FOnDestroying;
  vcl::TNotifyEvent FOnFinish;
  vcl::TNotifyEvent FOnCancel;
  TvxWizardPage* FCurrentPage = nullptr;
  TvxWizardPage* FStartPage = nullptr;
  bool FShown = false;
  std::vector<TvxWizard*> FJoinedWizards;  // owned: freed by the destructor
  bool FStarting = false;
  bool FJoined = false;
  TvxWizard* FHostWizard = nullptr;

  bool FShowReasons = false;
  bool FShowHeader = false;
  bool FShowSteps = false;
  bool FShowHelpButton = false;
  std::unique_ptr<vcl::TPicture> FHeaderImage;
  std::unique_ptr<vcl::TPicture> FWatermark;
  vcl::TNotifyEvent FOnHelp;
  std::vector<TvxWizardPage*> FPath;
  std::vector<TvxWizardPage*> FCommitted;  // pages a commit page cut off
  std::string FReason;
  TvxReasonKind FReasonKind = rkNone;
  bool FChrome = false;  // the features' controls are built
  vcl::TButton* FBFinish = nullptr;
  vcl::TButton* FBHelp = nullptr;
  vcl::TPanel* FHeader = nullptr;
  vcl::TLabel* FHeaderTitle = nullptr;
  vcl::TLabel* FHeaderSubtitle = nullptr;
  vcl::TImage* FHeaderPicture = nullptr;
  vcl::TPanel* FSteps = nullptr;
  vcl::TPanel* FReasonLine = nullptr;
  vcl::TShape* FReasonIcon = nullptr;
  vcl::TLabel* FReasonMark = nullptr;
  vcl::TLabel* FReasonLabel = nullptr;
  vcl::TImage* FWatermarkImage = nullptr;
};

}  // namespace vx
