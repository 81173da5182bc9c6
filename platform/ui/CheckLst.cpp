#include "platform/ui/CheckLst.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Published.h"
#include "platform/ui/Script.h"

namespace vcl {

VCL_PUBLISHED(TCheckListBox) {
  p.Boolean("AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed).Default(false);
  p.Event("OnClickCheck", &TCheckListBox::OnClickCheck, &TCheckListBox::SetOnClickCheck);
}

TCheckListBox::TCheckListBox(TComponent* AOwner) : TListBox(AOwner) {}

void TCheckListBox::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Items()->Count())
    throw EStringListError(Format("List index out of bounds (%d)", {Index}));
}

TCheckBoxState TCheckListBox::State(int Index) const {
  CheckIndex(Index);
  return static_cast<std::size_t>(Index) < FStates.size() ? FStates[static_cast<std::size_t>(Index)] : cbUnchecked;
}

void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
  CheckIndex(Index);
  if (FStates.size() < static_cast<std::size_t>(Items()->Count())) FStates.resize(static_cast<std::size_t>(Items()->Count()));
  FStates[static_cast<std::size_t>(Index)] = Value;
  Invalidate();
}

void TCheckListBox::ToggleByUser(int Index) {
  switch (State(Index)) {
    case cbUnchecked: SetState(Index, FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(Index, cbUnchecked); break;
    case cbGrayed: SetState(Index, cbChecked); break;
  }
  if (FOnClickCheck) FOnClickCheck(this);
}

void TCheckListBox::MouseClick(TPoint Pos) {
  TListBox::MouseClick(Pos);
  int index = ItemAtPos(Pos, true);
  if (index >= 0 && Pos.X < kCheckWidth) ToggleByUser(index);
}

bool TCheckListBox::WantsKey(TKeyCode Key, TShiftState Shift) const {
  return (Key == VK_SPACE && Shift.Empty()) || TListBox::WantsKey(Key, Shift);
}

void TCheckListBox::KeyDown(TKeyCode& Key, TShiftState Shift) {
  if (Key == VK_SPACE && Shift.Empty()) {
    Key = 0;
    if (ItemIndex() >= 0) ToggleByUser(ItemIndex());
    return;
  }
  TListBox::KeyDown(Key, Shift);
}

void TCheckListBox::ScriptLines(std::vector<std::string>& Lines) const {
  for (int i = 0; i < Items()->Count(); ++i) {
    TCheckBoxState state = State(i);
    Lines.push_back("item " + ScriptQuoted(Items()->Strings(i)) + (state == cbChecked ? " checked" : "") +
                    (state == cbGrayed ? " grayed" : "") + (i == ItemIndex() ? " selected" : ""));
  }
}

}  // namespace vcl
