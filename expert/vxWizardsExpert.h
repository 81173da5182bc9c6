#pragma once
// The new-wizard expert, "Wizard" on the IDE's "New" page: its dialog asks for
// a unit name, a form name, a page count and a page-name pattern, and the
// expert hands the IDE a new unit whose form inherits from TvxWizard with the
// pages already chained.
//
// The package is built for IDE version 5 unless VX_IDE_VERSION says 4; the
// builds differ only in how the form is handed over (see TvxHandOver).
#include <string>

#include "platform/designtime/Experts.h"
#include "platform/designtime/ToolServices.h"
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

class TvxWizardExpert : public vcl::TIExpert {
public:
  std::string GetName() override;
  std::string GetAuthor() override;
  std::string GetComment() override;
  std::string GetPage() override;
  // The icon VXWIZARDSEXPERT of the module the expert is linked into.
  vcl::HICON GetGlyph() override;
  vcl::TExpertStyle GetStyle() override;
  vcl::TExpertStates GetState() override;
  std::string GetIDString() override;
  std::string GetMenuText() override;
  // Asks for the new wizard and hands it to the IDE's tool services in the
  // way of this build. A page count that is no integer (EConvertError), a
  // pattern that takes no single integer (EConvertError) and the faults of
  // the tool services leave it; the dialog and the streams are freed always.
  void Execute() override;
};

// How a build hands the new module to the IDE.
struct TvxHandOver {
  bool FormAsResource;  // the form text converted with ObjectTextToResource
  vcl::TCreateModuleFlags CreateFlags;
};
extern const TvxHandOver HandOverForIde4;  // binary form, not added to the project
extern const TvxHandOver HandOverForIde5;  // form text, added to the project

// What Execute does, with the hand-off of either build.
void RunWizardExpert(const TvxHandOver& HandOver);

namespace vxWizardsExpert {

// Set once Register has handed the experts to the IDE; never reset.
extern bool ExpertInstalled;
// Hands the experts (Wizard, then Application) to the IDE once; any later
// call does nothing.
void Register();

}  // namespace vxWizardsExpert

}  // namespace vx
