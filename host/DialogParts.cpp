/*
 * Builds the host's small dialogs. NewDialog returns a form with no owner, so it is the caller's,
 * with dialog borders, the Tahoma font, centred on the screen at the given client size. AddButton
 * places a captioned button through AddControl, owned by the parent's form.
 */
#include "host/DialogParts.h"

namespace vx {

std::unique_ptr<vcl::TForm> NewDialog(const char* Name, const std::string& Caption, int ClientWidth,
                                      int ClientHeight) {
  auto form = std::make_unique<vcl::TForm>(nullptr);
  form->SetName(Name);
  form->SetBorderStyle(vcl::bsDialog);
  form->SetCaption(Caption);
  form->Font()->SetName("Tahoma");
  form->SetPosition(vcl::poScreenCenter);
  form->SetClientWidth(ClientWidth);
  form->SetClientHeight(ClientHeight);
  return form;
}

vcl::TButton* AddButton(vcl::TWinControl* Parent, const char* Name, const char* Caption, vcl::TRect Bounds) {
  auto* button = AddControl<vcl::TButton>(Parent, Name, Bounds);
  button->SetCaption(Caption);
  return button;
}

}  // namespace vx
