#include "platform/ui/CheckLst.h"

#include <string_view>
#include <unordered_map>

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

TCheckListBox::TCheckListBox(TComponent* AOwner) : TListBox(AOwner) {
  // The list box hears of its items' changes; the marks follow them first.
  Items()->SetOnChange([this, listBox = Items()->OnChange()] {
    if (!FMarks.empty()) FollowItems();
    if (listBox) listBox();
  });
}

void TCheckListBox::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Items()->Count())
    throw EStringListError(Format("List index out of bounds (%d)", {Index}));
}

TCheckBoxState TCheckListBox::State(int Index) const {
  CheckIndex(Index);
  // Inside an update of the items the marks are not yet moved with them.
  return static_cast<std::size_t>(Index) < FMarks.size() ? FMarks[static_cast<std::size_t>(Index)].State : cbUnchecked;
}

void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
  CheckIndex(Index);
  if (FMarks.size() != static_cast<std::size_t>(Items()->Count())) {
    if (FMarks.empty() && Value == cbUnchecked) return;
    FMarks.clear();
    FollowItems();
  }
  FMarks[static_cast<std::size_t>(Index)].State = Value;
  Invalidate();
}

void TCheckListBox::FollowItems() {
  const TStringList& items = *Items();
  const auto count = static_cast<std::size_t>(items.Count());
  std::vector<TMark> marks(count);
  for (std::size_t i = 0; i < count; ++i) {
    marks[i].Text = items.Strings(static_cast<int>(i));
    marks[i].Object = items.Objects(static_cast<int>(i));
  }
  auto same = [&](std::size_t New, std::size_t Old) {
    return marks[New].Object == FMarks[Old].Object && marks[New].Text == FMarks[Old].Text;
  };
  // What an insertion or a deletion left alone keeps its state by place:
  // the items before and after the change.
  std::size_t head = 0, tail = 0;
  while (head < count && head < FMarks.size() && same(head, head)) ++head;
  while (tail < count - head && tail < FMarks.size() - head && same(count - 1 - tail, FMarks.size() - 1 - tail)) ++tail;
  std::vector<bool> taken(FMarks.size()), found(count);
  for (std::size_t i = 0; i < head; ++i) {
    marks[i].State = FMarks[i].State;
    taken[i] = found[i] = true;
  }
  for (std::size_t i = 0; i < tail; ++i) {
    marks[count - 1 - i].State = FMarks[FMarks.size() - 1 - i].State;
    taken[FMarks.size() - 1 - i] = found[count - 1 - i] = true;
  }
  // Between them each item takes the state of the first one not yet taken
  // with the same text and object: a stable sort or a move keeps equal
  // items in order.
  std::unordered_map<std::string_view, std::vector<std::size_t>> before;
  for (std::size_t i = FMarks.size() - tail; i-- > head;) before[FMarks[i].Text].push_back(i);
  for (std::size_t i = head; i < count - tail; ++i) {
    auto it = before.find(marks[i].Text);
    if (it == before.end()) continue;
    std::vector<std::size_t>& candidates = it->second;
    for (std::size_t k = candidates.size(); k-- > 0;) {
      const std::size_t old = candidates[k];
      if (FMarks[old].Object != marks[i].Object) continue;
      marks[i].State = FMarks[old].State;
      taken[old] = found[i] = true;
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
      break;
    }
  }
  // A text put anew in place of another keeps that place's state.
  if (count == FMarks.size())
    for (std::size_t i = 0; i < count; ++i)
      if (!found[i] && !taken[i]) marks[i].State = FMarks[i].State;
  FMarks = std::move(marks);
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
