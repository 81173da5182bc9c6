#pragma once
// The base form of every wizard: pages on the panel Place, listed in order in
// Pages, above a button bar with Back, Next and Cancel; run with Start.
//
//   auto* wizard = vcl::TCustomForm::Create<TMyWizard>(owner);  // reads TVXWIZARD, then TMYWIZARD
//   wizard->Join(other, fromPage, toPage);                       // optional
//   int result = wizard->Start(nullptr);                         // 1 finished, 2 cancelled
//   delete wizard;
#include <string>
#include <vector>

#include "platform/ui/ExtCtrls.h"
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
};

}  // namespace vx
