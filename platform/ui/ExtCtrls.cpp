/*
 * Implements panels, bevels, images, timers, radio groups, labeled edits, shapes, splitters and
 * scroll boxes. Each VCL_PUBLISHED block lists what a form description reads and writes of a
 * class, with its defaults. Setters clamp or fold their value, then repaint, or re-lay out the
 * children when the change moves them. A timer lives as a registration with Application, set anew
 * on every change. A splitter resizes the neighbour it finds beside it, and a scroll box shifts
 * its unaligned children itself.
 */
#include "platform/ui/ExtCtrls.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Published.h"
#include "platform/ui/Script.h"

namespace vcl {

namespace {

const TEnumNames& BevelCutNames() {
  static const TEnumNames names = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  return names;
}
const TEnumNames& BevelShapeNames() {
  static const TEnumNames names = {"bsBox",      "bsFrame",     "bsTopLine", "bsBottomLine",
                                   "bsLeftLine", "bsRightLine", "bsSpacer"};
  return names;
}
const TEnumNames& BevelStyleNames() {
  static const TEnumNames names = {"bsLowered", "bsRaised"};
  return names;
}

// The width of each side of a panel's border when BorderStyle is not bsNone.
constexpr int kSunkenEdge = 2;

}  // namespace

// ---- TPanel ----------------------------------------------------------------------

VCL_PUBLISHED(TPanel) {
  published::Align(p);
  p.Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, AlignmentNames()).Default(taCenter);
  p.Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, BevelCutNames()).Default(bvNone);
  p.Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, BevelCutNames()).Default(bvRaised);
  p.Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
  p.Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0);
  p.Enum("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, BorderStyleNames()).Default(bsNone);
  published::Caption(p);
  published::Color(p, clBtnFace);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  published::ParentColor(p, false);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, false);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
  published::OnFocus(p);
  published::OnResize(p);
}

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 41);
  // Matches the clBtnFace given to published::Color above.
  SetColor(clBtnFace);
}

void TPanel::SetBevelInner(TBevelCut Value) {
  FBevelInner = Value;
  LayoutChanged();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  LayoutChanged();
}

void TPanel::SetBevelWidth(int Value) {
  // A width of 0 or less becomes 1.
  FBevelWidth = std::max(Value, 1);
  LayoutChanged();
}

void TPanel::SetBorderWidth(int Value) {
  // A negative width becomes 0.
  FBorderWidth = std::max(Value, 0);
  LayoutChanged();
}

void TPanel::SetBorderStyle(TBorderStyle Value) {
  // Any style but bsNone folds to bsSingle.
  FBorderStyle = Value == bsNone ? bsNone : bsSingle;
  LayoutChanged();
}

// Alignment moves nothing the children align to, so only a repaint is asked for.
void TPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

// Realign lets the children take the new AlignRect before the repaint.
void TPanel::LayoutChanged() {
  Realign();
  Invalidate();
}

// Bevels and border width lie inside the client area. With BorderWidth 2, both bevels drawn and
// BevelWidth 1, inset is 4, and a 185 by 41 client gives (4, 4, 181, 37). When inset exceeds half
// a side, right and bottom are held at left and top, so the rectangle is empty rather than
// inverted.
TRect TPanel::AlignRect() const {
  int inset = FBorderWidth;
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  TRect rect = ClientRect();
  rect.Left += inset;
  rect.Top += inset;
  rect.Right = std::max(rect.Right - inset, rect.Left);
  rect.Bottom = std::max(rect.Bottom - inset, rect.Top);
  return rect;
}

TRect TPanel::BorderInsets() const {
  // Only the border style adds a fixed edge outside the client area.
  if (FBorderStyle == bsNone) return {};
  return {kSunkenEdge, kSunkenEdge, kSunkenEdge, kSunkenEdge};
}

// ---- TBevel ----------------------------------------------------------------------

VCL_PUBLISHED(TBevel) {
  published::Align(p);
  published::ParentShowHint(p);
  p.Enum("Shape", &TBevel::Shape, &TBevel::SetShape, BevelShapeNames()).Default(bsBox);
  published::ShowHint(p);
  p.Enum("Style", &TBevel::Style, &TBevel::SetStyle, BevelStyleNames()).Default(bsLowered);
  published::Visible(p);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape Value) {
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  FStyle = Value;
  Invalidate();
}

// ---- TImage ----------------------------------------------------------------------

VCL_PUBLISHED(TImage) {
  published::Align(p);
  p.Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
  p.Boolean("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  published::DragMode(p);
  published::Enabled(p);
  published::ParentShowHint(p);
  p.Object("Picture", &TImage::Picture);
  published::PopupMenu(p);
  published::ShowHint(p);
  p.Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  p.Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
}

// The image owns its picture; OnChange routes every change of it to PictureChanged.
TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FPicture->SetOnChange(TNotifyEvent(this, &TImage::PictureChanged));
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

void TImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustBounds();
}

void TImage::SetCenter(bool Value) {
  FCenter = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  FTransparent = Value;
  // A graphic assigned later takes the flag in PictureChanged.
  if (TGraphic* graphic = FPicture->Graphic()) graphic->SetTransparent(Value);
  Invalidate();
}

void TImage::PictureChanged(TObject*) {
  // A newly loaded graphic takes the image's Transparent setting.
  if (TGraphic* graphic = FPicture->Graphic(); graphic && graphic->Transparent() != FTransparent)
    graphic->SetTransparent(FTransparent);
  // AdjustBounds runs before the repaint so that it covers the new size.
  AdjustBounds();
  Invalidate();
}

void TImage::AdjustBounds() {
  // Only with AutoSize and a picture with both sides positive; an empty picture leaves the bounds.
  // A 32 by 16 picture at (10, 20) gives bounds (10, 20, 32, 16).
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

// ---- TTimer ----------------------------------------------------------------------

VCL_PUBLISHED(TTimer) {
  p.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  p.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
  p.Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  // With FEnabled false, UpdateTimer kills the registration and sets none, so the callback that
  // captures this cannot run after destruction.
  FEnabled = false;
  UpdateTimer();
}

void TTimer::SetEnabled(bool Value) {
  // An unchanged value keeps the running registration rather than killing and setting it anew.
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(int Value) {
  if (FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& Value) {
  // Rescheduled even for the same handler; with no handler no timer is kept at all.
  FOnTimer = Value;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  // Setters called while the description was read set no timer, so this call is where a read timer
  // starts.
  UpdateTimer();
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

void TTimer::UpdateTimer() {
  // Every call first drops the old registration; an id of 0 means none is held.
  if (FTimerId && Application) Application->KillTimer(FTimerId);
  FTimerId = 0;
  // A timer on a form being read starts once the whole form is there; on a
  // form being designed, never.
  if (!FEnabled || FInterval <= 0 || !FOnTimer || !Application || InState(csLoading) || InState(csDesigning) ||
      InState(csDestroying))
    return;
  // The callback captures this; the destructor's kill is what ends it.
  FTimerId = Application->SetTimer(this, FInterval, [this] { Timer(); });
}

}  // namespace vcl

// ---- radio groups, labeled edits, shapes, splitters and scroll boxes ----

namespace vcl {

namespace {

const TEnumNames& LabelPositionNames() {
  static const TEnumNames names = {"lpAbove", "lpBelow", "lpLeft", "lpRight"};
  return names;
}
const TEnumNames& ShapeTypeNames() {
  static const TEnumNames names = {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"};
  return names;
}
const TEnumNames& ResizeStyleNames() {
  static const TEnumNames names = {"rsNone", "rsLine", "rsUpdate", "rsPattern"};
  return names;
}

// The height of a line of the control's font, where a display can tell it.
int LineHeight(const TControl& c) {
  std::optional<TSize> extent = TextExtent(*c.Font(), "Ag");
  // Measured on "Ag" to take in both ascent and descent; 13 pixels when no display can measure.
  return extent ? extent->cy : 13;
}

}  // namespace

// ---- TRadioGroup -----------------------------------------------------------------

VCL_PUBLISHED(TRadioGroup) {
  published::Align(p);
  published::Caption(p);
  published::Color(p, clBtnFace);
  p.Integer("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  p.Integer("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
  p.Object("Items", &TRadioGroup::Items);
  published::ParentColor(p, true);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, true);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
  published::OnFocus(p);
}

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  // The list is owned by the group; any change to it runs ItemsChanged.
  FItems->SetOnChange([this] { ItemsChanged(); });
  SetBounds(0, 0, 185, 105);
  SetTabStop(true);
}

// Cleared in the body, before the member list is destroyed, so nothing the list does then reaches
// a group being torn down.
TRadioGroup::~TRadioGroup() { FItems->SetOnChange(nullptr); }

void TRadioGroup::ItemsChanged() {
  // An index past the end resets to -1, except while loading, where Loaded does the check once the
  // items are all read.
  if (FItemIndex >= FItems->Count() && !InState(csLoading)) FItemIndex = -1;
  Invalidate();
}

void TRadioGroup::SetItemIndex(int Value) {
  // The items may come after the index in a form description.
  if (InState(csLoading)) {
    // Kept apart so that Loaded can check it against the complete item list.
    FItemIndexRead = Value;
    FItemIndex = Value;
    return;
  }
  // With 3 items, 5 or -2 both become -1.
  if (Value < 0 || Value >= FItems->Count()) Value = -1;
  // Click fires only on a real change, so setting the same index again raises no OnClick.
  if (FItemIndex == Value) return;
  FItemIndex = Value;
  Invalidate();
  Click();
}

void TRadioGroup::Loaded() {
  TWinControl::Loaded();
  int read = FItemIndexRead;
  FItemIndexRead = -1;
  // With 3 items read after ItemIndex 2, the choice stays 2; a read 4 becomes -1.
  FItemIndex = read >= 0 && read < FItems->Count() ? read : -1;
}

void TRadioGroup::SetColumns(int Value) {
  // At least 1 keeps the divisions in ItemRect defined.
  FColumns = std::clamp(Value, 1, 16);
  Invalidate();
}

// The platform's arrangement: columns of equal width filled top to bottom,
// rows of equal height below the caption's line.
TRect TRadioGroup::ItemRect(int Index) const {
  // For 5 items in 2 columns in a 185 by 105 group with a 13-pixel line: perColumn is 3,
  // buttonWidth 87, room 87, buttonHeight 29, topMargin 14. Item 4 sits in column 1, row 1, at
  // (95, 43), 87 by 29.
  const int count = FItems->Count();
  if (Index < 0 || Index >= count) return {};
  // Rounds up: 5 items in 2 columns put 3 in each column.
  const int perColumn = (count + FColumns - 1) / FColumns;
  const int text = LineHeight(*this);
  const int buttonWidth = (Width() - 10) / FColumns;
  const int room = Height() - text - 5;
  const int buttonHeight = room / perColumn;
  const int topMargin = text + 1 + (room % perColumn) / 2;
  return Bounds(Index / perColumn * buttonWidth + 8, Index % perColumn * buttonHeight + topMargin, buttonWidth,
                buttonHeight);
}

int TRadioGroup::ItemAtPos(TPoint Pos) const {
  // Returns -1 for the caption and margins, where no item rectangle holds the point.
  for (int i = 0; i < FItems->Count(); ++i)
    if (ItemRect(i).Contains(Pos)) return i;
  return -1;
}

void TRadioGroup::ChooseByUser(int Index) {
  // Ignores -1, so a click between items keeps the choice, where SetItemIndex(-1) would clear it.
  if (Index < 0 || Index >= FItems->Count()) return;
  SetItemIndex(Index);
}

void TRadioGroup::MouseClick(TPoint Pos) {
  FocusByMouse();
  ChooseByUser(ItemAtPos(Pos));
}

bool TRadioGroup::DialogChar(TKeyCode Key) {
  if (!CanFocus()) return false;
  // An item's accelerator focuses the group and chooses that item; the caption's accelerator,
  // tried only after all items, just focuses.
  for (int i = 0; i < FItems->Count(); ++i)
    if (IsAccel(Key, FItems->Strings(i))) {
      SetFocus();
      ChooseByUser(i);
      return true;
    }
  if (!IsAccel(Key, Caption())) return false;
  SetFocus();
  return true;
}

bool TRadioGroup::WantsKey(TKeyCode Key, TShiftState Shift) const {
  bool arrow = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
  // Arrows with Alt or Ctrl are left to other handlers.
  return arrow && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
}

void TRadioGroup::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (!WantsKey(Key, Shift)) return;
  const bool forward = Key == VK_RIGHT || Key == VK_DOWN;
  // Zeroing Key consumes it even when the group has no items.
  Key = 0;
  const int count = FItems->Count();
  if (count == 0) return;
  // The choice goes round, as among radio buttons.
  int next = FItemIndex < 0 ? (forward ? 0 : count - 1) : (FItemIndex + (forward ? 1 : count - 1)) % count;
  ChooseByUser(next);
}

void TRadioGroup::ScriptLines(std::vector<std::string>& Lines) const {
  // One line per item, quoted, with " checked" on the chosen one.
  for (int i = 0; i < FItems->Count(); ++i)
    Lines.push_back("item " + ScriptQuoted(FItems->Strings(i)) + (i == FItemIndex ? " checked" : ""));
}

std::vector<std::string> TRadioGroup::ScriptItems() const {
  std::vector<std::string> items;
  for (int i = 0; i < FItems->Count(); ++i) items.push_back(FItems->Strings(i));
  return items;
}

void TRadioGroup::SelectItem(int Index) {
  // Follows the path of a mouse choice: focus first, then the same checks as a click.
  FocusByMouse();
  ChooseByUser(Index);
}

// ---- TBoundLabel and TLabeledEdit ----------------------------------------------

VCL_PUBLISHED(TBoundLabel) {
  // The edit places its label: where it stands is not the form's to say.
  auto notStored = [](const TObject&) { return false; };
  p.Integer("Left", &TControl::Left, &TControl::SetLeft).Stored(notStored);
  p.Integer("Top", &TControl::Top, &TControl::SetTop).Stored(notStored);
  p.Reference("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl).Stored(notStored);
}

void TBoundLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TLabel::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Moving or resizing the label by hand sends it back to where the edit places it; FPlacing stops
  // the recursion when PlaceLabel itself calls this.
  if (auto* edit = dynamic_cast<TLabeledEdit*>(Owner()); edit && !edit->FPlacing) edit->PlaceLabel();
}

VCL_PUBLISHED(TLabeledEdit) {
  p.Object("EditLabel", &TLabeledEdit::EditLabel);
  p.Enum("LabelPosition", &TLabeledEdit::LabelPosition, &TLabeledEdit::SetLabelPosition, LabelPositionNames())
      .Default(lpAbove);
  p.Integer("LabelSpacing", &TLabeledEdit::LabelSpacing, &TLabeledEdit::SetLabelSpacing).Default(3);
}

// The edit owns its label; FreeNotification lets Notification clear FEditLabel if the label is
// freed first.
TLabeledEdit::TLabeledEdit(TComponent* AOwner) : TEdit(AOwner), FEditLabel(new TBoundLabel(this)) {
  FEditLabel->SetName("SubLabel");
  FEditLabel->FreeNotification(this);
  // The label's accelerator thus focuses the edit.
  FEditLabel->SetFocusControl(this);
}

void TLabeledEdit::SetLabelPosition(TLabelPosition Value) {
  FLabelPosition = Value;
  PlaceLabel();
}

void TLabeledEdit::SetLabelSpacing(int Value) {
  FLabelSpacing = Value;
  PlaceLabel();
}

void TLabeledEdit::SetParent(TWinControl* AParent) {
  TEdit::SetParent(AParent);
  // FEditLabel is null once the label has been freed.
  if (!FEditLabel) return;
  // The label is a sibling of the edit under the same parent.
  FEditLabel->SetParent(AParent);
  PlaceLabel();
}

void TLabeledEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  PlaceLabel();
}

void TLabeledEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TEdit::Notification(AComponent, Operation);
  // Every use of FEditLabel checks for null after this.
  if (Operation == opRemove && AComponent == FEditLabel) FEditLabel = nullptr;
}

void TLabeledEdit::Loaded() {
  TEdit::Loaded();
  // The label's Left and Top are not stored, so it is placed here after reading.
  PlaceLabel();
}

void TLabeledEdit::VisibleChanged() {
  TEdit::VisibleChanged();
  if (FEditLabel) FEditLabel->SetVisible(Visible());
}

void TLabeledEdit::EnabledChanged() {
  TEdit::EnabledChanged();
  if (FEditLabel) FEditLabel->SetEnabled(Enabled());
}

void TLabeledEdit::PlaceLabel() {
  // For an edit at (100, 50), 121 by 21, with a 40 by 13 label and spacing 3: lpAbove puts the
  // label at (100, 34), lpLeft at (57, 54). The label keeps its size, and FPlacing marks the move
  // as the edit's own.
  if (!FEditLabel || FPlacing) return;
  FPlacing = true;
  const int w = FEditLabel->Width(), h = FEditLabel->Height();
  TPoint at;
  switch (FLabelPosition) {
    case lpAbove: at = {Left(), Top() - h - FLabelSpacing}; break;
    case lpBelow: at = {Left(), Top() + Height() + FLabelSpacing}; break;
    case lpLeft: at = {Left() - w - FLabelSpacing, Top() + (Height() - h) / 2}; break;
    case lpRight: at = {Left() + Width() + FLabelSpacing, Top() + (Height() - h) / 2}; break;
  }
  FEditLabel->SetBounds(at.X, at.Y, w, h);
  FPlacing = false;
}

// ---- TShape ----------------------------------------------------------------------

VCL_PUBLISHED(TShape) {
  published::Align(p);
  p.Object("Brush", &TShape::Brush);
  published::DragMode(p);
  published::Enabled(p);
  published::ParentShowHint(p);
  p.Object("Pen", &TShape::Pen);
  published::PopupMenu(p);
  p.Enum("Shape", &TShape::Shape, &TShape::SetShape, ShapeTypeNames()).Default(stRectangle);
  published::ShowHint(p);
  published::Visible(p);
  published::OnDrag(p);
}

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
  // Pen and brush are owned by the shape; changing either runs StyleChanged.
  FPen->SetOnChange(TNotifyEvent(this, &TShape::StyleChanged));
  FBrush->SetOnChange(TNotifyEvent(this, &TShape::StyleChanged));
  SetBounds(0, 0, 65, 65);
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType Value) {
  FShape = Value;
  Invalidate();
}

// ---- TSplitter -------------------------------------------------------------------

VCL_PUBLISHED(TSplitter) {
  published::Align(p).Default(alLeft);
  p.Boolean("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false);
  published::Color(p, clBtnFace);
  p.Integer("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
  published::ParentColor(p, true);
  p.Enum("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle, ResizeStyleNames()).Default(rsPattern);
  published::Visible(p);
  p.Event("OnMoved", &TSplitter::OnMoved, &TSplitter::SetOnMoved);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 3, 100);
  // Matches the Default(alLeft) published for Align.
  SetAlign(alLeft);
}

void TSplitter::SetBeveled(bool Value) {
  FBeveled = Value;
  Invalidate();
}

TControl* TSplitter::ResizedControl() const {
  // No neighbour without a parent, or for alNone or alClient.
  if (!Parent() || Align() == alNone || Align() == alClient) return nullptr;
  // The point just outside the splitter on the side of the control it resizes.
  TPoint at{Left(), Top()};
  switch (Align()) {
    case alLeft: --at.X; break;
    case alRight: at.X += Width(); break;
    case alTop: --at.Y; break;
    default: at.Y += Height(); break;
  }
  // The first shown control with the same Align whose bounds hold the point, one pixel outside the
  // splitter's aligned side. A left splitter at Left 120 probes x 119 and finds a left panel 120
  // wide from 0.
  for (TControl* c : Parent()->ShownControls()) {
    if (c == this || c->Align() != Align()) continue;
    TRect r = c->BoundsRect();
    // A control of zero width or height still spans one pixel, so the probe can find it.
    r.Right = std::max(r.Right, r.Left + 1);
    r.Bottom = std::max(r.Bottom, r.Top + 1);
    if (r.Contains(at)) return c;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState, TPoint Pos) {
  if (Button != mbLeft) return;
  FDragged = ResizedControl();
  if (!FDragged) return;
  FDragging = true;
  // Kept in parent coordinates: Pos is relative to the splitter, which moves as its neighbour
  // resizes, so only the parent's frame gives a steady delta.
  FDownAt = {Left() + Pos.X, Top() + Pos.Y};
  // Size at the press; MoveBy measures from it and MouseUp compares against it.
  FStartSize = Vertical() ? FDragged->Width() : FDragged->Height();
}

void TSplitter::MouseMove(TShiftState, TPoint Pos) {
  if (!FDragging) return;
  const TPoint now{Left() + Pos.X, Top() + Pos.Y};
  MoveBy(Vertical() ? now.X - FDownAt.X : now.Y - FDownAt.Y);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, TPoint Pos) {
  if (!FDragging || Button != mbLeft) return;
  // The release point counts as a last move.
  MouseMove(Shift, Pos);
  FDragging = false;
  const int size = Vertical() ? FDragged->Width() : FDragged->Height();
  // OnMoved only when the drag ended with a size other than at the press.
  if (size != FStartSize && FOnMoved) FOnMoved(this);
}

void TSplitter::MoveBy(int Delta) {
  // The neighbour may have gone while the mouse was held.
  if (!FDragged || FDragged->Parent() != Parent()) return;
  // Left and top splitters grow their neighbour as the mouse moves right or down; right and bottom
  // ones shrink it.
  const bool grows = Align() == alLeft || Align() == alTop;
  const int current = Vertical() ? FDragged->Width() : FDragged->Height();
  // What the other side still has: the room between this splitter and the
  // controls aligned to the far side.
  const TRect area = Parent()->AlignRect();
  // Starts at the parent's align area and narrows to the nearest control aligned to the opposite
  // side.
  int farEdge = Align() == alLeft ? area.Right : Align() == alRight ? area.Left : Align() == alTop ? area.Bottom : area.Top;
  const TAlign opposite = Align() == alLeft ? alRight : Align() == alRight ? alLeft : Align() == alTop ? alBottom : alTop;
  for (TControl* c : Parent()->ShownControls()) {
    if (c->Align() != opposite) continue;
    if (opposite == alRight) farEdge = std::min(farEdge, c->Left());
    if (opposite == alLeft) farEdge = std::max(farEdge, c->Left() + c->Width());
    if (opposite == alBottom) farEdge = std::min(farEdge, c->Top());
    if (opposite == alTop) farEdge = std::max(farEdge, c->Top() + c->Height());
  }
  const int nearEdge = Align() == alLeft ? Left() + Width() : Align() == alRight ? Left() : Align() == alTop ? Top() + Height() : Top();
  const int room = std::abs(farEdge - nearEdge);
  // The far side keeps at least FMinSize. For a left splitter at Left 120, Width 3, a 120-wide
  // neighbour and a right control at 300, room is 177, largest 267; dragging 200 to the right
  // gives 267.
  const int largest = current + std::max(room - FMinSize, 0);
  const int wanted = FStartSize + (grows ? Delta : -Delta);
  // The floor is the current size when that is already below FMinSize, so a small neighbour is not
  // forced to grow.
  const int size = std::clamp(wanted, std::min(FMinSize, current), largest);
  if (size == current) return;
  if (Vertical())
    FDragged->SetWidth(size);
  else
    FDragged->SetHeight(size);
  // Right and bottom neighbours keep their far edge: Left or Top moves by the change in size.
  if (Align() == alRight) FDragged->SetLeft(FDragged->Left() + current - size);
  if (Align() == alBottom) FDragged->SetTop(FDragged->Top() + current - size);
}

// ---- TControlScrollBar and TScrollBox --------------------------------------------

VCL_PUBLISHED(TControlScrollBar) {
  p.Integer("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8);
  p.Integer("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin).Default(0);
  // The children are written where they lie scrolled: a position read back would scroll them twice.
  p.Integer("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Stored([](const TObject&) { return false; });
  p.Integer("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0);
  p.Boolean("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).Default(false);
  p.Boolean("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(true);
}

void TControlScrollBar::SetPosition(int Value) {
  // The box brings the position into its range once it knows it.
  FModel.SetRange(std::max(FModel.Range(), Value + FModel.Page()), FModel.Page());
  if (FModel.SetPosition(Value)) Changed();
}

void TControlScrollBar::SetRange(int Value) {
  // Negative becomes 0; 0 lets Layout take the range from the children.
  FRange = std::max(Value, 0);
  Changed();
}

void TControlScrollBar::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

VCL_PUBLISHED(TScrollBox) {
  published::Align(p);
  p.Boolean("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll).Default(true);
  p.Enum("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle, BorderStyleNames()).Default(bsSingle);
  published::Color(p, clBtnFace);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  p.Object("HorzScrollBar", &TScrollBox::HorzScrollBar);
  published::ParentColor(p, true);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, false);
  p.Object("VertScrollBar", &TScrollBox::VertScrollBar);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
  published::OnFocus(p);
  published::OnResize(p);
}

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner),
      FHorz(std::make_unique<TControlScrollBar>(sbHorizontal)),
      FVert(std::make_unique<TControlScrollBar>(sbVertical)) {
  // A change to either bar reapplies the positions to the children.
  FHorz->OnChange = [this] { ApplyPositions(); };
  FVert->OnChange = [this] { ApplyPositions(); };
  SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() {
  // Cleared before the bars, destroyed after this body, could call back into the box.
  FHorz->OnChange = nullptr;
  FVert->OnChange = nullptr;
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  // Any style but bsNone folds to bsSingle; Realign follows because the border changes the room
  // the children align in.
  FBorderStyle = Value == bsNone ? bsNone : bsSingle;
  Realign();
  Invalidate();
}

void TScrollBox::SetAutoScroll(bool Value) {
  FAutoScroll = Value;
  ApplyPositions();
}

TScrollBox::TBarLayout TScrollBox::Layout() const {
  TBarLayout layout;
  // The children's extent as they lie with nothing scrolled.
  int right = 0, bottom = 0;
  for (TControl* c : ShownControls()) {
    if (c->Align() != alNone) continue;
    right = std::max(right, c->Left() + c->Width() + FScrolled.X);
    bottom = std::max(bottom, c->Top() + c->Height() + FScrolled.Y);
  }
  // An explicit Range wins; otherwise, with AutoScroll, the children's extent plus Margin; else 0,
  // which needs no bar.
  layout.RangeX = FHorz->Range() > 0 ? FHorz->Range() : FAutoScroll ? right + FHorz->Margin() : 0;
  layout.RangeY = FVert->Range() > 0 ? FVert->Range() : FAutoScroll ? bottom + FVert->Margin() : 0;
  const int width = Width() - 2 * Edge(), height = Height() - 2 * Edge();
  // A bar takes room from the other direction, which may then need its own bar.
  layout.Vert = FVert->Visible() && layout.RangeY > height;
  layout.Horz = FHorz->Visible() && layout.RangeX > width - (layout.Vert ? kScrollBarSize : 0);
  // A horizontal bar shown first can push the content past the height, so the vertical bar is
  // weighed again.
  if (layout.Horz && !layout.Vert) layout.Vert = FVert->Visible() && layout.RangeY > height - kScrollBarSize;
  layout.PageX = std::max(width - (layout.Vert ? kScrollBarSize : 0), 0);
  layout.PageY = std::max(height - (layout.Horz ? kScrollBarSize : 0), 0);
  return layout;
}

TRect TScrollBox::BorderInsets() const {
  TBarLayout layout = Layout();
  const int e = Edge();
  // Bars take room at the right and bottom, which shrinks the client area the children see.
  return {e, e, e + (layout.Vert ? kScrollBarSize : 0), e + (layout.Horz ? kScrollBarSize : 0)};
}

TRect TScrollBox::VertBarRect() const {
  TBarLayout layout = Layout();
  if (!layout.Vert) return {};
  const int e = Edge();
  // In the box's outer coordinates; PageY stops it above the horizontal bar.
  return {Width() - e - kScrollBarSize, e, Width() - e, e + layout.PageY};
}

TRect TScrollBox::HorzBarRect() const {
  TBarLayout layout = Layout();
  if (!layout.Horz) return {};
  const int e = Edge();
  return {e, Height() - e - kScrollBarSize, e + layout.PageX, Height() - e};
}

TScrollBarModel TScrollBox::BarModel(TScrollBarKind Kind) const {
  TBarLayout layout = Layout();
  // A copy: a const caller, such as painting, sees the bar's range as laid out without changing
  // the bar.
  TScrollBarModel model = (Kind == sbHorizontal ? FHorz : FVert)->Model();
  if (Kind == sbHorizontal)
    model.SetRange(layout.Horz ? layout.RangeX : 0, layout.PageX);
  else
    model.SetRange(layout.Vert ? layout.RangeY : 0, layout.PageY);
  return model;
}

void TScrollBox::SyncModels() {
  TBarLayout layout = Layout();
  // A bar not shown gets range 0.
  FHorz->Model().SetRange(layout.Horz ? layout.RangeX : 0, layout.PageX);
  FVert->Model().SetRange(layout.Vert ? layout.RangeY : 0, layout.PageY);
}

void TScrollBox::ApplyPositions() {
  // Loaded applies the positions once reading ends.
  if (InState(csLoading)) return;
  SyncModels();
  // Moving horizontally from 0 to 30 gives dx 30, and a child at Left 50 goes to 20.
  const int dx = FHorz->Position() - FScrolled.X, dy = FVert->Position() - FScrolled.Y;
  if (dx == 0 && dy == 0) return;
  FScrolled = {FHorz->Position(), FVert->Position()};
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // Only unaligned children move; aligned ones keep their place.
    if (c->Align() == alNone) c->SetBounds(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
  }
  Invalidate();
}

void TScrollBox::ScrollBy(int DX, int DY) {
  SyncModels();
  // Moving content right by DX means a smaller position.
  FHorz->Model().SetPosition(FHorz->Position() - DX);
  FVert->Model().SetPosition(FVert->Position() - DY);
  ApplyPositions();
}

void TScrollBox::ScrollInView(const TControl* Control) {
  if (!Control || !ContainsControl(Control) || Control == this) return;
  TPoint origin = Control->ClientOriginInForm(), mine = ClientOriginInForm();
  TRect in = Control->BorderInsets();
  // The control's outer rectangle in this box's client coordinates: its client origin less its own
  // border insets.
  const TRect r = Bounds(origin.X - in.Left - mine.X, origin.Y - in.Top - mine.Y, Control->Width(), Control->Height());
  int dx = 0, dy = 0;
  // Scrolls by the overflow past the right edge; with a client 150 wide and a control from 140 to
  // 180, dx is -30.
  if (r.Right > ClientWidth()) dx = ClientWidth() - r.Right;
  // When the control is wider than the client, its left edge wins over its right.
  if (r.Left + dx < 0) dx = -r.Left;
  if (r.Bottom > ClientHeight()) dy = ClientHeight() - r.Bottom;
  if (r.Top + dy < 0) dy = -r.Top;
  ScrollBy(dx, dy);
}

// From client to outer coordinates, in which the bar rectangles lie.
TPoint TScrollBox::Outer(TPoint Pos) const { return {Pos.X + Edge(), Pos.Y + Edge()}; }

// A press drags a thumb; arrows and tracks answer the click, so that a display
// that sends only clicks (a terminal) and one that sends the press and the
// release as well (a window) scroll alike.
void TScrollBox::MouseDown(TMouseButton Button, TShiftState, TPoint Pos) {
  if (Button != mbLeft) return;
  SyncModels();
  const TPoint at = Outer(Pos);
  for (auto [bar, rect] : {std::pair{FVert.get(), VertBarRect()}, std::pair{FHorz.get(), HorzBarRect()}}) {
    // Only a press on a thumb starts a drag; arrows and tracks wait for MouseClick.
    if (!rect.Contains(at) || bar->Model().HitTest(rect, at) != shThumb) continue;
    FDragBar = bar;
    bar->Model().Press(rect, at);
    return;
  }
}

void TScrollBox::MouseMove(TShiftState, TPoint Pos) {
  if (!FDragBar || !FDragBar->Model().Dragging()) return;
  const TRect rect = FDragBar == FVert.get() ? VertBarRect() : HorzBarRect();
  // The children move only when the drag changed the position.
  if (FDragBar->Model().Drag(rect, Outer(Pos))) ApplyPositions();
}

void TScrollBox::MouseUp(TMouseButton, TShiftState Shift, TPoint Pos) {
  if (!FDragBar) return;
  // The release point counts as a last move before the thumb lets go.
  MouseMove(Shift, Pos);
  FDragBar->Model().Release();
  FDragBar = nullptr;
}

void TScrollBox::MouseClick(TPoint Pos) {
  SyncModels();
  const TPoint at = Outer(Pos);
  for (auto [bar, rect] : {std::pair{FVert.get(), VertBarRect()}, std::pair{FHorz.get(), HorzBarRect()}}) {
    if (!rect.Contains(at)) continue;
    // A thumb click was already handled as a drag.
    if (bar->Model().HitTest(rect, at) == shThumb) return;
    bar->Model().Press(rect, at);
    ApplyPositions();
    return;
  }
  // Clicks outside both bars go to the base control.
  TWinControl::MouseClick(Pos);
}

void TScrollBox::Loaded() {
  TWinControl::Loaded();
  // ApplyPositions did nothing while loading, so the read positions take effect here.
  ApplyPositions();
}

}  // namespace vcl
