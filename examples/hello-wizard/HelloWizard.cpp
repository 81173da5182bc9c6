#include "HelloWizard.h"

#include "platform/core/Reflection.h"

namespace hello {

// What the form reader may bind by name: components to fields, events to methods.
VCL_PUBLISHED(THelloWizard) {
  p.Field("NamePage", &THelloWizard::NamePage);
  p.Field("GreetingPage", &THelloWizard::GreetingPage);
  p.Field("NameEdit", &THelloWizard::NameEdit);
  p.Field("GreetingLabel", &THelloWizard::GreetingLabel);
  p.Method("NamePageValidate", &THelloWizard::NamePageValidate);
  p.Method("NameEditChange", &THelloWizard::NameEditChange);
  p.Method("GreetingPageEnter", &THelloWizard::GreetingPageEnter);
}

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
