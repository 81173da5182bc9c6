#pragma once
// A list box with a check box before each line.
#include <string>
#include <vector>

#include "platform/ui/StdCtrls.h"

namespace vcl {

// Each line has a check box: a click on it, or Space on the selected line,
// moves it on as a check box's click does (unchecked, grayed when
// AllowGrayed, checked) and runs OnClickCheck. The states belong to the
// items: inserting, deleting, sorting, moving or exchanging items keeps
// each item's state, and an item's text put anew keeps its place's.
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
  // An item as last seen, with its state.
  struct TMark {
    std::string Text;
    TObject* Object = nullptr;
    TCheckBoxState State = cbUnchecked;
  };

  void CheckIndex(int Index) const;
  void ToggleByUser(int Index);
  // The items changed: each state follows its item (the same text and object).
  void FollowItems();

  bool FAllowGrayed = false;
  // Every item with its state; empty while no item has ever been marked,
  // so that filling a list costs nothing for the marks.
  std::vector<TMark> FMarks;
  TNotifyEvent FOnClickCheck;
};

}  // namespace vcl
