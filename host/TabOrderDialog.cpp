/*
 * Builds and runs a modal dialog that reorders the tab sequence of a container's windowed
 * controls. TabOrderControls gathers the controls, and the constructor copies them into FOrder and
 * lays out a list and its buttons. Up, Down and Ctrl+arrow swap neighbours in FOrder and rebuild
 * the list from it, so FOrder is always what the list shows. Execute shows the form and, only on
 * OK, passes FOrder to ApplyTabOrder, which writes each place back as a TabOrder.
 */
#include "host/TabOrderDialog.h"

#include <utility>

#include "host/DialogParts.h"

namespace vx {

std::vector<vcl::TWinControl*> TabOrderControls(const vcl::TWinControl& Container) {
  const vcl::TCustomForm* form = vcl::GetParentForm(&Container);
  std::vector<vcl::TWinControl*> controls;
  for (vcl::TWinControl* control : Container.TabList())
    if (control->Owner() == form) controls.push_back(control);
  return controls;
}

bool ApplyTabOrder(const std::vector<vcl::TWinControl*>& Order) {
  bool changed = false;
  // Placed front to back, each one's place is final once it is set.
  for (int i = 0; i < static_cast<int>(Order.size()); ++i) {
    // Each control's TabOrder is compared before SetTabOrder changes it; once changed is true, the
    // || skips the remaining comparisons.
    changed = changed || Order[i]->TabOrder() != i;
    Order[i]->SetTabOrder(i);
  }
  return changed;
}

TTabOrderDialog::TTabOrderDialog(const vcl::TWinControl& Container)
    : FForm(NewDialog("TabOrderDialog", "Tab Order", 300, 252)), FOrder(TabOrderControls(Container)) {
  vcl::TForm* form = FForm.get();
  auto* label = AddControl<vcl::TLabel>(form, "TabListLabel", vcl::Bounds(12, 10, 200, 16));
  label->SetCaption("&Controls listed in tab order:");
  List = AddControl<vcl::TListBox>(form, "TabList", vcl::Bounds(12, 30, 196, 178));
  label->SetFocusControl(List);
  List->SetOnKeyDown(vcl::TKeyEvent(this, &TTabOrderDialog::ListKeyDown));
  UpButton = AddButton(form, "UpButton", "&Up", vcl::Bounds(216, 30, 72, 25));
  UpButton->SetOnClick(vcl::TNotifyEvent(this, &TTabOrderDialog::UpClick));
  DownButton = AddButton(form, "DownButton", "&Down", vcl::Bounds(216, 62, 72, 25));
  DownButton->SetOnClick(vcl::TNotifyEvent(this, &TTabOrderDialog::DownClick));
  OkButton = AddButton(form, "OkButton", "OK", vcl::Bounds(132, 218, 75, 25));
  OkButton->SetModalResult(vcl::mrOk);
  OkButton->SetDefault(true);
  CancelButton = AddButton(form, "CancelButton", "Cancel", vcl::Bounds(213, 218, 75, 25));
  CancelButton->SetModalResult(vcl::mrCancel);
  CancelButton->SetCancel(true);
  FillList();
  if (!FOrder.empty()) List->SetItemIndex(0);
  form->SetActiveControl(List);
}

void TTabOrderDialog::FillList() {
  List->Items()->BeginUpdate();
  List->Items()->Clear();
  for (const vcl::TWinControl* control : FOrder)
    List->Items()->Add(control->Name() + ": " + control->ClassType()->name);
  List->Items()->EndUpdate();
}

void TTabOrderDialog::MovePicked(int Places) {
  const int from = List->ItemIndex();
  const int to = from + Places;
  // With nothing picked (ItemIndex -1), or a move past either end, nothing happens; e.g. from 0
  // with Places -1 gives to = -1 and returns.
  if (from < 0 || to < 0 || to >= static_cast<int>(FOrder.size())) return;
  std::swap(FOrder[from], FOrder[to]);
  FillList();
  List->SetItemIndex(to);
}

void TTabOrderDialog::ListKeyDown(vcl::TObject*, vcl::TKeyCode& Key, vcl::TShiftState Shift) {
  // Only Ctrl on its own with Up or Down is taken; Ctrl+Shift+Up and plain arrows reach the list
  // box as usual.
  if (Shift != vcl::TShiftState{vcl::ssCtrl} || (Key != vcl::VK_UP && Key != vcl::VK_DOWN)) return;
  MovePicked(Key == vcl::VK_UP ? -1 : 1);
  // Clearing Key stops the list box from also handling the arrow and moving the pick that
  // MovePicked just set.
  Key = 0;
}

// On Cancel ApplyTabOrder is skipped, so the reordering is dropped and false is returned.
bool TTabOrderDialog::Execute() { return FForm->ShowModal() == vcl::mrOk && ApplyTabOrder(FOrder); }

}  // namespace vx
