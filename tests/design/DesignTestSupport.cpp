#include "tests/design/DesignTestSupport.h"

namespace vx::testing {

using namespace vcl;

VCL_PUBLISHED(TDesignedWizard) {}

TComponent* TRecordingDesigner::CreateComponent(TClass ComponentClass, TComponent* Parent, int Left, int Top,
                                                int Width, int Height) {
  TComponent* component = ComponentClass->create(FForm);
  // Named as an IDE names what it puts on a form: the class without its T, numbered.
  std::string stem = std::string(ComponentClass->name).substr(1);
  for (int n = 1;; ++n)
    if (!FForm->FindComponent(stem + std::to_string(n))) {
      component->SetName(stem + std::to_string(n));
      break;
    }
  if (auto* control = dynamic_cast<TControl*>(component)) {
    control->SetParent(Parent ? As<TWinControl>(Parent) : FForm);
    control->SetBounds(Left, Top, Width, Height);
  }
  return component;
}

}  // namespace vx::testing
