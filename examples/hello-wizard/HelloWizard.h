#pragma once
// A wizard of two pages: the first asks for a name and lets Next through only
// once one is typed; the last greets by that name and finishes.
#include <string>

#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizards.h"

namespace hello {

class THelloWizard : public vx::TvxWizard {
  VCL_CLASS(THelloWizard, vx::TvxWizard)

public:
  using vx::TvxWizard::TvxWizard;

  // Set by the form reader from the components of HelloWizard.dfm.
  vx::TvxWizardPage* NamePage = nullptr;
  vx::TvxWizardPage* GreetingPage = nullptr;
  vcl::TEdit* NameEdit = nullptr;
  vcl::TLabel* GreetingLabel = nullptr;

  // Handlers named in HelloWizard.dfm.
  bool NamePageValidate(vx::TvxCustomWizardPage* Page, std::string& Reason);
  void NameEditChange(vcl::TObject* Sender);
  void GreetingPageEnter(vcl::TObject* Sender);
};

}  // namespace hello
