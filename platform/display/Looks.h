#pragma once
// How each kind of control looks. A look is a function that paints one
// control whole (its frame and its face, not its children) with the
// painter's origin at the control's top-left corner. Looks are registered
// by class; a control without a look of its own takes its nearest
// ancestor's, so a new control class brings its look without touching the others.
#include "platform/display/Framebuffer.h"
#include "platform/display/Painter.h"
#include "platform/ui/Forms.h"

namespace vcl {

class TMenuItem;

using TLookFunction = void (*)(TPainter&, const TControl&);

void RegisterLook(TClass Class, TLookFunction Look);
// The look of the class or of its nearest ancestor that has one; null when none has.
TLookFunction FindLook(TClass Class);

// Paints a control and its visible children at the painter's origin.
void PaintControl(TPainter& Painter, const TControl& Control);
// The whole form, its frame included, as the screen shows it.
void RenderForm(const TCustomForm& Form, TFramebuffer& Into);
TFramebuffer RenderForm(const TCustomForm& Form);

// An open popup menu with its top-left corner at a point.
void PaintPopupMenu(TPainter& Painter, const TMenuItem& Items, TPoint At);
TSize PopupMenuSize(const TMenuItem& Items);
// The item (not a separator line) at a point of an open menu; null when none.
const TMenuItem* PopupMenuItemAt(const TMenuItem& Items, TPoint Pos);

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
