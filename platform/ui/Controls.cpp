/*
 * Implements the base controls: TControl covers bounds, size limits, anchors, visibility, text,
 * and font and colour taken from the parent, while TWinControl holds children and lays them out.
 * Every change to a control's look is clipped up through its parents and ends as damage on the
 * form at the top. A parent keeps all its children in FControls and its visible ones in FShowing,
 * both sorted by the FZ stamps drawn from its FFrontZ and FBackZ counters, plus a tab list that is
 * renumbered only when asked. Resizing a parent re-anchors, then realigns its children, and
 * FAligning and FAlignLevel stop alignment from re-entering itself. While a form is loading, tab
 * orders, anchoring and alignment wait for Loaded.
 */
#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace vcl {

const TEnumNames& AlignNames() {
  static const TEnumNames names = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
  return names;
}

const TEnumNames& AnchorNames() {
  static const TEnumNames names = {"akLeft", "akTop", "akRight", "akBottom"};
  return names;
}

const TEnumNames& AlignmentNames() {
  static const TEnumNames names = {"taLeftJustify", "taRightJustify", "taCenter"};
  return names;
}

const TEnumNames& DragModeNames() {
  static const TEnumNames names = {"dmManual", "dmAutomatic"};
  return names;
}

namespace {

// The control as a form, or null. The class chain is walked by pointers: a
// dynamic_cast compares type names across libraries, and damage asks this
// for every control that changes.
TCustomForm* AsForm(const TControl* Control) {
  return Is<TCustomForm>(Control) ? static_cast<TCustomForm*>(const_cast<TControl*>(Control)) : nullptr;
}

}  // namespace

// Climbs to the topmost parent and returns it only if it is a form, so a form with no parent is
// its own parent form, and a control under a root that is not a form gets null.
TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  while (Control->Parent()) Control = Control->Parent();
  return AsForm(Control);
}

// ---- TControl ----------------------------------------------------------------

// ---- TSizeConstraints --------------------------------------------------------

VCL_PUBLISHED(TSizeConstraints) {
  // For the maxima, 0 means no limit, because Constrain applies a maximum only when it is above 0.
  p.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
  p.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
  p.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
  p.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

// Maxima are applied before minima, so the minimum wins when the two conflict: with MaxWidth 100
// and MinWidth 150, a width of 200 becomes 100 and then 150.
void TSizeConstraints::Constrain(int& Width, int& Height) const {
  if (FMaxWidth > 0) Width = std::min(Width, FMaxWidth);
  if (FMaxHeight > 0) Height = std::min(Height, FMaxHeight);
  Width = std::max(Width, FMinWidth);
  Height = std::max(Height, FMinHeight);
}

void TSizeConstraints::Change(int& Field, int Value) {
  // A negative limit is stored as 0, which means no maximum or no floor.
  Value = std::max(Value, 0);
  if (Field == Value) return;
  Field = Value;
  // The control's size follows new limits at once.
  FControl->SetBounds(FControl->FLeft, FControl->FTop, FControl->FWidth, FControl->FHeight);
}

// Copies all four limits and then re-applies the bounds once, not once per limit; a source that is
// not a TSizeConstraints goes to the base Assign.
void TSizeConstraints::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TSizeConstraints*>(Source)) {
    FMinWidth = source->FMinWidth;
    FMinHeight = source->FMinHeight;
    FMaxWidth = source->FMaxWidth;
    FMaxHeight = source->FMaxHeight;
    FControl->SetBounds(FControl->FLeft, FControl->FTop, FControl->FWidth, FControl->FHeight);
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TControl ----------------------------------------------------------------

struct TControl::TLayout {
  // Created on first use by Layout(), so controls with no limits and default anchors never
  // allocate one.
  explicit TLayout(TControl* Control) : constraints(Control) {}
  TSizeConstraints constraints;
  // Where the control was, in a parent client area of what size, when it was
  // last placed by anything but its anchors.
  TRect base;
  int parentWidth = 0;
  int parentHeight = 0;
  // True only when base was taken while the control had a parent; ApplyAnchors then moves the
  // control from base instead of taking a new one.
  bool based = false;
  bool anchoring = false;  // the bounds being set come from the anchors
};

// Every control publishes its bounds, anchors and constraints; each class
// publishes the rest of its face.
VCL_PUBLISHED(TControl) {
  p.Integer("Left", &TControl::Left, &TControl::SetLeft);
  p.Integer("Top", &TControl::Top, &TControl::SetTop);
  p.Integer("Width", &TControl::Width, &TControl::SetWidth);
  p.Integer("Height", &TControl::Height, &TControl::SetHeight);
  p.Set("Anchors", &TControl::Anchors, &TControl::SetAnchors, AnchorNames()).Default(DefaultAnchors);
  // Written only when some limit is set; HasConstraints checks without creating the layout, which
  // calling Constraints would create.
  p.Object("Constraints", &TControl::Constraints).Stored([](const TObject& o) {
    return static_cast<const TControl&>(o).HasConstraints();
  });
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  // Every change to the font, including one made while adopting the parent's font, reaches
  // FontChangedEvent.
  FFont->SetOnChange(TNotifyEvent(this, &TControl::FontChangedEvent));
}

TControl::~TControl() {
  // Leaves the parent so that the parent's lists and tab list no longer hold this control.
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent) {
    // Walking up from the new parent reaches this control exactly when the new parent is this
    // control or one of its descendants, which would put a loop into the parent chain.
    for (const TControl* c = AParent; c; c = c->FParent)
      if (c == this) throw EInvalidOperation("A control cannot have itself or one of its children as its parent");
  }
  // InsertControl is the step that sets FParent to the new parent.
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Limits and the floor of 0 are applied before comparing, so a request that comes out equal to
  // the current bounds does nothing at all.
  if (FLayout) FLayout->constraints.Constrain(AWidth, AHeight);
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool resized = AWidth != FWidth || AHeight != FHeight;
  // The place it leaves, and below, the place it takes.
  if (FVisible) DamagePlace({0, 0, FWidth, FHeight});
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Any placement that does not come from the anchors (by code, the user or alignment) becomes the
  // new anchor base. Anchoring itself leaves the base alone, so each resize of the parent is
  // measured from one fixed base.
  if (FLayout && !FLayout->anchoring) NoteAnchorBase();
  // For an aligned control this asks the parent to realign; the parent's FAligning guard stops the
  // SetBounds calls made by alignment from coming back here.
  RequestAlign();
  if (resized) Resized();
  Invalidate();
}

TControl::TLayout& TControl::Layout() const {
  // Created on demand even from const methods, with this control as the owner of its constraints.
  if (!FLayout) FLayout = std::make_unique<TLayout>(const_cast<TControl*>(this));
  return *FLayout;
}

TSizeConstraints* TControl::Constraints() const { return &Layout().constraints; }

bool TControl::HasConstraints() const { return FLayout && FLayout->constraints.Limits(); }

void TControl::SetAnchors(TAnchors Value) {
  if (FAnchors == Value) return;
  FAnchors = Value;
  // A control that keeps the default anchors and has no layout yet gets none; otherwise its
  // current place becomes the base the anchors move from.
  if (Value != DefaultAnchors || FLayout) NoteAnchorBase();
}

void TControl::NoteAnchorBase() {
  TLayout& layout = Layout();
  // Without a parent there is no client area to measure, so the control stays unbased and its next
  // ApplyAnchors only records a base.
  layout.based = FParent != nullptr;
  if (!FParent) return;
  layout.base = BoundsRect();
  layout.parentWidth = FParent->ClientWidth();
  layout.parentHeight = FParent->ClientHeight();
}

namespace {

// One axis of anchoring: the new start and extent of a control for a parent
// that grew by Delta (or shrank, when negative).
void AnchorAxis(bool Start, bool End, int Delta, int& Position, int& Extent) {
  // Both anchors stretch, the end anchor alone moves, and neither moves by half the change,
  // truncated toward zero: Delta 30 adds 15 to Position, Delta -5 adds -2. The start anchor alone
  // leaves both values unchanged.
  if (Start && End)
    Extent += Delta;
  else if (End)
    Position += Delta;
  else if (!Start)
    Position += Delta / 2;
}

}  // namespace

void TControl::ApplyAnchors(int ParentWidth, int ParentHeight) {
  TLayout& layout = Layout();
  // The first call only records where the control is, so it never moves on a parent size it has
  // not measured.
  if (!layout.based) {
    NoteAnchorBase();
    return;
  }
  // Starting from base rather than the current bounds means a parent going from 200 to 230 and
  // back to 200 wide takes an unanchored control at 50 to 65 and back to exactly 50.
  int left = layout.base.Left;
  int top = layout.base.Top;
  int width = layout.base.Width();
  int height = layout.base.Height();
  AnchorAxis(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), ParentWidth - layout.parentWidth, left, width);
  AnchorAxis(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), ParentHeight - layout.parentHeight, top, height);
  // Marks the coming SetBounds as anchoring so it keeps the base; the flag is cleared on both the
  // normal and the exception path.
  layout.anchoring = true;
  try {
    SetBounds(left, top, width, height);
  } catch (...) {
    layout.anchoring = false;
    throw;
  }
  layout.anchoring = false;
}

int TControl::ClientWidth() const {
  TRect in = BorderInsets();
  // Borders wider than the control give a client width of 0, never a negative one.
  return std::max(FWidth - in.Left - in.Right, 0);
}

int TControl::ClientHeight() const {
  TRect in = BorderInsets();
  return std::max(FHeight - in.Top - in.Bottom, 0);
}

void TControl::SetClientWidth(int Value) {
  TRect in = BorderInsets();
  // Goes through SetWidth, so the size limits still apply to the outer width this produces.
  SetWidth(Value + in.Left + in.Right);
}

void TControl::SetClientHeight(int Value) {
  TRect in = BorderInsets();
  SetHeight(Value + in.Top + in.Bottom);
}

TPoint TControl::ClientOriginInForm() const {
  TPoint origin;
  // Adds each level's position and its own border insets, stopping below the root, so the result
  // is in the root's client coordinates. A panel at (10,20) with 2-pixel borders gives (12,22); a
  // borderless child at (5,5) inside it gives (17,27).
  for (const TControl* c = this; c->FParent; c = c->FParent) {
    TRect in = c->BorderInsets();
    origin.X += c->FLeft + in.Left;
    origin.Y += c->FTop + in.Top;
  }
  return origin;
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  TAlign old = FAlign;
  FAlign = Value;
  // Leaving an alignment frees space for the siblings as well.
  if (FParent && (old != alNone || Value != alNone)) FParent->AlignControl(this);
}

void TControl::RequestAlign() {
  if (FParent && FAlign != alNone) FParent->AlignControl(this);
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  // What a control leaves is marked while it still has its place.
  if (!Value) DamagePlace({0, 0, FWidth, FHeight});
  FVisible = Value;
  // Adds the control to the parent's FShowing or takes it out.
  if (FParent) FParent->UpdateShowing(this);
  VisibleChanged();
  if (Value) Invalidate();
}

void TControl::VisibleChanged() { RequestAlign(); }

bool TControl::Showing() const {
  const TControl* c = this;
  // Visible all the way up the chain is not enough: the root must also be a form.
  for (; c; c = c->FParent)
    if (!c->FVisible) return false;
  return GetParentForm(this) != nullptr;
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  EnabledChanged();
}

void TControl::EnabledChanged() { Invalidate(); }

bool TControl::EnabledInForm() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FEnabled) return false;
  return true;
}

bool TControl::ShownEnabled() const {
  const TControl* form = GetParentForm(this);
  // Unlike EnabledInForm, this stops below the form, so the form's own Enabled does not count.
  for (const TControl* c = this; c && c != form; c = c->FParent)
    if (!c->FEnabled) return false;
  return true;
}

void TControl::SetControlState(TControlStateFlag Flag, bool On) {
  // Setting a flag to the state it already has changes nothing and invalidates nothing.
  if (FControlState.Contains(Flag) == On) return;
  if (On)
    FControlState.Include(Flag);
  else
    FControlState.Exclude(Flag);
  // A button looks pressed while the mouse is down on it.
  if (Flag == csLButtonDown) Invalidate();
}

void TControl::Resized() {
  // OnResize is not raised for the sizes set while the control is being read.
  if (FOnResize && !InState(csLoading)) FOnResize(this);
}

void TControl::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  TextChanged();
  // Only the area TextRect returns is marked as changed, not the whole control.
  InvalidateRect(TextRect());
}

void TControl::ReplaceText(std::size_t Pos, std::size_t Count, std::string_view With) {
  // As with std::string, a Pos beyond the text's end throws std::out_of_range, and a Count running
  // past the end is cut at the end.
  if (FText.compare(Pos, Count, With) == 0) return;
  FText.replace(Pos, Count, With);
  TextChanged();
  InvalidateRect(TextRect());
}

void TControl::FontChangedEvent(TObject*) {
  // A change made through AdoptParentFont keeps ParentFont set; any other change to the font means
  // the control has its own font now.
  if (!FAdoptingFont) FParentFont = false;
  FontChanged();
  Invalidate();
}

void TControl::AdoptParentFont() {
  FAdoptingFont = true;
  // Callers check FParent first; the Assign raises the font's change event and so
  // FontChangedEvent.
  FFont->Assign(FParent->Font());
  FAdoptingFont = false;
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value && FParent) AdoptParentFont();
}

void TControl::ParentFontChanged() {
  if (FParentFont) AdoptParentFont();
}

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // An explicit colour ends following the parent, whereas AdoptParentColor writes FColor directly
  // and keeps FParentColor as it is.
  FParentColor = false;
  ColorChanged();
  Invalidate();
}

void TControl::AdoptParentColor() {
  if (FColor == FParent->FColor) return;
  FColor = FParent->FColor;
  ColorChanged();
  Invalidate();
}

void TControl::SetParentColor(bool Value) {
  FParentColor = Value;
  if (Value && FParent) AdoptParentColor();
}

void TControl::ParentColorChanged() {
  if (FParentColor) AdoptParentColor();
}

void TControl::SetShowHint(bool Value) {
  FShowHint = Value;
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool Value) {
  FParentShowHint = Value;
  // Copies the parent's current value once; InsertControl copies it again when the control is
  // placed under a parent.
  if (Value && FParent) FShowHint = FParent->FShowHint;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  FPopupMenu = Value;
  // Asks to be told when the menu is destroyed, so the pointer can be dropped through
  // ForgetPopupMenu.
  if (Value) Value->FreeNotification(this);
}

void TControl::EraseInZOrder(std::vector<TControl*>& List, TControl* AControl) {
  // The lists are kept in ascending FZ, so a binary search normally lands on the control. When the
  // entry found is another control, a linear search is used instead, and a control that is absent
  // is left alone.
  auto at = std::lower_bound(List.begin(), List.end(), AControl,
                             [](const TControl* a, const TControl* b) { return a->FZ < b->FZ; });
  if (at == List.end() || *at != AControl) at = std::find(List.begin(), List.end(), AControl);
  if (at != List.end()) List.erase(at);
}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  // Out of both lists while the old place still finds it.
  EraseInZOrder(list, this);
  if (FShown) EraseInZOrder(FParent->FShowing, this);
  // Cleared so that UpdateShowing only inserts the control at its new place and does not look for
  // the old entry.
  FShown = false;
  list.push_back(this);
  // One above every FZ handed out so far under this parent, so the control sorts last and is
  // frontmost.
  FZ = ++FParent->FFrontZ;
  FParent->UpdateShowing(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  EraseInZOrder(list, this);
  if (FShown) EraseInZOrder(FParent->FShowing, this);
  FShown = false;
  list.insert(list.begin(), this);
  // FBackZ only goes down, so the control gets an FZ below every sibling's: from 0 the first call
  // gives -1.
  FZ = --FParent->FBackZ;
  FParent->UpdateShowing(this);
  Invalidate();
}

void TControl::Invalidate() { InvalidateRect({0, 0, FWidth, FHeight}); }

void TControl::InvalidateRect(const TRect& Rect) {
  // A hidden control marks nothing.
  if (FVisible) DamagePlace(Rect);
}

void TControl::DamagePlace(TRect Rect) const {
  // Up the parents to the form: each shows its children in its client area only.
  Rect = IntersectRect(Rect, {0, 0, FWidth, FHeight});
  const TControl* c = this;
  for (; c->FParent && !IsEmptyRect(Rect); c = c->FParent) {
    const TWinControl* parent = c->FParent;
    if (!parent->FVisible) return;
    const TRect in = parent->BorderInsets();
    const TRect client{0, 0, parent->FWidth - in.Left - in.Right, parent->FHeight - in.Top - in.Bottom};
    Rect = OffsetRect(IntersectRect(OffsetRect(Rect, c->FLeft, c->FTop), client), in.Left, in.Top);
  }
  // A remaining parent means the rectangle was clipped away before the top. Damage reaches a form
  // only when the chain ends at one.
  if (IsEmptyRect(Rect) || c->FParent) return;
  if (TCustomForm* form = AsForm(c)) form->AddDamage(Rect);
}

void TControl::Update() {
  // Passed up the chain; a control with no parent does nothing here.
  if (FParent) FParent->Update();
}

void TControl::Click() {
  TBasicAction* action = Action();
  // An OnClick of the control's own wins over the action's OnExecute.
  if (action && !InState(csDesigning) && (!FOnClick || FOnClick == action->OnExecute()))
    action->Execute();
  else if (FOnClick)
    FOnClick(this);
}

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* Value) {
  if (Value == Action()) return;
  // The old link is dropped first, so its callback cannot reach this control after the switch. The
  // new callback captures this, and the link is owned by the control, so it goes with the control.
  FActionLink.reset();
  if (Value) FActionLink = std::make_unique<TActionLink>(*Value, [this](TBasicAction& a) { ActionChange(a); });
}

void TControl::ActionChange(TBasicAction& Sender) {
  // Caption, Enabled, Hint and Visible come only from a TCustomAction; other actions change
  // nothing here.
  auto* action = dynamic_cast<TCustomAction*>(&Sender);
  if (!action) return;
  SetCaption(action->Caption());
  SetEnabled(action->Enabled());
  SetHint(action->Hint());
  SetVisible(action->Visible());
}

void TControl::MouseClick(TPoint) { Click(); }

void TControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

bool TControl::DialogChar(TKeyCode) { return false; }

bool TControl::DialogKey(TKeyCode, TShiftState) { return false; }

void TControl::ScriptStates(std::string&) const {}

void TControl::ScriptLines(std::vector<std::string>&) const {}

// Controls without items reject the call; the message names the control.
void TControl::SelectItem(int) { throw EInvalidOperation("'" + Name() + "' has no items to select"); }

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // Without a handler nothing is accepted; a handler starts from accepted and may refuse.
  Accept = false;
  if (FOnDragOver) {
    Accept = true;
    FOnDragOver(this, Source, X, Y, State, Accept);
  }
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (FOnDragDrop) FOnDragDrop(this, Source, X, Y);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  // A parent component that is not a windowed control is ignored.
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

void TControl::ForgetPopupMenu(TComponent* AComponent) {
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  // A parent read along with this control aligns all its children once, in
  // its own Loaded.
  if (!FParent || !FParent->InState(csReading)) RequestAlign();
}

VCL_PUBLISHED(TGraphicControl) {}

// ---- TWinControl -------------------------------------------------------------

VCL_PUBLISHED(TWinControl) {}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Leave the parent while this is still a whole TWinControl (the tab list
  // and the focus refer to it as one).
  if (Parent()) Parent()->RemoveControl(this);
  // Each child is detached before it is deleted, so its own destructor finds no parent. Taking
  // them last first keeps the reverse search in RemoveControl short.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    RemoveControl(child);
    delete child;
  }
}

TControl* TWinControl::Controls(int Index) const {
  // Throws EListError for an index outside 0..ControlCount()-1.
  if (Index < 0 || Index >= ControlCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FControls[static_cast<std::size_t>(Index)];
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (; Control; Control = Control->Parent())
    if (Control == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled) const {
  // Children show only inside the client area, and so only there take clicks.
  if (!ClientRect().Contains(Pos)) return nullptr;
  // All windowed children are tried before any graphic one, each group from the front (highest FZ)
  // back, so a windowed control wins even over a graphic control placed in front of it.
  for (bool windowed : {true, false})
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
      TControl* c = *it;
      if ((dynamic_cast<TWinControl*>(c) != nullptr) != windowed) continue;
      if (!c->Visible() || (!AllowDisabled && !c->Enabled())) continue;
      if (c->BoundsRect().Contains(Pos)) return c;
    }
  return nullptr;
}

void TWinControl::InsertControl(TControl* AControl) {
  // FParent is set first because UpdateShowing, font and colour adoption, and the anchor base all
  // read the new parent.
  AControl->FParent = this;
  FControls.push_back(AControl);
  AControl->FZ = ++FFrontZ;
  UpdateShowing(AControl);
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.push_back(win);
    // When indices are stale anyway, the next ReindexTabList numbers the whole list, this control
    // included.
    if (!FTabIndexStale) win->FTabIndex = static_cast<int>(FTabList.size()) - 1;
  }
  AControl->ParentFontChanged();
  AControl->ParentColorChanged();
  if (AControl->FParentShowHint) AControl->FShowHint = ShowHint();
  // The anchor base is taken against the new parent's client size.
  if (AControl->FAnchors != DefaultAnchors) AControl->NoteAnchorBase();
  AControl->RequestAlign();
  AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (AControl->FParent != this) return;
  // The damage is done while the control still has its parent chain; after removal it could not
  // reach the form.
  if (AControl->FVisible) AControl->DamagePlace({0, 0, AControl->FWidth, AControl->FHeight});
  // While the whole form goes, nobody is told: its focus is going too.
  if (TCustomForm* form = GetParentForm(this); form && !form->InState(csDestroying)) form->DefocusControl(AControl);
  EraseInZOrder(FControls, AControl);
  if (AControl->FShown) EraseInZOrder(FShowing, AControl);
  AControl->FShown = false;
  // Searched from the end and indexed again only when next asked: a parent
  // losing all its children one by one, last first, while it is destroyed
  // must not pay for each.
  if (auto at = std::find(FTabList.rbegin(), FTabList.rend(), AControl); at != FTabList.rend()) {
    // std::next(at).base() turns the reverse iterator into a forward one for the same element.
    FTabList.erase(std::next(at).base());
    FTabIndexStale = true;
  }
  AControl->FParent = nullptr;
  // An aligned control leaving frees its space, so the remaining siblings are realigned.
  if (AControl->FAlign != alNone) AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* AControl) {
  // Children moved by this control's own alignment need no second pass.
  if (FAligning) return;
  // Loading ends with a Realign, and so does the outermost EnableAlign.
  if (FAlignLevel > 0 || InState(csLoading) || InState(csDestroying)) return;
  // Cleared again on the exception path as well, or alignment of this control would stop for good.
  FAligning = true;
  try {
    AlignControls(AControl, AlignRect());
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::EnableAlign() {
  // Calls beyond the matching count leave the level at 0 and realign nothing.
  if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

namespace {

// The order of controls of one alignment: by their position, so that
// dragging an aligned control past another swaps them.
bool InsertBefore(const TControl* c1, const TControl* c2, TAlign align) {
  switch (align) {
    case alTop: return c1->Top() < c2->Top();
    // Bottom and right groups compare far edges with >=, so the control reaching further goes
    // first and is placed at the outer edge. Near-edge groups compare with <, so on a tie the
    // control already in the list stays first.
    case alBottom: return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
    case alLeft: return c1->Left() < c2->Left();
    case alRight: return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
    default: return false;
  }
}

// Places one control and takes its space from Rect. A control larger than
// what is left keeps its size and sticks out (a right-aligned bar wider than
// its parent loses its left part); the space left never turns negative.
void PlaceAligned(TControl* c, TAlign align, TRect& rect) {
  switch (align) {
    case alTop:
      // A 200x100 rect with a 30-high top control places it at (0,0,200,30) and leaves Top 30; a
      // 150-high one leaves Top clamped to 100. The height is read back after SetBounds, so the
      // size limits count.
      c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
      rect.Top = std::min(rect.Top + c->Height(), rect.Bottom);
      break;
    case alBottom:
      c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
      rect.Bottom = std::max(rect.Bottom - c->Height(), rect.Top);
      break;
    case alLeft:
      c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
      rect.Left = std::min(rect.Left + c->Width(), rect.Right);
      break;
    case alRight:
      c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
      rect.Right = std::max(rect.Right - c->Width(), rect.Left);
      break;
    case alClient: c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); break;
    case alNone: break;
  }
}

}  // namespace

void TWinControl::AlignControls(TControl* AControl, TRect Rect) {
  // An inverted rectangle is flattened to zero width or height before anything is placed.
  Rect.Right = std::max(Rect.Right, Rect.Left);
  Rect.Bottom = std::max(Rect.Bottom, Rect.Top);
  // The shown aligned controls (hidden ones are not even looked at), placed
  // alignment by alignment in the platform's order.
  std::vector<TControl*> aligned;
  for (TControl* c : FShowing)
    if (c->Align() != alNone && c != AControl) aligned.push_back(c);
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    // The control that asked starts its group, and the other controls are sorted around it by
    // position; a hidden one is left out.
    if (AControl && AControl->Align() == align && AControl->Visible()) list.push_back(AControl);
    for (TControl* c : aligned) {
      if (c->Align() != align) continue;
      // Client controls all take the same space: their order is their own.
      auto at = align == alClient ? list.end() : list.begin();
      while (at != list.end() && !InsertBefore(c, *at, align)) ++at;
      list.insert(at, c);
    }
    // Each group is placed in order from what the earlier groups left, so top and bottom controls
    // span the full width and left and right ones only the height between them.
    for (TControl* c : list) PlaceAligned(c, align, Rect);
  }
}

void TWinControl::Resized() {
  // While a form is read its controls note their places; they are anchored
  // when loading ends.
  if (!InState(csLoading)) AnchorControls();
  // Realign comes after the anchors, so aligned controls take their space from the new client
  // area.
  Realign();
  TControl::Resized();
}

void TWinControl::AnchorControls() {
  const int width = ClientWidth();
  const int height = ClientHeight();
  for (TControl* c : FControls)
    if (c->FAnchors != DefaultAnchors && c->FAlign == alNone) c->ApplyAnchors(width, height);
}

void TWinControl::FontChanged() {
  // Each child adopts the new font only if it follows its parent's font.
  for (TControl* c : FControls) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  for (TControl* c : FControls) c->ParentColorChanged();
}

void TWinControl::VisibleChanged() {
  // A windowed control that is hidden or disabled gives up the focus through its form; RemoveFocus
  // leaves a form itself alone.
  if (!Visible()) RemoveFocus();
  TControl::VisibleChanged();
}

void TWinControl::EnabledChanged() {
  if (!Enabled()) RemoveFocus();
  TControl::EnabledChanged();
}

void TWinControl::RemoveFocus() {
  if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this);
}

int TWinControl::TabOrder() const {
  // While loading, the value read is reported until Loaded settles the real order.
  if (FTabOrderRead >= 0) return FTabOrderRead;
  if (!Parent()) return -1;
  if (Parent()->FTabIndexStale) Parent()->ReindexTabList();
  return FTabIndex;
}

void TWinControl::SetTabOrder(int Value) {
  // While a form description is read, siblings arrive in any order: their
  // places are settled together when loading ends.
  if (InState(csLoading)) {
    // A negative value read is kept as 0, since -1 marks no value read.
    FTabOrderRead = std::max(Value, 0);
    return;
  }
  if (!Parent()) return;
  auto& list = Parent()->FTabList;
  auto current = std::find(list.begin(), list.end(), this);
  if (current == list.end()) return;
  list.erase(current);
  // A value past the end puts the control last: with two siblings left in the list, 9 becomes 2.
  int place = std::clamp(Value, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + place, this);
  Parent()->ReindexTabList();
}

void TWinControl::ReindexTabList() const {
  for (std::size_t i = 0; i < FTabList.size(); ++i) FTabList[i]->FTabIndex = static_cast<int>(i);
  FTabIndexStale = false;
}

void TWinControl::UpdateShowing(TControl* AControl) {
  // The control is always taken out and, if visible, re-inserted at its FZ; upper_bound puts it
  // after any equal stamp.
  if (AControl->FShown) EraseInZOrder(FShowing, AControl);
  AControl->FShown = AControl->Visible();
  if (!AControl->FShown) return;
  auto at = std::upper_bound(FShowing.begin(), FShowing.end(), AControl,
                             [](const TControl* a, const TControl* b) { return a->FZ < b->FZ; });
  FShowing.insert(at, AControl);
}

void TWinControl::FixupTabList() {
  std::vector<std::pair<int, TWinControl*>> keyed;
  for (std::size_t i = 0; i < FTabList.size(); ++i) {
    TWinControl* c = FTabList[i];
    // A control with a read tab order is keyed by it; the others keep their current index. The
    // stable sort keeps list order on ties: A, B and C with read orders 2, none and 0 get keys 2,
    // 1 and 0 and end up as C, B, A.
    keyed.emplace_back(c->FTabOrderRead >= 0 ? c->FTabOrderRead : static_cast<int>(i), c);
    // Cleared so that TabOrder reports the settled index from now on.
    c->FTabOrderRead = -1;
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) FTabList[i] = keyed[i].second;
  ReindexTabList();
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  // Depth first, each control followed by its own tab list, with hidden and disabled controls
  // included, unlike CollectFocusable.
  for (TWinControl* c : FTabList) {
    List.push_back(c);
    c->GetTabOrderList(List);
  }
}

namespace {

// The tab order of the controls that may take the focus: hidden or disabled
// controls cannot, nor can anything they hold, so only the shown children
// are looked at (a wizard's hidden pages not at all).
void CollectFocusable(const std::vector<TControl*>& Showing, std::vector<TWinControl*>& List) {
  std::vector<TWinControl*> open;
  for (TControl* c : Showing)
    if (auto* win = dynamic_cast<TWinControl*>(c); win && win->Enabled()) open.push_back(win);
  std::sort(open.begin(), open.end(),
            [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (TWinControl* win : open) {
    List.push_back(win);
    CollectFocusable(win->ShownControls(), List);
  }
}

}  // namespace

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> list;
  CollectFocusable(FShowing, list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), CurControl) - list.begin());
  // A CurControl not found among the candidates starts the walk just outside the list, so the
  // first step goes to the first entry going forward or to the last going back.
  if (start == count) start = GoForward ? count - 1 : 0;
  int i = start;
  // Every entry is tried once, ending with the starting one, so CurControl itself is returned when
  // nothing else qualifies.
  do {
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* c = list[static_cast<std::size_t>(i)];
    if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this)) return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // Without the tab-stop check, only direct children of this control may be chosen.
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
}

bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // The form's own visibility and Enabled are not checked, and a form asked about itself passes.
  for (const TControl* c = this; c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm(this);
  // A control that is not under a form cannot take the focus.
  if (!form) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  form->FocusControl(this);
}

bool TWinControl::Focused() const {
  TCustomForm* form = GetParentForm(this);
  // Being the form's focused control is not enough: the form must also be active.
  return form && form->Active() && form->FocusedControl() == this;
}

bool TWinControl::WantsKey(TKeyCode, TShiftState) const { return false; }

void TWinControl::KeyDown(TKeyCode&, TShiftState) {}

// Null once the referenced component has been destroyed, through TComponentRef.
TWinControl* TWinControl::KeyBuddy() const { return static_cast<TWinControl*>(FKeyBuddy.Get()); }

void TWinControl::KeyPress(std::string_view) {}

void TWinControl::DoEnter() {
  if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
  if (FOnExit) FOnExit(this);
}

void TWinControl::FocusByMouse() {
  if (!TakesFocusOnClick() || !CanFocus()) return;
  // csLButtonDown is held only while SetFocus runs and is cleared on every exit, exception
  // included; each change invalidates the control.
  SetControlState(csLButtonDown, true);
  try {
    SetFocus();
  } catch (...) {
    SetControlState(csLButtonDown, false);
    throw;
  }
  SetControlState(csLButtonDown, false);
}

void TWinControl::MouseClick(TPoint Pos) {
  // The focus moves before the click is handled.
  FocusByMouse();
  TControl::MouseClick(Pos);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TControl* c : FControls)
    if (c->Owner() == Root) Proc(c);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // The children read with this control are ordered by the tab orders read for them.
  FixupTabList();
  // A control read onto a parent that was not being read places itself.
  if (FTabOrderRead >= 0) {
    int order = FTabOrderRead;
    FTabOrderRead = -1;
    SetTabOrder(order);
  }
  // Anchoring and alignment were held back during loading (Resized skipped the anchors and
  // AlignControl returned early), so both run once here.
  AnchorControls();
  Realign();
}

}  // namespace vcl
