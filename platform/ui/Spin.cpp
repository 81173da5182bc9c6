/*
 * Provides an edit box whose text is read as an integer and stepped by two buttons in a strip at
 * its right, by the Up and Down keys, or by script items. The text is the only place the value is
 * kept. Value parses it, and SetValue writes it back, clamped by CheckValue except while a form
 * description loads. The strip is carved out of the text area by widening BorderInsets. MouseClick
 * maps a click back to outer coordinates to test it against the buttons.
 */
#include "platform/ui/Spin.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Published.h"

namespace vcl {

namespace {

constexpr int kSunkenEdge = 2;
constexpr int kButtonWidth = 15;

}  // namespace

VCL_PUBLISHED(TSpinEdit) {
  p.Boolean("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled).Default(true);
  p.Integer("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement).Default(1);
  p.Integer("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue).Default(0);
  p.Integer("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue).Default(0);
  // The value is what is stored; the text follows from it.
  published::Text(p).Stored([](const TObject&) { return false; });
  p.Integer("Value", &TSpinEdit::Value, &TSpinEdit::SetValue).Default(0);
}

TSpinEdit::TSpinEdit(TComponent* AOwner) : TEdit(AOwner) {
  SetBounds(0, 0, 121, 22);
  SetText("0");
}

void TSpinEdit::SetMinValue(int Value) {
  FMinValue = Value;
  // Applies the clamp to the current value again now that a limit has moved; while loading it
  // waits, since the other limit may not be read yet.
  if (!InState(csLoading)) SetValue(this->Value());
}

void TSpinEdit::SetMaxValue(int Value) {
  FMaxValue = Value;
  if (!InState(csLoading)) SetValue(this->Value());
}

int TSpinEdit::CheckValue(int Value) const {
  // Equal limits mean no limits, so the defaults of 0 and 0 clamp nothing.
  if (FMaxValue == FMinValue) return Value;
  // Taking the min and max first lets limits set in either order still clamp: MinValue 10 with
  // MaxValue 5 keeps values in 5..10.
  return std::clamp(Value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

int TSpinEdit::Value() const {
  try {
    return StrToInt(Trim(Text()));
  } catch (const EConvertError&) {
    return FMinValue;
  }
}

void TSpinEdit::SetValue(int Value) {
  // Limits read later in a form description apply once it is loaded.
  SetText(IntToStr(InState(csLoading) ? Value : CheckValue(Value)));
}

void TSpinEdit::Step(TSpinButtonPart Part) {
  if (ReadOnly()) return;
  // The sum is taken in long long and clamped to the int range, so a step past the largest int
  // stays there.
  const long long next = static_cast<long long>(Value()) + (Part == sbUp ? FIncrement : -FIncrement);
  SetValue(static_cast<int>(std::clamp<long long>(next, INT32_MIN, INT32_MAX)));
  // The new number comes selected, so typing replaces it.
  SelectAll();
}

TRect TSpinEdit::BorderInsets() const {
  TRect in = TEdit::BorderInsets();
  // The text area ends kButtonWidth pixels earlier, which leaves room for the buttons.
  in.Right += kButtonWidth;
  return in;
}

TRect TSpinEdit::ButtonRect(TSpinButtonPart Part) const {
  const int edge = BorderStyle() == bsSingle ? kSunkenEdge : 0;
  // The buttons split the inner height in two: a height of 22 with a single border gives top 2,
  // bottom 20 and middle 11.
  const int top = edge, bottom = Height() - edge, middle = (top + bottom) / 2;
  const int right = Width() - edge;
  return Part == sbUp ? TRect{right - kButtonWidth, top, right, middle} : TRect{right - kButtonWidth, middle, right, bottom};
}

void TSpinEdit::MouseClick(TPoint Pos) {
  const TRect in = BorderInsets();
  // Pos arrives in text-area coordinates; adding the insets gives the control's own coordinates,
  // which ButtonRect uses.
  const TPoint outer{Pos.X + in.Left, Pos.Y + in.Top};
  for (TSpinButtonPart part : {sbUp, sbDown})
    if (ButtonRect(part).Contains(outer)) {
      FocusByMouse();
      Step(part);
      return;
    }
  TEdit::MouseClick(Pos);
}

void TSpinEdit::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if ((Key == VK_UP || Key == VK_DOWN) && !Shift.Contains(ssAlt)) {
    Step(Key == VK_UP ? sbUp : sbDown);
    // Zeroing Key marks it handled, so the edit does not move the caret as well.
    Key = 0;
    return;
  }
  TEdit::KeyDown(Key, Shift);
}

void TSpinEdit::KeyPress(std::string_view Character) {
  if (!FEditorEnabled) return;
  // Single-byte characters other than digits and signs are dropped, and the next test drops every
  // multi-byte character; a sign is accepted at any position.
  if (Character.size() == 1 && !std::isdigit(static_cast<unsigned char>(Character[0])) && Character[0] != '-' &&
      Character[0] != '+')
    return;
  if (Character.size() > 1) return;
  TEdit::KeyPress(Character);
}

void TSpinEdit::DoExit() {
  const int value = Value();
  // The text is rewritten only when it differs from the clamped value, for example " 007" or a
  // number out of range, so a box that already shows its value is left untouched.
  if (Text() != IntToStr(CheckValue(value))) SetValue(value);
  TEdit::DoExit();
}

void TSpinEdit::SelectItem(int Index) {
  // Item 0 is "up" and item 1 is "down", as ScriptItems lists them.
  FocusByMouse();
  Step(Index == 0 ? sbUp : sbDown);
}

}  // namespace vcl
