// The handlers of the wizard. Its class THelloWizard, with a field for each
// component of HelloWizard.dfm and these handlers declared, is written from
// the form at build time (vx_add_form_classes), as HelloWizard.h.
#include "HelloWizard.h"

namespace hello {

bool THelloWizard::NamePageValidate(vx::TvxCustomWizardPage*, std::string& Reason) {
  if (!NameEdit->Text().empty()) return true;
  Reason = "Please type your name";
  return false;
}

// Validation runs when a page is entered; while the page is up, every change
// asks again, which enables or disables Next.
void THelloWizard::NameEditChange(vcl::TObject*) { Validate(); }

void THelloWizard::GreetingPageEnter(vcl::TObject*) { GreetingLabel->SetCaption("Hello, " + NameEdit->Text() + "!"); }

}  // namespace hello
