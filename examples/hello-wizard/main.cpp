// hello-wizard: asks for a name, greets, and says how the wizard ended.
// Runs with --script FILE too, as every program of the platform does.
#include <iostream>
#include <memory>

#include "HelloWizard.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
  using vcl::Application;
  try {
    Application->Initialize(argc, argv);
    std::unique_ptr<hello::THelloWizard> wizard(vcl::TCustomForm::Create<hello::THelloWizard>(nullptr));
    int result = wizard->Start(nullptr);
    std::cout << (result == vcl::mrOk ? "Finished: " + wizard->NameEdit->Text() : std::string("Cancelled")) << '\n';
    return Application->ExitCode();  // 1 when a script line failed
  } catch (const std::exception& e) {
    std::cerr << "hello-wizard: " << e.what() << '\n';
    return 1;
  }
}
