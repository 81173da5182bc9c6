// The looks of panels, bevels and images, and of windowed controls that
// bring no look of their own.
#include <algorithm>
#include <cmath>

#include "platform/display/Looks.h"
#include "platform/display/ScrollBarLook.h"
#include "platform/ui/ExtCtrls.h"

namespace vcl {

namespace {

// The control's whole area in its own coordinates, from 0,0 to its width and height.
TRect Whole(const TControl& c) { return {0, 0, c.Width(), c.Height()}; }

// Windowed controls with no look of their own just show their colour over their whole area.
void PaintPlainWindow(TPainter& p, const TControl& control) { p.FillRect(Whole(control), control.Color()); }

// Draws width rings of one bevel into r, which is passed on by reference so the next layer starts
// where this one ends; the bvSpace branch shrinks r itself by one pixel per side per ring, so a
// width of 2 leaves two pixels of plain colour. bvNone draws nothing and leaves r untouched.
void PanelBevel(TPainter& p, TRect& r, TBevelCut cut, int width) {
  if (cut == bvNone) return;
  for (int i = 0; i < width; ++i) {
    if (cut == bvLowered)
      p.Edge(r, clBtnShadow, clBtnHighlight);
    else if (cut == bvRaised)
      p.Edge(r, clBtnHighlight, clBtnShadow);
    else  // bvSpace: room in the panel's own colour
      r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}

// Dashes of kDash pixels with gaps as long, counted from the top-left corner along each side:
// offsets 0 to 2 are set, 3 to 5 are not, 6 to 8 are set again. Only the outermost ring of r is
// touched.
void DashedFrame(TPainter& p, const TRect& r, TColor color) {
  constexpr int kDash = 3;
  for (int x = r.Left; x < r.Right; ++x)
    if ((x - r.Left) / kDash % 2 == 0) {
      p.Pixel(x, r.Top, color);
      p.Pixel(x, r.Bottom - 1, color);
    }
  for (int y = r.Top; y < r.Bottom; ++y)
    if ((y - r.Top) / kDash % 2 == 0) {
      p.Pixel(r.Left, y, color);
      p.Pixel(r.Right - 1, y, color);
    }
}

// Layers from the outside in: fill, single border, outer bevel, BorderWidth pixels of plain
// colour, inner bevel; the caption is centred vertically in what is left of r and clipped to it.
void PaintPanel(TPainter& p, const TControl& control) {
  const auto& panel = static_cast<const TPanel&>(control);
  TRect r = Whole(panel);
  p.FillRect(r, panel.Color());
  if (panel.BorderStyle() == bsSingle) SunkenEdge(p, r);
  PanelBevel(p, r, panel.BevelOuter(), panel.BevelWidth());
  // The gap between the two bevels: a BorderWidth of 3 moves each side inward by 3 before the
  // inner bevel is drawn.
  r = {r.Left + panel.BorderWidth(), r.Top + panel.BorderWidth(), r.Right - panel.BorderWidth(),
       r.Bottom - panel.BorderWidth()};
  PanelBevel(p, r, panel.BevelInner(), panel.BevelWidth());
  // Designed, a panel without bevels shows where it lies by a dashed outline.
  if (panel.InState(csDesigning) && panel.BevelOuter() == bvNone && panel.BevelInner() == bvNone &&
      panel.BorderStyle() != bsSingle)
    DashedFrame(p, Whole(panel), clBtnShadow);
  if (panel.Caption().empty()) return;
  TPainter::TSaved saved(p);
  p.ClipTo(r);
  p.DrawText(r, panel.Caption(), *panel.Font(), panel.Font()->Color(),
             {.Align = panel.Alignment(), .Layout = tlCenter, .Accelerators = true,
              .Disabled = !panel.ShownEnabled()});
}

// An etched line or box: the shadow and the highlight side by side.
void PaintBevel(TPainter& p, const TControl& control) {
  const auto& bevel = static_cast<const TBevel&>(control);
  // Lowered draws the shadow first, so the line looks cut in; any other style swaps the two
  // colours.
  TColor first = bevel.Style() == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = bevel.Style() == bsLowered ? clBtnHighlight : clBtnShadow;
  int w = bevel.Width(), h = bevel.Height();
  switch (bevel.Shape()) {
    case bsBox: {
      TRect r = Whole(bevel);
      p.Edge(r, first, second);
      break;
    }
    case bsFrame:
      // The second colour one pixel down and to the right, then the first over it, so every side
      // shows two lines.
      p.Frame({1, 1, w, h}, second);
      p.Frame({0, 0, w - 1, h - 1}, first);
      break;
    case bsTopLine:
      p.HLine(0, w, 0, first);
      p.HLine(0, w, 1, second);
      break;
    case bsBottomLine:
      // The bottom and right lines take the last two rows or columns, so h or w must be at least 2
      // for both to show.
      p.HLine(0, w, h - 2, first);
      p.HLine(0, w, h - 1, second);
      break;
    case bsLeftLine:
      p.VLine(0, 0, h, first);
      p.VLine(1, 0, h, second);
      break;
    case bsRightLine:
      p.VLine(w - 2, 0, h, first);
      p.VLine(w - 1, 0, h, second);
      break;
    case bsSpacer: break;
  }
}

void PaintImage(TPainter& p, const TControl& control) {
  const auto& image = static_cast<const TImage&>(control);
  TGraphic* graphic = image.Picture()->Graphic();
  if (!graphic || graphic->Empty()) return;
  int gw = graphic->Width(), gh = graphic->Height();
  // Stretch wins over Center. A 100 by 50 image centring a 40 by 20 graphic gives Bounds(30, 15,
  // 40, 20); a graphic larger than the image gets negative offsets and is cut at the top and left.
  TRect target = image.Stretch() ? Whole(image)
                 : image.Center() ? Bounds((image.Width() - gw) / 2, (image.Height() - gh) / 2, gw, gh)
                                  : Bounds(0, 0, gw, gh);
  // DrawIcon takes only a position, so an icon is drawn from the target's top-left corner; a
  // bitmap is drawn into the whole target. Any other kind of graphic draws nothing.
  if (auto* icon = dynamic_cast<TIcon*>(graphic))
    p.DrawIcon(target.Left, target.Top, icon->Image());
  else if (auto* bitmap = dynamic_cast<TBitmap*>(graphic))
    p.DrawImage(target, bitmap->Image());
}

// Registers these looks while this file's static objects are initialised; the flag itself is not
// read here.
const bool registered = [] {
  RegisterLook(TWinControl::StaticClass(), PaintPlainWindow, TLookCover::Whole);
  RegisterLook(TPanel::StaticClass(), PaintPanel, TLookCover::Whole);
  RegisterLook(TBevel::StaticClass(), PaintBevel);
  RegisterLook(TImage::StaticClass(), PaintImage);
  return true;
}();

}  // namespace


// ---- radio groups, shapes, splitters and scroll boxes ----

namespace {

// The etched frame of a group with its caption set into the top line.
void PaintGroupFrame(TPainter& p, const TControl& control) {
  TFontFace* face = FaceFor(*control.Font());
  // Without a face the line height is taken as 13 and the caption is left out.
  const int line = face ? face->LineHeight() : 13;
  // The frame's top line runs through the middle of the caption's line: a 13-pixel line puts it 6
  // pixels down.
  const int top = line / 2;
  const int w = control.Width(), h = control.Height();
  // A shadow frame with a highlight frame one pixel down and right of it gives the etched look.
  p.Frame({0, top, w - 1, h - 1}, clBtnShadow);
  p.Frame({1, top + 1, w, h}, clBtnHighlight);
  if (control.Caption().empty() || !face) return;
  const int width = face->TextWidth(StripHotkey(control.Caption()));
  // The caption's box starts at x 8 and is the text's width plus 2, but ends by w - 2; text 40
  // wide gives 8 to 50. Filling it in the control's colour hides the frame line behind the text.
  const TRect text{8, 0, std::min(8 + width + 2, w - 2), line};
  p.FillRect(text, control.Color());
  p.DrawText({text.Left + 1, 0, text.Right, line}, control.Caption(), *control.Font(), control.Font()->Color(),
             {.Accelerators = true, .Disabled = !control.ShownEnabled()});
}

void PaintRadioGroup(TPainter& p, const TControl& control) {
  const auto& group = static_cast<const TRadioGroup&>(control);
  p.FillRect(Whole(group), group.Color());
  PaintGroupFrame(p, group);
  TFontFace* face = FaceFor(*group.Font());
  const bool enabled = group.ShownEnabled();
  for (int i = 0; i < group.Items()->Count(); ++i) {
    const TRect item = group.ItemRect(i);
    // A 12-pixel-high circle centred in the item's row: a row 20 high puts it 4 pixels down.
    PaintRadioCircle(p, item.Left, item.Top + (item.Height() - 12) / 2, i == group.ItemIndex(), enabled);
    // The caption starts 17 pixels right of the circle's left edge.
    const TRect text{item.Left + 17, item.Top, item.Right, item.Bottom};
    TPainter::TSaved saved(p);
    p.ClipTo(text);
    p.DrawText(text, group.Items()->Strings(i), *group.Font(), group.Font()->Color(),
               {.Layout = tlCenter, .Accelerators = true, .Disabled = !enabled});
    // The focus shows around the chosen item's caption (the first one's while none is).
    if (group.Focused() && face && i == std::max(group.ItemIndex(), 0)) {
      // The focus rectangle lies one pixel outside the caption's text and is cut at the item's
      // right edge.
      const int width = face->TextWidth(StripHotkey(group.Items()->Strings(i)));
      const int top = item.Top + (item.Height() - face->LineHeight()) / 2;
      p.FocusRect({text.Left - 1, top - 1, std::min(text.Left + width + 1, text.Right), top + face->LineHeight() + 1});
    }
  }
}

// Whether a point (at a pixel's centre) lies inside the ellipse within Rect.
bool InEllipse(const TRect& r, double x, double y) {
  // Half-axes of the ellipse; an empty rectangle contains no point.
  const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
  if (rx <= 0 || ry <= 0) return false;
  // Offsets from the centre in units of the half-axes. In a 10 by 10 rectangle the point 0.5, 5
  // gives dx -0.9 and dy 0: 0.81 is at most 1, so it lies inside.
  const double dx = (x - (r.Left + rx)) / rx, dy = (y - (r.Top + ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// Whether a pixel lies inside a rectangle with corners rounded by Radius.
bool InRoundRect(const TRect& r, double x, double y, int radius) {
  if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) return false;
  // The point is clamped to the rectangle shrunk by the radius: along the straight sides it clamps
  // to itself, distance 0; in a corner it is measured from the corner circle's centre. In
  // {0,0,20,20} with radius 5 the pixel centre 0.5, 0.5 clamps to 5, 5, and 4.5² + 4.5² = 40.5
  // exceeds 25, so it is outside.
  const double cx = std::clamp(x, r.Left + radius + 0.0, r.Right - radius + 0.0);
  const double cy = std::clamp(y, r.Top + radius + 0.0, r.Bottom - radius + 0.0);
  const double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

// Every pixel of a filled and outlined shape: the outline where the pixel is
// inside the shape but not inside the shape shrunk by the pen's width.
template <class Inside>
void PaintFilledShape(TPainter& p, TRect r, const TShape& shape, Inside inside) {
  // A clear pen gives no outline at all, and a clear brush leaves inside pixels unpainted.
  const int pen = shape.Pen()->Style() == psClear ? 0 : shape.Pen()->Width();
  const bool fill = shape.Brush()->Style() != bsClear;
  const TRect inner{r.Left + pen, r.Top + pen, r.Right - pen, r.Bottom - pen};
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      if (!inside(r, cx, cy)) continue;
      // With pen 1 and r from 0 to 10, inner runs from 1 to 9, so column 0 takes the pen's colour
      // and column 1 the brush's.
      if (pen > 0 && !inside(inner, cx, cy))
        p.Pixel(x, y, shape.Pen()->Color());
      else if (fill)
        p.Pixel(x, y, shape.Brush()->Color());
    }
}

void PaintShape(TPainter& p, const TControl& control) {
  const auto& shape = static_cast<const TShape&>(control);
  TRect r = Whole(shape);
  const TShapeType kind = shape.Shape();
  // Square kinds use the largest centred square: 100 by 60 gives Bounds(20, 0, 60, 60).
  if (kind == stSquare || kind == stRoundSquare || kind == stCircle) {
    const int side = std::min(r.Width(), r.Height());
    r = Bounds((r.Width() - side) / 2, (r.Height() - side) / 2, side, side);
  }
  switch (kind) {
    case stRectangle:
    case stSquare:
      PaintFilledShape(p, r, shape, [](const TRect& in, double x, double y) {
        return x >= in.Left && x < in.Right && y >= in.Top && y < in.Bottom;
      });
      break;
    case stRoundRect:
    case stRoundSquare: {
      // Corners rounded by a quarter of the shorter side: 60 gives a radius of 15.
      const int radius = std::min(r.Width(), r.Height()) / 4;
      PaintFilledShape(p, r, shape, [radius](const TRect& in, double x, double y) { return InRoundRect(in, x, y, radius); });
      break;
    }
    case stEllipse:
    case stCircle: PaintFilledShape(p, r, shape, InEllipse); break;
  }
}

void PaintSplitter(TPainter& p, const TControl& control) {
  const auto& splitter = static_cast<const TSplitter&>(control);
  TRect r = Whole(splitter);
  p.FillRect(r, splitter.Color());
  // A beveled splitter shows a raised edge over its fill.
  if (splitter.Beveled()) p.Edge(r, clBtnHighlight, clBtnShadow);
}

void PaintScrollBox(TPainter& p, const TControl& control) {
  const auto& box = static_cast<const TScrollBox&>(control);
  TRect r = Whole(box);
  // The fill comes after the edge and uses r as SunkenEdge leaves it.
  if (box.BorderStyle() == bsSingle) SunkenEdge(p, r);
  p.FillRect(r, box.Color());
  const bool enabled = box.ShownEnabled();
  if (box.ShowsVertBar()) PaintScrollBar(p, box.VertBarRect(), box.BarModel(sbVertical), enabled);
  if (box.ShowsHorzBar()) PaintScrollBar(p, box.HorzBarRect(), box.BarModel(sbHorizontal), enabled);
  // The square where the two bars meet.
  if (box.ShowsVertBar() && box.ShowsHorzBar())
    p.FillRect({box.VertBarRect().Left, box.HorzBarRect().Top, box.VertBarRect().Right, box.HorzBarRect().Bottom},
               clBtnFace);
}

const bool registeredMore = [] {
  RegisterLook(TRadioGroup::StaticClass(), PaintRadioGroup);
  RegisterLook(TShape::StaticClass(), PaintShape);
  RegisterLook(TSplitter::StaticClass(), PaintSplitter);
  RegisterLook(TScrollBox::StaticClass(), PaintScrollBox, TLookCover::Whole);
  return true;
}();

}  // namespace

}  // namespace vcl
