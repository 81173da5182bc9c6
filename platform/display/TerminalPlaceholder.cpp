// The stand-in for a class no registration knows, in character cells: a box
// with the class and the name the description gave.
#include "platform/display/TerminalPaint.h"
#include "platform/ui/Placeholder.h"

namespace vcl {

namespace {

void PaintPlaceholder(TCellPainter& P, TControl& Control) {
  auto& stand = static_cast<TPlaceholderControl&>(Control);
  const TRect cells = P.Cells(stand);
  TCellGrid& g = P.Grid();
  const TCellStyle face = P.Style(clBtnText, clBtnFace);
  g.Fill(cells, U' ', face);
  if (cells.Width() >= 2 && cells.Height() >= 2) g.Box(cells, P.Style(clBtnShadow, clBtnFace), P.Style(clBtnShadow, clBtnFace));
  // Inside the box when there is room for it, else over it.
  const bool inside = cells.Width() > 2 && cells.Height() > 2;
  const TRect text = inside ? TRect{cells.Left + 1, cells.Top + 1, cells.Right - 1, cells.Bottom - 1} : cells;
  const TRect saved = g.SetClip(text);
  const int end = g.Text(text.Left, text.Top, stand.StandInFor(), P.Style(clBtnText, clBtnFace, true));
  if (text.Height() > 1)
    g.Text(text.Left, text.Top + 1, stand.Name(), face);
  else
    g.Text(end + 1, text.Top, stand.Name(), face);
  g.SetClip(saved);
}

struct TRegistration {
  TRegistration() { RegisterCellPaint(TPlaceholderControl::StaticClass(), PaintPlaceholder); }
} registration;

}  // namespace

}  // namespace vcl
