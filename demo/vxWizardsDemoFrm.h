#pragma once
// The demo's main window: "Start Wizard" runs the demo wizard, "&Close" ends
// the program.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

class TvxWizardsDemoForm : public vcl::TForm {
  VCL_CLASS(TvxWizardsDemoForm, vcl::TForm)

public:
  using TForm::TForm;

  vcl::TButton* Button1 = nullptr;
  vcl::TImage* Image1 = nullptr;
  vcl::TButton* Button2 = nullptr;

  void Button1Click(vcl::TObject* Sender);
  void Button2Click(vcl::TObject* Sender);
};

extern TvxWizardsDemoForm* vxWizardsDemoForm;

}  // namespace vx
