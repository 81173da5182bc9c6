/*
 * Builds the designer's own controls (palette buttons, icons for non-visual components, New Items
 * tiles and the rubber band) and registers a paint function for each of their classes during
 * static initialisation. Constructors take their bounds, caption and hint from the class or
 * component they stand for. The paint functions read each control's state back through its
 * getters, such as Down, Glyph, Focused and Caption. Tiles handle their own arrow, Enter and Space
 * keys by walking the tiles among their parent's controls.
 */
#include "host/DesignControls.h"

#include <algorithm>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/display/Looks.h"
#include "platform/ui/Images.h"

namespace vx {

VCL_PUBLISHED(TPaletteButton) {}
VCL_PUBLISHED(TComponentIcon) {}
VCL_PUBLISHED(TExpertTile) {}
VCL_PUBLISHED(TRubberBand) {}

TPaletteButton::TPaletteButton(vcl::TComponent* AOwner, vcl::TClass ComponentClass, vcl::HBITMAP Glyph)
    : TGraphicControl(AOwner), FComponentClass(ComponentClass), FGlyph(Glyph) {
  // A square of Size pixels. The caption and hint both take the class name, but painting reads the
  // name from the class, not from the caption.
  SetBounds(0, 0, Size, Size);
  SetCaption(ComponentClass->name);
  SetHint(ComponentClass->name);
}

void TPaletteButton::SetDown(bool Value) {
  // An unchanged state skips the repaint.
  if (FDown == Value) return;
  FDown = Value;
  Invalidate();
}

TComponentIcon::TComponentIcon(vcl::TComponent* AOwner, vcl::TComponent* Component, vcl::HBITMAP Glyph)
    : TWinControl(AOwner), FComponent(Component), FGlyph(Glyph) {
  // Placed at the component's stored design position, so an icon reappears where DragTo or Nudge
  // last wrote that position. The hint reads as "Name: ClassName".
  SetBounds(Component->DesignLeft(), Component->DesignTop(), Size, Size);
  SetHint(Component->Name() + ": " + Component->ClassName());
}

// Hidden until a drag on the surface shows it.
TRubberBand::TRubberBand(vcl::TComponent* AOwner) : TWinControl(AOwner) { SetVisible(false); }

TExpertTile::TExpertTile(vcl::TComponent* AOwner, vcl::HICON Glyph, const std::string& Name)
    : TWinControl(AOwner), FGlyph(Glyph) {
  SetBounds(0, 0, TileWidth, TileHeight);
  SetCaption(Name);
  SetTabStop(true);
}

bool TExpertTile::WantsKey(vcl::TKeyCode Key, vcl::TShiftState Shift) const {
  // Only unmodified keys count: the four arrows (the range VK_LEFT..VK_DOWN), Enter and Space.
  // With any shift key held this is false, and KeyDown hands the key on to TWinControl.
  return Shift.Empty() && ((Key >= vcl::VK_LEFT && Key <= vcl::VK_DOWN) || Key == vcl::VK_RETURN || Key == vcl::VK_SPACE);
}

void TExpertTile::KeyDown(vcl::TKeyCode& Key, vcl::TShiftState Shift) {
  if (!WantsKey(Key, Shift)) return TWinControl::KeyDown(Key, Shift);
  if (Key == vcl::VK_RETURN || Key == vcl::VK_SPACE) {
    // Key is cleared so the key counts as handled.
    Key = 0;
    return Click();
  }
  // The tiles stand in one row: every arrow walks along it.
  const int step = Key == vcl::VK_LEFT || Key == vcl::VK_UP ? -1 : 1;
  Key = 0;
  // Tiles are gathered in the parent's control order, which is the row the arrows walk. Other
  // controls of the parent are skipped.
  std::vector<TExpertTile*> tiles;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* tile = dynamic_cast<TExpertTile*>(Parent()->Controls(i))) tiles.push_back(tile);
  const auto at = std::ranges::find(tiles, this) - tiles.begin();
  const auto next = at + step;
  // A step past either end leaves the focus where it is. Example: with three tiles and this one at
  // index 2, Right gives 3 and nothing happens, while Left gives 1.
  if (next >= 0 && next < static_cast<std::ptrdiff_t>(tiles.size())) tiles[static_cast<std::size_t>(next)]->SetFocus();
}

vcl::HBITMAP PaletteGlyph(vcl::HINSTANCE Package, vcl::TClass ComponentClass) {
  try {
    // The bitmap resource is named after the class in upper case. Any vcl::Exception from the load
    // yields null below.
    return vcl::LoadBitmap(Package, vcl::UpperCase(ComponentClass->name));
  } catch (const vcl::Exception&) {
    return nullptr;  // a class without a glyph shows an empty button
  }
}

namespace {

using vcl::TPainter;

void DrawGlyph(TPainter& p, const vcl::TRect& box, vcl::HBITMAP glyph, int shift) {
  // A null or empty glyph draws nothing.
  if (!glyph || glyph->Empty()) return;
  const int w = glyph->Width(), h = glyph->Height();
  // Centred in box, with shift nudging it down and right. Example: a 28-pixel box and a 16-pixel
  // glyph give an offset of 6, or 7 when pressed.
  p.DrawImage(vcl::Bounds(box.Left + (box.Width() - w) / 2 + shift, box.Top + (box.Height() - h) / 2 + shift, w, h),
              glyph->Image());
}

void PaintPaletteButton(TPainter& p, const vcl::TControl& control) {
  // The looks registry calls this only for TPaletteButton, as registered below, so the static_cast
  // holds.
  const auto& button = static_cast<const TPaletteButton&>(control);
  vcl::TRect r{0, 0, button.Width(), button.Height()};
  p.FillRect(r, vcl::clBtnFace);
  if (button.Down())
    vcl::SunkenEdge(p, r);
  else
    vcl::RaisedEdge(p, r);
  // A real glyph wins. The text fallback below runs only when there is none.
  if (button.Glyph() && !button.Glyph()->Empty()) {
    DrawGlyph(p, r, button.Glyph(), button.Down() ? 1 : 0);
    return;
  }
  // A class without a glyph shows the start of its name.
  std::string name = button.ComponentClass()->name;
  // A leading T or t is dropped when something follows it, and then at most four characters are
  // drawn. Example: TButton shows "Butt".
  if (name.size() > 1 && (name[0] == 'T' || name[0] == 't')) name.erase(0, 1);
  vcl::TFont font;
  font.SetName("Tahoma");
  font.SetHeight(-9);
  // The pressed text shifts one pixel, as the glyph does.
  const int shift = button.Down() ? 1 : 0;
  p.DrawText({r.Left + shift, r.Top + shift, r.Right + shift, r.Bottom + shift}, name.substr(0, 4), font,
             vcl::clBtnText, {.Align = vcl::taCenter, .Layout = vcl::tlCenter});
}

void PaintComponentIcon(TPainter& p, const vcl::TControl& control) {
  const auto& icon = static_cast<const TComponentIcon&>(control);
  vcl::TRect r{0, 0, icon.Width(), icon.Height()};
  p.FillRect(r, vcl::clBtnFace);
  vcl::RaisedEdge(p, r);
  DrawGlyph(p, r, icon.Glyph(), 0);
}

void PaintRubberBand(TPainter& p, const vcl::TControl& control) {
  p.FocusRect({0, 0, control.Width(), control.Height()});
}

void PaintExpertTile(TPainter& p, const vcl::TControl& control) {
  const auto& tile = static_cast<const TExpertTile&>(control);
  // The 32-pixel icon is centred across the tile, 4 pixels from the top. Example: a 72-wide tile
  // puts it at x 20. The name area starts at y 40.
  if (tile.Glyph() && !tile.Glyph()->Empty()) p.DrawIcon((tile.Width() - 32) / 2, 4, tile.Glyph()->Image());
  vcl::TFont font;
  font.SetName("Tahoma");
  // The tile with the focus shows its name highlighted, as a chosen icon does.
  const bool focused = tile.Focused();
  if (focused) {
    p.FillRect({2, 40, tile.Width() - 2, tile.Height() - 8}, vcl::clHighlight);
    p.FocusRect({2, 40, tile.Width() - 2, tile.Height() - 8});
  }
  // The text keeps the highlight's colour pair while focused, and accelerator marks in the name
  // are honoured.
  p.DrawText({0, 40, tile.Width(), tile.Height()}, tile.Caption(), font,
             focused ? vcl::clHighlightText : vcl::clWindowText, {.Align = vcl::taCenter, .Accelerators = true});
}

// The lambda runs once during static initialisation and registers a paint function for each of the
// four classes. The bool only gives it a place to run.
const bool registered = [] {
  vcl::RegisterLook(TPaletteButton::StaticClass(), PaintPaletteButton);
  vcl::RegisterLook(TComponentIcon::StaticClass(), PaintComponentIcon);
  vcl::RegisterLook(TExpertTile::StaticClass(), PaintExpertTile);
  vcl::RegisterLook(TRubberBand::StaticClass(), PaintRubberBand);
  return true;
}();

}  // namespace

}  // namespace vx
