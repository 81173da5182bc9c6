// The looks of panels, bevels and images, and of windowed controls that
// bring no look of their own.
#include "platform/display/Looks.h"
#include "platform/ui/ExtCtrls.h"

namespace vcl {

namespace {

TRect Whole(const TControl& c) { return {0, 0, c.Width(), c.Height()}; }

void PaintPlainWindow(TPainter& p, const TControl& control) { p.FillRect(Whole(control), control.Color()); }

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

void PaintPanel(TPainter& p, const TControl& control) {
  const auto& panel = static_cast<const TPanel&>(control);
  TRect r = Whole(panel);
  p.FillRect(r, panel.Color());
  if (panel.BorderStyle() == bsSingle) SunkenEdge(p, r);
  PanelBevel(p, r, panel.BevelOuter(), panel.BevelWidth());
  r = {r.Left + panel.BorderWidth(), r.Top + panel.BorderWidth(), r.Right - panel.BorderWidth(),
       r.Bottom - panel.BorderWidth()};
  PanelBevel(p, r, panel.BevelInner(), panel.BevelWidth());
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
      p.Frame({1, 1, w, h}, second);
      p.Frame({0, 0, w - 1, h - 1}, first);
      break;
    case bsTopLine:
      p.HLine(0, w, 0, first);
      p.HLine(0, w, 1, second);
      break;
    case bsBottomLine:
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
  TRect target = image.Stretch() ? Whole(image)
                 : image.Center() ? Bounds((image.Width() - gw) / 2, (image.Height() - gh) / 2, gw, gh)
                                  : Bounds(0, 0, gw, gh);
  if (auto* icon = dynamic_cast<TIcon*>(graphic))
    p.DrawIcon(target.Left, target.Top, icon->Image());
  else if (auto* bitmap = dynamic_cast<TBitmap*>(graphic))
    p.DrawImage(target, bitmap->Image());
}

const bool registered = [] {
  RegisterLook(TWinControl::StaticClass(), PaintPlainWindow);
  RegisterLook(TPanel::StaticClass(), PaintPanel);
  RegisterLook(TBevel::StaticClass(), PaintBevel);
  RegisterLook(TImage::StaticClass(), PaintImage);
  return true;
}();

}  // namespace

}  // namespace vcl
