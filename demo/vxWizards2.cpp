// The handlers of the demo's second wizard, which shows the opt-in features;
// its class, fields and published block are written from vxWizards2.dfm by
// vx_add_form_classes.
#include "demo/vxWizards2.h"

namespace vx {

using namespace vcl;

namespace {
constexpr int FilesToCopy = 10;
}

void TvxWizard2::WizardHelp(TObject*) {
  ShowReason("Fill in each page, then press Next; Back retraces the way taken.", rkInfo);
}

void TvxWizard2::PageDetailsHelp(TObject*) {
  ShowReason("Type a name and tick the box: Next follows them by itself.", rkInfo);
}

void TvxWizard2::PageInstallEnter(TObject*) { PageInstall->StartWork(); }

// One file a step; the application's loop runs the steps.
bool TvxWizard2::PageInstallWork(TvxCustomWizardPage* Page) {
  if (Page->WorkCancelled()) {
    Page->SetStatus("Stopped");
    return true;
  }
  const int copied = Page->Progress() * FilesToCopy / 100 + 1;
  Page->SetProgress(copied * 100 / FilesToCopy);
  Page->SetStatus("Copying file " + std::to_string(copied) + " of " + std::to_string(FilesToCopy));
  return copied >= FilesToCopy;
}

}  // namespace vx
