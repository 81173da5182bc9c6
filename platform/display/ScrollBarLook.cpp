/*
 * Paints a scroll bar from the rectangles its model computes, so drawing and hit-testing agree.
 * The arrow buttons get up and down glyphs when vertical and left and right ones otherwise. They
 * look disabled when the control is disabled or the model says no scrolling is needed. The track
 * is always checkered, and the raised thumb appears only when active and of positive width.
 */
#include "platform/display/ScrollBarLook.h"

#include "platform/display/Looks.h"

namespace vcl {

void PaintScrollBar(TPainter& Painter, TRect Bar, const TScrollBarModel& Model, bool Enabled) {
  static constexpr std::string_view kUp[] = {"...#...", "..###..", ".#####.", "#######"};
  static constexpr std::string_view kDown[] = {"#######", ".#####.", "..###..", "...#..."};
  static constexpr std::string_view kLeft[] = {"...#", "..##", ".###", "####", ".###", "..##", "...#"};
  static constexpr std::string_view kRight[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};
  const bool vertical = Model.Kind() == sbVertical;
  const TScrollBarParts parts = Model.Parts(Bar);
  const bool active = Enabled && Model.Needed();
  GlyphButton(Painter, parts.Back, vertical ? TPixelRows(kUp) : TPixelRows(kLeft), active);
  GlyphButton(Painter, parts.Forward, vertical ? TPixelRows(kDown) : TPixelRows(kRight), active);
  // The track is a fine checker of face and white.
  const TRect& t = parts.Track;
  for (int y = t.Top; y < t.Bottom; ++y)
    for (int x = t.Left; x < t.Right; ++x) Painter.Pixel(x, y, (x + y) % 2 ? clBtnHighlight : clBtnFace);
  if (parts.Thumb.Width() <= 0 || !active) return;
  TRect thumb = parts.Thumb;
  Painter.FillRect(thumb, clBtnFace);
  RaisedEdge(Painter, thumb);
}

}  // namespace vcl
