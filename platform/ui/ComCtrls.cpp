/*
 * Implements the common controls: a page control with its tab sheets, a progress bar, a track bar,
 * an up-down control and a status bar with panels, each with the properties a form reads and
 * writes. A tab sheet and its page control keep two links in step: the sheet's FPageControl and
 * the control's FPages/FActivePage. TTabSheet::SetParent changes both through InsertPage and
 * RemovePage, and each destructor cuts the link so the other side never calls back into a dead
 * object. The range controls store Min, Max and Position as read while loading and clamp them only
 * in Loaded. Each control also reports its state as script lines.
 */
#include "platform/ui/ComCtrls.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Published.h"
#include "platform/ui/Script.h"

namespace vcl {

namespace {

// Each name sits at the index of its enumerator, since names are turned into values and back by
// position (see IdentOf and PanelsToValue); the order must match the enum's.
const TEnumNames& ProgressOrientationNames() {
  static const TEnumNames names = {"pbHorizontal", "pbVertical"};
  return names;
}
const TEnumNames& TrackOrientationNames() {
  static const TEnumNames names = {"trHorizontal", "trVertical"};
  return names;
}
const TEnumNames& TickStyleNames() {
  static const TEnumNames names = {"tsNone", "tsAuto", "tsManual"};
  return names;
}
const TEnumNames& TickMarkNames() {
  static const TEnumNames names = {"tmBottomRight", "tmTopLeft", "tmBoth"};
  return names;
}
const TEnumNames& AlignButtonNames() {
  static const TEnumNames names = {"udLeft", "udRight"};
  return names;
}
const TEnumNames& UDOrientationNames() {
  static const TEnumNames names = {"udHorizontal", "udVertical"};
  return names;
}
const TEnumNames& PanelBevelNames() {
  static const TEnumNames names = {"pbNone", "pbLowered", "pbRaised"};
  return names;
}

// Used with Stored(): the predicate answers false for every object, so the property is never
// written to a form.
auto NotStored() {
  return [](const TObject&) { return false; };
}

// The size of text in the control's font, where a display can tell it; a
// rough guess otherwise, so that tabs still have a place without a display.
TSize TextSize(const TControl& c, std::string_view text) {
  std::optional<TSize> extent = TextExtent(*c.Font(), text);
  if (extent) return *extent;
  return {static_cast<int>(text.size()) * 6, 13};
}

}  // namespace

// ---- TTabSheet -------------------------------------------------------------------

VCL_PUBLISHED(TTabSheet) {
  // The page control places its pages: their bounds are not the form's to say.
  p.Integer("Left", &TControl::Left, &TControl::SetLeft).Stored(NotStored());
  p.Integer("Top", &TControl::Top, &TControl::SetTop).Stored(NotStored());
  p.Integer("Width", &TControl::Width, &TControl::SetWidth).Stored(NotStored());
  p.Integer("Height", &TControl::Height, &TControl::SetHeight).Stored(NotStored());
  published::Caption(p);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  p.Integer("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(0);
  // PageControl and PageIndex are left out because GetChildren already writes the pages under
  // their page control, in page order.
  p.Reference("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl).Stored(NotStored());
  p.Integer("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(NotStored());
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  p.Boolean("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
  published::OnDrag(p);
  published::OnFocus(p);
  p.Event("OnHide", &TTabSheet::OnHide, &TTabSheet::SetOnHide);
  published::OnResize(p);
  p.Event("OnShow", &TTabSheet::OnShow, &TTabSheet::SetOnShow);
}

// A new sheet starts hidden at a placeholder size; InsertPage gives it the display area and
// decides whether it shows.
TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  SetVisible(false);
  SetBounds(0, 0, 185, 41);
}

// Takes the sheet out of FPages so the control keeps no dangling pointer. When the page control
// itself is being destroyed, it has already nulled FPageControl, so this does nothing.
TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

// Goes through SetParent, so the parent and the page list can never disagree.
void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

// Order matters. The sheet leaves its old control first, while it is still in FPages, so the
// active page can hand over to a neighbour. Only then is it reparented, and it joins the new
// parent's pages only if that parent is a TPageControl; any other parent leaves FPageControl null.
void TTabSheet::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  if (FPageControl) FPageControl->RemovePage(this);
  TWinControl::SetParent(AParent);
  if (auto* pages = dynamic_cast<TPageControl*>(AParent)) pages->InsertPage(this);
}

// The position among all pages, hidden tabs included; -1 without a page control.
int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (FPageControl) FPageControl->MovePage(this, Value);
}

// The position among the shown tabs only: -1 when the tab is hidden or there is no page control.
int TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  std::vector<TTabSheet*> shown = FPageControl->VisiblePages();
  return static_cast<int>(std::find(shown.begin(), shown.end(), this) - shown.begin());
}

// FTabVisible is set before FindNextPage runs, so the search skips this sheet. If no other tab is
// shown it returns null and no page stays active.
void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  if (!FPageControl) return;
  // A page whose tab goes cannot stay the page shown.
  if (!Value && FPageControl->FActivePage == this)
    FPageControl->SetActivePage(FPageControl->FindNextPage(this, true));
  FPageControl->Invalidate();
}

void TTabSheet::TextChanged() {
  if (FPageControl) FPageControl->Invalidate();
}

// OnShow and OnHide stay silent while the form is read or the sheet is destroyed.
void TTabSheet::VisibleChanged() {
  TWinControl::VisibleChanged();
  if (InState(csLoading) || InState(csDestroying)) return;
  if (Visible() && FOnShow) FOnShow(this);
  if (!Visible() && FOnHide) FOnHide(this);
}

// ---- TPageControl ----------------------------------------------------------------

VCL_PUBLISHED(TPageControl) {
  p.Reference("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  published::Align(p);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  p.Boolean("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).Default(false);
  p.Boolean("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(false);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  p.Integer("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).Default(0);
  published::TabOrder(p);
  p.Enum("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition, TabPositionNames()).Default(tpTop);
  published::TabStop(p, true);
  p.Integer("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth).Default(0);
  published::Visible(p);
  p.Event("OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange);
  p.Event("OnChanging", &TPageControl::OnChanging, &TPageControl::SetOnChanging);
  published::OnDrag(p);
  published::OnFocus(p);
  published::OnResize(p);
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
}

// A sheet's destructor calls RemovePage only while FPageControl is set. Clearing it here keeps the
// sheets, destroyed later as children, from calling into this half-destroyed control.
TPageControl::~TPageControl() {
  // The pages go with the children, after this part of the control.
  for (TTabSheet* page : FPages) page->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

// Raises EListError for an index outside 0..PageCount()-1.
TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FPages[static_cast<std::size_t>(Index)];
}

// Goes by TabVisible, not by Visible: every sheet but the active one is hidden anyway.
std::vector<TTabSheet*> TPageControl::VisiblePages() const {
  std::vector<TTabSheet*> shown;
  for (TTabSheet* page : FPages)
    if (page->TabVisible()) shown.push_back(page);
  return shown;
}

// FPageControl must be set before SetActivePage, which ignores pages of other controls. The first
// page with a shown tab becomes active; every later page is hidden unless it is already the active
// one.
void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  Page->FPageControl = this;
  Page->SetBoundsRect(DisplayRect());
  if (!FActivePage && Page->TabVisible())
    SetActivePage(Page);
  else
    Page->SetVisible(Page == FActivePage);
  Invalidate();
}

// Sets FActivePage directly instead of calling SetActivePage, so no focus moves and no equality
// check gets in the way.
void TPageControl::RemovePage(TTabSheet* Page) {
  // The page shown hands over to its neighbour first, while it still has a place.
  if (FActivePage == Page) {
    // FindNextPage can come back to Page itself, for example when it is the only page with a shown
    // tab; then nothing stays active.
    TTabSheet* next = FindNextPage(Page, true);
    FActivePage = next == Page ? nullptr : next;
    ShowActive();
  }
  std::erase(FPages, Page);
  Page->FPageControl = nullptr;
  Invalidate();
}

// Index is clamped after the removal, so it runs from 0 to the new count. With 3 pages, moving one
// to 10 makes it last (index 2). The active page does not change.
void TPageControl::MovePage(TTabSheet* Page, int Index) {
  auto at = std::find(FPages.begin(), FPages.end(), Page);
  if (at == FPages.end()) return;
  FPages.erase(at);
  Index = std::clamp(Index, 0, PageCount());
  FPages.insert(FPages.begin() + Index, Page);
  Invalidate();
}

// Null is allowed and shows no page. A page of another control is ignored. Nothing here asks
// OnChanging or fires OnChange; ChangeByUser does that.
void TPageControl::SetActivePage(TTabSheet* Value) {
  if (Value && Value->FPageControl != this) return;
  if (FActivePage == Value) return;
  TCustomForm* form = GetParentForm(this);
  // The focus inside the page that goes moves to the page that comes.
  const bool focusWithin = form && FActivePage && FActivePage->ContainsControl(form->FocusedControl());
  FActivePage = Value;
  ShowActive();
  if (focusWithin && Value) {
    // The first tab stop on the new page takes the focus; if the page has none, the page control
    // takes it so focus does not stay on a hidden control.
    if (TWinControl* first = Value->FindNextControl(nullptr, true, true, false))
      first->SetFocus();
    else if (CanFocus())
      SetFocus();
  }
}

void TPageControl::ShowActive() {
  // The page that comes shows before the one that goes hides: the focus never
  // falls through to nothing in between.
  if (FActivePage) {
    // The bounds are set again each time, since the tab size or position may have changed while
    // this page was hidden.
    FActivePage->SetBoundsRect(DisplayRect());
    FActivePage->SetVisible(true);
    FActivePage->BringToFront();
  }
  for (TTabSheet* page : FPages)
    if (page != FActivePage) page->SetVisible(false);
  Invalidate();
}

int TPageControl::TabIndex() const { return FActivePage ? FActivePage->TabIndex() : -1; }

// Value counts shown tabs only; out-of-range values do nothing.
void TPageControl::SetTabIndex(int Value) {
  std::vector<TTabSheet*> shown = VisiblePages();
  if (Value < 0 || Value >= static_cast<int>(shown.size())) return;
  SetActivePage(shown[static_cast<std::size_t>(Value)]);
}

// Searches round the list from CurrentPage for the next page with a shown tab. The last step comes
// back to CurrentPage itself; null means no tab is shown.
TTabSheet* TPageControl::FindNextPage(TTabSheet* CurrentPage, bool GoForward) const {
  if (FPages.empty()) return nullptr;
  const int count = PageCount();
  int start = static_cast<int>(std::find(FPages.begin(), FPages.end(), CurrentPage) - FPages.begin());
  // When CurrentPage is not in the list (for example null), the start is set so the first step
  // lands on index 0 going forward or on the last index going back. With 4 pages going back from
  // index 1, the search visits 0, 3, 2 and then 1.
  if (start == count) start = GoForward ? count - 1 : 0;
  for (int step = 1; step <= count; ++step) {
    TTabSheet* page = FPages[static_cast<std::size_t>((start + (GoForward ? step : count - step)) % count)];
    if (page->TabVisible()) return page;
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
  TTabSheet* next = FindNextPage(FActivePage, GoForward);
  if (next && next != FActivePage) ChangeByUser(next);
}

// Every change the user makes comes through here. OnChanging can veto by clearing allow, and
// OnChange runs after the switch. Returns false when nothing changed.
bool TPageControl::ChangeByUser(TTabSheet* Page) {
  if (!Page || Page == FActivePage) return false;
  bool allow = true;
  if (FOnChanging) FOnChanging(this, allow);
  if (!allow) return false;
  SetActivePage(Page);
  if (FOnChange) FOnChange(this);
  return true;
}

// A value below zero becomes 0, which means the size comes from the text. Realign makes
// AlignControls give the pages the new display area.
void TPageControl::SetTabHeight(int Value) {
  FTabHeight = std::max(Value, 0);
  Realign();
  Invalidate();
}

void TPageControl::SetTabWidth(int Value) {
  FTabWidth = std::max(Value, 0);
  Realign();
  Invalidate();
}

const TEnumNames& TabPositionNames() {
  static const TEnumNames names = {"tpTop", "tpBottom", "tpLeft", "tpRight"};
  return names;
}

void TPageControl::SetTabPosition(TTabPosition Value) {
  if (FTabPosition == Value) return;
  FTabPosition = Value;
  Realign();
  Invalidate();
}

namespace {

constexpr int kTabInset = 2;  // the first tab's distance from the edges

}  // namespace

namespace {

bool Sideways(TTabPosition Position) { return Position == tpLeft || Position == tpRight; }

}  // namespace

// With tabs on top or bottom this is a tab's height: TabHeight, or the text height plus 5. With
// tabs on a side it is the width: TabWidth, or the widest caption plus 12. With no display, a side
// caption "General" gives 7*6+12 = 54.
int TPageControl::TabDepth() const {
  if (!Sideways(FTabPosition)) return FTabHeight > 0 ? FTabHeight : TextSize(*this, "Ag").cy + 5;
  if (FTabWidth > 0) return FTabWidth;
  int widest = 0;
  for (TTabSheet* page : VisiblePages()) widest = std::max(widest, TextSize(*this, StripHotkey(page->Caption())).cx);
  return widest + 12;
}

TRect TPageControl::TabsRect() const {
  // The strip includes the inset and is clamped to the control. With tabs on top and a depth of
  // 18, it covers rows 0 to 20.
  const int depth = kTabInset + TabDepth();
  switch (FTabPosition) {
    case tpBottom: return {0, std::max(Height() - depth, 0), Width(), Height()};
    case tpLeft: return {0, 0, std::min(depth, Width()), Height()};
    case tpRight: return {std::max(Width() - depth, 0), 0, Width(), Height()};
    default: return {0, 0, Width(), std::min(depth, Height())};
  }
}

// A single row or column, with no wrapping. The loop always ends because Index was checked against
// the shown tabs. With no display, captions "One" and "Two" are each 3*6+12 = 30 wide, so tab 1
// starts at 2+30 = 32.
TRect TPageControl::TabRect(int Index) const {
  std::vector<TTabSheet*> shown = VisiblePages();
  if (Index < 0 || Index >= static_cast<int>(shown.size())) return {};
  const int depth = TabDepth();
  if (Sideways(FTabPosition)) {
    // One below the other, each a line of text high.
    const int height = FTabHeight > 0 ? FTabHeight : TextSize(*this, "Ag").cy + 5;
    const int left = FTabPosition == tpLeft ? kTabInset : Width() - kTabInset - depth;
    return Bounds(left, kTabInset + Index * height, depth, height);
  }
  const int top = FTabPosition == tpBottom ? Height() - kTabInset - depth : kTabInset;
  int left = kTabInset;
  for (int i = 0;; ++i) {
    const int width = FTabWidth > 0 ? FTabWidth : TextSize(*this, StripHotkey(shown[static_cast<std::size_t>(i)]->Caption())).cx + 12;
    if (i == Index) return Bounds(left, top, width, depth);
    left += width;
  }
}

// Recomputes every tab's rectangle for each call; returns -1 off the tabs.
int TPageControl::IndexOfTabAt(TPoint Pos) const {
  const int count = static_cast<int>(VisiblePages().size());
  for (int i = 0; i < count; ++i)
    if (TabRect(i).Contains(Pos)) return i;
  return -1;
}

// Keeps 4 pixels inside the border and 4 from the tab strip. On a 289 by 193 control with tabs on
// top and a strip ending at 20, this gives {4, 24, 285, 189}. The last two lines keep the size
// from going negative on a tiny control.
TRect TPageControl::DisplayRect() const {
  const TRect tabs = TabsRect();
  TRect r{4, 4, Width() - 4, Height() - 4};
  switch (FTabPosition) {
    case tpBottom: r.Bottom = tabs.Top - 4; break;
    case tpLeft: r.Left = tabs.Right + 4; break;
    case tpRight: r.Right = tabs.Left - 4; break;
    default: r.Top = tabs.Bottom + 4; break;
  }
  r.Right = std::max(r.Right, r.Left);
  r.Bottom = std::max(r.Bottom, r.Top);
  return r;
}

// Every page gets the display area whatever its own Align says; then the base class aligns the
// children within that same area.
void TPageControl::AlignControls(TControl* AControl, TRect) {
  for (TTabSheet* page : FPages) page->SetBoundsRect(DisplayRect());
  TWinControl::AlignControls(AControl, DisplayRect());
}

// Click runs even when the press misses every tab.
void TPageControl::MouseClick(TPoint Pos) {
  FocusByMouse();
  const int index = IndexOfTabAt(Pos);
  if (index >= 0) ChangeByUser(VisiblePages()[static_cast<std::size_t>(index)]);
  Click();
}

bool TPageControl::WantsKey(TKeyCode Key, TShiftState Shift) const {
  bool arrow = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
  return arrow && Shift.Empty();
}

// With no active page, TabIndex() is -1: Right or Down then picks the first tab, and Left or Up
// gives -2, which is ignored.
void TPageControl::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (!WantsKey(Key, Shift)) return;
  const bool forward = Key == VK_RIGHT || Key == VK_DOWN;
  Key = 0;
  // The arrows stop at the ends; only Ctrl+Tab goes round.
  std::vector<TTabSheet*> shown = VisiblePages();
  const int index = TabIndex() + (forward ? 1 : -1);
  if (index >= 0 && index < static_cast<int>(shown.size())) ChangeByUser(shown[static_cast<std::size_t>(index)]);
}

// Only Ctrl+Tab without Alt, and only while the focus is on this control or inside one of its
// pages; Shift reverses the direction. It wraps around through SelectNextPage.
bool TPageControl::DialogKey(TKeyCode Key, TShiftState Shift) {
  if (Key != VK_TAB || !Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || !EnabledInForm()) return false;
  TCustomForm* form = GetParentForm(this);
  if (!form || !ContainsControl(form->FocusedControl())) return false;
  SelectNextPage(!Shift.Contains(ssShift));
  return true;
}

// A tab caption's accelerator changes the page and pulls the focus onto the control if it was
// elsewhere. The key is used up even when OnChanging vetoes the change; in that case the focus
// does not move.
bool TPageControl::DialogChar(TKeyCode Key) {
  if (!CanFocus()) return false;
  for (TTabSheet* page : VisiblePages())
    if (IsAccel(Key, page->Caption())) {
      if (ChangeByUser(page) || page == FActivePage) {
        if (!ContainsControl(GetParentForm(this)->FocusedControl())) SetFocus();
      }
      return true;
    }
  return false;
}

void TPageControl::ScriptLines(std::vector<std::string>& Lines) const {
  for (TTabSheet* page : VisiblePages())
    Lines.push_back("tab " + ScriptQuoted(page->Caption()) + (page == FActivePage ? " active" : ""));
}

std::vector<std::string> TPageControl::ScriptItems() const {
  std::vector<std::string> items;
  for (TTabSheet* page : VisiblePages()) items.push_back(page->Caption());
  return items;
}

// Index counts shown tabs; it is treated as a user change, so OnChanging can still refuse it.
void TPageControl::SelectItem(int Index) {
  FocusByMouse();
  std::vector<TTabSheet*> shown = VisiblePages();
  if (Index >= 0 && Index < static_cast<int>(shown.size())) ChangeByUser(shown[static_cast<std::size_t>(Index)]);
}

void TPageControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // The pages in their order, which is the order they are read back in.
  for (TTabSheet* page : FPages)
    if (page->Owner() == Root) Proc(page);
  // The pages were listed above, so they are skipped here to avoid listing them twice. Only
  // children owned by Root are listed.
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Owner() == Root && !dynamic_cast<TTabSheet*>(c)) Proc(c);
  }
}

// While loading, pages and ActivePage arrive in any order; this sets visibility and bounds once
// for the final state.
void TPageControl::Loaded() {
  TWinControl::Loaded();
  ShowActive();
}

// ---- TProgressBar ----------------------------------------------------------------

VCL_PUBLISHED(TProgressBar) {
  published::Align(p);
  published::DragMode(p);
  published::Enabled(p);
  p.Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
  p.Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
  p.Enum("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation, ProgressOrientationNames())
      .Default(pbHorizontal);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  p.Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
  published::ShowHint(p);
  p.Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).Default(false);
  p.Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
  published::TabOrder(p);
  published::TabStop(p, false);
  published::Visible(p);
  published::OnDrag(p);
  published::OnFocus(p);
}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 150, 16); }

// While a form is read the bounds and the position come in any order: they
// are brought in line when loading ends.
void TProgressBar::SetMin(int Value) {
  // Raising Max to Min keeps the range ordered: Min 50 with Max 20 makes Max 50 and moves the
  // position to 50.
  FMin = Value;
  if (InState(csLoading)) return;
  FMax = std::max(FMax, FMin);
  SetPosition(FPosition);
  Invalidate();
}

void TProgressBar::SetMax(int Value) {
  FMax = Value;
  if (InState(csLoading)) return;
  FMin = std::min(FMin, FMax);
  SetPosition(FPosition);
  Invalidate();
}

void TProgressBar::SetPosition(int Value) {
  // The upper bound max(FMin, FMax) keeps std::clamp's low <= high precondition even if the bounds
  // are out of order. While loading, any value is stored as given.
  if (!InState(csLoading)) Value = std::clamp(Value, FMin, std::max(FMin, FMax));
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
}

// Runs no setters, so no repaint or events: Max is raised to Min, then the position is clamped.
void TProgressBar::Loaded() {
  TWinControl::Loaded();
  FMax = std::max(FMax, FMin);
  FPosition = std::clamp(FPosition, FMin, FMax);
}

// Clamps at the ends rather than wrapping, unlike StepIt.
void TProgressBar::StepBy(int Delta) { SetPosition(FPosition + Delta); }

// Wraps around: with a range of 0..100 and Step 10, position 95 becomes 105 and then 5. With Step
// -10, position 3 becomes -7 and then 93. A step longer than the range can still overshoot, and
// SetPosition then clamps it.
void TProgressBar::StepIt() {
  int next = FPosition + FStep;
  if (next > FMax) next = FMin + (next - FMax);
  if (next < FMin) next = FMax - (FMin - next);
  SetPosition(next);
}

void TProgressBar::SetSmooth(bool Value) {
  FSmooth = Value;
  Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
  FOrientation = Value;
  Invalidate();
}

void TProgressBar::ScriptStates(std::string& States) const { States += " position=" + std::to_string(FPosition); }

// ---- TTrackBar -------------------------------------------------------------------

VCL_PUBLISHED(TTrackBar) {
  published::Align(p);
  published::DragMode(p);
  published::Enabled(p);
  p.Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
  p.Integer("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1);
  p.Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
  p.Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0);
  p.Enum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation, TrackOrientationNames())
      .Default(trHorizontal);
  p.Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  p.Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, true);
  p.Integer("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength).Default(20);
  p.Enum("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks, TickMarkNames()).Default(tmBottomRight);
  p.Enum("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle, TickStyleNames()).Default(tsAuto);
  published::Visible(p);
  p.Event("OnChange", &TTrackBar::OnChange, &TTrackBar::SetOnChange);
  published::OnDrag(p);
  published::OnFocus(p);
  published::OnKeyDown(p);
}

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

void TTrackBar::SetMin(int Value) {
  FMin = Value;
  if (InState(csLoading)) return;
  FMax = std::max(FMax, FMin);
  SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::SetMax(int Value) {
  FMax = Value;
  if (InState(csLoading)) return;
  FMin = std::min(FMin, FMax);
  SetPosition(FPosition);
  Invalidate();
}

// OnChange runs only for a real change and never while loading; Loaded's clamp does not run it.
void TTrackBar::SetPosition(int Value) {
  if (!InState(csLoading)) Value = std::clamp(Value, FMin, std::max(FMin, FMax));
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
  if (FOnChange && !InState(csLoading)) FOnChange(this);
}

void TTrackBar::Loaded() {
  TWinControl::Loaded();
  FMax = std::max(FMax, FMin);
  FPosition = std::clamp(FPosition, FMin, FMax);
}

// Swapping Width and Height keeps a 150 by 45 bar 45 by 150 when it turns upright. While loading,
// the bounds read are kept as they are.
void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  // Turning the bar turns its bounds with it, as the platform's does.
  if (!InState(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TTrackBar::SetFrequency(int Value) {
  // Kept at least 1.
  FFrequency = std::max(Value, 1);
  Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
  FTickStyle = Value;
  Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
  FTickMarks = Value;
  Invalidate();
}

void TTrackBar::SetThumbLength(int Value) {
  // Kept at least 8 pixels.
  FThumbLength = std::max(Value, 8);
  Invalidate();
}

namespace {

constexpr int kTrackMargin = 8;     // from the ends of the control to the channel
constexpr int kThumbHalfWidth = 5;  // the thumb is 11 pixels wide along the channel

}  // namespace

// The thumb stands across the channel; ticks take the side(s) TickMarks names.
TRect TTrackBar::ThumbRect() const {
  // The thumb sits 8 pixels in from the edge, or 12 when ticks take the top or left side. Example:
  // 150 wide, range 0..10, position 5: OffsetOf gives 74, so the thumb spans x 69 to 79.
  const int centre = OffsetOf(FPosition);
  int across = kTrackMargin;
  if (FTickMarks == tmTopLeft) across += 4;
  return Vertical() ? Bounds(across, centre - kThumbHalfWidth, FThumbLength, 2 * kThumbHalfWidth + 1)
                    : Bounds(centre - kThumbHalfWidth, across, 2 * kThumbHalfWidth + 1, FThumbLength);
}

// The channel is 4 pixels thick, centred across on the thumb, and runs from margin to margin along
// the bar.
TRect TTrackBar::ChannelRect() const {
  const TRect thumb = ThumbRect();
  const int length = Vertical() ? Height() : Width();
  const int middle = Vertical() ? thumb.Left + thumb.Width() / 2 : thumb.Top + thumb.Height() / 2;
  return Vertical() ? TRect{middle - 2, kTrackMargin, middle + 2, length - kTrackMargin}
                    : TRect{kTrackMargin, middle - 2, length - kTrackMargin, middle + 2};
}

// Maps a value linearly onto the channel. first = 13, and span is the length minus 27. The product
// is done in long long so wide ranges cannot overflow. An empty range puts the thumb at the start.
int TTrackBar::OffsetOf(int Value) const {
  const int length = Vertical() ? Height() : Width();
  const int first = kTrackMargin + kThumbHalfWidth;
  const int span = std::max(length - 2 * first - 1, 0);
  const int range = FMax - FMin;
  if (range <= 0) return first;
  return first + static_cast<int>(static_cast<long long>(Value - FMin) * span / range);
}

// The inverse of OffsetOf, rounded to the nearest value by adding span/2. At 74 pixels on the bar
// above: (61*10+61)/123 = 5. Points past either end give Min or Max, and span is at least 1 so the
// division is safe.
int TTrackBar::PositionAt(TPoint Pos) const {
  const int length = Vertical() ? Height() : Width();
  const int first = kTrackMargin + kThumbHalfWidth;
  const int span = std::max(length - 2 * first - 1, 1);
  const int range = FMax - FMin;
  const long long offset = std::clamp(Along(Pos) - first, 0, span);
  return FMin + static_cast<int>((offset * range + span / 2) / span);
}

// A press drags the thumb; what a click does comes with the click, so that a
// display that sends only clicks (a terminal) and one that sends the press
// and the release as well (a window) page alike.
void TTrackBar::MouseDown(TMouseButton Button, TShiftState, TPoint Pos) {
  if (Button != mbLeft) return;
  FocusByMouse();
  if (!ThumbRect().Contains(Pos)) return;
  FDragging = true;
  // FGrab is how far from the thumb's centre the press landed, so dragging keeps the thumb under
  // that point instead of jumping to centre it.
  FGrab = Along(Pos) - OffsetOf(FPosition);
}

void TTrackBar::MouseMove(TShiftState, TPoint Pos) {
  if (!FDragging) return;
  // The grab offset comes off only the coordinate along the bar.
  TPoint at = Vertical() ? TPoint{Pos.X, Pos.Y - FGrab} : TPoint{Pos.X - FGrab, Pos.Y};
  SetPosition(PositionAt(at));
}

// One last move to the release point, then dragging stops.
void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, TPoint Pos) {
  if (Button != mbLeft) return;
  MouseMove(Shift, Pos);
  FDragging = false;
}

// A click off the thumb moves one PageSize towards the click. A click on the thumb does nothing,
// since dragging comes from the press.
void TTrackBar::MouseClick(TPoint Pos) {
  FocusByMouse();
  if (!ThumbRect().Contains(Pos)) SetPosition(FPosition + (Along(Pos) < OffsetOf(FPosition) ? -FPageSize : FPageSize));
}

bool TTrackBar::WantsKey(TKeyCode Key, TShiftState Shift) const {
  if (Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) return false;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: return true;
    default: return false;
  }
}

// WantsKey lets only eight keys through, so the default branch is End. Setting Key to 0 marks the
// key as used.
void TTrackBar::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (!WantsKey(Key, Shift)) return;
  switch (Key) {
    case VK_LEFT:
    case VK_UP: SetPosition(FPosition - FLineSize); break;
    case VK_RIGHT:
    case VK_DOWN: SetPosition(FPosition + FLineSize); break;
    case VK_PRIOR: SetPosition(FPosition - FPageSize); break;
    case VK_NEXT: SetPosition(FPosition + FPageSize); break;
    case VK_HOME: SetPosition(FMin); break;
    default: SetPosition(FMax); break;
  }
  Key = 0;
}

void TTrackBar::ScriptStates(std::string& States) const { States += " position=" + std::to_string(FPosition); }

// ---- TUpDown ---------------------------------------------------------------------

VCL_PUBLISHED(TUpDown) {
  p.Enum("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton, AlignButtonNames()).Default(udRight);
  p.Boolean("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys).Default(true);
  p.Reference("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
  published::Enabled(p);
  p.Integer("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
  p.Integer("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
  p.Integer("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
  p.Enum("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation, UDOrientationNames()).Default(udVertical);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  p.Integer("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, false);
  p.Boolean("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands).Default(true);
  published::Visible(p);
  p.Boolean("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(false);
  p.Event("OnChanging", &TUpDown::OnChanging, &TUpDown::SetOnChanging);
  p.Event("OnClick", &TUpDown::OnClick, &TUpDown::SetOnClick);
  published::OnFocus(p);
}

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 17, 25);
  SetParentColor(false);
  SetColor(clBtnFace);
}

// Min and Max are not reordered: a reversed range is allowed (see SetPosition).
void TUpDown::SetMin(int Value) {
  FMin = Value;
  if (!InState(csLoading)) SetPosition(FPosition);
}

void TUpDown::SetMax(int Value) {
  FMax = Value;
  if (!InState(csLoading)) SetPosition(FPosition);
}

// Min may lie above Max: the bar then counts down, and the position stays between the two.
void TUpDown::SetPosition(int Value) {
  if (!InState(csLoading)) Value = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
  ShowInAssociate();
}

void TUpDown::SetThousands(bool Value) {
  FThousands = Value;
  ShowInAssociate();
}

// The old associate loses its key buddy only if it still points here. FreeNotification lets
// Notification clear FAssociate when the associate is destroyed. While loading, placing the
// control and writing the text wait for Loaded.
void TUpDown::SetAssociate(TWinControl* Value) {
  if (Value == this) throw EInvalidOperation("An up-down control cannot be associated with itself");
  if (FAssociate && FAssociate->KeyBuddy() == this) FAssociate->SetKeyBuddy(nullptr);
  FAssociate = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  Value->SetKeyBuddy(this);
  if (InState(csLoading)) return;
  PlaceBesideAssociate();
  ShowInAssociate();
}

void TUpDown::SetAlignButton(TUDAlignButton Value) {
  FAlignButton = Value;
  if (!InState(csLoading)) PlaceBesideAssociate();
}

void TUpDown::SetOrientation(TUDOrientation Value) {
  FOrientation = Value;
  Invalidate();
}

// Only when both share a parent. The control takes the associate's top and height and sits against
// its right or left edge, keeping its own width.
void TUpDown::PlaceBesideAssociate() {
  if (!FAssociate || FAssociate->Parent() != Parent()) return;
  const int left = FAlignButton == udRight ? FAssociate->Left() + FAssociate->Width() : FAssociate->Left() - Width();
  SetBounds(left, FAssociate->Top(), Width(), FAssociate->Height());
}

void TUpDown::ShowInAssociate() {
  if (!FAssociate || InState(csLoading)) return;
  // abs is taken in long long so INT_MIN does not overflow.
  const std::string digits = std::to_string(std::abs(static_cast<long long>(FPosition)));
  std::string text = FPosition < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each group of three digits counted from the right: -1234567 with
    // Thousands becomes "-1,234,567".
    if (FThousands && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  FAssociate->SetText(text);
}

// Lets text typed into the associate count before a step. It sets FPosition directly, so nothing
// repaints and no event runs.
void TUpDown::ReadAssociate() {
  if (!FAssociate) return;
  std::string text;
  for (char c : FAssociate->Text())
    if (c != ',') text += c;
  // Text that is no number leaves the position as it was.
  try {
    const int value = StrToInt(Trim(text));
    FPosition = std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
  } catch (const EConvertError&) {
  }
}

void TUpDown::Step(TUDBtnType Button) {
  ReadAssociate();
  const int low = std::min(FMin, FMax), high = std::max(FMin, FMax);
  // Towards Max for btNext, whichever way the range runs.
  const int direction = (Button == btNext) == (FMax >= FMin) ? 1 : -1;
  // Worked in long long so adding the increment cannot overflow an int.
  long long next = static_cast<long long>(FPosition) + static_cast<long long>(direction) * FIncrement;
  // Past an end it stops at that end, or goes to the other end when Wrap is on.
  if (next > high) next = FWrap ? low : high;
  if (next < low) next = FWrap ? high : low;
  bool allow = true;
  if (FOnChanging) FOnChanging(this, allow);
  // A veto keeps the position ReadAssociate has already taken from the associate.
  if (!allow) return;
  FPosition = static_cast<int>(next);
  Invalidate();
  ShowInAssociate();
  // OnClick runs even when the position is already at an end and does not move.
  if (FOnClick) FOnClick(this, Button);
}

TUDBtnType TUpDown::ButtonAt(TPoint Pos) const {
  // Upright: the upper half steps towards Max. Sideways: the right half does.
  if (FOrientation == udVertical) return Pos.Y < Height() / 2 ? btNext : btPrev;
  return Pos.X < Width() / 2 ? btPrev : btNext;
}

void TUpDown::MouseClick(TPoint Pos) { Step(ButtonAt(Pos)); }

bool TUpDown::WantsKey(TKeyCode Key, TShiftState Shift) const {
  return FArrowKeys && Shift.Empty() && (Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT);
}

void TUpDown::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (!WantsKey(Key, Shift)) return;
  Step(Key == VK_UP || Key == VK_RIGHT ? btNext : btPrev);
  Key = 0;
}

// Keys reach here from the associate. Only Up and Down are used; Left and Right stay with the
// associate.
void TUpDown::BuddyKeyDown(TKeyCode& Key, TShiftState Shift) {
  if (!FArrowKeys || !Shift.Empty() || (Key != VK_UP && Key != VK_DOWN)) return;
  Step(Key == VK_UP ? btNext : btPrev);
  Key = 0;
}

void TUpDown::ScriptStates(std::string& States) const { States += " position=" + std::to_string(FPosition); }

// Item 0 is the Next button; any other index is Prev.
void TUpDown::SelectItem(int Index) { Step(Index == 0 ? btNext : btPrev); }

void TUpDown::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FAssociate) FAssociate = nullptr;
}

// Clamps the loaded position into the range as ordered, then places the control and writes the
// text that SetAssociate put off during loading.
void TUpDown::Loaded() {
  TWinControl::Loaded();
  FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
  PlaceBesideAssociate();
  ShowInAssociate();
}

// ---- TStatusPanels and TStatusBar -------------------------------------------------

TStatusPanel& TStatusPanels::Items(int Index) {
  // Raises EListError for an index outside 0..Count()-1.
  if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FItems[static_cast<std::size_t>(Index)];
}

const TStatusPanel& TStatusPanels::Items(int Index) const { return const_cast<TStatusPanels*>(this)->Items(Index); }

// The reference stays valid only until the next Add, which may reallocate the vector.
TStatusPanel& TStatusPanels::Add() {
  FItems.emplace_back();
  Changed();
  return FItems.back();
}

void TStatusPanels::Delete(int Index) {
  // Called only for its bounds check, before erase.
  Items(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStatusPanels::Clear() {
  FItems.clear();
  Changed();
}

// Any change to the panels repaints the bar that owns them.
void TStatusPanels::Changed() { FOwner.Invalidate(); }

namespace {

// The panels as a collection value: each with what differs from a new panel's, and its width.
TFormValue PanelsToValue(const TStatusBar& bar) {
  // No panels is written as Nil. Each panel writes Alignment, Bevel and Text only where they
  // differ from a new panel's, and always writes Width.
  const TStatusPanels& panels = *bar.Panels();
  if (panels.Count() == 0) return TFormValue::Nil();
  std::vector<std::vector<TFormProperty>> items;
  for (int i = 0; i < panels.Count(); ++i) {
    const TStatusPanel& panel = panels.Items(i);
    std::vector<TFormProperty> props;
    if (panel.Alignment != taLeftJustify)
      props.push_back({"Alignment", TFormValue::Ident(AlignmentNames()[static_cast<std::size_t>(panel.Alignment)])});
    if (panel.Bevel != pbLowered)
      props.push_back({"Bevel", TFormValue::Ident(PanelBevelNames()[static_cast<std::size_t>(panel.Bevel)])});
    if (!panel.Text.empty()) props.push_back({"Text", TFormValue::String(panel.Text)});
    props.push_back({"Width", TFormValue::Integer(panel.Width)});
    items.push_back(std::move(props));
  }
  return TFormValue::Collection(std::move(items));
}

// Matches the name without regard to case and uses its index as the enum value. A value that is no
// identifier, or an unknown name, raises EReadError.
template <class E>
E IdentOf(const TFormValue& value, const TEnumNames& names, const std::string& property) {
  if (value.kind == TValueKind::Ident)
    for (std::size_t i = 0; i < names.size(); ++i)
      if (SameText(names[i], value.text)) return static_cast<E>(i);
  throw EReadError("Invalid property value for " + property);
}

// Clears first, so a Nil value leaves no panels. Any property other than Text, Width, Alignment,
// Bevel and Style raises EReadError; Style is accepted and dropped.
void ValueToPanels(TStatusBar& bar, const TFormValue& value) {
  TStatusPanels& panels = *bar.Panels();
  panels.Clear();
  if (value.kind == TValueKind::Nil) return;
  if (value.kind != TValueKind::Collection) throw EReadError("Invalid property value for Panels");
  for (const std::vector<TFormProperty>& item : value.collection) {
    TStatusPanel& panel = panels.Add();
    for (const TFormProperty& prop : item) {
      auto expect = [&](TValueKind kind) {
        if (prop.value.kind != kind) throw EReadError("Invalid property value for Panels." + prop.name);
      };
      if (SameText(prop.name, "Text")) {
        expect(TValueKind::String);
        panel.Text = prop.value.text;
      } else if (SameText(prop.name, "Width")) {
        expect(TValueKind::Integer);
        panel.Width = static_cast<int>(prop.value.integer);
      } else if (SameText(prop.name, "Alignment"))
        panel.Alignment = IdentOf<TAlignment>(prop.value, AlignmentNames(), "Alignment");
      else if (SameText(prop.name, "Bevel"))
        panel.Bevel = IdentOf<TStatusPanelBevel>(prop.value, PanelBevelNames(), "Bevel");
      else if (SameText(prop.name, "Style"))
        continue;  // owner-drawn panels show their text like the others
      else
        throw EReadError("Property Panels." + prop.name + " does not exist");
    }
  }
  panels.Changed();
}

}  // namespace

VCL_PUBLISHED(TStatusBar) {
  published::Align(p).Default(alBottom);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  p.Defined("Panels", PanelsToValue, ValueToPanels);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  p.Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
  p.String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  p.Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
  published::OnResize(p);
}

// The panels hold the bar so that each change can repaint it.
TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner), FPanels(std::make_unique<TStatusPanels>(*this)) {
  SetBounds(0, 0, 185, 19);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value) {
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& Value) {
  FSimpleText = Value;
  Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  FSizeGrip = Value;
  Invalidate();
}

// Panels run left to right with 2-pixel gaps from the top at 2; the last one stretches to the
// client width. With widths 50 and 80 ahead of it, the third starts at 52+82 = 134.
TRect TStatusBar::PanelRect(int Index) const {
  if (Index < 0 || Index >= FPanels->Count()) return {};
  int left = 0;
  for (int i = 0; i < Index; ++i) left += FPanels->Items(i).Width + 2;
  const bool last = Index == FPanels->Count() - 1;
  const int right = last ? std::max(ClientWidth(), left) : left + FPanels->Items(Index).Width;
  return {left, 2, std::max(right, left), ClientHeight()};
}

void TStatusBar::ScriptStates(std::string& States) const {
  if (FSimplePanel) States += " simple";
}

// In simple mode the bar shows SimpleText alone, and its panels are left out.
void TStatusBar::ScriptLines(std::vector<std::string>& Lines) const {
  if (FSimplePanel) {
    Lines.push_back("text " + ScriptQuoted(FSimpleText));
    return;
  }
  for (int i = 0; i < FPanels->Count(); ++i) Lines.push_back("panel " + ScriptQuoted(FPanels->Items(i).Text));
}

}  // namespace vcl
