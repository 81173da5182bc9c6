// The demonstration program of the wizard framework.
#include <iostream>

#include "demo/vxWizardsDemoFrm.h"
#include "platform/ui/Application.h"

namespace vx {
// The main form, as the unit of a program made in the IDE keeps it.
TvxWizardsDemoForm* vxWizardsDemoForm = nullptr;
}  // namespace vx

int main(int argc, char** argv) {
  using vcl::Application;
  try {
    Application->Initialize(argc, argv);
    Application->SetTitle("Vexmora Wizards Demo");
    Application->CreateForm(vx::vxWizardsDemoForm);
    Application->Run();
    return Application->ExitCode();
  } catch (const std::exception& e) {
    std::cerr << "vxWizardsDemo: " << e.what() << '\n';
    return 1;
  }
}
