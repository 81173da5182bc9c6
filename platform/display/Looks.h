#pragma once
// How each kind of control looks. A look is a function that paints one
// control whole (its frame and its face, not its children) with the
// painter's origin at the control's top-left corner. Looks are registered
// by class; a control without a look of its own takes its nearest
// ancestor's, so a new control class brings its look without touching the others.
#include <functional>
#include <optional>
#include <vector>

#include "platform/display/Framebuffer.h"
#include "platform/display/Painter.h"
#include "platform/ui/Forms.h"

namespace vcl {

class TMenuItem;

using TLookFunction = void (*)(TPainter&, const TControl&);
// Whether a look paints every pixel of the control, whatever its state: the
// controls below an opaque one, and its parent's own look, are not painted
// where it lies over all that is being painted.
enum class TLookCover { Partly, Whole };

void RegisterLook(TClass Class, TLookFunction Look, TLookCover Cover = TLookCover::Partly);
// The look of the class or of its nearest ancestor that has one; null when none has.
TLookFunction FindLook(TClass Class);

// Paints a control and its visible children at the painter's origin.
void PaintControl(TPainter& Painter, const TControl& Control);
// The whole form, its frame included, as the screen shows it, at the
// picture's scale (Into takes the form's size times its scale).
void RenderForm(const TCustomForm& Form, TFramebuffer& Into);
TFramebuffer RenderForm(const TCustomForm& Form, double Scale = 1);
// Paints one rectangle (in the form's coordinates) of the form's picture in
// Into, which has the form's size: everything there is painted again,
// clipped to it, and the controls outside it are not even visited.
void PaintFormArea(const TCustomForm& Form, TFramebuffer& Into, const TRect& Area);
// How a display brings a form's picture up to date.
struct TRepaint {
  // All of the form (in its coordinates) that anybody sees, when not all of
  // it: a window framed by a window manager shows no caption bar of ours.
  // Damage outside it is dropped, and the picture there goes stale.
  std::optional<TRect> Within;
  // Hears of each rectangle (in the picture's pixels) before it is painted over.
  std::function<void(const TRect&)> BeforePainting;
};

// Brings a picture of the form up to date and returns the rectangles of the
// picture (in its pixels) that changed: the form's damage (Damage.h), which
// it takes, or the whole picture when Into is of another size (a first
// paint, a resize).
std::vector<TRect> RepaintForm(TCustomForm& Form, TFramebuffer& Into, const TRepaint& How = {});

// An open popup menu with its top-left corner at a point; Highlighted (one
// of its items) is drawn selected.
void PaintPopupMenu(TPainter& Painter, const TMenuItem& Items, TPoint At, const TMenuItem* Highlighted = nullptr);
TSize PopupMenuSize(const TMenuItem& Items);
// The item (not a separator line) at a point of an open menu; null when none.
const TMenuItem* PopupMenuItemAt(const TMenuItem& Items, TPoint Pos);
// The row of an item in an open menu, in the menu's coordinates.
TRect PopupMenuItemRect(const TMenuItem& Items, const TMenuItem& Item);

// ---- the menu bar ----
// Places are in the coordinates of the whole form (its picture), frame included.
// The bar's title of that index; an empty rectangle when it is not shown.
TRect MenuBarItemRect(const TCustomForm& Form, int Index);
// The menus open below the bar, from the title's down: each with its items'
// parent, its top-left corner and its highlighted item.
struct TOpenMenuPlace {
  const TMenuItem* Items;
  TPoint At;
  const TMenuItem* Highlighted;
};
std::vector<TOpenMenuPlace> OpenMenuPlaces(const TCustomForm& Form);
// What lies at a point of the menu bar or of a menu open below it: the item
// (null over a line or a gap) and whether the point is in the bar or a menu at all.
struct TMenuHit {
  bool Inside = false;
  const TMenuItem* Item = nullptr;
};
TMenuHit MenuBarHitTest(const TCustomForm& Form, TPoint Pos);

// The classic 3D edges, shared by the looks. Each shrinks Rect to what lies inside.
void RaisedEdge(TPainter& Painter, TRect& Rect);  // a button's: white and black outside, light and grey inside
void SunkenEdge(TPainter& Painter, TRect& Rect);  // an edit box's: grey and white outside, black and light inside
// A small raised button with a glyph of '#' marks, as in caption and scroll bars.
// The dot of a checked radio button or radio menu item.
inline constexpr std::string_view kDotGlyph[] = {".##.", "####", "####", ".##."};
void GlyphButton(TPainter& Painter, TRect Rect, TPixelRows Glyph, bool Enabled = true);
// The classic 12×12 circle of a radio button, with its dot when checked.
void PaintRadioCircle(TPainter& Painter, int X, int Y, bool Checked, bool Enabled);

}  // namespace vcl
