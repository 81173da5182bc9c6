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
  p.Field("Image2", &TvxWizard1::Image2);
  p.Field("LabelHeading2", &TvxWizard1::LabelHeading2);
  p.Field("Bevel2", &TvxWizard1::Bevel2);
  p.Field("Label1", &TvxWizard1::Label1);
  p.Field("Label2", &TvxWizard1::Label2);
  p.Field("Image3", &TvxWizard1::Image3);
  p.Field("LabelHeading3", &TvxWizard1::LabelHeading3);
  p.Field("Bevel3", &TvxWizard1::Bevel3);
  p.Field("Label3", &TvxWizard1::Label3);
  p.Field("Label4", &TvxWizard1::Label4);
  p.Field("Image4", &TvxWizard1::Image4);
  p.Field("LabelHeading4", &TvxWizard1::LabelHeading4);
  p.Field("Bevel4", &TvxWizard1::Bevel4);
  p.Field("Label5", &TvxWizard1::Label5);
  p.Field("Label6", &TvxWizard1::Label6);
  p.Field("Image5", &TvxWizard1::Image5);
  p.Field("LabelHeading5", &TvxWizard1::LabelHeading5);
  p.Field("Bevel5", &TvxWizard1::Bevel5);
  p.Field("Label7", &TvxWizard1::Label7);
  p.Field("Label8", &TvxWizard1::Label8);
  p.Field("Label9", &TvxWizard1::Label9);
  p.Field("Label10", &TvxWizard1::Label10);
  p.Field("Label11", &TvxWizard1::Label11);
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
