#pragma once
// The parts of the host's own small dialogs: a form in the dialog look,
// centred on the screen, and controls placed on it. The controls belong to
// the form, whoever owns the form.
#include <memory>
#include <string>

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

std::unique_ptr<vcl::TForm> NewDialog(const char* Name, const std::string& Caption, int ClientWidth,
                                      int ClientHeight);

template <class T>
T* AddControl(vcl::TWinControl* Parent, const char* Name, vcl::TRect Bounds) {
  auto* control = new T(vcl::GetParentForm(Parent));
  control->SetName(Name);
  control->SetParent(Parent);
  control->SetBoundsRect(Bounds);
  return control;
}

vcl::TButton* AddButton(vcl::TWinControl* Parent, const char* Name, const char* Caption, vcl::TRect Bounds);

}  // namespace vx
