// The handlers of the setup wizard. Its class TSetupWizard, with a field for
// each component of SetupWizard.dfm and these handlers declared, is written
// from the form at build time (vx_add_form_classes), as SetupWizard.h.
#include "SetupWizard.h"

#include <string>
#include <vector>

namespace setup {

bool TSetupWizard::LicencePageValidate(vx::TvxCustomWizardPage*, std::string& Reason) {
  if (AcceptCheck->Checked()) return true;
  Reason = "Please accept the licence agreement";
  return false;
}

// Next follows the check box: validation asks again on every click.
void TSetupWizard::AcceptCheckClick(vcl::TObject*) { Validate(); }

// The copying is a timer's ticks, so the wizard stays responsive and Cancel
// works throughout; a scripted run lets the time pass with `wait`.
void TSetupWizard::InstallPageEnter(vcl::TObject*) {
  if (InstallProgress->Position() == InstallProgress->Max()) return;  // back from the last page: done already
  InstallProgress->SetPosition(InstallProgress->Min());
  StatusLabel->SetCaption("Copying files...");
  InstallTimer->SetEnabled(true);
}

void TSetupWizard::InstallTimerTimer(vcl::TObject*) {
  InstallProgress->StepIt();
  if (InstallProgress->Position() < InstallProgress->Max()) return;
  InstallTimer->SetEnabled(false);
  StatusLabel->SetCaption("All files are copied.");
  Validate();
}

bool TSetupWizard::InstallPageValidate(vx::TvxCustomWizardPage*, std::string& Reason) {
  if (InstallProgress->Position() == InstallProgress->Max()) return true;
  Reason = "Please wait until the files are copied";
  return false;
}

// Going back while copying stops it; entering the page again starts over.
void TSetupWizard::InstallPageBack(vcl::TObject*) { InstallTimer->SetEnabled(false); }

void TSetupWizard::DonePageEnter(vcl::TObject*) {
  std::vector<std::string> parts{"the program"};
  if (HelpCheck->Checked()) parts.push_back("its help");
  if (ExamplesCheck->Checked()) parts.push_back("the example notebooks");
  std::string list;
  for (std::size_t i = 0; i < parts.size(); ++i)
    list += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  SummaryLabel->SetCaption("Notes is installed: " + list + ", in " + LanguageCombo->Text() + ".");
}

}  // namespace setup
