/*
 * Does the rectangle arithmetic of the form designer, plus a few walks over a parent's controls.
 * Handle positions come from two tables that give each of the eight handles a column and a row (0
 * start, 1 middle, 2 end). HandleAt and ResizedByHandle both index these tables with the THandle
 * value, so the enum order and the tables must agree. Snap rounds to the grid; NeighbourOf scores
 * siblings by their middles; ContainerUnder descends through nested containers, turning the point
 * into each one's client coordinates.
 */
#include "host/DesignGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

vcl::TRect RectInForm(const vcl::TControl& Control) {
  // Without a parent, the rect starts at the origin.
  if (!Control.Parent()) return {0, 0, Control.Width(), Control.Height()};
  // The parent's client origin in form coordinates, plus the control's own offset within it.
  const vcl::TPoint origin = Control.Parent()->ClientOriginInForm();
  return vcl::Bounds(origin.X + Control.Left(), origin.Y + Control.Top(), Control.Width(), Control.Height());
}

int Snap(int Value, int Grid) {
  if (Grid <= 0) return Value;
  // down is the grid line at or below Value. For negatives the division is done on the magnitude
  // and rounded up, so down still lies below. Example: -7 with grid 5 gives -10.
  const int down = Value >= 0 ? Value / Grid * Grid : -((-Value + Grid - 1) / Grid * Grid);
  // Picks the nearer line, with ties going up. Example with grid 5: 7 gives 5, 8 gives 10, and -7
  // (remainder 3 against 2) gives -5.
  return Value - down < Grid - (Value - down) ? down : down + Grid;
}

namespace {

// The handles' places along one side: start, middle, end.
int HandlePlace(int Start, int Length, int Index) {
  switch (Index) {
    case 0: return Start;
    // Centred along the side. Example: a length of 100 gives Start + 47.
    case 1: return Start + (Length - kHandleSize) / 2;
    // The end handle lies inside the rect, its far edge on the side's end.
    default: return Start + Length - kHandleSize;
  }
}

// Columns and rows of each handle, clockwise from the top left.
constexpr int kColumn[] = {0, 1, 2, 2, 2, 1, 0, 0};
// Entry i must match THandle value i, so TopLeft is 0 and Left is 7.
constexpr int kRow[] = {0, 0, 0, 1, 2, 2, 2, 1};

}  // namespace

THandle HandleAt(const vcl::TRect& Rect, vcl::TPoint P) {
  // Handles are tried in THandle order, so on a rect small enough for hit boxes to overlap, the
  // earlier handle wins.
  for (int i = 0; i < 8; ++i) {
    const int x = HandlePlace(Rect.Left, Rect.Width(), kColumn[i]);
    const int y = HandlePlace(Rect.Top, Rect.Height(), kRow[i]);
    // The hit box is the handle grown by one pixel on each side.
    if (vcl::TRect{x - 1, y - 1, x + kHandleSize + 1, y + kHandleSize + 1}.Contains(P)) return static_cast<THandle>(i);
  }
  return THandle::None;
}

vcl::TRect ResizedByHandle(const vcl::TRect& Rect, THandle Handle, int DX, int DY, int Grid) {
  // None leaves the rect unchanged. It would otherwise index the tables at -1.
  if (Handle == THandle::None) return Rect;
  const int i = static_cast<int>(Handle);
  vcl::TRect r = Rect;
  // Column 0 moves the left side and column 2 the right, while middle handles leave both alone.
  // Each moved side is clamped one pixel short of the opposite side. Example: Left 10, Right 50,
  // DX 45, grid 8: Snap(55) is 56, and min(56, 49) gives 49.
  if (kColumn[i] == 0) r.Left = std::min(Snap(Rect.Left + DX, Grid), Rect.Right - 1);
  if (kColumn[i] == 2) r.Right = std::max(Snap(Rect.Right + DX, Grid), Rect.Left + 1);
  if (kRow[i] == 0) r.Top = std::min(Snap(Rect.Top + DY, Grid), Rect.Bottom - 1);
  if (kRow[i] == 2) r.Bottom = std::max(Snap(Rect.Bottom + DY, Grid), Rect.Top + 1);
  return r;
}

vcl::TRect Spanned(vcl::TPoint A, vcl::TPoint B) {
  // Normalised, whichever corner was pressed first.
  return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

bool Touches(const vcl::TRect& A, const vcl::TRect& B) {
  // The comparisons are inclusive, so rects that share only an edge count as touching.
  return A.Left <= B.Right && B.Left <= A.Right && A.Top <= B.Bottom && B.Top <= A.Bottom;
}

vcl::TRect AlignedTo(const vcl::TRect& Rect, const vcl::TRect& Anchor, TAlignment How) {
  int dx = 0, dy = 0;
  switch (How) {
    case TAlignment::Lefts: dx = Anchor.Left - Rect.Left; break;
    case TAlignment::Rights: dx = Anchor.Right - Rect.Right; break;
    case TAlignment::Tops: dy = Anchor.Top - Rect.Top; break;
    case TAlignment::Bottoms: dy = Anchor.Bottom - Rect.Bottom; break;
    case TAlignment::HorizontalCentres:
      // Middles use integer halves. Example: an anchor at 0..100 and a rect at 10..40 give dx = 50
      // - 25 = 25.
      dx = Anchor.Left + Anchor.Width() / 2 - (Rect.Left + Rect.Width() / 2);
      break;
    case TAlignment::VerticalCentres: dy = Anchor.Top + Anchor.Height() / 2 - (Rect.Top + Rect.Height() / 2); break;
  }
  return vcl::Bounds(Rect.Left + dx, Rect.Top + dy, Rect.Width(), Rect.Height());
}

vcl::TRect SizedTo(const vcl::TRect& Rect, const vcl::TRect& Anchor, TSizing How) {
  // Width and Both take the anchor's width, and Height keeps the rect's own. Heights follow the
  // same pattern.
  const int width = How == TSizing::Height ? Rect.Width() : Anchor.Width();
  const int height = How == TSizing::Width ? Rect.Height() : Anchor.Height();
  return vcl::Bounds(Rect.Left, Rect.Top, width, height);
}

bool IsContainer(const vcl::TControl* Control) {
  // Tested by class only, so subclasses count too, and a null control gives false.
  return dynamic_cast<const vcl::TCustomForm*>(Control) || dynamic_cast<const vcl::TPanel*>(Control) ||
         dynamic_cast<const vcl::TGroupBox*>(Control) || dynamic_cast<const vcl::TScrollBox*>(Control) ||
         dynamic_cast<const vcl::TTabSheet*>(Control);
}

vcl::TControl* NeighbourOf(const vcl::TControl& From, vcl::TKeyCode Arrow) {
  const vcl::TWinControl* parent = From.Parent();
  // A control without a parent has no siblings.
  if (!parent) return nullptr;
  auto middle = [](const vcl::TControl& c) { return vcl::TPoint{c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; };
  const vcl::TPoint from = middle(From);
  vcl::TControl* best = nullptr;
  int bestScore = std::numeric_limits<int>::max();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    vcl::TControl* c = parent->Controls(i);
    // The control itself and hidden siblings are skipped.
    if (c == &From || !c->Visible()) continue;
    const vcl::TPoint to = middle(*c);
    const int dx = to.X - from.X, dy = to.Y - from.Y;
    int along = 0, across = 0;
    switch (Arrow) {
      case vcl::VK_LEFT: along = -dx, across = dy; break;
      case vcl::VK_RIGHT: along = dx, across = dy; break;
      case vcl::VK_UP: along = -dy, across = dx; break;
      case vcl::VK_DOWN: along = dy, across = dx; break;
      // Any key other than the four arrows yields null.
      default: return nullptr;
    }
    // Only siblings strictly ahead along the arrow count. One level with the start is ignored.
    if (along <= 0) continue;
    // The distance ahead plus twice the sideways offset. Example going right: a sibling 40 ahead
    // and 10 down scores 60, beating one 20 ahead and 30 down at 80. On a tie the earlier sibling
    // stays.
    const int score = along + 2 * std::abs(across);
    if (score < bestScore) bestScore = score, best = c;
  }
  return best;
}

vcl::TWinControl* ContainerUnder(vcl::TWinControl* Root, vcl::TPoint P, const std::vector<vcl::TControl*>& Skip) {
  // Scanned from the last control in the list to the first.
  for (int i = Root->ControlCount() - 1; i >= 0; --i) {
    vcl::TControl* c = Root->Controls(i);
    // P is in Root's client coordinates, the same space as the children's BoundsRect.
    if (!c->Visible() || std::ranges::find(Skip, c) != Skip.end() || !c->BoundsRect().Contains(P)) continue;
    // A non-container under P is passed over, so a container beneath it can still be found.
    if (!IsContainer(c)) continue;
    auto* container = static_cast<vcl::TWinControl*>(c);
    const vcl::TRect in = container->BorderInsets();
    // P is moved past the child's offset and its left and top borders into its client area. The
    // recursion ends at a container with nothing deeper under P.
    return ContainerUnder(container, {P.X - c->Left() - in.Left, P.Y - c->Top() - in.Top}, Skip);
  }
  return Root;
}

}  // namespace vx
