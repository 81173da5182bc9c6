#pragma once
// The geometry of laying out a designed form: the grid, the eight grab
// handles, rubber bands and the neighbour an arrow key leads to.
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"

namespace vx {

// The size of a grab handle, as the selection marks are painted.
inline constexpr int kHandleSize = 5;

// Clockwise from the top left corner.
enum class THandle { None = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// Where a control lies in its form's client area.
vcl::TRect RectInForm(const vcl::TControl& Control);

// The nearest multiple of Grid; Value itself when Grid is not positive.
int Snap(int Value, int Grid);

// The handle of a control lying at Rect that P falls on (a pixel around it
// counts), or None.
THandle HandleAt(const vcl::TRect& Rect, vcl::TPoint P);
// Rect with the sides that Handle moves shifted by DX and DY, each moved side
// snapped to Grid; never smaller than one pixel.
vcl::TRect ResizedByHandle(const vcl::TRect& Rect, THandle Handle, int DX, int DY, int Grid);

// The rectangle spanned by two points, whichever way they lie.
vcl::TRect Spanned(vcl::TPoint A, vcl::TPoint B);
bool Touches(const vcl::TRect& A, const vcl::TRect& B);

// How controls line up with the first selected: by a side, or by their
// middles across (HorizontalCentres: the same middle from left to right) or
// down (VerticalCentres: the same middle from top to bottom).
enum class TAlignment { Lefts, Rights, Tops, Bottoms, HorizontalCentres, VerticalCentres };
// Rect moved, its size kept, to line up with Anchor.
vcl::TRect AlignedTo(const vcl::TRect& Rect, const vcl::TRect& Anchor, TAlignment How);

enum class TSizing { Width, Height, Both };
// Rect with Anchor's width, height or both, its top left corner kept.
vcl::TRect SizedTo(const vcl::TRect& Rect, const vcl::TRect& Anchor, TSizing How);

// A control may hold others in the designer: forms, panels, group boxes,
// scroll boxes and tab sheets.
bool IsContainer(const vcl::TControl* Control);

// The sibling of From that an arrow key (VK_LEFT ... VK_DOWN) leads to: the
// nearest whose middle lies that way, a step across the way counting double;
// null when there is none.
vcl::TControl* NeighbourOf(const vcl::TControl& From, vcl::TKeyCode Arrow);

// The deepest shown container under P (a point of Root's client area),
// looking through the controls of Skip (those being dragged); Root itself
// when no container lies there.
vcl::TWinControl* ContainerUnder(vcl::TWinControl* Root, vcl::TPoint P, const std::vector<vcl::TControl*>& Skip);

}  // namespace vx
