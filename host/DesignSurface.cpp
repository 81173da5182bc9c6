/*
 * Turns mouse and key input on a designed form into selection changes, moves, resizes, rubber-band
 * selection and creation of components, and reports results through OnSelected, OnChanged and
 * OnCreate. MouseDown picks one gesture (Create, Resize, Band or Move) and records the start point
 * and, for moves and resizes, each control's starting bounds in FMoved. MouseMove applies the
 * gesture once the mouse passes the drag threshold, and MouseUp finishes it and clears that state.
 * Points are in the form's client coordinates. The selection itself lives in the TFormDesigner,
 * and non-visual components are handled through their TComponentIcon in FParts.
 */
#include "host/DesignSurface.h"

#include <algorithm>
#include <cstdlib>

#include "host/DesignControls.h"

namespace vx {

namespace {

// How far the mouse goes from the press before a press becomes a drag.
constexpr int kDragThreshold = 3;

// The container a press on the control means: the control itself or the
// nearest one holding it.
vcl::TWinControl* ContainerOf(vcl::TControl* Control) {
  // Starts at the control itself, so a pressed panel is its own container.
  for (vcl::TControl* c = Control; c; c = c->Parent())
    if (IsContainer(c)) return static_cast<vcl::TWinControl*>(c);
  return nullptr;
}

bool Overlap(const vcl::TRect& A, const vcl::TRect& B) {
  // Uses strict comparisons, unlike Touches, so rects sharing only an edge do not overlap.
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

}  // namespace

// Menu captions, where & precedes the accelerator letter.
const char* ArrangeCaption(TArrange What) {
  switch (What) {
    case TArrange::BringToFront: return "Bring to &Front";
    case TArrange::SendToBack: return "Send to &Back";
    case TArrange::AlignLefts: return "Align &Lefts";
    case TArrange::AlignRights: return "Align &Rights";
    case TArrange::AlignTops: return "Align &Tops";
    case TArrange::AlignBottoms: return "Align B&ottoms";
    case TArrange::AlignHorizontalCentres: return "Align &Horizontal Centres";
    case TArrange::AlignVerticalCentres: return "Align &Vertical Centres";
    case TArrange::SameWidth: return "Same &Width";
    case TArrange::SameHeight: return "Same H&eight";
    case TArrange::SameSize: return "Same &Size";
  }
  return "";
}

// The step names handed to OnChanged: the three size commands share "Size", and the default covers
// the six align commands.
const char* ArrangeStepName(TArrange What) {
  switch (What) {
    case TArrange::BringToFront: return "Bring to Front";
    case TArrange::SendToBack: return "Send to Back";
    case TArrange::SameWidth:
    case TArrange::SameHeight:
    case TArrange::SameSize: return "Size";
    default: return "Align";
  }
}

namespace {

// The controls of each parent of Controls, back to front: what a change of
// z-order changes.
std::vector<vcl::TControl*> ZOrders(const std::vector<vcl::TControl*>& Controls) {
  std::vector<vcl::TControl*> order;
  std::vector<vcl::TWinControl*> parents;
  for (vcl::TControl* control : Controls) {
    vcl::TWinControl* parent = control->Parent();
    // Each parent is listed once, however many of its controls are given, so comparing two
    // snapshots shows whether any order changed.
    if (!parent || std::ranges::find(parents, parent) != parents.end()) continue;
    parents.push_back(parent);
    for (int i = 0; i < parent->ControlCount(); ++i) order.push_back(parent->Controls(i));
  }
  return order;
}

// The control's position in its parent's list, or -1 if it is not found. Callers here pass only
// controls that have a parent.
int ZIndex(const vcl::TControl* Control) {
  const vcl::TWinControl* parent = Control->Parent();
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (parent->Controls(i) == Control) return i;
  return -1;
}

}  // namespace

TDesignSurface::TDesignSurface(TFormDesigner& Designer, vcl::TComponent* Parts, TPaletteStrip* Palette)
    : FDesigner(Designer), FParts(Parts), FPalette(Palette) {}

void TDesignSurface::Selected() {
  if (OnSelected) OnSelected();
}

// What a drag, nudge or arrange may move. It leaves out the form, controls aligned to their
// parent, and controls with a selected ancestor, which move along with that ancestor. A selected
// non-visual component is stood for by the icon in FParts that has the same name.
std::vector<vcl::TControl*> TDesignSurface::Movable() const {
  vcl::TCustomForm* form = FDesigner.Form();
  const std::vector<vcl::TComponent*> selection = FDesigner.Selections();
  auto selectedAbove = [&](const vcl::TControl* c) {
    for (const vcl::TControl* p = c->Parent(); p; p = p->Parent())
      if (FDesigner.IsSelected(p)) return true;
    return false;
  };
  std::vector<vcl::TControl*> movable;
  for (vcl::TComponent* component : selection) {
    if (component == form) continue;
    if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
      if (control->Align() == vcl::alNone && !selectedAbove(control)) movable.push_back(control);
    } else if (auto* icon = dynamic_cast<TComponentIcon*>(FParts->FindComponent(component->Name()))) {
      movable.push_back(icon);
    }
  }
  return movable;
}

void TDesignSurface::MouseDown(vcl::TControl* Sender, vcl::TComponent* Component, vcl::TPoint InForm,
                               vcl::TShiftState Shift) {
  // Each press starts from a clean gesture, so bounds left from an earlier drag cannot leak in.
  FGesture = TGesture::None;
  FDragging = false;
  FStart = InForm;
  FMoved.clear();
  vcl::TCustomForm* form = FDesigner.Form();
  const bool onIcon = dynamic_cast<TComponentIcon*>(Sender) != nullptr;
  // A picked palette class turns any press into creation in the container under it. A press on an
  // icon creates on the form itself.
  if (FPalette && FPalette->Picked()) {
    FCreating = FPalette->Picked();
    FContainer = vcl::TComponentRef(onIcon ? form : ContainerOf(Sender));
    FGesture = TGesture::Create;
    return;
  }
  // A grab handle of the one control selected.
  if (const std::vector<vcl::TControl*> movable = Movable(); movable.size() == 1 && FDesigner.Selections().size() == 1)
    if (vcl::TControl* control = movable.front(); !onIcon || control == Sender)
      if (FHandle = HandleAt(RectInForm(*control), InForm); FHandle != THandle::None) {
        // Only the starting bounds are kept, and ResizeTo recomputes from them on every move.
        FMoved.push_back({vcl::TComponentRef(control), control->BoundsRect()});
        FGesture = TGesture::Resize;
        return;
      }
  // Shift toggles the pressed component without starting a drag, and the form itself is never
  // toggled.
  if (Shift.Contains(vcl::ssShift)) {
    if (Component != form) FDesigner.ToggleSelection(Component);
    return Selected();
  }
  auto* control = dynamic_cast<vcl::TControl*>(Component);
  const bool alignedContainer = control && control->Align() != vcl::alNone && IsContainer(control);
  // A press on the form, a Ctrl press, or a press on an aligned container starts a band rather
  // than a move. Ctrl leaves the selection as it is.
  if (Component == form || Shift.Contains(vcl::ssCtrl) || alignedContainer) {
    // A rubber band in the container; a mere click selects what it is on.
    if (!Shift.Contains(vcl::ssCtrl)) FDesigner.SelectComponent(Component);
    FContainer = vcl::TComponentRef(onIcon ? form : ContainerOf(Sender));
    FGesture = TGesture::Band;
    return Selected();
  }
  // An already selected component keeps the whole selection, so pressing one of several selected
  // controls drags them all.
  if (!FDesigner.IsSelected(Component)) FDesigner.SelectComponent(Component);
  Selected();
  BeginMove();
}

void TDesignSurface::BeginMove() {
  for (vcl::TControl* control : Movable()) FMoved.push_back({vcl::TComponentRef(control), control->BoundsRect()});
  // With nothing movable, such as the form alone, no gesture runs and later moves are ignored.
  FGesture = FMoved.empty() ? TGesture::None : TGesture::Move;
}

void TDesignSurface::MouseMove(vcl::TPoint InForm, vcl::TShiftState Shift) {
  if (FGesture == TGesture::None) return;
  if (!FDragging) {
    // Moving 3 pixels along either axis starts the drag. A move of 2 in both axes stays a click.
    if (std::abs(InForm.X - FStart.X) < kDragThreshold && std::abs(InForm.Y - FStart.Y) < kDragThreshold) return;
    FDragging = true;
  }
  // Holding Alt turns snapping off.
  const bool snapping = !Shift.Contains(vcl::ssAlt);
  switch (FGesture) {
    case TGesture::Move: return DragTo(InForm, snapping);
    case TGesture::Resize: return ResizeTo(InForm, snapping);
    case TGesture::Band:
    case TGesture::Create: return ShowBand(InForm);
    case TGesture::None: return;
  }
}

void TDesignSurface::MouseUp(vcl::TPoint InForm, vcl::TShiftState Shift) {
  // The release point is applied first, so a release without a final move event still ends there.
  MouseMove(InForm, Shift);
  // The gesture is taken and reset to None before the finishing steps below run.
  const TGesture gesture = std::exchange(FGesture, TGesture::None);
  if (FBand) FBand->Hide();
  switch (gesture) {
    case TGesture::Move:
      if (FDragging) {
        DropMoved(InForm);
        // A click without a drag reports no change.
        if (OnChanged) OnChanged("Move");
      }
      break;
    case TGesture::Resize:
      if (FDragging && OnChanged) OnChanged("Size");
      break;
    case TGesture::Band:
      if (FDragging) SelectInBand();
      break;
    // Runs even without a drag, in which case a click creates at the press point.
    case TGesture::Create: FinishCreate(InForm, !Shift.Contains(vcl::ssAlt)); break;
    case TGesture::None: break;
  }
  FMoved.clear();
}

void TDesignSurface::DragTo(vcl::TPoint InForm, bool Snapping) {
  const vcl::TRect& first = FMoved.front().From;
  const int grid = Snapping ? FGrid : 0;
  // The first control's new top left is snapped, and the same offset is applied to all, so the
  // group keeps its layout. Example: grid 8, first Left 10, mouse moved 5: Snap(15) is 16, so dx
  // is 6.
  const int dx = Snap(first.Left + InForm.X - FStart.X, grid) - first.Left;
  const int dy = Snap(first.Top + InForm.Y - FStart.Y, grid) - first.Top;
  for (const TMoved& moved : FMoved) {
    // A control deleted during the drag comes back null and is skipped.
    auto* control = static_cast<vcl::TControl*>(moved.Control.Get());
    if (!control) continue;
    control->SetBounds(moved.From.Left + dx, moved.From.Top + dy, moved.From.Width(), moved.From.Height());
    // An icon's position is written back to its component's design position, which the icon is
    // placed from when built.
    if (auto* icon = dynamic_cast<TComponentIcon*>(control); icon && icon->Component()) {
      icon->Component()->SetDesignLeft(control->Left());
      icon->Component()->SetDesignTop(control->Top());
    }
  }
}

void TDesignSurface::DropMoved(vcl::TPoint InForm) {
  std::vector<vcl::TControl*> controls;
  for (const TMoved& moved : FMoved)
    if (auto* control = static_cast<vcl::TControl*>(moved.Control.Get()); control && !dynamic_cast<TComponentIcon*>(control))
      controls.push_back(control);
  // Only real controls can change parent, never icons.
  if (controls.empty()) return;
  vcl::TWinControl* parent = controls.front()->Parent();
  for (vcl::TControl* control : controls)
    if (control->Parent() != parent) return;  // from several parents they stay in theirs
  // The dragged controls are passed to ContainerUnder as Skip, so the drop target is never one of
  // them nor inside one.
  vcl::TWinControl* target = ContainerUnder(FDesigner.Form(), InForm, controls);
  if (target == parent) return;
  const vcl::TPoint origin = target->ClientOriginInForm();
  for (vcl::TControl* control : controls) {
    // The form position is taken before SetParent and then expressed in the target's client
    // coordinates, so the control stays where it appears.
    const vcl::TRect r = RectInForm(*control);
    control->SetParent(target);
    control->SetBounds(r.Left - origin.X, r.Top - origin.Y, r.Width(), r.Height());
  }
}

void TDesignSurface::ResizeTo(vcl::TPoint InForm, bool Snapping) {
  const TMoved& moved = FMoved.front();
  // Computed from the start bounds and the total offset, not step by step.
  if (auto* control = static_cast<vcl::TControl*>(moved.Control.Get()))
    control->SetBoundsRect(
        ResizedByHandle(moved.From, FHandle, InForm.X - FStart.X, InForm.Y - FStart.Y, Snapping ? FGrid : 0));
}

// Anything other than Resize and Create, including no gesture, reads as "Move".
const char* TDesignSurface::GestureName() const {
  switch (FGesture) {
    case TGesture::Resize: return "Size";
    case TGesture::Create: return "Create";
    default: return "Move";
  }
}

void TDesignSurface::FormReplaced() {
  // The band hangs on the previous form. It is deleted here, and ShowBand makes a new one on the
  // next drag.
  delete std::exchange(FBand, nullptr);
  FGesture = TGesture::None;
  FMoved.clear();
}

vcl::TRect TDesignSurface::Band() const {
  // Gives an empty rect when no band is showing.
  return FBand && FBand->Visible() ? FBand->BoundsRect() : vcl::TRect{};
}

void TDesignSurface::ShowBand(vcl::TPoint InForm) {
  if (!FBand) {
    // Created on first use and owned by FParts, so the Owner test in SelectInBand never picks the
    // band.
    FBand = new TRubberBand(FParts);
    FBand->SetParent(FDesigner.Form());
  }
  // Raised each time so that controls added since stay beneath it.
  FBand->BringToFront();
  // FStart and InForm are form client coordinates, the band's own space since the form is its
  // parent.
  FBand->SetBoundsRect(Spanned(FStart, InForm));
  FBand->Show();
}

void TDesignSurface::SelectInBand() {
  auto* container = static_cast<vcl::TWinControl*>(FContainer.Get());
  if (!container) return;
  const vcl::TRect band = FBand->BoundsRect();  // on the form: in its client area
  std::vector<vcl::TComponent*> touched;
  for (int i = 0; i < container->ControlCount(); ++i) {
    vcl::TControl* c = container->Controls(i);
    // Only direct children of the container where the band began are tested, by overlap in form
    // coordinates.
    if (!c->Visible() || !Overlap(RectInForm(*c), band)) continue;
    if (auto* icon = dynamic_cast<TComponentIcon*>(c)) {
      if (icon->Component()) touched.push_back(icon->Component());
    } else if (c->Owner() == FDesigner.Form()) {
      touched.push_back(c);
    }
  }
  // A band over nothing keeps the current selection, but OnSelected fires either way.
  if (!touched.empty()) FDesigner.SetSelections(touched);
  Selected();
}

void TDesignSurface::FinishCreate(vcl::TPoint InForm, bool Snapping) {
  // The pick is consumed and the palette cleared before any check below, so one press creates at
  // most one component.
  const vcl::TClass picked = std::exchange(FCreating, nullptr);
  auto* parent = static_cast<vcl::TWinControl*>(FContainer.Get());
  if (FPalette) FPalette->ClearPick();
  if (!picked || !parent || !OnCreate) return;
  const vcl::TPoint origin = parent->ClientOriginInForm();
  // Without a drag, the rect has zero size at the press point, in the parent's client coordinates,
  // and is not snapped.
  vcl::TRect rect = vcl::Bounds(FStart.X - origin.X, FStart.Y - origin.Y, 0, 0);
  if (FDragging) {
    const vcl::TRect r = Spanned(FStart, InForm);
    const int grid = Snapping ? FGrid : 0;
    // Each side is snapped on its own, then widened to at least one pixel. Example: a drag from 10
    // to 11 with grid 8 snaps both sides to 8, so Right becomes 9.
    rect = {Snap(r.Left - origin.X, grid), Snap(r.Top - origin.Y, grid), Snap(r.Right - origin.X, grid),
            Snap(r.Bottom - origin.Y, grid)};
    if (rect.Width() < 1) rect.Right = rect.Left + 1;
    if (rect.Height() < 1) rect.Bottom = rect.Top + 1;
  }
  // A created component becomes the single selection.
  if (vcl::TComponent* created = OnCreate(picked, parent, rect)) FDesigner.SelectComponent(created);
  Selected();
}

void TDesignSurface::Nudge(int DX, int DY, bool Resize) {
  bool changed = false;
  for (vcl::TControl* control : Movable()) {
    // Icons only move. Their size is never changed.
    if (Resize && dynamic_cast<TComponentIcon*>(control)) continue;
    const vcl::TRect r = control->BoundsRect();
    if (Resize)
      control->SetBounds(r.Left, r.Top, std::max(1, r.Width() + DX), std::max(1, r.Height() + DY));
    else
      control->SetBounds(r.Left + DX, r.Top + DY, r.Width(), r.Height());
    if (auto* icon = dynamic_cast<TComponentIcon*>(control); icon && icon->Component()) {
      icon->Component()->SetDesignLeft(control->Left());
      icon->Component()->SetDesignTop(control->Top());
    }
    // OnChanged fires only if some bounds really changed. This does not happen when every control
    // is already at one pixel and shrinking.
    changed = changed || control->BoundsRect() != r;
  }
  if (changed && OnChanged) OnChanged(Resize ? "Size" : "Move");
}

void TDesignSurface::Arrange(TArrange What) {
  std::vector<vcl::TControl*> controls;
  for (vcl::TControl* control : Movable())
    if (!dynamic_cast<TComponentIcon*>(control) && control->Parent()) controls.push_back(control);
  if (controls.empty()) return;
  bool changed = false;
  if (What == TArrange::BringToFront || What == TArrange::SendToBack) {
    const bool front = What == TArrange::BringToFront;
    // Those brought forward keep their order among themselves.
    std::ranges::sort(controls, [front](vcl::TControl* a, vcl::TControl* b) {
      // Ascending z-index when bringing forward leaves the topmost applied last. Example: indexes
      // 2 and 5 go to front as 2 then 5, so 5 stays above 2. Sending back uses descending order
      // for the same reason.
      return front ? ZIndex(a) < ZIndex(b) : ZIndex(a) > ZIndex(b);
    });
    const std::vector<vcl::TControl*> before = ZOrders(controls);
    for (vcl::TControl* control : controls) front ? control->BringToFront() : control->SendToBack();
    // Whole parent lists are compared, so controls already at that end report no change.
    changed = ZOrders(controls) != before;
  } else {
    // The anchor is the designer's primary selection, and the form can never be one.
    auto* anchor = dynamic_cast<vcl::TControl*>(FDesigner.Selection());
    if (!anchor || anchor == FDesigner.Form()) return;
    const vcl::TRect anchorRect = RectInForm(*anchor);
    for (vcl::TControl* control : controls) {
      if (control == anchor) continue;
      const vcl::TRect r = control->BoundsRect();
      vcl::TRect to;
      switch (What) {
        // Size commands keep the control's top left in its parent.
        case TArrange::SameWidth: to = SizedTo(r, anchorRect, TSizing::Width); break;
        case TArrange::SameHeight: to = SizedTo(r, anchorRect, TSizing::Height); break;
        case TArrange::SameSize: to = SizedTo(r, anchorRect, TSizing::Both); break;
        default: {
          // Lined up in the form, so that controls of other parents line up too.
          const vcl::TPoint origin = control->Parent()->ClientOriginInForm();
          // Relies on the six align values of TArrange following AlignLefts in the same order as
          // TAlignment's values.
          const auto how = static_cast<TAlignment>(static_cast<int>(What) - static_cast<int>(TArrange::AlignLefts));
          const vcl::TRect inForm = AlignedTo(RectInForm(*control), anchorRect, how);
          // The size is kept, and only the aligned position is taken back into the parent's
          // coordinates.
          to = vcl::Bounds(inForm.Left - origin.X, inForm.Top - origin.Y, r.Width(), r.Height());
        }
      }
      control->SetBoundsRect(to);
      changed = changed || control->BoundsRect() != r;
    }
  }
  if (changed && OnChanged) OnChanged(ArrangeStepName(What));
}

bool TDesignSurface::Key(vcl::TKeyCode Key, vcl::TShiftState Shift) {
  vcl::TCustomForm* form = FDesigner.Form();
  vcl::TComponent* primary = FDesigner.Selection();
  const bool ctrl = Shift.Contains(vcl::ssCtrl), shift = Shift.Contains(vcl::ssShift);
  if (Key >= vcl::VK_LEFT && Key <= vcl::VK_DOWN) {
    const int dx = Key == vcl::VK_LEFT ? -1 : Key == vcl::VK_RIGHT ? 1 : 0;
    const int dy = Key == vcl::VK_UP ? -1 : Key == vcl::VK_DOWN ? 1 : 0;
    // Ctrl+Shift steps one grid cell when a grid is set and one pixel otherwise, moving the
    // selection. Ctrl alone moves one pixel and Shift alone resizes by one.
    const int step = ctrl && shift && FGrid > 0 ? FGrid : 1;
    if (ctrl || shift) {
      Nudge(dx * step, dy * step, shift && !ctrl);
    } else if (auto* control = dynamic_cast<vcl::TControl*>(primary); control && control != form) {
      if (vcl::TControl* next = NeighbourOf(*control, Key)) {
        FDesigner.SelectComponent(next);
        Selected();
      }
    }
    // Arrows are consumed even when nothing moved.
    return true;
  }
  if (Key == vcl::VK_TAB && !ctrl) {
    const int count = form->ComponentCount();
    if (count == 0) return true;
    int at = -1;
    for (int i = 0; i < count; ++i)
      if (form->Components(i) == primary) at = i;
    // Tab walks the form's components in their order and wraps around. With no match (at -1), Tab
    // goes to the first and Shift+Tab to the last. Example: count 4 and at 0, Shift+Tab gives 3.
    const int next = shift ? (at <= 0 ? count - 1 : at - 1) : (at + 1) % count;
    FDesigner.SelectComponent(form->Components(next));
    Selected();
    return true;
  }
  if (Key == vcl::VK_ESCAPE && Shift.Empty()) {
    // Escape selects the selected control's parent, or the form for a component without one. At
    // the form it does nothing but still consumes the key.
    if (!primary || primary == form) return true;
    auto* control = dynamic_cast<vcl::TControl*>(primary);
    FDesigner.SelectComponent(control && control->Parent() ? static_cast<vcl::TComponent*>(control->Parent()) : form);
    Selected();
    return true;
  }
  // Other keys are left to the caller.
  return false;
}

}  // namespace vx
