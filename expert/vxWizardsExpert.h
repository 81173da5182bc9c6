#pragma once
// The new-wizard expert: its dialog asks for a unit name, a form name, a page
// count and a page-name pattern, and the expert hands the IDE a new unit whose
// form inherits from TvxWizard with the pages already chained.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

// The dialog "Create New Wizard" (form TVXWIZARDEXPERTDIALOG). OK closes it
// only when the names it leads to are identifiers and the page count, when it
// is an integer, lies within 0 to 1,000; otherwise the fault is reported, the
// focus goes to its field and the dialog stays open with the input kept.
class TvxWizardExpertDialog : public vcl::TForm {
  VCL_CLASS(TvxWizardExpertDialog, vcl::TForm)

public:
  using TForm::TForm;

  vcl::TPanel* BottomPanel = nullptr;
  vcl::TPanel* ButtonPanel = nullptr;
  vcl::TButton* OkButton = nullptr;
  vcl::TButton* CancelButton = nullptr;
  vcl::TButton* HelpButton = nullptr;
  vcl::TLabel* UnitNameLabel = nullptr;
  vcl::TLabel* FormNameLabel = nullptr;
  vcl::TEdit* UnitNameEdit = nullptr;
  vcl::TEdit* FormNameEdit = nullptr;
  vcl::TLabel* PageCountLabel = nullptr;
  vcl::TLabel* PageNameFormatLabel = nullptr;
  vcl::TEdit* PageCountEdit = nullptr;
  vcl::TEdit* PageNameFormatEdit = nullptr;

  static constexpr int MaxPageCount = 1000;

  bool CloseQuery() override;

private:
  void CheckEntries();
};

}  // namespace vx
