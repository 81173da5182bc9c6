/*
 * Implements the standard controls: buttons, radio buttons and check boxes, labels and static
 * text, the text-editing family (edit, combo box, memo), the list box and the group box. Each
 * class registers its published properties for form descriptions, then reacts to the mouse, key
 * and dialog-character calls made by its form. TCustomEdit keeps the selection as anchor and caret
 * byte offsets and holds one undo step. Every edit is routed through ReplaceTyped, so TextChanged
 * can tell typing from text set in code. The combo box and the memo build on this by overriding
 * TextChanged, KeyDown and PosAtPoint, and the Script* hooks feed a scripted display's dump and
 * actions.
 */
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Published.h"
#include "platform/ui/Script.h"
#include "platform/ui/Utf8Text.h"

namespace vcl {

namespace {

const TEnumNames& LeftRightNames() {
  // Names for a two-way alignment; the radio button and check box setters map any other value to
  // one of these two.
  static const TEnumNames names = {"taLeftJustify", "taRightJustify"};
  return names;
}
const TEnumNames& TextLayoutNames() {
  static const TEnumNames names = {"tlTop", "tlCenter", "tlBottom"};
  return names;
}

// The sunken edge of an edit box or list box with a border.
constexpr int kSunkenEdge = 2;

}  // namespace

// ---- TButtonControl --------------------------------------------------------------

VCL_PUBLISHED(TButtonControl) {}

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

// ---- TButton ---------------------------------------------------------------------

VCL_PUBLISHED(TButton) {
  published::Action(p);
  p.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  published::Caption(p);
  p.Boolean("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  published::Enabled(p);
  published::Font(p);
  p.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, true);
  published::Visible(p);
  published::OnClick(p);
  published::OnFocus(p);
  published::OnKeyDown(p);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  // The default size is 75 by 25 pixels, and a button is reached by Tab, matching the published
  // TabStop default of true.
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  // Only a repaint is needed: which button Enter presses is decided when the key arrives, in
  // DialogKey.
  Invalidate();
}

void TButton::Click() {
  // A button with a modal result sets it on its form before the base Click runs, so the click's
  // handlers already see it.
  if (FModalResult != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

bool TButton::DialogChar(TKeyCode Key) {
  // Only a caption whose accelerator matches Key, on a button that can take the focus, is clicked;
  // the focus itself does not move. Returning false lets the character reach other controls.
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  Click();
  return true;
}

bool TButton::DialogKey(TKeyCode Key, TShiftState Shift) {
  // While any modifier is held, Escape and Enter are left to other controls.
  if (!Shift.Empty() || !CanFocus()) return false;
  bool presses = false;
  // Escape presses a Cancel button wherever the focus is.
  if (Key == VK_ESCAPE) presses = FCancel;
  if (Key == VK_RETURN) {
    // The focused button is the one Enter presses; the default button
    // stands in while no button has the focus.
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->FocusedControl() : nullptr;
    presses = focused == this || (FDefault && !Is<TButton>(focused));
  }
  // Returning true tells the caller that the key was used.
  if (presses) Click();
  return presses;
}

void TButton::KeyDown(TKeyCode& Key, TShiftState Shift) {
  // Space clicks only with no modifier held, and zeroing Key marks it handled.
  if (Key == VK_SPACE && Shift.Empty()) {
    Key = 0;
    Click();
  }
}

// Each flag adds a word to the dump line: a default button with modal result 1 adds " default
// modal=1".
void TButton::ScriptStates(std::string& States) const {
  if (FDefault) States += " default";
  if (FCancel) States += " cancel";
  if (FModalResult != mrNone) States += " modal=" + std::to_string(FModalResult);
}

// ---- TRadioButton ----------------------------------------------------------------

VCL_PUBLISHED(TRadioButton) {
  published::Action(p);
  p.Enum("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment, LeftRightNames()).Default(taRightJustify);
  published::Caption(p);
  p.Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  published::Color(p, clBtnFace);
  published::Enabled(p);
  published::Font(p);
  published::ParentColor(p, true);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, false);
  published::Visible(p);
  published::OnClick(p);
  published::OnFocus(p);
  published::OnKeyDown(p);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::ScriptStates(std::string& States) const {
  if (FChecked) States += " checked";
}

void TRadioButton::SetChecked(bool Value) {
  // An unchanged value does nothing. This also ends the chain when TurnSiblingsOff reaches
  // siblings that are already off.
  if (FChecked == Value) return;
  FChecked = Value;
  // Only the checked button of a group is a tab stop, so Tab enters the group at its checked
  // button.
  SetTabStop(Value);
  Invalidate();
  // Unchecking stops here: it neither clears the others nor clicks.
  if (!Value) return;
  TurnSiblingsOff();
  // OnClick is raised only by a check made outside loading, so a form description that stores
  // Checked raises none.
  if (!InState(csLoading)) Click();
}

void TRadioButton::TurnSiblingsOff() {
  // The group is every radio button with the same parent; a button without a parent has none.
  if (!Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); sibling && sibling != this)
      sibling->SetChecked(false);
}

void TRadioButton::SetAlignment(TAlignment Value) {
  // Any value other than right-justify is stored as left, so taCenter reads back as taLeftJustify.
  FAlignment = Value == taRightJustify ? taRightJustify : taLeftJustify;
  Invalidate();
}

void TRadioButton::MouseClick(TPoint) {
  // A click only checks and never unchecks, so clicking a checked button changes nothing.
  FocusByMouse();
  SetChecked(true);
}

bool TRadioButton::DialogChar(TKeyCode Key) {
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  // When SetFocus leads to DoEnter, the button is already checked and the SetChecked that follows
  // does nothing.
  SetFocus();
  SetChecked(true);
  return true;
}

bool TRadioButton::WantsKey(TKeyCode Key, TShiftState Shift) const {
  bool arrow = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
  // Arrows with Alt or Ctrl are not claimed.
  return arrow && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
}

void TRadioButton::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (Key == VK_SPACE && Shift.Empty()) {
    Key = 0;
    SetChecked(true);
  } else if (WantsKey(Key, Shift)) {
    // Right and Down move forward through the group in tab order, Left and Up move back.
    CheckNeighbour(Key == VK_RIGHT || Key == VK_DOWN);
    Key = 0;
  }
}

void TRadioButton::CheckNeighbour(bool Forward) {
  if (!Parent()) return;
  // The group is the parent's radio buttons in tab order; those that cannot take the focus are
  // skipped below.
  std::vector<TRadioButton*> group;
  for (TWinControl* c : Parent()->TabList())
    if (auto* radio = dynamic_cast<TRadioButton*>(c)) group.push_back(radio);
  const auto count = static_cast<std::ptrdiff_t>(group.size());
  const auto self = std::find(group.begin(), group.end(), this) - group.begin();
  for (std::ptrdiff_t step = 1; step < count; ++step) {
    // The walk wraps around. With 4 buttons and self at 3, forward steps visit 0, 1, 2, and
    // backward steps (count - step) visit 2, 1, 0.
    TRadioButton* next = group[static_cast<std::size_t>((self + (Forward ? step : count - step)) % count)];
    if (!next->CanFocus()) continue;
    // The focus moves with the check, and only the first neighbour that can take the focus is
    // used.
    next->SetFocus();
    next->SetChecked(true);
    return;
  }
}

void TRadioButton::DoEnter() {
  // The focus that arrives by keyboard or code checks the button; a click
  // checks it itself.
  if (!ControlState().Contains(csLButtonDown)) SetChecked(true);
  TButtonControl::DoEnter();
}

// ---- TLabel ----------------------------------------------------------------------

VCL_PUBLISHED(TLabel) {
  published::Align(p);
  p.Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentNames()).Default(taLeftJustify);
  p.Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
  published::Caption(p);
  published::Color(p, clBtnFace);
  published::DragMode(p);
  published::Enabled(p);
  p.Reference("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
  published::Font(p);
  p.Enum("Layout", &TLabel::Layout, &TLabel::SetLayout, TextLayoutNames()).Default(tlTop);
  published::ParentColor(p, true);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  p.Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
  published::ShowHint(p);
  p.Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
  published::Visible(p);
  p.Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
  published::OnClick(p);
  published::OnDrag(p);
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 17); }

void TLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  // Measures again at once, so switching AutoSize on fits the label to its caption right away.
  AdjustBounds();
}

void TLabel::SetWordWrap(bool Value) {
  FWordWrap = Value;
  AdjustBounds();
}

void TLabel::SetFocusControl(TWinControl* Value) {
  FFocusControl = Value;
  // Registering for free notification lets Notification clear the pointer when that control goes.
  if (Value) Value->FreeNotification(this);
}

void TLabel::SetShowAccelChar(bool Value) {
  FShowAccelChar = Value;
  AdjustBounds();
}

void TLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

void TLabel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout Value) {
  FLayout = Value;
  Invalidate();
}

namespace {

// The caption as a label shows it: without the & of its accelerator.
std::string ShownCaption(const std::string& Caption, bool ShowAccelChar) {
  return ShowAccelChar ? StripHotkey(Caption) : Caption;
}

// A label's accelerator hands the focus to the control it names.
bool FocusByAccelerator(TWinControl* Target, bool Active, const std::string& Caption, TKeyCode Key) {
  // A disabled label, or one shown with ShowAccelChar off, has no accelerator; a target that
  // cannot take the focus lets the key pass on.
  if (!Target || !Active || !IsAccel(Key, Caption) || !Target->CanFocus()) return false;
  Target->SetFocus();
  return true;
}

}  // namespace

std::string TLabel::DisplayText() const { return ShownCaption(Caption(), FShowAccelChar); }

bool TLabel::DialogChar(TKeyCode Key) {
  return FocusByAccelerator(FFocusControl, Enabled() && FShowAccelChar, Caption(), Key);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // The target is forgotten when it is removed, so DialogChar finds null instead of a freed
  // control.
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  // AdjustBounds does nothing while loading, so Loaded runs it once, after every property has been
  // read.
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // Without AutoSize there is nothing to fit, and during loading the work waits for Loaded.
  if (!FAutoSize || InState(csLoading)) return;
  // An empty caption is measured as one space, so an empty label keeps one line's height rather
  // than shrinking to nothing.
  std::optional<TSize> extent = TextExtent(*Font(), DisplayText().empty() ? std::string(" ") : DisplayText());
  // When the text cannot be measured, the bounds stay as they are.
  if (!extent) return;
  if (FWordWrap) {
    // Wrapped text keeps the width and takes the height of its lines, broken
    // as the displays break them (the caption as drawn, marks and all).
    const TFont& font = *Font();
    const auto lines = WrapTextLines(Caption(), Width(), [&font](std::string_view run) {
      return TextExtent(font, run).value_or(TSize{}).cx;
    });
    // The height is one line per wrapped line: 3 lines of 17 pixels give 51.
    SetBounds(Left(), Top(), Width(), extent->cy * static_cast<int>(lines.size()));
    return;
  }
  // A right-justified label keeps its right edge: Left 10 and Width 65 with a new width of 40 move
  // Left to 35.
  int left = FAlignment == taRightJustify ? Left() + Width() - extent->cx : Left();
  SetBounds(left, Top(), extent->cx, extent->cy);
}

// ---- TEdit -----------------------------------------------------------------------

namespace {

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A byte offset moved back to the start of the character it falls in.
std::size_t CharStartAt(std::string_view text, int pos) {
  // The offset is first clamped to 0..size, then stepped back over continuation bytes, so it never
  // lands inside a multi-byte character. An offset at the text's end is kept.
  auto p = static_cast<std::size_t>(std::clamp(pos, 0, static_cast<int>(text.size())));
  while (p > 0 && p < text.size() && IsContinuationByte(text[p])) --p;
  return p;
}

}  // namespace

// ---- TCustomEdit -----------------------------------------------------------------

VCL_PUBLISHED(TCustomEdit) {}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  // Edit-like controls are reached by Tab and paint in the window colour, not in their parent's.
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  // Any value other than bsNone becomes bsSingle; Realign follows, since BorderInsets depends on
  // the style.
  FBorderStyle = Value == bsNone ? bsNone : bsSingle;
  Realign();
  Invalidate();
}

TRect TCustomEdit::BorderInsets() const {
  if (FBorderStyle == bsNone) return {};
  // A single border insets the text area by 2 pixels on every side.
  return {kSunkenEdge, kSunkenEdge, kSunkenEdge, kSunkenEdge};
}

// The selection is kept as an anchor (where it began) and a caret (where it ends). The caret may
// lie before the anchor, so the start is their min and the length their distance.
int TCustomEdit::SelStart() const { return static_cast<int>(std::min(FAnchor, FCaret)); }

int TCustomEdit::SelLength() const {
  return static_cast<int>(FAnchor > FCaret ? FAnchor - FCaret : FCaret - FAnchor);
}

void TCustomEdit::SetSelStart(int Value) {
  // The start is rounded down to a character start, and setting it also collapses the selection.
  std::size_t at = CharStartAt(Text(), Value);
  Select(at, at);
}

void TCustomEdit::SetSelLength(int Value) {
  std::size_t start = std::min(FAnchor, FCaret);
  // The length counts bytes from the selection's start and the end is rounded down to a character
  // start. In "aé", where é takes two bytes, start 0 with length 2 selects only "a".
  Select(start, CharStartAt(Text(), static_cast<int>(start) + std::max(Value, 0)));
}

std::string TCustomEdit::SelText() const {
  return Text().substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
}

void TCustomEdit::SetSelText(std::string_view Value) { ReplaceSelection(Value); }

void TCustomEdit::SelectAll() { Select(0, Text().size()); }

// Every selection change ends here. Both ends clamp to the text's size, the box repaints, and
// CaretMoved lets a subclass such as the memo scroll the caret into view.
void TCustomEdit::Select(std::size_t Anchor, std::size_t Caret) {
  FAnchor = std::min(Anchor, Text().size());
  FCaret = std::min(Caret, Text().size());
  Invalidate();
  CaretMoved();
}

// With Extend the anchor stays and the selection grows or shrinks to To; without it, both ends
// move there.
void TCustomEdit::MoveCaret(std::size_t To, bool Extend) { Select(Extend ? FAnchor : To, To); }

std::string_view TCustomEdit::Fitting(std::string_view With) const {
  // A text of no more bytes than MaxLength has no more characters either:
  // only then is counting them needed.
  std::size_t kept = Text().size() - static_cast<std::size_t>(SelLength());
  const auto limit = static_cast<std::size_t>(FMaxLength);
  // A MaxLength of 0 or less means no limit.
  if (FMaxLength <= 0 || kept + With.size() <= limit) return With;
  kept = CharacterCount(Text()) - CharacterCount(SelText());
  // Counted in characters: if what stays already fills MaxLength, nothing of With fits.
  if (kept >= limit) return {};
  std::size_t room = limit - kept, end = 0;
  // Whole characters of With are taken, up to the room left: with MaxLength 5, 3 characters kept
  // and With "xyz", only "xy" goes in.
  for (std::size_t n = 0; n < room && end < With.size(); ++n) end = NextCharStart(With, end);
  return With.substr(0, end);
}

void TCustomEdit::ReplaceSelection(std::string_view With, bool Typed) {
  std::size_t start = std::min(FAnchor, FCaret);
  std::size_t count = std::max(FAnchor, FCaret) - start;
  // Replacing a span with identical text moves only the caret, so no undo step is recorded and no
  // change is raised.
  if (Text().compare(start, count, With) == 0) {
    FAnchor = FCaret = start + With.size();
    Invalidate();
    return;
  }
  // Typing right after typing, with nothing selected, joins the step.
  if (Typed && count == 0 && FUndo && FUndo->Typing && FUndo->Pos + FUndo->Inserted.size() == start) {
    FUndo->Inserted += With;
  } else {
    // Any other edit starts a fresh undo step holding what was removed, what went in and the old
    // selection. It replaces the previous step, so only one step can be undone.
    FUndo = TUndoStep{start, Text().substr(start, count), std::string(With), FAnchor, FCaret, Typed};
  }
  // The caret goes behind what was put in before anyone hears of the change.
  FAnchor = FCaret = start + With.size();
  // FModified is set by every edit that comes through here, whether typed, pasted or cut.
  FModified = true;
  ReplaceTyped(start, count, With);
}

void TCustomEdit::ReplaceTyped(std::size_t Pos, std::size_t Count, std::string_view With) {
  // FTyping tells TextChanged that the change comes from editing, so the caret and the undo step
  // survive it. FEdit describes the replaced span while ReplaceText runs.
  FTyping = true;
  FEdit = TTextEdit{Pos, Count, With.size()};
  try {
    ReplaceText(Pos, Count, With);
  } catch (...) {
    FTyping = false;
    FEdit.reset();
    throw;
  }
  FTyping = false;
  FEdit.reset();
}

void TCustomEdit::Undo() {
  if (!FUndo) return;
  TUndoStep step = std::move(*FUndo);
  FUndo.reset();
  // The step taken back becomes the step that puts it back.
  TUndoStep redo{step.Pos, step.Inserted, step.Removed, step.Pos, step.Pos + step.Inserted.size(), false};
  // Removes what the step inserted and puts back what it removed, at the same position.
  ReplaceTyped(step.Pos, step.Inserted.size(), step.Removed);
  FModified = true;
  FUndo = std::move(redo);
  // The selection returns to how it was before the undone edit. A second Undo puts the edit back
  // and selects what it had inserted.
  Select(step.Anchor, step.Caret);
}

void TCustomEdit::CopyToClipboard() const {
  // An empty selection copies nothing, so the clipboard keeps what it held.
  if (SelLength() > 0) Clipboard().SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
  // A read-only box can still copy but never cuts.
  if (SelLength() == 0 || !Editable()) return;
  CopyToClipboard();
  ReplaceSelection("");
}

void TCustomEdit::PasteFromClipboard() {
  if (!Editable()) return;
  std::string text = Clipboard().AsText();
  // Pasted text is cut to fit MaxLength, whereas a typed character that does not fit is refused
  // whole (KeyPress).
  ReplaceSelection(Fitting(text));
}

void TCustomEdit::TextChanged() {
  // Text set in code starts with the caret at the beginning, as the
  // platform's edit boxes do, and cannot be undone.
  if (!FTyping) {
    FAnchor = FCaret = 0;
    FScrollX = 0;
    FUndo.reset();
  }
  // The horizontal scroll is worked out later, by ScrollX, on its next call.
  FScrollStale = true;
  Change();
}

void TCustomEdit::Change() {
  // No OnChange is raised while a form description loads.
  if (FOnChange && !InState(csLoading)) FOnChange(this);
}

std::size_t TCustomEdit::CharacterCount(std::string_view Value) const { return SplitCharacters(Value).size(); }

int TCustomEdit::TextWidthOf(std::string_view Line) const {
  if (std::optional<TSize> extent = TextExtent(*Font(), Line)) return extent->cx;
  // When the font cannot measure, each character counts as 6 pixels.
  return 6 * static_cast<int>(CharacterCount(Line));
}

std::size_t TCustomEdit::PosInLine(std::string_view Line, int X) const {
  // The first character boundary whose left part reaches past X, by halving:
  // a click measures a few prefixes, not every one.
  std::vector<std::size_t> bounds{0};
  // bounds holds every character start plus the text's end: "ab" gives 0, 1, 2.
  for (std::size_t at = 0; at < Line.size();) bounds.push_back(at = NextCharStart(Line, at));
  std::size_t lo = 0, hi = bounds.size() - 1;
  // A click left of the text puts the caret at its start.
  if (X <= 0) return 0;
  while (lo < hi) {
    std::size_t mid = (lo + hi + 1) / 2;
    if (TextWidthOf(Line.substr(0, bounds[mid])) <= X)
      lo = mid;
    else
      hi = mid - 1;
  }
  // Between two boundaries the nearer one wins.
  if (lo + 1 < bounds.size()) {
    int left = TextWidthOf(Line.substr(0, bounds[lo])), right = TextWidthOf(Line.substr(0, bounds[lo + 1]));
    // At X 13, between boundaries at 10 and 18, X is 3 past the left and 5 before the right, so
    // the left one stays.
    if (X - left > right - X) ++lo;
  }
  return bounds[lo];
}

std::size_t TCustomEdit::PosAtPoint(TPoint Pos) const {
  // A client X becomes a text X by removing the text origin and adding the horizontal scroll.
  return PosInLine(Text(), Pos.X - kTextOrigin.X + ScrollX());
}

int TCustomEdit::ScrollX() const {
  if (!FScrollStale) return FScrollX;
  FScrollStale = false;
  const int room = std::max(TextAreaWidth() - 1, 1);  // the last column is for the caret at the end
  const int caret = TextWidthOf(std::string_view(Text()).substr(0, FCaret));
  int scroll = FScrollX;
  // A caret past the right edge scrolls just enough to show it: room 100 with the caret at 130 and
  // scroll 0 gives scroll 30.
  if (caret - scroll > room)
    scroll = caret - room;
  else if (caret < scroll)
    scroll = std::max(0, caret - room / 3);  // a jump back, so that what lies left of the caret shows too
  // No blank run at the right while the start is scrolled out.
  FScrollX = std::clamp(scroll, 0, std::max(0, TextWidthOf(Text()) - room));
  return FScrollX;
}

std::pair<std::size_t, std::size_t> TCustomEdit::WordAt(std::size_t Pos) const {
  const std::string& text = Text();
  auto isWord = [&](std::size_t at) {
    auto c = static_cast<unsigned char>(text[at]);
    // Letters, digits, underscore and every byte of a multi-byte character count as part of a
    // word.
    return std::isalnum(c) || c == '_' || c >= 0x80;
  };
  std::size_t start = std::min(Pos, text.size()), end = start;
  // On a word's last character's right edge, the word to the left is meant.
  if ((end >= text.size() || !isWord(end)) && start > 0 && isWord(start - 1)) --start;
  if (start < text.size() && !isWord(start)) {
    // Spaces and punctuation: a run of them.
    end = start + 1;
    while (end < text.size() && !isWord(end) && text[end] != '\n') ++end;
    return {start, end};
  }
  while (start > 0 && isWord(start - 1)) --start;
  end = std::max(end, start);
  while (end < text.size() && isWord(end)) ++end;
  // In "foo bar", position 5 gives 4..7 (bar), and position 3, on foo's right edge, gives 0..3.
  return {start, end};
}

// These are the keys the edit handles itself; with Alt held it claims none.
bool TCustomEdit::WantsKey(TKeyCode Key, TShiftState Shift) const {
  if (Shift.Contains(ssAlt)) return false;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_BACK:
    case VK_DELETE:
    case VK_INSERT: return true;
    default: return false;
  }
}

void TCustomEdit::KeyDown(TKeyCode& Key, TShiftState Shift) {
  const std::string& text = Text();
  const bool extend = Shift.Contains(ssShift);
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool selection = FAnchor != FCaret;
  // Alt combinations are left alone entirely.
  if (Shift.Contains(ssAlt)) return;
  // Ctrl without Shift covers clipboard, undo, select-all and word moves. Ctrl+Shift falls through
  // to the plain moves below, extending the selection.
  if (ctrl && !extend) {
    switch (Key) {
      case 'A': SelectAll(); break;
      case 'C':
      case VK_INSERT: CopyToClipboard(); break;
      case 'X': CutToClipboard(); break;
      case 'V': PasteFromClipboard(); break;
      case 'Z':
        if (Editable()) Undo();
        break;
      case VK_HOME: MoveCaret(0, false); break;
      case VK_END: MoveCaret(text.size(), false); break;
      // Ctrl+Left looks one character back before finding the word, so a caret at the start of
      // "bar" in "foo bar" goes to the start of "foo".
      case VK_LEFT: MoveCaret(WordAt(PrevCharStart(text, FCaret)).first, false); break;
      // Ctrl+Right goes to the end of the word, or of the run of spaces, at the caret.
      case VK_RIGHT: MoveCaret(WordAt(FCaret).second, false); break;
      // Other Ctrl keys are not handled, and Key stays as it was.
      default: return;
    }
    Key = 0;
    return;
  }
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
      // With a selection, a plain arrow collapses it to the side the arrow points to instead of
      // moving a character. Up and Down act as Left and Right in this single-line box.
      if (selection && !extend)
        MoveCaret(std::min(FAnchor, FCaret), false);
      else
        MoveCaret(PrevCharStart(text, FCaret), extend);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (selection && !extend)
        MoveCaret(std::max(FAnchor, FCaret), false);
      else
        MoveCaret(NextCharStart(text, FCaret), extend);
      break;
    case VK_HOME: MoveCaret(0, extend); break;
    case VK_END: MoveCaret(text.size(), extend); break;
    case VK_INSERT:
      // Shift+Insert pastes; plain Insert is claimed but does nothing.
      if (extend) PasteFromClipboard();
      break;
    case VK_BACK:
    case VK_DELETE:
      // In a read-only box Backspace and Delete do nothing, though Key is still zeroed.
      if (!Editable()) break;
      // Shift+Delete cuts.
      if (Key == VK_DELETE && extend) {
        CutToClipboard();
        break;
      }
      // The character goes as if selected, without showing the selection:
      // only what the edit changes is painted again.
      if (!selection) {
        FAnchor = FCaret;
        FCaret = Key == VK_BACK ? PrevCharStart(text, FCaret) : NextCharStart(text, FCaret);
      }
      ReplaceSelection("");
      break;
    default: return;
  }
  Key = 0;
}

void TCustomEdit::KeyPress(std::string_view Character) {
  // Characters below space, and DEL, put nothing in.
  if (!Editable() || Character.empty() || static_cast<unsigned char>(Character[0]) < 0x20 || Character[0] == 0x7F)
    return;
  // A typed character that would pass MaxLength is refused whole rather than cut.
  if (Fitting(Character).size() == Character.size()) ReplaceSelection(Character, true);
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, TPoint Pos) {
  // Only the left button places the caret.
  if (Button != mbLeft) return;
  FocusByMouse();
  std::size_t at = PosAtPoint(Pos);
  // A Shift-press extends the selection from the old anchor.
  MoveCaret(at, Shift.Contains(ssShift));
  FDragging = true;
  // FPressed tells the click that follows that this press has already placed the caret; FLastPress
  // is where a double-click looks for its word.
  FPressed = true;
  FLastPress = Pos;
}

void TCustomEdit::MouseMove(TShiftState, TPoint Pos) {
  // While the button is held, the caret follows the mouse and the anchor stays where the press
  // was.
  if (FDragging) MoveCaret(PosAtPoint(Pos), true);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState, TPoint Pos) {
  if (Button != mbLeft || !FDragging) return;
  FDragging = false;
  MoveCaret(PosAtPoint(Pos), true);
}

void TCustomEdit::MouseClick(TPoint Pos) {
  // A press that came before placed the caret and may have dragged a
  // selection: the click that ends it leaves both.
  if (!std::exchange(FPressed, false)) {
    FocusByMouse();
    std::size_t at = PosAtPoint(Pos);
    Select(at, at);
    FLastPress = Pos;
  }
  Click();
}

void TCustomEdit::DblClick() {
  // Uses the word under the last press, not under the current pointer, so the word the
  // double-click landed on is selected.
  auto [start, end] = WordAt(PosAtPoint(FLastPress));
  Select(start, end);
  TWinControl::DblClick();
}

// ---- TEdit -----------------------------------------------------------------------

VCL_PUBLISHED(TEdit) {
  p.Boolean("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).Default(true);
  p.Boolean("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize).Default(true);
  p.Enum("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle, BorderStyleNames()).Default(bsSingle);
  published::Color(p, clWindow);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  p.Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
  published::ParentColor(p, false);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  p.Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, true);
  published::Text(p);
  published::Visible(p);
  p.Event("OnChange", &TEdit::OnChange, &TEdit::SetOnChange);
  published::OnClick(p);
  published::OnDrag(p);
  published::OnFocus(p);
  published::OnKeyDown(p);
}

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) { SetBounds(0, 0, 121, 21); }

void TEdit::DoEnter() {
  // Focus that arrives by keyboard or code selects the whole text; focus taken with the left
  // button down leaves the caret to the click.
  if (FAutoSelect && !ControlState().Contains(csLButtonDown)) SelectAll();
  TCustomEdit::DoEnter();
}

// ---- TListBox --------------------------------------------------------------------

VCL_PUBLISHED(TListBox) {
  published::Align(p);
  p.Enum("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle, BorderStyleNames()).Default(bsSingle);
  published::Color(p, clWindow);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  p.Integer("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).Default(16);
  p.Object("Items", &TListBox::Items);
  published::ParentColor(p, false);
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
  published::OnKeyDown(p);
}

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  // Every change to Items goes through ItemsChanged. The destructor detaches the handler, because
  // the list outlives the destructor's body and must not call back into it.
  FItems->SetOnChange([this] { ItemsChanged(); });
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

TListBox::~TListBox() { FItems->SetOnChange(nullptr); }

void TListBox::ItemsChanged() {
  // The list does not say which line changed: a selection past the end goes.
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  // Clamps the top line again to the new count.
  SetTopIndex(FTopIndex);
  Invalidate();
}

void TListBox::SetItemIndex(int Value) {
  // Any index out of range means no selection (-1).
  if (Value < 0 || Value >= FItems->Count()) Value = -1;
  if (FItemIndex == Value) return;
  FItemIndex = Value;
  // A newly selected item is scrolled into view.
  MakeVisible(Value);
  Invalidate();
}

void TListBox::SetTopIndex(int Value) {
  // The top index stays within 0..Count-1, and an empty list pins it at 0.
  FTopIndex = std::clamp(Value, 0, std::max(FItems->Count() - 1, 0));
  Invalidate();
}

void TListBox::SetItemHeight(int Value) {
  // Kept at least 1, since item heights divide client heights and positions.
  FItemHeight = std::max(Value, 1);
  Invalidate();
}

void TListBox::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value == bsNone ? bsNone : bsSingle;
  Invalidate();
}

TRect TListBox::BorderInsets() const {
  if (FBorderStyle == bsNone) return {};
  return {kSunkenEdge, kSunkenEdge, kSunkenEdge, kSunkenEdge};
}

// Counts only lines that fit whole, at least 1: a client height of 96 with item height 16 gives 6.
int TListBox::VisibleLines() const { return std::max(ClientHeight() / FItemHeight, 1); }

void TListBox::MakeVisible(int Index) {
  if (Index < 0) return;
  // Scrolls as little as possible, up to put Index at the top or down to make it the last whole
  // line. With top 0 and 6 lines, Index 8 makes the top 3.
  if (Index < FTopIndex)
    SetTopIndex(Index);
  else if (Index >= FTopIndex + VisibleLines())
    SetTopIndex(Index - VisibleLines() + 1);
}

int TListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  if (!ClientRect().Contains(Pos)) return -1;
  // A Y of 40, with item height 16 and top index 2, hits item 4.
  int index = FTopIndex + Pos.Y / FItemHeight;
  if (index < FItems->Count()) return index;
  // Below the last item the answer is -1 when an existing item is wanted, else Count (the place
  // after the last).
  return Existing ? -1 : FItems->Count();
}

TRect TListBox::ItemRect(int Index) const {
  // Items above the top index get negative tops.
  return Bounds(0, (Index - FTopIndex) * FItemHeight, ClientWidth(), FItemHeight);
}

void TListBox::SelectByUser(int Index) {
  // A selection made by hand raises OnClick, unlike SetItemIndex called from code.
  SetItemIndex(Index);
  Click();
}

void TListBox::MouseClick(TPoint Pos) {
  FocusByMouse();
  int index = ItemAtPos(Pos, true);
  // A click below the last item changes nothing.
  if (index >= 0) SelectByUser(index);
}

void TListBox::ScriptLines(std::vector<std::string>& Lines) const {
  // One line per item in the dump, with the selected one marked.
  for (int i = 0; i < FItems->Count(); ++i)
    Lines.push_back("item " + ScriptQuoted(FItems->Strings(i)) + (i == FItemIndex ? " selected" : ""));
}

std::vector<std::string> TListBox::ScriptItems() const {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(FItems->Count()));
  for (int i = 0; i < FItems->Count(); ++i) items.push_back(FItems->Strings(i));
  return items;
}

void TListBox::SelectItem(int Index) {
  FocusByMouse();
  MakeVisible(Index);
  SelectByUser(Index);
}

bool TListBox::WantsKey(TKeyCode Key, TShiftState Shift) const {
  if (Shift.Contains(ssAlt)) return false;
  switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: return true;
    default: return false;
  }
}

void TListBox::KeyDown(TKeyCode& Key, TShiftState Shift) {
  // Only navigation keys; any other key is left unhandled.
  if (!WantsKey(Key, Shift)) return;
  const int last = FItems->Count() - 1;
  // An empty list has nothing to move to, so the key stays unhandled.
  if (last < 0) return;
  const int current = FItemIndex;
  int target = current;
  switch (Key) {
    case VK_UP:
    // Up or Left with nothing selected selects the first item.
    case VK_LEFT: target = current < 0 ? 0 : current - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = current + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    case VK_PRIOR: target = current - VisibleLines(); break;
    // VK_NEXT is the only key left here: a page down.
    default: target = current + VisibleLines(); break;
  }
  Key = 0;
  // Targets outside the list are clamped: Page Up from item 2 with 6 visible lines goes to 0.
  target = std::clamp(target, 0, last);
  // When the selection stays, as with Down on the last item, no OnClick is raised.
  if (target != current) SelectByUser(target);
}

// ---- TCheckBox -------------------------------------------------------------------

const TEnumNames& CheckBoxStateNames() {
  static const TEnumNames names = {"cbUnchecked", "cbChecked", "cbGrayed"};
  return names;
}

VCL_PUBLISHED(TCheckBox) {
  p.Enum("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, LeftRightNames()).Default(taRightJustify);
  p.Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  published::Caption(p);
  p.Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false);
  published::Color(p, clBtnFace);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  published::ParentColor(p, true);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  p.Enum("State", &TCheckBox::State, &TCheckBox::SetState, CheckBoxStateNames()).Default(cbUnchecked);
  published::TabOrder(p);
  published::TabStop(p, true);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
  published::OnFocus(p);
  published::OnKeyDown(p);
}

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
  // Loading, and following an action, change the state quietly. A change from anywhere else also
  // pushes Checked into the action, unless the action's AutoCheck is set, and then raises Click.
  if (InState(csLoading) || FFollowingAction) return;
  auto* action = dynamic_cast<TCustomAction*>(Action());
  if (action && !action->AutoCheck()) action->SetChecked(Checked());
  Click();
}

void TCheckBox::ActionChange(TBasicAction& Sender) {
  TButtonControl::ActionChange(Sender);
  auto* action = dynamic_cast<TCustomAction*>(&Sender);
  if (!action) return;
  // FFollowingAction stops SetState from writing the state back into the action and clicking while
  // it is being copied from that action.
  FFollowingAction = true;
  SetChecked(action->Checked());
  FFollowingAction = false;
}

void TCheckBox::SetAlignment(TAlignment Value) {
  FAlignment = Value == taLeftJustify ? taLeftJustify : taRightJustify;
  Invalidate();
}

void TCheckBox::Toggle() {
  switch (FState) {
    // Unchecked goes to grayed only with AllowGrayed, which makes the cycle unchecked, grayed,
    // checked.
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCheckBox::MouseClick(TPoint) {
  FocusByMouse();
  Toggle();
}

bool TCheckBox::DialogChar(TKeyCode Key) {
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  SetFocus();
  Toggle();
  return true;
}

void TCheckBox::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (Key == VK_SPACE && Shift.Empty()) {
    Key = 0;
    Toggle();
  }
}

void TCheckBox::ScriptStates(std::string& States) const {
  // An unchecked box adds nothing.
  if (FState == cbChecked) States += " checked";
  if (FState == cbGrayed) States += " grayed";
}

// ---- TCustomComboBox -------------------------------------------------------------

const TEnumNames& ComboBoxStyleNames() {
  static const TEnumNames names = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                   "csOwnerDrawVariable"};
  return names;
}

namespace {

// The width of a combo box's button, as the classic look draws it.
constexpr int kComboButton = 17;

bool StartsWithText(std::string_view Text, std::string_view Prefix) {
  // Compares the prefix with SameText, so a match follows that function's rules.
  return Text.size() >= Prefix.size() && SameText(Text.substr(0, Prefix.size()), Prefix);
}

}  // namespace

VCL_PUBLISHED(TCustomComboBox) {}

VCL_PUBLISHED(TComboBox) {
  p.Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, ComboBoxStyleNames()).Default(csDropDown);
  published::Color(p, clWindow);
  published::DragMode(p);
  p.Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
  published::Enabled(p);
  published::Font(p);
  p.Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight).Default(16);
  p.Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
  p.Integer("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength).Default(0);
  published::ParentColor(p, false);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  p.Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
  published::TabOrder(p);
  published::TabStop(p, true);
  published::Text(p);
  published::Visible(p);
  p.Event("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange);
  published::OnClick(p);
  p.Event("OnCloseUp", &TComboBox::OnCloseUp, &TComboBox::SetOnCloseUp);
  published::OnDrag(p);
  p.Event("OnDropDown", &TComboBox::OnDropDown, &TComboBox::SetOnDropDown);
  published::OnFocus(p);
  published::OnKeyDown(p);
  p.Event("OnSelect", &TComboBox::OnSelect, &TComboBox::SetOnSelect);
  p.Object("Items", &TComboBox::Items);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomEdit(AOwner), FItems(std::make_unique<TStringList>()) {
  FItems->SetOnChange([this] { ItemsChanged(); });
  SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox() {
  FItems->SetOnChange(nullptr);
  // The drop-down is held by a raw pointer and deleted here. Its own destructor also clears
  // FDropDown when it is deleted elsewhere.
  delete FDropDown;
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  FStyle = Value;
  // A list of items only shows an item's text.
  if (FStyle == csDropDownList && !InState(csLoading))
    SetItemIndex(FItemIndex);
  Invalidate();
}

void TCustomComboBox::SetSorted(bool Value) {
  FSorted = Value;
  // Turning Sorted on sorts at once; turning it off keeps the current order.
  if (Value) FItems->Sort();
}

void TCustomComboBox::ItemsChanged() {
  if (FSorted && !InState(csLoading)) {
    // Sorting changes the list again: this handler hears it once more, sorted.
    FSorted = false;
    FItems->Sort();
    FSorted = true;
  }
  // After removals, an index past the end means no item.
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  // An open list is laid out again for the new count.
  if (FDropDown) FDropDown->Place();
  Invalidate();
}

void TCustomComboBox::SetItemIndex(int Value) {
  // While loading, the index is kept for Loaded, when the items and Sorted are known.
  if (InState(csLoading)) {
    FLoadedItemIndex = Value;
    return;
  }
  if (Value < 0 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  // In an editable box, -1 leaves the typed text alone; a list-only box blanks its text.
  if (Value >= 0 || FStyle == csDropDownList) {
    // Code that sets the item hears nothing of the change; ChooseItem tells.
    FChoosing = true;
    try {
      SetText(Value >= 0 ? FItems->Strings(Value) : std::string());
    } catch (...) {
      FChoosing = false;
      throw;
    }
    FChoosing = false;
    // The chosen item's text comes selected.
    SelectAll();
  }
  if (FDropDown && Value >= 0) FDropDown->MakeVisible(Value);
  Invalidate();
}

void TCustomComboBox::Loaded() {
  TCustomEdit::Loaded();
  // Items read while loading were not sorted by ItemsChanged, so they are sorted once here, before
  // the stored index applies.
  if (FSorted) FItems->Sort();
  // The stored index is reset to -1 as it is applied.
  if (FLoadedItemIndex >= 0) SetItemIndex(std::exchange(FLoadedItemIndex, -1));
}

void TCustomComboBox::TextChanged() {
  // Text edited or set in code names an item only when it is one.
  if (!FChoosing && !InState(csLoading)) FItemIndex = FItems->IndexOf(Text());
  TCustomEdit::TextChanged();
}

void TCustomComboBox::Change() {
  // Text set by SetItemIndex raises no OnChange.
  if (!FChoosing) TCustomEdit::Change();
}

void TCustomComboBox::ChooseItem(int Index) {
  if (Index < 0 || Index >= FItems->Count()) return;
  // Choosing the item already shown changes nothing and raises nothing.
  bool same = Index == FItemIndex && Text() == FItems->Strings(Index);
  SetItemIndex(Index);
  if (same) return;
  // A choice raises OnChange, then OnSelect, then Click, in that order.
  TCustomEdit::Change();
  if (FOnSelect) FOnSelect(this);
  Click();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (Value == DroppedDown()) return;
  if (Value) {
    TCustomForm* form = GetParentForm(this);
    // There is no drop-down without a form to lay it on, or while the box is not showing.
    if (!form || !Showing()) return;
    if (FOnDropDown) FOnDropDown(this);
    // The list is a control on the form itself, placed in front of the others.
    FDropDown = new TComboBoxDropDown(*this);
    FDropDown->SetParent(form);
    FDropDown->Place();
    FDropDown->BringToFront();
    if (FItemIndex >= 0) FDropDown->MakeVisible(FItemIndex);
  } else {
    // The pointer is cleared before deletion, so the destructor finds nothing to clear and
    // OnCloseUp sees the list closed.
    delete std::exchange(FDropDown, nullptr);
    if (FOnCloseUp) FOnCloseUp(this);
  }
  Invalidate();
}

TRect TCustomComboBox::ButtonRect() const {
  // The button takes the right 17 pixels of the client area, or all of it in a narrower box.
  return {std::max(ClientWidth() - kComboButton, 0), 0, ClientWidth(), ClientHeight()};
}

std::size_t TCustomComboBox::PosAtPoint(TPoint Pos) const {
  // A click on the button is measured as if at its left edge, which is the end of the text area.
  return PosInLine(Text(), std::min(Pos.X, ButtonRect().Left) - kTextOrigin.X + ScrollX());
}

bool TCustomComboBox::WantsKey(TKeyCode Key, TShiftState Shift) const {
  // VK_F1 + 3 is F4, which opens and closes the list only with no modifier held.
  if (Key == VK_F1 + 3) return Shift.Empty();
  // Alt+Down and Alt+Up are claimed, but not with Ctrl as well; other Alt keys are left to the
  // form.
  if (Shift.Contains(ssAlt)) return (Key == VK_DOWN || Key == VK_UP) && !Shift.Contains(ssCtrl);
  if (DroppedDown() && (Key == VK_RETURN || Key == VK_ESCAPE)) return true;
  return TCustomEdit::WantsKey(Key, Shift) || Key == VK_PRIOR || Key == VK_NEXT;
}

void TCustomComboBox::KeyDown(TKeyCode& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  if ((Key == VK_F1 + 3 && Shift.Empty()) || (alt && (Key == VK_DOWN || Key == VK_UP))) {
    // Alt+Down opens, Alt+Up closes, and F4 toggles.
    SetDroppedDown(alt ? Key == VK_DOWN : !DroppedDown());
    Key = 0;
    return;
  }
  if (DroppedDown() && (Key == VK_RETURN || Key == VK_ESCAPE)) {
    SetDroppedDown(false);
    Key = 0;
    return;
  }
  const int count = FItems->Count();
  if (!Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && count > 0) {
    // A page is the open list's rows, or DropDownCount while the list is closed.
    int page = FDropDown ? FDropDown->VisibleItems() : FDropDownCount;
    // -2 means no item key was pressed, since -1 can be a computed target.
    int target = -2;
    switch (Key) {
      // Up with no item chosen chooses the first.
      case VK_UP: target = FItemIndex < 0 ? 0 : FItemIndex - 1; break;
      case VK_DOWN: target = FItemIndex + 1; break;
      case VK_PRIOR: target = FItemIndex - page; break;
      case VK_NEXT: target = FItemIndex + page; break;
      case VK_HOME:
      case VK_END:
        // An edit box keeps Home and End for its text while it is closed.
        if (FStyle == csDropDownList || FDropDown) target = Key == VK_HOME ? 0 : count - 1;
        break;
      default: break;
    }
    if (target != -2) {
      FSearch.clear();
      // Navigation chooses at once, with the choice's events, and ends any typed search.
      ChooseItem(std::clamp(target, 0, count - 1));
      Key = 0;
      return;
    }
  }
  TCustomEdit::KeyDown(Key, Shift);
  // Keys the edit did not handle are left as they are.
  if (Key != 0) return;
  FSearch.clear();
  // A list-only box keeps its whole text selected after a key the edit handled.
  if (FStyle == csDropDownList) SelectAll();
}

int TCustomComboBox::FindPrefix(std::string_view Prefix, int Start) const {
  const int count = FItems->Count();
  for (int n = 0; n < count; ++n) {
    // The search wraps, from Start to the end and then from 0.
    int i = (Start + n) % count;
    if (StartsWithText(FItems->Strings(i), Prefix)) return i;
  }
  return -1;
}

void TCustomComboBox::SearchTyped(std::string_view Character) {
  // More letters narrow the search; the same letter again steps on through
  // the items that begin with it.
  std::string search = FSearch + std::string(Character);
  int found = FindPrefix(search, std::max(FItemIndex, 0));
  // With no match for the longer text, or the same single letter typed again, the letter alone is
  // searched from the item after the current one. With items Apple, Avocado, Banana and nothing
  // chosen, typing A twice goes to Apple, then Avocado.
  if (found < 0 || (FSearch.size() == Character.size() && FSearch == Character)) {
    search = std::string(Character);
    found = FindPrefix(search, FItemIndex + 1);
  }
  // A failed search forgets the letters typed so far.
  FSearch = found >= 0 ? search : std::string();
  if (found >= 0) ChooseItem(found);
}

void TCustomComboBox::CompleteTyped() {
  // Completion needs the caret at the end of what was typed.
  const std::string typed = Text();
  if (typed.empty() || CaretPos() != static_cast<int>(typed.size())) return;
  int found = FindPrefix(typed, 0);
  // If no item starts with the text, or the first that does equals it, there is nothing to
  // complete; at most that item is chosen.
  if (found < 0 || FItems->Strings(found).size() == typed.size()) {
    if (found >= 0 && FItemIndex != found) ChooseItem(found);
    return;
  }
  ChooseItem(found);
  // The completed part is selected from the item's end back to the caret, so the next letter
  // replaces it. Typing "ap" with an item "apple" leaves "apple" with "ple" selected.
  Select(FItems->Strings(found).size(), typed.size());
}

void TCustomComboBox::KeyPress(std::string_view Character) {
  // Control characters do nothing here, in every style.
  if (Character.empty() || static_cast<unsigned char>(Character[0]) < 0x20) return;
  // A list-only box searches its items instead of taking text.
  if (FStyle == csDropDownList) return SearchTyped(Character);
  TCustomEdit::KeyPress(Character);
  if (Editable()) CompleteTyped();
}

void TCustomComboBox::DoExit() {
  // Leaving the box closes the list and ends the search.
  SetDroppedDown(false);
  FSearch.clear();
  TCustomEdit::DoExit();
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, TPoint Pos) {
  // The button and a list box drop the list down; an edit box's text takes the caret.
  if (FStyle == csDropDownList || ButtonRect().Contains(Pos)) return FocusByMouse();
  TCustomEdit::MouseDown(Button, Shift, Pos);
}

void TCustomComboBox::MouseClick(TPoint Pos) {
  if (FStyle == csDropDownList || ButtonRect().Contains(Pos)) {
    FocusByMouse();
    // Each click on the button, or anywhere on a list-only box, toggles the list and then raises
    // Click.
    SetDroppedDown(!DroppedDown());
    Click();
    return;
  }
  TCustomEdit::MouseClick(Pos);
}

void TCustomComboBox::ScriptStates(std::string& States) const {
  // The dump shows item=-1 when nothing is chosen.
  States += " item=" + std::to_string(FItemIndex);
  if (DroppedDown()) States += " dropped";
}

void TCustomComboBox::ScriptLines(std::vector<std::string>& Lines) const {
  for (int i = 0; i < FItems->Count(); ++i)
    Lines.push_back("item " + ScriptQuoted(FItems->Strings(i)) + (i == FItemIndex ? " selected" : ""));
}

std::vector<std::string> TCustomComboBox::ScriptItems() const {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(FItems->Count()));
  for (int i = 0; i < FItems->Count(); ++i) items.push_back(FItems->Strings(i));
  return items;
}

void TCustomComboBox::SelectItem(int Index) {
  // As a person does it: open the list, click the item.
  FocusByMouse();
  SetDroppedDown(true);
  ChooseItem(Index);
  SetDroppedDown(false);
}

// ---- TComboBoxDropDown -----------------------------------------------------------

VCL_PUBLISHED(TComboBoxDropDown) {}

// The combo box is its owner; SetDroppedDown gives it the form as parent.
TComboBoxDropDown::TComboBoxDropDown(TCustomComboBox& Combo) : TWinControl(&Combo), FCombo(Combo) {
  SetTabStop(false);
  SetParentColor(false);
  SetColor(clWindow);
}

TComboBoxDropDown::~TComboBoxDropDown() {
  // However it is deleted, the combo box is not left pointing at it.
  if (FCombo.FDropDown == this) FCombo.FDropDown = nullptr;
}

int TComboBoxDropDown::VisibleItems() const {
  // The rows wanted are DropDownCount, fewer when there are fewer items, and at least 1.
  return std::max(std::min(FCombo.DropDownCount(), FCombo.Items()->Count()), 1);
}

void TComboBoxDropDown::Place() {
  const TCustomForm* form = GetParentForm(&FCombo);
  if (!form) return;
  // The layer covers the form's whole client area, so a click anywhere reaches MouseClick, which
  // closes the list. The visible list is FList inside it.
  SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
  // Below the box when the items fit there, else wherever more of them fit.
  const TPoint at = FCombo.ClientOriginInForm();
  const TRect in = FCombo.BorderInsets();
  // The box's outer rectangle in form coordinates is its client origin minus its border.
  const int left = at.X - in.Left, top = at.Y - in.Top, bottom = top + FCombo.Height();
  const int itemHeight = FCombo.ItemHeight();
  int rows = VisibleItems();
  // Counts the rows that fit below and above the box, keeping 2 pixels for the frame: client
  // height 300, bottom 250 and item height 16 give (300 - 250 - 2) / 16 = 3 below.
  const int below = (ClientHeight() - bottom - 2) / itemHeight, above = (top - 2) / itemHeight;
  // The list drops down when all wanted rows fit below, or when below holds at least as many as
  // above.
  const bool down = rows <= below || below >= above;
  // The rows are cut to what fits on that side, keeping at least 1.
  rows = std::max(1, std::min(rows, down ? below : above));
  const int height = rows * itemHeight + 2;
  FList = down ? Bounds(left, bottom, FCombo.Width(), height) : Bounds(left, top - height, FCombo.Width(), height);
  // The top index is clamped so that the last page stays full.
  FTopIndex = std::clamp(FTopIndex, 0, std::max(FCombo.Items()->Count() - rows, 0));
  Invalidate();
}

TRect TComboBoxDropDown::ItemRect(int Index) const {
  // The frame takes 1 pixel on each side.
  return Bounds(FList.Left + 1, FList.Top + 1 + (Index - FTopIndex) * FCombo.ItemHeight(), FList.Width() - 2,
                FCombo.ItemHeight());
}

int TComboBoxDropDown::ItemAt(TPoint Pos) const {
  TRect items{FList.Left + 1, FList.Top + 1, FList.Right - 1, FList.Bottom - 1};
  // A scroll bar, when HasScrollBar says there is one, takes 16 pixels at the right.
  if (HasScrollBar()) items.Right -= 16;
  if (!items.Contains(Pos)) return -1;
  int index = FTopIndex + (Pos.Y - items.Top) / FCombo.ItemHeight();
  // -1 means no item: the frame, the scroll bar or the space below the last item.
  return index < FCombo.Items()->Count() ? index : -1;
}

void TComboBoxDropDown::MakeVisible(int Index) {
  const int rows = (FList.Height() - 2) / FCombo.ItemHeight();
  if (Index < FTopIndex) FTopIndex = Index;
  if (Index >= FTopIndex + rows) FTopIndex = Index - rows + 1;
  // The highlighted row is forgotten until the mouse moves again.
  FHotIndex = -1;
  Invalidate();
}

void TComboBoxDropDown::MouseMove(TShiftState, TPoint Pos) {
  int hot = ItemAt(Pos);
  if (hot == FHotIndex) return;
  FHotIndex = hot;
  Invalidate();
}

// A release updates the highlight at the point where it happens.
void TComboBoxDropDown::MouseUp(TMouseButton, TShiftState, TPoint Pos) { MouseMove({}, Pos); }

void TComboBoxDropDown::MouseClick(TPoint Pos) {
  TCustomComboBox& combo = FCombo;
  if (FList.Contains(Pos)) {
    int index = ItemAt(Pos);
    if (index < 0) {
      // The scroll bar: its upper half pages up, its lower half down.
      const int rows = (FList.Height() - 2) / combo.ItemHeight();
      // FTopIndex moves by one page: 8 rows from top 10 pages up to 2, clamped to the last full
      // page.
      FTopIndex = std::clamp(FTopIndex + (Pos.Y < (FList.Top + FList.Bottom) / 2 ? -rows : rows), 0,
                             std::max(combo.Items()->Count() - rows, 0));
      Invalidate();
      return;
    }
    combo.ChooseItem(index);
  }
  // This layer goes with the list: nothing of it is touched after this.
  combo.SetDroppedDown(false);
}

void TComboBoxDropDown::ScriptStates(std::string& States) const {
  // Names the combo box it belongs to, or its class when the box has no name.
  States += " list of " + (FCombo.Name().empty() ? std::string(FCombo.ClassName()) : FCombo.Name());
}

// ---- TMemo -----------------------------------------------------------------------

const TEnumNames& ScrollStyleNames() {
  static const TEnumNames names = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
  return names;
}

VCL_PUBLISHED(TMemo) {
  published::Align(p);
  p.Enum("Alignment", &TMemo::Alignment, &TMemo::SetAlignment, AlignmentNames()).Default(taLeftJustify);
  p.Enum("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle, BorderStyleNames()).Default(bsSingle);
  published::Color(p, clWindow);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  p.Object("Lines", &TMemo::Lines);
  p.Integer("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength).Default(0);
  published::ParentColor(p, false);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  p.Boolean("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).Default(false);
  p.Enum("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ScrollStyleNames()).Default(ssNone);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, true);
  published::Visible(p);
  p.Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true);
  p.Boolean("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false);
  p.Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(true);
  p.Event("OnChange", &TMemo::OnChange, &TMemo::SetOnChange);
  published::OnClick(p);
  published::OnDrag(p);
  published::OnFocus(p);
  published::OnKeyDown(p);
}

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TStringList>()) {
  FLines->SetOnChange([this] { LinesChanged(); });
  SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() { FLines->SetOnChange(nullptr); }

void TMemo::LinesChanged() {
  // FSyncing guards the two-way link between Lines and the text: a change one side makes in the
  // other is not sent back.
  if (FSyncing) return;
  std::string text;
  // The lines are joined by line feeds, with none after the last.
  for (int i = 0; i < FLines->Count(); ++i) text += (i ? "\n" : "") + FLines->Strings(i);
  FSyncing = true;
  try {
    SetText(text);
  } catch (...) {
    FSyncing = false;
    throw;
  }
  FSyncing = false;
}

void TMemo::FontChanged() {
  // The font version is part of the rows' cache key, so a font change breaks the rows again.
  ++FFontVersion;
  TCustomEdit::FontChanged();
}

void TMemo::TextChanged() {
  // The version from before is the one cached rows match when they are current; FollowEdit checks
  // it.
  const std::uint64_t before = FTextVersion++;
  const std::optional<TTextEdit>& edit = PendingEdit();
  // Text set in code (no pending edit), or an edit FollowEdit does not patch, indexes every line
  // again and damages the whole control.
  if (!edit || !FollowEdit(*edit, before)) {
    IndexLines();
    FTextDamage = {0, 0, Width(), Height()};
    if (!FSyncing) {
      FSyncing = true;
      try {
        // Lines receive the new text and split it themselves.
        FLines->SetText(Text());
      } catch (...) {
        FSyncing = false;
        throw;
      }
      FSyncing = false;
    }
  }
  TCustomEdit::TextChanged();
  // The caret may be out of view after the text has moved.
  CaretMoved();
}

void TMemo::IndexLines() {
  const std::string& text = Text();
  FLineStarts.assign(1, 0);
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    FLineStarts.push_back(at + 1);
  // Any carriage return makes FollowEdit leave later edits to the full index.
  FHasCarriageReturn = text.find('\r') != std::string::npos;
}

std::size_t TMemo::LineOf(std::size_t Pos) const {
  return static_cast<std::size_t>(std::upper_bound(FLineStarts.begin(), FLineStarts.end(), Pos) - FLineStarts.begin()) - 1;
}

namespace {

// Lines First to Last of Lines, which holds Count lines of a text (one
// fewer when its last line is empty: a final line break adds no string),
// replaced by With, in one update.
void ReplaceLines(TStringList& Lines, int First, int Last, int Count, std::vector<std::string> With) {
  // BeginUpdate groups the steps into one update, and EndUpdate also runs on failure.
  Lines.BeginUpdate();
  try {
    // The empty last line is put back while the lines are replaced, and
    // dropped again if it is still last.
    if (Lines.Count() < Count) Lines.Add("");
    int line = First;
    for (std::string& s : With) {
      if (line <= Last)
        Lines.Put(line++, std::move(s));
      else
        Lines.Insert(line++, std::move(s));
    }
    // Old lines that were not reused are deleted at the place after the new ones, each deletion
    // pulling the next one there.
    for (; line <= Last; ++line) Lines.Delete(First + static_cast<int>(With.size()));
    if (Lines.Count() > 0 && Lines.Strings(Lines.Count() - 1).empty()) Lines.Delete(Lines.Count() - 1);
  } catch (...) {
    Lines.EndUpdate();
    throw;
  }
  Lines.EndUpdate();
}

}  // namespace

bool TMemo::FollowEdit(const TTextEdit& Edit, std::uint64_t VersionBefore) {
  const std::string& text = Text();
  std::string_view inserted = std::string_view(text).substr(Edit.Pos, Edit.Inserted);
  // Text with carriage returns, and changes made while syncing with Lines, are left to the full
  // index.
  if (FHasCarriageReturn || inserted.find('\r') != std::string_view::npos || FSyncing) return false;
  // The text's size before the edit.
  const std::size_t oldSize = text.size() + Edit.Removed - Edit.Inserted;
  // The lines holding the edited span's start and its old end.
  const std::size_t first = LineOf(Edit.Pos), last = LineOf(Edit.Pos + Edit.Removed);
  const std::size_t start = FLineStarts[first];
  // Where the line after the last touched one began. For the text's last line it is one past the
  // old end, as if a line feed followed.
  const std::size_t oldNext = last + 1 < FLineStarts.size() ? FLineStarts[last + 1] : oldSize + 1;
  // In "ab\ncd\nef", replacing "d" at 4 with "xy" gives first = last = 1, start 3, oldNext 6 and
  // newEnd 6 - 1 + 2 - 1 = 6.
  const std::size_t newEnd = oldNext - 1 + Edit.Inserted - Edit.Removed;  // the end of the last line touched

  // The lines the edited span holds now.
  std::vector<std::size_t> starts{start};
  // Each line feed inside the new span starts one more line.
  for (std::size_t at = text.find('\n', start); at < newEnd; at = text.find('\n', at + 1)) starts.push_back(at + 1);
  auto lineEnd = [&](std::size_t i) { return i + 1 < starts.size() ? starts[i + 1] - 1 : newEnd; };

  // The line index: those lines in place of the old, the ones after moved.
  auto after = FLineStarts.erase(FLineStarts.begin() + static_cast<std::ptrdiff_t>(first),
                                 FLineStarts.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  after = FLineStarts.insert(after, starts.begin(), starts.end()) + static_cast<std::ptrdiff_t>(starts.size());
  // Starts after the span shift by the size difference, which is +1 in the example above.
  for (; after != FLineStarts.end(); ++after) *after = *after + Edit.Inserted - Edit.Removed;

  std::vector<std::string> lines;
  for (std::size_t i = 0; i < starts.size(); ++i) lines.push_back(text.substr(starts[i], lineEnd(i) - starts[i]));
  FSyncing = true;
  try {
    // The line count before the edit, as ReplaceLines expects.
    const auto oldLines = static_cast<int>(FLineStarts.size() - starts.size() + (last - first + 1));
    ReplaceLines(*FLines, static_cast<int>(first), static_cast<int>(last), oldLines, std::move(lines));
  } catch (...) {
    FSyncing = false;
    throw;
  }
  FSyncing = false;

  // The rows, when they were up to date: only those of the lines touched are broken again.
  const TRowsKey before{VersionBefore, FFontVersion, TextArea().Width(), FWordWrap};
  // If the rows were not current before the edit there is nothing to patch: the whole control is
  // damaged and Rows rebuilds them.
  if (FRowsKey != before) {
    FTextDamage = {0, 0, Width(), Height()};
    return true;
  }
  auto rowAt = [&](std::size_t pos) {
    return std::lower_bound(FRows.begin(), FRows.end(), pos, [](const TRow& row, std::size_t p) { return row.Start < p; });
  };
  // The touched lines' rows run from the first row at the span's first line up to the first row of
  // the following line, or to the end for the text's last line.
  const auto from = rowAt(start), to = oldNext > oldSize ? FRows.end() : rowAt(oldNext);
  const auto firstRow = static_cast<int>(from - FRows.begin());
  const auto oldCount = static_cast<int>(to - from);
  std::vector<TRow> rows;
  for (std::size_t i = 0; i < starts.size(); ++i) BreakLine(starts[i], lineEnd(i), rows);
  auto moved = FRows.erase(from, to);
  moved = FRows.insert(moved, rows.begin(), rows.end()) + static_cast<std::ptrdiff_t>(rows.size());
  for (; moved != FRows.end(); ++moved) {
    moved->Start = moved->Start + Edit.Inserted - Edit.Removed;
    moved->End = moved->End + Edit.Inserted - Edit.Removed;
  }
  // The cache now matches the new text, so only the text version in its key moves.
  FRowsKey->TextVersion = FTextVersion;
  // The same row count repaints just those rows; a different count passes -1, which damages
  // everything down to the bottom.
  DamageRows(firstRow, oldCount == static_cast<int>(rows.size()) ? oldCount : -1);
  return true;
}

void TMemo::DamageRows(int First, int Count) {
  // More or fewer rows move the scroll bar's thumb too.
  if (Count < 0 && (FScrollBars == ssVertical || FScrollBars == ssBoth)) {
    FTextDamage = {0, 0, Width(), Height()};
    return;
  }
  const TRect area = TextArea(), in = BorderInsets();
  const int top = area.Top + kTextOrigin.Y + (First - FTopLine) * LineHeight();
  const int bottom = Count < 0 ? area.Bottom : top + Count * LineHeight();
  // The row above keeps its pixels: the text starts one pixel down.
  TRect rows = IntersectRect({area.Left, std::max(top, area.Top), area.Right, bottom}, area);
  // Rows outside the area damage nothing; otherwise the rectangle is moved by the border insets
  // into the control's coordinates, like the full damage rectangle.
  FTextDamage = IsEmptyRect(rows) ? TRect{} : OffsetRect(rows, in.Left, in.Top);
}

void TMemo::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TMemo::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  Invalidate();
}

void TMemo::SetWordWrap(bool Value) {
  FWordWrap = Value;
  Invalidate();
}

int TMemo::LineHeight() const {
  std::optional<TSize> extent = TextExtent(*Font(), "Wg");
  // 13 pixels when the font cannot be measured.
  return extent && extent->cy > 0 ? extent->cy : 13;
}

TRect TMemo::TextArea() const {
  TRect r = ClientRect();
  // A horizontal scroll bar does nothing while words wrap, as on the platform.
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) r.Right = std::max(r.Left, r.Right - 16);
  if ((FScrollBars == ssHorizontal || FScrollBars == ssBoth) && !FWordWrap) r.Bottom = std::max(r.Top, r.Bottom - 16);
  return r;
}

// Whole rows below the text origin, at least 1.
int TMemo::VisibleRows() const { return std::max((TextArea().Height() - kTextOrigin.Y) / LineHeight(), 1); }

const std::vector<TMemo::TRow>& TMemo::Rows() const {
  const TRowsKey key{FTextVersion, FFontVersion, TextArea().Width(), FWordWrap};
  // The rows are built again only when the text, font, width or wrapping has changed since the
  // last build.
  if (FRowsKey != key) {
    FRows = BreakIntoRows();
    FRowsKey = key;
  }
  return FRows;
}

std::vector<TMemo::TRow> TMemo::BreakIntoRows() const {
  const std::string& text = Text();
  std::vector<TRow> rows;
  for (std::size_t start = 0;;) {
    // Each line runs to its line feed and the last to the text's end. A text ending in a line feed
    // gets a final empty row, and an empty text gets one empty row.
    std::size_t end = std::min(text.find('\n', start), text.size());
    BreakLine(start, end, rows);
    if (end >= text.size()) break;
    start = end + 1;
  }
  return rows;
}

void TMemo::BreakLine(std::size_t Start, std::size_t End, std::vector<TRow>& Rows) const {
  const std::string_view text = Text();
  const int width = TextArea().Width() - 2 * kTextOrigin.X;
  std::size_t rowStart = Start;
  // A long line breaks after the last space that fits, or inside a word
  // that alone is wider than the box.
  while (FWordWrap && width > 0 && TextWidthOf(text.substr(rowStart, End - rowStart)) > width) {
    std::string_view rest = text.substr(rowStart, End - rowStart);
    // At least one character per row, even when none fits, so the loop always moves on.
    std::size_t fit = std::max<std::size_t>(PosInLine(rest, width), NextCharStart(rest, 0));
    // PosInLine may round to a boundary past the width; in that case the cut steps back.
    if (TextWidthOf(rest.substr(0, fit)) > width && fit > NextCharStart(rest, 0)) fit = PrevCharStart(rest, fit);
    // A space right after what fits may go at the row's end, unseen.
    std::size_t space = rest.substr(0, std::min(fit + 1, rest.size())).find_last_of(' ');
    // The cut goes after the last space in reach, which stays on this row. With no space, or only
    // one at the row's start, it goes inside the word.
    std::size_t cut = space != std::string_view::npos && space > 0 ? space + 1 : fit;
    Rows.push_back({rowStart, rowStart + cut});
    rowStart += cut;
  }
  // The rest, which fits, or the whole line when words do not wrap.
  Rows.push_back({rowStart, End});
}

int TMemo::CaretRow() const {
  const std::vector<TRow>& rows = Rows();
  // The caret belongs to the last row starting at or before it, so a caret at a wrap point belongs
  // to the lower row.
  auto at = std::upper_bound(rows.begin(), rows.end(), static_cast<std::size_t>(CaretPos()),
                             [](std::size_t pos, const TRow& row) { return pos < row.Start; });
  return static_cast<int>(std::max<std::ptrdiff_t>(at - rows.begin() - 1, 0));
}

void TMemo::SetTopLine(int Value) {
  // The top row stays within the rows, and is 0 for a single row.
  const int top = std::clamp(Value, 0, std::max(static_cast<int>(Rows().size()) - 1, 0));
  if (top == FTopLine) return;
  FTopLine = top;
  Invalidate();
}

void TMemo::CaretMoved() {
  const int row = CaretRow();
  // Scrolls as little as possible, up to the caret's row or down until it is the last visible row.
  if (row < FTopLine) SetTopLine(row);
  else if (row >= FTopLine + VisibleRows()) SetTopLine(row - VisibleRows() + 1);
}

int TMemo::RowLeft(std::string_view Row) const {
  const int room = TextArea().Width() - 2 * kTextOrigin.X;
  switch (FAlignment) {
    // A right-aligned row ends at the right edge; a row wider than the room starts at the origin.
    case taRightJustify: return kTextOrigin.X + std::max(room - TextWidthOf(Row), 0);
    case taCenter: return kTextOrigin.X + std::max(room - TextWidthOf(Row), 0) / 2;
    default: return kTextOrigin.X;
  }
}

std::size_t TMemo::PosInRow(const std::vector<TRow>& Rows, int Row, int X) const {
  // Rows above or below the text clamp to the first or last row, so a click there lands on it.
  const TRow& row = Rows[static_cast<std::size_t>(std::clamp(Row, 0, static_cast<int>(Rows.size()) - 1))];
  std::string_view line = std::string_view(Text()).substr(row.Start, row.End - row.Start);
  std::size_t at = PosInLine(line, X - RowLeft(line));
  // The end of a wrapped row is the next row's start: stay on this row.
  if (at == line.size() && row.End < Text().size() && Text()[row.End] != '\n' && at > 0) at = PrevCharStart(line, at);
  return row.Start + at;
}

std::size_t TMemo::PosAtPoint(TPoint Pos) const {
  const std::vector<TRow>& rows = Rows();
  int row = FTopLine + (Pos.Y - kTextOrigin.Y) / LineHeight();
  // A point above the text origin counts as the row above the top one; the division alone would
  // round it to the top row.
  if (Pos.Y < kTextOrigin.Y) row = FTopLine - 1;
  return PosInRow(rows, row, Pos.X);
}

bool TMemo::WantsKey(TKeyCode Key, TShiftState Shift) const {
  // Enter belongs to the memo with WantReturns; Ctrl+Enter always does.
  if (Key == VK_RETURN) return FWantReturns || Shift.Contains(ssCtrl);
  // Tab belongs to the memo with WantTabs, and Ctrl+Tab never does.
  if (Key == VK_TAB) return FWantTabs && !Shift.Contains(ssCtrl);
  return TCustomEdit::WantsKey(Key, Shift) || Key == VK_PRIOR || Key == VK_NEXT;
}

void TMemo::KeyDown(TKeyCode& Key, TShiftState Shift) {
  const bool extend = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  if (Shift.Contains(ssAlt)) return;
  if (Key == VK_RETURN && (FWantReturns || ctrl)) {
    // A read-only memo still takes Enter, so the key does not reach the form.
    if (Editable()) ReplaceSelection(Fitting("\n"));
    Key = 0;
    return;
  }
  if (Key == VK_TAB && FWantTabs && !ctrl) {
    // A typed tab joins the typing undo step, whereas a line break starts a new step.
    if (Editable()) ReplaceSelection(Fitting("\t"), true);
    Key = 0;
    return;
  }
  const bool vertical = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT;
  const bool lineEnds = (Key == VK_HOME || Key == VK_END) && !ctrl;
  if (!vertical && !lineEnds) {
    // Ctrl+Home and Ctrl+End go to the text's ends.
    if ((Key == VK_HOME || Key == VK_END) && ctrl) {
      MoveCaret(Key == VK_HOME ? 0 : Text().size(), extend);
      Key = 0;
      return;
    }
    return TCustomEdit::KeyDown(Key, Shift);
  }
  // Ctrl with the vertical keys, Home or End is not handled.
  if (ctrl) return;
  const std::vector<TRow>& rows = Rows();
  const int row = CaretRow();
  const TRow& current = rows[static_cast<std::size_t>(row)];
  std::string_view line = std::string_view(Text()).substr(current.Start, current.End - current.Start);
  if (lineEnds) {
    std::size_t end = current.End;
    // The end of a wrapped row is before the space it broke at.
    if (end > current.Start && end < Text().size() && Text()[end] != '\n') end = PrevCharStart(Text(), end);
    MoveCaret(Key == VK_HOME ? current.Start : end, extend);
  } else {
    // The caret's x within its row is kept when moving to another row, so Up and Down stay in the
    // same column as far as the text allows.
    const int x = RowLeft(line) + TextWidthOf(line.substr(0, static_cast<std::size_t>(CaretPos()) - current.Start));
    // Page Up and Page Down step by the visible rows.
    const int step = Key == VK_UP ? -1 : Key == VK_DOWN ? 1 : Key == VK_PRIOR ? -VisibleRows() : VisibleRows();
    const int target = row + step;
    // Stepping past the first row goes to the text's start, and past the last row to its end.
    if (target < 0)
      MoveCaret(0, extend);
    else if (target >= static_cast<int>(rows.size()))
      MoveCaret(Text().size(), extend);
    else
      MoveCaret(PosInRow(rows, target, x), extend);
  }
  Key = 0;
}

// ---- TGroupBox -------------------------------------------------------------------

VCL_PUBLISHED(TGroupBox) {
  published::Align(p);
  published::Caption(p);
  published::Color(p, clBtnFace);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  published::ParentColor(p, true);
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
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 105); }

TRect TGroupBox::AlignRect() const {
  std::optional<TSize> extent = TextExtent(*Font(), "0");
  const int caption = extent ? extent->cy : 13;
  TRect r = ClientRect();
  // Children align inside a 2-pixel frame, below a caption one text line high (13 pixels when the
  // font cannot be measured); neither side goes past the other.
  return {r.Left + 2, r.Top + caption + 2, std::max(r.Left + 2, r.Right - 2), std::max(r.Top + caption + 2, r.Bottom - 2)};
}

bool TGroupBox::DialogChar(TKeyCode Key) {
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  // The box's accelerator reaches the first control in it.
  TWinControl* first = FindNextControl(nullptr, true, true, false);
  // With no control inside that can take the focus, the character passes on.
  if (!first) return false;
  first->SetFocus();
  return true;
}

// ---- TStaticText -----------------------------------------------------------------

const TEnumNames& StaticBorderStyleNames() {
  static const TEnumNames names = {"sbsNone", "sbsSingle", "sbsSunken"};
  return names;
}

VCL_PUBLISHED(TStaticText) {
  published::Align(p);
  p.Enum("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment, AlignmentNames()).Default(taLeftJustify);
  p.Boolean("AutoSize", &TStaticText::AutoSize, &TStaticText::SetAutoSize).Default(true);
  p.Enum("BorderStyle", &TStaticText::BorderStyle, &TStaticText::SetBorderStyle, StaticBorderStyleNames())
      .Default(sbsNone);
  published::Caption(p);
  published::Color(p, clBtnFace);
  published::DragMode(p);
  published::Enabled(p);
  p.Reference("FocusControl", &TStaticText::FocusControl, &TStaticText::SetFocusControl);
  published::Font(p);
  published::ParentColor(p, true);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  p.Boolean("ShowAccelChar", &TStaticText::ShowAccelChar, &TStaticText::SetShowAccelChar).Default(true);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, false);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
}

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 65, 17); }

void TStaticText::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TStaticText::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustBounds();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
  FBorderStyle = Value;
  AdjustBounds();
  Invalidate();
}

void TStaticText::SetFocusControl(TWinControl* Value) {
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TStaticText::SetShowAccelChar(bool Value) {
  FShowAccelChar = Value;
  AdjustBounds();
}

std::string TStaticText::DisplayText() const { return ShownCaption(Caption(), FShowAccelChar); }

TRect TStaticText::BorderInsets() const {
  if (FBorderStyle == sbsNone) return {};
  // Any border other than none insets by 1 pixel on each side.
  return {1, 1, 1, 1};
}

bool TStaticText::DialogChar(TKeyCode Key) {
  return FocusByAccelerator(FFocusControl, Enabled() && FShowAccelChar, Caption(), Key);
}

void TStaticText::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TStaticText::Loaded() {
  TWinControl::Loaded();
  AdjustBounds();
}

void TStaticText::AdjustBounds() {
  // Aligned static text keeps the size its alignment gives it.
  if (!FAutoSize || InState(csLoading) || Align() != alNone) return;
  std::optional<TSize> extent = TextExtent(*Font(), DisplayText().empty() ? std::string(" ") : DisplayText());
  if (!extent) return;
  TRect in = BorderInsets();
  // The text's size plus the border: 40 by 17 with a border gives 42 by 19.
  int width = extent->cx + in.Left + in.Right, height = extent->cy + in.Top + in.Bottom;
  // Right-justified text keeps its right edge as its width changes.
  int left = FAlignment == taRightJustify ? Left() + Width() - width : Left();
  SetBounds(left, Top(), width, height);
}

}  // namespace vcl
