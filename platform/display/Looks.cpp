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

// The designer's grab handles: a small black square at each corner and in
// the middle of each side of every selected control.
void PaintSelectionMarks(TPainter& painter, const TWinControl& parent, const IDesignerHook& designer, TPoint origin) {
  constexpr int kMark = 5;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl& c = *parent.Controls(i);
    if (!c.Visible()) continue;
    const TPoint at{origin.X + c.Left(), origin.Y + c.Top()};
    if (designer.IsSelected(&c)) {
      const int xs[] = {at.X, at.X + (c.Width() - kMark) / 2, at.X + c.Width() - kMark};
      const int ys[] = {at.Y, at.Y + (c.Height() - kMark) / 2, at.Y + c.Height() - kMark};
      for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
          if (x != 1 || y != 1) painter.FillRect(Bounds(xs[x], ys[y], kMark, kMark), clBlack);
    }
    if (auto* w = dynamic_cast<const TWinControl*>(&c)) {
      const TRect in = w->BorderInsets();
      PaintSelectionMarks(painter, *w, designer, {at.X + in.Left, at.Y + in.Top});
    }
  }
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

namespace {

// Whether a picture has the form's size at its scale.
bool FitsForm(const TCustomForm& form, const TFramebuffer& picture) {
  return picture.Width() == ScaleCoord(form.Width(), picture.Scale()) &&
         picture.Height() == ScaleCoord(form.Height(), picture.Scale());
}

}  // namespace

void RenderForm(const TCustomForm& Form, TFramebuffer& Into) {
  if (!FitsForm(Form, Into))
    Into.Resize(ScaleCoord(Form.Width(), Into.Scale()), ScaleCoord(Form.Height(), Into.Scale()));
  PaintFormArea(Form, Into, {0, 0, Form.Width(), Form.Height()});
}

std::vector<TRect> RepaintForm(TCustomForm& Form, TFramebuffer& Into) {
  if (!FitsForm(Form, Into)) {
    Form.TakeDamage();
    RenderForm(Form, Into);
    return {Into.Rect()};
  }
  std::vector<TRect> damage = Form.TakeDamage();
  for (TRect& area : damage) {
    PaintFormArea(Form, Into, area);
    area = ScaleRect(area, Into.Scale());
  }
  return damage;
}

void PaintFormArea(const TCustomForm& Form, TFramebuffer& Into, const TRect& Area) {
  TPainter painter(Into);
  painter.ClipTo(Area);
  if (painter.Clipped()) return;
  PaintAtOrigin(painter, Form);
  // The menus open below the menu bar lie over the controls.
  for (const TOpenMenuPlace& place : OpenMenuPlaces(Form))
    PaintPopupMenu(painter, *place.Items, place.At, place.Highlighted);
  if (const IDesignerHook* designer = Form.Designer()) {
    const TRect in = Form.BorderInsets();
    painter.ClipTo({in.Left, in.Top, Form.Width() - in.Right, Form.Height() - in.Bottom});
    PaintSelectionMarks(painter, Form, *designer, {in.Left, in.Top});
  }
}

TFramebuffer RenderForm(const TCustomForm& Form, double Scale) {
  TFramebuffer picture;
  picture.SetScale(Scale);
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
