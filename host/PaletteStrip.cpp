#include "host/PaletteStrip.h"

#include "platform/ui/StdCtrls.h"

namespace vx {

TPaletteStrip::TPaletteStrip(vcl::TWinControl* Parent, const vcl::TDesignRegistry& Registry, vcl::HINSTANCE Package) {
  vcl::TComponent* owner = Parent->Owner() ? Parent->Owner() : Parent;
  int x = 4;
  for (const vcl::TPalettePage& page : Registry.Palette()) {
    auto* label = new vcl::TLabel(owner);
    label->SetParent(Parent);
    label->SetCaption(page.Name + ":");
    label->SetBounds(x, 10, label->Width(), label->Height());
    x += label->Width() + 6;
    for (vcl::TClass c : page.Classes) {
      auto* button = new TPaletteButton(owner, c, PaletteGlyph(Package, c));
      button->SetParent(Parent);
      button->SetLeft(x);
      button->SetTop(2);
      button->SetOnClick(vcl::TNotifyEvent(this, &TPaletteStrip::ButtonClick));
      FButtons.push_back(button);
      x += TPaletteButton::Size + 2;
    }
    x += 10;
  }
}

vcl::TClass TPaletteStrip::Picked() const {
  for (TPaletteButton* button : FButtons)
    if (button->Down()) return button->ComponentClass();
  return nullptr;
}

void TPaletteStrip::Pick(vcl::TClass ComponentClass) {
  for (TPaletteButton* button : FButtons) button->SetDown(button->ComponentClass() == ComponentClass);
}

void TPaletteStrip::ButtonClick(vcl::TObject* Sender) {
  auto* button = static_cast<TPaletteButton*>(Sender);
  Pick(button->Down() ? nullptr : button->ComponentClass());
}

}  // namespace vx
