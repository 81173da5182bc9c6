/*
 * Paints controls through look functions registered per class, and finds a class's look by walking
 * up its ancestors. PaintControl, PaintAtOrigin and PaintChildren recurse through the control
 * tree. Non-windowed children are painted before windowed ones. A child whose look covers the
 * whole clip suppresses everything painted before it. The form entry points render a whole picture
 * or repaint only the damaged rectangles, then lay open menus and the designer's grab handles over
 * the controls.
 */
#include "platform/display/Looks.h"

#include <unordered_map>

namespace vcl {

namespace {

struct TLook {
  TLookFunction paint;
  TLookCover cover;
};

// A function-local static, so the map exists before the first RegisterLook and the first lookup.
std::unordered_map<TClass, TLook>& Registry() {
  static std::unordered_map<TClass, TLook> looks;
  return looks;
}

const TLook* LookOf(TClass Class) {
  // Walks parent links until one class has a look, so the nearest ancestor's look wins; a null
  // parent ends the search.
  for (TClass c = Class; c; c = c->parent)
    if (auto it = Registry().find(c); it != Registry().end()) return &it->second;
  return nullptr;
}

// Windowed controls lie above the others, whatever their z-order: they are
// painted after them.
bool PaintedInPass(const TControl* child, int pass) { return Is<TWinControl>(child) == (pass == 1); }

// The child painted last of those whose looks paint all that the clip lets
// through (the painter's origin at the parent's): nothing painted before it
// shows. Null when none does.
const TControl* CoveringChild(const TPainter& painter, const TWinControl& parent) {
  const TRect in = parent.BorderInsets();
  const TRect client = OffsetRect(parent.ClientRect(), in.Left, in.Top);
  const std::vector<TControl*>& shown = parent.ShownControls();
  // This search runs in reverse painting order (windowed children first, each list from its end),
  // so the first match is the last-painted child that covers the clip.
  for (int pass = 1; pass >= 0; --pass)
    for (auto child = shown.rbegin(); child != shown.rend(); ++child)
      if (PaintedInPass(*child, pass)) {
        const TLook* look = LookOf((*child)->ClassType());
        // Child bounds are moved by the border insets because children sit inside the border, and
        // are cut to the client area because nothing of them shows outside it.
        if (look && look->cover == TLookCover::Whole &&
            painter.Covers(IntersectRect(OffsetRect((*child)->BoundsRect(), in.Left, in.Top), client)))
          return *child;
      }
  return nullptr;
}

// Paints the children from First (null: from the first) on.
void PaintChildren(TPainter& painter, const TWinControl& parent, const TControl* first) {
  TPainter::TSaved saved(painter);
  TRect in = parent.BorderInsets();
  painter.Translate(in.Left, in.Top);
  painter.ClipTo(parent.ClientRect());
  if (painter.Clipped()) return;
  // Once first is met, reached stays true. Children before it in painting order are skipped
  // because the covering child hides them. When first is windowed, every non-windowed child is
  // skipped.
  bool reached = !first;
  for (int pass = 0; pass < 2; ++pass)
    for (TControl* child : parent.ShownControls())
      if (PaintedInPass(child, pass) && (reached = reached || child == first)) PaintControl(painter, *child);
}

void PaintAtOrigin(TPainter& painter, const TControl& control) {
  painter.ClipTo({0, 0, control.Width(), control.Height()});
  if (painter.Clipped()) return;
  const auto* parent = Is<TWinControl>(&control) ? static_cast<const TWinControl*>(&control) : nullptr;
  const TControl* cover = parent ? CoveringChild(painter, *parent) : nullptr;
  // The control's own look is skipped when a child covers the clip, because that child paints over
  // all of it.
  if (const TLook* look = LookOf(control.ClassType()); look && !cover) look->paint(painter, control);
  if (parent) PaintChildren(painter, *parent, cover);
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
      // Example: a control 25 wide gives marks at offsets 0, 10 and 20. The centre pair (1, 1) is
      // skipped, leaving eight marks.
      const int xs[] = {at.X, at.X + (c.Width() - kMark) / 2, at.X + c.Width() - kMark};
      const int ys[] = {at.Y, at.Y + (c.Height() - kMark) / 2, at.Y + c.Height() - kMark};
      for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
          if (x != 1 || y != 1) painter.FillRect(Bounds(xs[x], ys[y], kMark, kMark), clBlack);
    }
    // Recurses into every visible windowed child, selected or not, so selected grandchildren get
    // marks too; their origin also moves by that child's border.
    if (auto* w = dynamic_cast<const TWinControl*>(&c)) {
      const TRect in = w->BorderInsets();
      PaintSelectionMarks(painter, *w, designer, {at.X + in.Left, at.Y + in.Top});
    }
  }
}

}  // namespace

// Registering a class again replaces its look and cover.
void RegisterLook(TClass Class, TLookFunction Look, TLookCover Cover) { Registry()[Class] = {Look, Cover}; }

TLookFunction FindLook(TClass Class) {
  const TLook* look = LookOf(Class);
  return look ? look->paint : nullptr;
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
  // Resize drops the old pixels and any foreign memory, so it is only called when the size is
  // wrong.
  if (!FitsForm(Form, Into))
    Into.Resize(ScaleCoord(Form.Width(), Into.Scale()), ScaleCoord(Form.Height(), Into.Scale()));
  PaintFormArea(Form, Into, {0, 0, Form.Width(), Form.Height()});
}

std::vector<TRect> RepaintForm(TCustomForm& Form, TFramebuffer& Into, const TRepaint& How) {
  if (!FitsForm(Form, Into)) {
    // The pending damage is taken and dropped because the full render below repaints it anyway.
    Form.TakeDamage();
    RenderForm(Form, Into);
    return {Into.Rect()};
  }
  std::vector<TRect> painted;
  for (const TRect& damaged : Form.TakeDamage()) {
    // Damage is taken whole, so any part outside Within is lost and never repainted.
    const TRect area = How.Within ? IntersectRect(damaged, *How.Within) : damaged;
    if (IsEmptyRect(area)) continue;
    const TRect pixels = ScaleRect(area, Into.Scale());
    if (How.BeforePainting) How.BeforePainting(pixels);
    PaintFormArea(Form, Into, area);
    painted.push_back(pixels);
  }
  return painted;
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
    // The handles are clipped to inside the form's frame so they do not cover the caption or
    // border.
    painter.ClipTo({in.Left, in.Top, Form.Width() - in.Right, Form.Height() - in.Bottom});
    PaintSelectionMarks(painter, Form, *designer, {in.Left, in.Top});
  }
}

TFramebuffer RenderForm(const TCustomForm& Form, double Scale) {
  // Starts at 0×0, so RenderForm always resizes it to the form's scaled size.
  TFramebuffer picture;
  picture.SetScale(Scale);
  RenderForm(Form, picture);
  return picture;
}

void RaisedEdge(TPainter& Painter, TRect& Rect) {
  Painter.Edge(Rect, clBtnHighlight, cl3DDkShadow);
  // Each Edge shrinks Rect by one pixel per side, so the two calls leave Rect two pixels smaller
  // on every side.
  Painter.Edge(Rect, cl3DLight, clBtnShadow);
}

void SunkenEdge(TPainter& Painter, TRect& Rect) {
  Painter.Edge(Rect, clBtnShadow, clBtnHighlight);
  Painter.Edge(Rect, cl3DDkShadow, cl3DLight);
}

void GlyphButton(TPainter& Painter, TRect Rect, TPixelRows Glyph, bool Enabled) {
  Painter.FillRect(Rect, clBtnFace);
  RaisedEdge(Painter, Rect);
  // Glyph needs at least one row, as front() is read. The glyph is centred in the area left inside
  // the raised edge.
  int width = static_cast<int>(Glyph.front().size()), height = static_cast<int>(Glyph.size());
  int x = Rect.Left + (Rect.Width() - width) / 2, y = Rect.Top + (Rect.Height() - height) / 2;
  // A disabled glyph is embossed: a highlight copy one pixel down and right, then the shadow copy
  // over it.
  if (!Enabled) Painter.Pattern(x + 1, y + 1, Glyph, '#', clBtnHighlight);
  Painter.Pattern(x, y, Glyph, '#', Enabled ? clBtnText : clBtnShadow);
}

}  // namespace vcl
