// The handlers of the demo's main window; its class, fields and published
// block are written from vxWizardsDemoFrm.dfm by vx_add_form_classes.
#include "demo/vxWizardsDemoFrm.h"

#include <memory>

#include "demo/vxWizards1.h"
#include "demo/vxWizards2.h"

namespace vx {

using namespace vcl;

void TvxWizardsDemoForm::Button1Click(TObject*) { Close(); }

void TvxWizardsDemoForm::Button2Click(TObject*) {
  // A fresh wizard every time, with the pages and links of its form; freed
  // whatever the run ends with.
  std::unique_ptr<TvxWizard1> wizard(TCustomForm::Create<TvxWizard1>(nullptr));
  wizard->Start(nullptr);
}

void TvxWizardsDemoForm::MenuSetupClick(TObject*) {
  std::unique_ptr<TvxWizard2> wizard(TCustomForm::Create<TvxWizard2>(nullptr));
  wizard->Start(nullptr);
}

}  // namespace vx
