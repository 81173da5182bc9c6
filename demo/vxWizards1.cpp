// The handlers of the demo wizard; its class, fields and published block are
// written from vxWizards1.dfm by vx_add_form_classes.
#include "demo/vxWizards1.h"

namespace vx {

using namespace vcl;

bool TvxWizard1::vxWizardPageDemoValidate(TvxCustomWizardPage*, std::string&) { return Edit123->Text() == "123"; }

void TvxWizard1::Edit123Change(TObject*) { Validate(); }

void TvxWizard1::RFinishClick(TObject*) {
  if (RFinish->Checked()) SetNextPage(nullptr);
  if (RContinue->Checked()) SetNextPage(vxWizardPageSecondFinish);
}

void TvxWizard1::vxWizardPageSecondFinishEnter(TObject*) {
  // The wizard's current page is still the one being left.
  if (CurrentPage() == WizardStartPage)
    RFirst->SetChecked(true);
  else if (CurrentPage() == vxWizardPageDemo)
    RSecond->SetChecked(true);
  else
    RThird->SetChecked(true);
}

void TvxWizard1::RFirstClick(TObject*) {
  if (CurrentPage() != vxWizardPageSecondFinish) return;
  if (RFirst->Checked())
    SetBackPage(WizardStartPage);
  else if (RSecond->Checked())
    SetBackPage(vxWizardPageDemo);
  else
    SetBackPage(vxWizardPageFirstFinish);
}

}  // namespace vx
