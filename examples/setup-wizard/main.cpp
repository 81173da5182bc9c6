// setup-wizard: the steps of installing a program, from the licence to the
// copying of its files, and what was chosen. Runs with --script FILE too.
#include <iostream>
#include <memory>

#include "SetupWizard.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
  using vcl::Application;
  try {
    Application->Initialize(argc, argv);
    std::unique_ptr<setup::TSetupWizard> wizard(vcl::TCustomForm::Create<setup::TSetupWizard>(nullptr));
    const int result = wizard->Start(nullptr);
    std::cout << (result == vcl::mrOk ? wizard->SummaryLabel->Caption() : std::string("Cancelled")) << '\n';
    return Application->ExitCode();  // 1 when a script line failed
  } catch (const std::exception& e) {
    std::cerr << "setup-wizard: " << e.what() << '\n';
    return 1;
  }
}
