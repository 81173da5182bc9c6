#pragma once
// An edit box for whole numbers with a pair of arrow buttons.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/StdCtrls.h"

namespace vcl {

enum class TSpinButtonPart { sbUp, sbDown };
using enum TSpinButtonPart;

// Value is the number typed: text that is no number counts as MinValue. It
// stays between MinValue and MaxValue unless the two are equal (no limits).
// The Up and Down keys and the buttons on the right step it by Increment;
// only digits and signs can be typed, and nothing when EditorEnabled is off.
// Leaving the box brings its text in line with its value.
class TSpinEdit : public TEdit {
  VCL_CLASS(TSpinEdit, TEdit)

public:
  explicit TSpinEdit(TComponent* AOwner);

  int MinValue() const { return FMinValue; }
  void SetMinValue(int Value);
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int Value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value; }
  int Value() const;
  void SetValue(int Value);
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }

  // Steps the value by Increment, up or down.
  void Step(TSpinButtonPart Part);
  // Where the buttons lie, in the control's own coordinates.
  TRect ButtonRect(TSpinButtonPart Part) const;

  TRect BorderInsets() const override;
  void MouseClick(TPoint Pos) override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void KeyPress(std::string_view Character) override;
  void DoExit() override;
  std::vector<std::string> ScriptItems() const override { return {"up", "down"}; }
  void SelectItem(int Index) override;

private:
  int CheckValue(int Value) const;

  int FMinValue = 0;
  int FMaxValue = 0;
  int FIncrement = 1;
  bool FEditorEnabled = true;
};

}  // namespace vcl
