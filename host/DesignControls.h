#pragma once
// The host's own controls for designing: a palette button, the icon that
// stands for a non-visual component on a designed form, and an expert's tile
// in the New Items dialog. Each shows a glyph; their looks are registered
// with the displays.
#include <string>

#include "platform/designtime/ModuleResources.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Controls.h"

namespace vx {

// A component class of the palette. Its caption is the class name, for
// scripts and hints; it shows the class's glyph, pressed while picked.
class TPaletteButton : public vcl::TGraphicControl {
  VCL_CLASS(TPaletteButton, vcl::TGraphicControl)

public:
  static constexpr int Size = 28;

  TPaletteButton(vcl::TComponent* AOwner, vcl::TClass ComponentClass, vcl::HBITMAP Glyph);

  vcl::TClass ComponentClass() const { return FComponentClass; }
  vcl::HBITMAP Glyph() const { return FGlyph; }
  bool Down() const { return FDown; }
  void SetDown(bool Value);

private:
  vcl::TClass FComponentClass;
  vcl::HBITMAP FGlyph;
  bool FDown = false;
};

// Stands on a designed form for a component that is no control, at the
// component's design position; owned by the designer, never by the form, so
// it is not saved with it. Windowed, so that it lies above the form's panels.
class TComponentIcon : public vcl::TWinControl {
  VCL_CLASS(TComponentIcon, vcl::TWinControl)

public:
  static constexpr int Size = 28;

  TComponentIcon(vcl::TComponent* AOwner, vcl::TComponent* Component, vcl::HBITMAP Glyph);

  // Null once the component is gone.
  vcl::TComponent* Component() const { return FComponent.Get(); }
  vcl::HBITMAP Glyph() const { return FGlyph; }

private:
  vcl::TComponentRef FComponent;
  vcl::HBITMAP FGlyph;
};

// The rectangle a drag on a designed form spans (selecting or creating): a
// dotted outline above the controls, which shows through it.
class TRubberBand : public vcl::TWinControl {
  VCL_CLASS(TRubberBand, vcl::TWinControl)

public:
  explicit TRubberBand(vcl::TComponent* AOwner);
};

// An expert of the New Items dialog: its glyph above its name. A tile takes
// the focus: the arrows move it to the tile beside, Enter and Space run the
// tile's click.
class TExpertTile : public vcl::TWinControl {
  VCL_CLASS(TExpertTile, vcl::TWinControl)

public:
  static constexpr int TileWidth = 72, TileHeight = 64;

  TExpertTile(vcl::TComponent* AOwner, vcl::HICON Glyph, const std::string& Name);

  vcl::HICON Glyph() const { return FGlyph; }

  bool WantsKey(vcl::TKeyCode Key, vcl::TShiftState Shift) const override;
  void KeyDown(vcl::TKeyCode& Key, vcl::TShiftState Shift) override;
  bool ReactsToClicks() const override { return true; }

protected:
  bool TakesFocusOnClick() const override { return true; }

private:
  vcl::HICON FGlyph;
};

// The palette glyph of a component class from the package's bitmaps (named
// after the class in capitals), or null when the package has none for it.
vcl::HBITMAP PaletteGlyph(vcl::HINSTANCE Package, vcl::TClass ComponentClass);

}  // namespace vx
