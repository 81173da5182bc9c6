#include "demo/vxWizardsDemoFrm.h"

#include <memory>

#include "demo/vxWizards1.h"
#include "platform/core/Reflection.h"

namespace vx {

using namespace vcl;

TvxWizardsDemoForm* vxWizardsDemoForm = nullptr;

VCL_PUBLISHED(TvxWizardsDemoForm) {
  p.Field("Button1", &TvxWizardsDemoForm::Button1);
  p.Field("Image1", &TvxWizardsDemoForm::Image1);
  p.Field("Button2", &TvxWizardsDemoForm::Button2);
  p.Method("Button1Click", &TvxWizardsDemoForm::Button1Click);
  p.Method("Button2Click", &TvxWizardsDemoForm::Button2Click);
}

void TvxWizardsDemoForm::Button1Click(TObject*) { Close(); }

void TvxWizardsDemoForm::Button2Click(TObject*) {
  // A fresh wizard every time, with the pages and links of its form; freed
  // whatever the run ends with.
  std::unique_ptr<TvxWizard1> wizard(TCustomForm::Create<TvxWizard1>(nullptr));
  wizard->Start(nullptr);
}

}  // namespace vx
