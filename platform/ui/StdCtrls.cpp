#include "platform/ui/StdCtrls.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/ui/Published.h"
#include "platform/ui/Script.h"
#include "platform/ui/Utf8Text.h"

namespace vcl {

namespace {

const TEnumNames& LeftRightNames() {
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
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  Invalidate();
}

void TButton::Click() {
  if (FModalResult != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

bool TButton::DialogChar(TKeyCode Key) {
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  Click();
  return true;
}

bool TButton::DialogKey(TKeyCode Key, TShiftState Shift) {
  if (!Shift.Empty() || !CanFocus()) return false;
  bool presses = false;
  if (Key == VK_ESCAPE) presses = FCancel;
  if (Key == VK_RETURN) {
    // The focused button is the one Enter presses; the default button
    // stands in while no button has the focus.
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->FocusedControl() : nullptr;
    presses = focused == this || (FDefault && !Is<TButton>(focused));
  }
  if (presses) Click();
  return presses;
}

void TButton::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (Key == VK_SPACE && Shift.Empty()) {
    Key = 0;
    Click();
  }
}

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
  if (FChecked == Value) return;
  FChecked = Value;
  SetTabStop(Value);
  Invalidate();
  if (!Value) return;
  TurnSiblingsOff();
  if (!InState(csLoading)) Click();
}

void TRadioButton::TurnSiblingsOff() {
  if (!Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); sibling && sibling != this)
      sibling->SetChecked(false);
}

void TRadioButton::SetAlignment(TAlignment Value) {
  FAlignment = Value == taRightJustify ? taRightJustify : taLeftJustify;
  Invalidate();
}

void TRadioButton::MouseClick(TPoint) {
  FocusByMouse();
  SetChecked(true);
}

bool TRadioButton::DialogChar(TKeyCode Key) {
  if (!IsAccel(Key, Caption()) || !CanFocus()) return false;
  SetFocus();
  SetChecked(true);
  return true;
}

bool TRadioButton::WantsKey(TKeyCode Key, TShiftState Shift) const {
  bool arrow = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
  return arrow && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
}

void TRadioButton::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (Key == VK_SPACE && Shift.Empty()) {
    Key = 0;
    SetChecked(true);
  } else if (WantsKey(Key, Shift)) {
    CheckNeighbour(Key == VK_RIGHT || Key == VK_DOWN);
    Key = 0;
  }
}

void TRadioButton::CheckNeighbour(bool Forward) {
  if (!Parent()) return;
  std::vector<TRadioButton*> group;
  for (TWinControl* c : Parent()->TabList())
    if (auto* radio = dynamic_cast<TRadioButton*>(c)) group.push_back(radio);
  const auto count = static_cast<std::ptrdiff_t>(group.size());
  const auto self = std::find(group.begin(), group.end(), this) - group.begin();
  for (std::ptrdiff_t step = 1; step < count; ++step) {
    TRadioButton* next = group[static_cast<std::size_t>((self + (Forward ? step : count - step)) % count)];
    if (!next->CanFocus()) continue;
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
  AdjustBounds();
}

void TLabel::SetWordWrap(bool Value) {
  FWordWrap = Value;
  AdjustBounds();
}

void TLabel::SetFocusControl(TWinControl* Value) {
  FFocusControl = Value;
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

std::string TLabel::DisplayText() const { return FShowAccelChar ? StripHotkey(Caption()) : Caption(); }

bool TLabel::DialogChar(TKeyCode Key) {
  if (!FFocusControl || !Enabled() || !FShowAccelChar || !IsAccel(Key, Caption())) return false;
  if (!FFocusControl->CanFocus()) return false;
  FFocusControl->SetFocus();
  return true;
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  if (!FAutoSize || InState(csLoading)) return;
  std::optional<TSize> extent = TextExtent(*Font(), DisplayText().empty() ? std::string(" ") : DisplayText());
  if (!extent) return;
  if (FWordWrap) {
    // Wrapped text keeps the width and takes the height of its lines, broken
    // as the displays break them (the caption as drawn, marks and all).
    const TFont& font = *Font();
    const auto lines = WrapTextLines(Caption(), Width(), [&font](std::string_view run) {
      return TextExtent(font, run).value_or(TSize{}).cx;
    });
    SetBounds(Left(), Top(), Width(), extent->cy * static_cast<int>(lines.size()));
    return;
  }
  int left = FAlignment == taRightJustify ? Left() + Width() - extent->cx : Left();
  SetBounds(left, Top(), extent->cx, extent->cy);
}

// ---- TEdit -----------------------------------------------------------------------

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A byte offset moved back to the start of the character it falls in.
std::size_t CharStartAt(std::string_view text, int pos) {
  auto p = static_cast<std::size_t>(std::clamp(pos, 0, static_cast<int>(text.size())));
  while (p > 0 && p < text.size() && IsContinuationByte(text[p])) --p;
  return p;
}

}  // namespace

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

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void TEdit::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value == bsNone ? bsNone : bsSingle;
  Realign();
  Invalidate();
}

TRect TEdit::BorderInsets() const {
  if (FBorderStyle == bsNone) return {};
  return {kSunkenEdge, kSunkenEdge, kSunkenEdge, kSunkenEdge};
}

int TEdit::SelStart() const { return static_cast<int>(std::min(FAnchor, FCaret)); }

int TEdit::SelLength() const { return static_cast<int>(FAnchor > FCaret ? FAnchor - FCaret : FCaret - FAnchor); }

void TEdit::SetSelStart(int Value) {
  std::size_t at = CharStartAt(Text(), Value);
  Select(at, at);
}

void TEdit::SetSelLength(int Value) {
  std::size_t start = std::min(FAnchor, FCaret);
  Select(start, CharStartAt(Text(), static_cast<int>(start) + std::max(Value, 0)));
}

std::string TEdit::SelText() const {
  return Text().substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
}

void TEdit::SetSelText(std::string_view Value) { ReplaceSelection(Value); }

void TEdit::SelectAll() { Select(0, Text().size()); }

void TEdit::Select(std::size_t Anchor, std::size_t Caret) {
  FAnchor = std::min(Anchor, Text().size());
  FCaret = std::min(Caret, Text().size());
  Invalidate();
}

void TEdit::MoveCaret(std::size_t To, bool Extend) { Select(Extend ? FAnchor : To, To); }

void TEdit::ReplaceSelection(std::string_view With) {
  std::size_t start = std::min(FAnchor, FCaret);
  std::size_t count = std::max(FAnchor, FCaret) - start;
  // The caret goes behind what was put in before anyone hears of the change.
  FAnchor = FCaret = start + With.size();
  if (Text().compare(start, count, With) == 0) return;
  FModified = true;
  FTyping = true;
  try {
    ReplaceText(start, count, With);
  } catch (...) {
    FTyping = false;
    throw;
  }
  FTyping = false;
}

void TEdit::TextChanged() {
  // Text set in code starts with the caret at the beginning, as the platform's edit boxes do.
  if (!FTyping) FAnchor = FCaret = 0;
  Change();
}

void TEdit::Change() {
  if (FOnChange && !InState(csLoading)) FOnChange(this);
}

std::size_t TEdit::CharacterCount(std::string_view Value) const { return SplitCharacters(Value).size(); }

bool TEdit::WantsKey(TKeyCode Key, TShiftState Shift) const {
  if (Shift.Contains(ssAlt)) return false;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_BACK:
    case VK_DELETE: return true;
    default: return false;
  }
}

void TEdit::KeyDown(TKeyCode& Key, TShiftState Shift) {
  const std::string& text = Text();
  const bool extend = Shift.Contains(ssShift);
  const bool selection = FAnchor != FCaret;
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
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
    case VK_BACK:
    case VK_DELETE:
      if (FReadOnly) break;
      if (!selection) Select(FCaret, Key == VK_BACK ? PrevCharStart(text, FCaret) : NextCharStart(text, FCaret));
      ReplaceSelection("");
      break;
    default: return;
  }
  Key = 0;
}

void TEdit::KeyPress(std::string_view Character) {
  if (FReadOnly || Character.empty() || static_cast<unsigned char>(Character[0]) < 0x20 || Character[0] == 0x7F) return;
  // A text of no more bytes than MaxLength has no more characters either:
  // only then is counting them needed.
  std::size_t kept = Text().size() - static_cast<std::size_t>(SelLength());
  if (FMaxLength > 0 && kept + Character.size() > static_cast<std::size_t>(FMaxLength)) {
    kept = CharacterCount(Text()) - CharacterCount(SelText());
    if (kept + CharacterCount(Character) > static_cast<std::size_t>(FMaxLength)) return;
  }
  ReplaceSelection(Character);
}

void TEdit::DoEnter() {
  if (FAutoSelect && !ControlState().Contains(csLButtonDown)) SelectAll();
  TWinControl::DoEnter();
}

void TEdit::MouseClick(TPoint) {
  // Without text measures the click cannot find a character: the caret goes to the end.
  FocusByMouse();
  Select(Text().size(), Text().size());
  Click();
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
  SetTopIndex(FTopIndex);
  Invalidate();
}

void TListBox::SetItemIndex(int Value) {
  if (Value < 0 || Value >= FItems->Count()) Value = -1;
  if (FItemIndex == Value) return;
  FItemIndex = Value;
  MakeVisible(Value);
  Invalidate();
}

void TListBox::SetTopIndex(int Value) {
  FTopIndex = std::clamp(Value, 0, std::max(FItems->Count() - 1, 0));
  Invalidate();
}

void TListBox::SetItemHeight(int Value) {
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

int TListBox::VisibleLines() const { return std::max(ClientHeight() / FItemHeight, 1); }

void TListBox::MakeVisible(int Index) {
  if (Index < 0) return;
  if (Index < FTopIndex)
    SetTopIndex(Index);
  else if (Index >= FTopIndex + VisibleLines())
    SetTopIndex(Index - VisibleLines() + 1);
}

int TListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  if (!ClientRect().Contains(Pos)) return -1;
  int index = FTopIndex + Pos.Y / FItemHeight;
  if (index < FItems->Count()) return index;
  return Existing ? -1 : FItems->Count();
}

TRect TListBox::ItemRect(int Index) const {
  return Bounds(0, (Index - FTopIndex) * FItemHeight, ClientWidth(), FItemHeight);
}

void TListBox::SelectByUser(int Index) {
  SetItemIndex(Index);
  Click();
}

void TListBox::MouseClick(TPoint Pos) {
  FocusByMouse();
  int index = ItemAtPos(Pos, true);
  if (index >= 0) SelectByUser(index);
}

void TListBox::ScriptLines(std::vector<std::string>& Lines) const {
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
  if (!WantsKey(Key, Shift)) return;
  const int last = FItems->Count() - 1;
  if (last < 0) return;
  const int current = FItemIndex;
  int target = current;
  switch (Key) {
    case VK_UP:
    case VK_LEFT: target = current < 0 ? 0 : current - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = current + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    case VK_PRIOR: target = current - VisibleLines(); break;
    default: target = current + VisibleLines(); break;
  }
  Key = 0;
  target = std::clamp(target, 0, last);
  if (target != current) SelectByUser(target);
}

}  // namespace vcl
