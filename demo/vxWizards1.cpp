#include "demo/vxWizards1.h"

#include "platform/core/Reflection.h"

namespace vx {

using namespace vcl;

VCL_PUBLISHED(TvxWizard1) {
  p.Field("WizardStartPage", &TvxWizard1::WizardStartPage);
  p.Field("vxWizardPageDemo", &TvxWizard1::vxWizardPageDemo);
  p.Field("vxWizardPageFirstFinish", &TvxWizard1::vxWizardPageFirstFinish);
  p.Field("vxWizardPageSecondFinish", &TvxWizard1::vxWizardPageSecondFinish);
  p.Field("Edit123", &TvxWizard1::Edit123);
  p.Field("RFinish", &TvxWizard1::RFinish);
  p.Field("RContinue", &TvxWizard1::RContinue);
  p.Field("RFirst", &TvxWizard1::RFirst);
  p.Field("RSecond", &TvxWizard1::RSecond);
  p.Field("RThird", &TvxWizard1::RThird);
  p.Method("vxWizardPageDemoValidate", &TvxWizard1::vxWizardPageDemoValidate);
  p.Method("Edit123Change", &TvxWizard1::Edit123Change);
  p.Method("RFinishClick", &TvxWizard1::RFinishClick);
  p.Method("vxWizardPageSecondFinishEnter", &TvxWizard1::vxWizardPageSecondFinishEnter);
  p.Method("RFirstClick", &TvxWizard1::RFirstClick);
}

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
