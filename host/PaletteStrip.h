#pragma once
// The component palette: for each palette page its name and a button per
// class, with the class's glyph. A click picks a class (and a second click
// on it drops it); the next click on a designed form creates one there.
#include <vector>

#include "host/DesignControls.h"
#include "platform/designtime/Registration.h"
#include "platform/ui/Controls.h"

namespace vx {

class TPaletteStrip {
public:
  // Puts the pages' labels and buttons on Parent, left to right; they are
  // owned by Parent's owner.
  TPaletteStrip(vcl::TWinControl* Parent, const vcl::TDesignRegistry& Registry, vcl::HINSTANCE Package);
  TPaletteStrip(const TPaletteStrip&) = delete;
  TPaletteStrip& operator=(const TPaletteStrip&) = delete;

  // The class picked, or null.
  vcl::TClass Picked() const;
  void Pick(vcl::TClass ComponentClass);
  void ClearPick() { Pick(nullptr); }
  const std::vector<TPaletteButton*>& Buttons() const { return FButtons; }

private:
  void ButtonClick(vcl::TObject* Sender);

  std::vector<TPaletteButton*> FButtons;
};

}  // namespace vx
