#include "platform/display/Looks.h"

#include <unordered_map>

namespace vcl {

namespace {

std::unordered_map<TClass, TLookFunction>& Registry() {
  static std::unordered_map<TClass, TLookFunction> looks;
  return looks;
}

void PaintChildren(TPainter& painter, const TWinControl& parent) {
  TPainter::TSaved saved(painter);
  TRect in = parent.BorderInsets();
  painter.Translate(in.Left, in.Top);
  painter.ClipTo(parent.ClientRect());
  if (painter.Clipped()) return;
  // Windowed controls lie above the others, whatever their z-order.
  for (TControl* child : parent.ShownControls())
    if (!dynamic_cast<TWinControl*>(child)) PaintControl(painter, *child);
  for (TControl* child : parent.ShownControls())
    if (dynamic_cast<TWinControl*>(child)) PaintControl(painter, *child);
}

void PaintAtOrigin(TPainter& painter, const TControl& control) {
  painter.ClipTo({0, 0, control.Width(), control.Height()});
  if (painter.Clipped()) return;
  if (TLookFunction look = FindLook(control.ClassType())) look(painter, control);
  if (auto* parent = dynamic_cast<const TWinControl*>(&control)) PaintChildren(painter, *parent);
}

}  // namespace

void RegisterLook(TClass Class, TLookFunction Look) { Registry()[Class] = Look; }

TLookFunction FindLook(TClass Class) {
  for (TClass c = Class; c; c = c->parent)
    if (auto it = Registry().find(c); it != Registry().end()) return it->second;
  return nullptr;
}

void PaintControl(TPainter& Painter, const TControl& Control) {
  TPainter::TSaved saved(Painter);
  Painter.Translate(Control.Left(), Control.Top());
  PaintAtOrigin(Painter, Control);
}

void RenderForm(const TCustomForm& Form, TFramebuffer& Into) {
  if (Into.Width() != Form.Width() || Into.Height() != Form.Height()) Into.Resize(Form.Width(), Form.Height());
  TPainter painter(Into);
  PaintAtOrigin(painter, Form);
}

TFramebuffer RenderForm(const TCustomForm& Form) {
  TFramebuffer picture;
  RenderForm(Form, picture);
  return picture;
}

void RaisedEdge(TPainter& Painter, TRect& Rect) {
  Painter.Edge(Rect, clBtnHighlight, cl3DDkShadow);
  Painter.Edge(Rect, cl3DLight, clBtnShadow);
}

void SunkenEdge(TPainter& Painter, TRect& Rect) {
  Painter.Edge(Rect, clBtnShadow, clBtnHighlight);
  Painter.Edge(Rect, cl3DDkShadow, cl3DLight);
}

void GlyphButton(TPainter& Painter, TRect Rect, TPixelRows Glyph, bool Enabled) {
  Painter.FillRect(Rect, clBtnFace);
  RaisedEdge(Painter, Rect);
  int width = static_cast<int>(Glyph.front().size()), height = static_cast<int>(Glyph.size());
  int x = Rect.Left + (Rect.Width() - width) / 2, y = Rect.Top + (Rect.Height() - height) / 2;
  if (!Enabled) Painter.Pattern(x + 1, y + 1, Glyph, '#', clBtnHighlight);
  Painter.Pattern(x, y, Glyph, '#', Enabled ? clBtnText : clBtnShadow);
}

}  // namespace vcl
