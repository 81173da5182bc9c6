#pragma once
// The component tree window: the designed form, its containers and controls
// below their parents, then the components that are no controls. A click on
// a line selects its component in the designer; the line of the designer's
// selection is the one selected.
#include <functional>
#include <memory>
#include <vector>

#include "host/FormDesigner.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

class TComponentTree {
public:
  TComponentTree();
  TComponentTree(const TComponentTree&) = delete;
  TComponentTree& operator=(const TComponentTree&) = delete;

  vcl::TForm* Form() const { return FForm.get(); }
  vcl::TListBox& List() const { return *FList; }
  // The designer whose form the tree shows (null: none).
  void SetDesigner(TFormDesigner* Designer);
  // Reads the form's components and the selection again.
  void Refresh();

  // Runs after a click selected a component.
  std::function<void()> OnSelected;

private:
  void ListClick(vcl::TObject* Sender);
  void AddControls(vcl::TWinControl& Parent, int Depth);
  void Add(vcl::TComponent& Component, int Depth);

  std::unique_ptr<vcl::TForm> FForm;
  vcl::TListBox* FList = nullptr;
  TFormDesigner* FDesigner = nullptr;
  std::vector<vcl::TComponentRef> FLines;  // the component of each line
};

}  // namespace vx
