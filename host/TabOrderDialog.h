#pragma once
// The tab order of a container in a designed form: a dialog that lists its
// windowed controls in tab order ("Name: TClass") and moves the one picked
// up or down ("Up" and "Down", Ctrl+Up and Ctrl+Down in the list); OK gives
// the controls the TabOrder of their places.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

// The windowed controls of Container that its form owns (none the designer
// put there), in tab order.
std::vector<vcl::TWinControl*> TabOrderControls(const vcl::TWinControl& Container);

// Gives each control the TabOrder of its place in Order; true when one's changed.
bool ApplyTabOrder(const std::vector<vcl::TWinControl*>& Order);

class TTabOrderDialog {
public:
  explicit TTabOrderDialog(const vcl::TWinControl& Container);
  TTabOrderDialog(const TTabOrderDialog&) = delete;
  TTabOrderDialog& operator=(const TTabOrderDialog&) = delete;

  vcl::TForm& Form() const { return *FForm; }
  // The controls in the order the list shows them now.
  const std::vector<vcl::TWinControl*>& Order() const { return FOrder; }
  // Moves the control picked in the list by Places (-1 up, 1 down), keeping
  // it picked; nothing when none is picked or it is at that end.
  void MovePicked(int Places);
  // Shows the dialog modally; on OK applies the order. True when a TabOrder changed.
  bool Execute();

  vcl::TListBox* List = nullptr;
  vcl::TButton* UpButton = nullptr;
  vcl::TButton* DownButton = nullptr;
  vcl::TButton* OkButton = nullptr;
  vcl::TButton* CancelButton = nullptr;

private:
  void FillList();
  void UpClick(vcl::TObject*) { MovePicked(-1); }
  void DownClick(vcl::TObject*) { MovePicked(1); }
  void ListKeyDown(vcl::TObject*, vcl::TKeyCode& Key, vcl::TShiftState Shift);

  std::unique_ptr<vcl::TForm> FForm;
  std::vector<vcl::TWinControl*> FOrder;
};

}  // namespace vx
