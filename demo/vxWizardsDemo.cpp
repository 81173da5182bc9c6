// The demonstration program of the wizard framework.
#include <iostream>

#include "demo/vxWizardsDemoFrm.h"
#include "platform/ui/Application.h"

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
