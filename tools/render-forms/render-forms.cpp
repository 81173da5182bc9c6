// Pictures of the framework's own forms as PNG, for the documentation and the
// golden tests: `render-forms wizard FILE.png` draws the base wizard form
// with one page on it, as a new wizard starts out.
#include <iostream>
#include <memory>
#include <string>

#include "platform/display/Offscreen.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizards.h"

namespace {

void RenderWizard(const std::string& file) {
  std::unique_ptr<vx::TvxWizard> wizard(vcl::TCustomForm::Create<vx::TvxWizard>(nullptr));
  auto* page = new vx::TvxWizardPage(wizard.get());
  page->SetName("WelcomePage");
  page->SetParent(wizard->Place);
  page->SetAlign(vcl::alClient);
  page->SetBevelOuter(vcl::bvNone);
  page->SetCaption("");
  page->SetTitle("Welcome");
  auto* text = new vcl::TLabel(wizard.get());
  text->SetParent(page);
  text->SetBounds(16, 16, 360, 13);
  text->SetCaption("The pages of a wizard go here, one at a time.");
  wizard->Pages->Add(page);
  wizard->SetCurrentPage(page);
  vcl::SaveFormAsPng(*wizard, file);
}

}  // namespace

int main(int argc, char** argv) {
  std::string what = argc == 3 ? argv[1] : "";
  if (what != "wizard") {
    std::cerr << "usage: render-forms wizard FILE.png\n";
    return 2;
  }
  try {
    RenderWizard(argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "render-forms: " << e.what() << '\n';
    return 1;
  }
}
