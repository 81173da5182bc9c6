#pragma once
// The demo wizard: four pages showing a page, validation, a next page chosen
// at run time and a back page chosen at run time.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizards.h"

namespace vx {

class TvxWizard1 : public TvxWizard {
  VCL_CLASS(TvxWizard1, TvxWizard)

public:
  using TvxWizard::TvxWizard;

  TvxWizardPage* WizardStartPage = nullptr;
  TvxWizardPage* vxWizardPageDemo = nullptr;
  TvxWizardPage* vxWizardPageFirstFinish = nullptr;
  TvxWizardPage* vxWizardPageSecondFinish = nullptr;
  vcl::TEdit* Edit123 = nullptr;
  vcl::TRadioButton* RFinish = nullptr;
  vcl::TRadioButton* RContinue = nullptr;
  vcl::TRadioButton* RFirst = nullptr;
  vcl::TRadioButton* RSecond = nullptr;
  vcl::TRadioButton* RThird = nullptr;

  // The pictures, header bevels and texts of the pages, page by page.
  vcl::TImage* Image2 = nullptr;
  vcl::TLabel* LabelHeading2 = nullptr;
  vcl::TBevel* Bevel2 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TLabel* Label2 = nullptr;
  vcl::TImage* Image3 = nullptr;
  vcl::TLabel* LabelHeading3 = nullptr;
  vcl::TBevel* Bevel3 = nullptr;
  vcl::TLabel* Label3 = nullptr;
  vcl::TLabel* Label4 = nullptr;
  vcl::TImage* Image4 = nullptr;
  vcl::TLabel* LabelHeading4 = nullptr;
  vcl::TBevel* Bevel4 = nullptr;
  vcl::TLabel* Label5 = nullptr;
  vcl::TLabel* Label6 = nullptr;
  vcl::TImage* Image5 = nullptr;
  vcl::TLabel* LabelHeading5 = nullptr;
  vcl::TBevel* Bevel5 = nullptr;
  vcl::TLabel* Label7 = nullptr;
  vcl::TLabel* Label8 = nullptr;
  vcl::TLabel* Label9 = nullptr;
  vcl::TLabel* Label10 = nullptr;
  vcl::TLabel* Label11 = nullptr;

  // Next may be pressed exactly when the edit box reads "123".
  bool vxWizardPageDemoValidate(TvxCustomWizardPage* Page, std::string& Reason);
  void Edit123Change(vcl::TObject* Sender);
  // Finish... ends the wizard on the third page; Continue... leads on.
  void RFinishClick(vcl::TObject* Sender);
  // Checks the radio button of the page the wizard comes from.
  void vxWizardPageSecondFinishEnter(vcl::TObject* Sender);
  // Makes the chosen page the back page of the fourth page.
  void RFirstClick(vcl::TObject* Sender);
};

}  // namespace vx
