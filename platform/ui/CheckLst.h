#pragma once
// A list box with a check box before each line.
#include <vector>

#include "platform/ui/StdCtrls.h"

namespace vcl {

// Each line has a check box: a click on it, or Space on the selected line,
// moves it on as a check box's click does (unchecked, grayed when
// AllowGrayed, checked) and runs OnClickCheck. The states belong to the
// line numbers: a line inserted or deleted above others does not carry them.
class TCheckListBox : public TListBox {
  VCL_CLASS(TCheckListBox, TListBox)

public:
  explicit TCheckListBox(TComponent* AOwner);

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // Raises EStringListError for an index that is no line.
  bool Checked(int Index) const { return State(Index) == cbChecked; }
  void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State(int Index) const;
  void SetState(int Index, TCheckBoxState Value);
  // The width the check boxes take at the left of each line.
  static constexpr int kCheckWidth = 16;

  void MouseClick(TPoint Pos) override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void ScriptLines(std::vector<std::string>& Lines) const override;

  const TNotifyEvent& OnClickCheck() const { return FOnClickCheck; }
  void SetOnClickCheck(const TNotifyEvent& Value) { FOnClickCheck = Value; }

private:
  void CheckIndex(int Index) const;
  void ToggleByUser(int Index);

  bool FAllowGrayed = false;
  mutable std::vector<TCheckBoxState> FStates;  // lines past its end are unchecked
  TNotifyEvent FOnClickCheck;
};

}  // namespace vcl
