/*
 * Fills a list box with one line per component of the designer's form: the form at depth zero, its
 * controls below their parents, each level indented two more spaces, then the components that are
 * not controls at depth one. FLines holds one component reference per line in the same order, so a
 * line's index leads back to its component. Refresh rebuilds both together and selects the line of
 * the designer's selection, or of the form when nothing is selected; a click hands that line's
 * component to the designer.
 */
#include "host/ComponentTree.h"

#include "platform/ui/Controls.h"

namespace vx {

TComponentTree::TComponentTree() : FForm(new vcl::TForm(nullptr)) {
  FForm->SetName("ComponentTree");
  FForm->SetCaption("Component tree");
  FForm->Font()->SetName("Tahoma");
  FForm->SetBounds(784, 0, 240, 460);
  FList = new vcl::TListBox(FForm.get());
  FList->SetName("Tree");
  FList->SetParent(FForm.get());
  FList->SetAlign(vcl::alClient);
  FList->SetOnClick(vcl::TNotifyEvent(this, &TComponentTree::ListClick));
}

void TComponentTree::SetDesigner(TFormDesigner* Designer) {
  FDesigner = Designer;
  Refresh();
}

void TComponentTree::Add(vcl::TComponent& Component, int Depth) {
  // Depth 2 gives four leading spaces, as in "    Button1: TButton"; the matching entry in FLines
  // keeps line and component indices equal.
  FList->Items()->Add(std::string(static_cast<std::size_t>(Depth) * 2, ' ') + Component.Name() + ": " +
                      Component.ClassName());
  FLines.emplace_back(&Component);
}

void TComponentTree::AddControls(vcl::TWinControl& Parent, int Depth) {
  vcl::TCustomForm* form = FDesigner->Form();
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    vcl::TControl* control = Parent.Controls(i);
    // What the designer puts on the form (icons, the rubber band) is not the form's.
    if (control->Owner() != form) continue;
    Add(*control, Depth);
    // Containers recurse one level deeper, so a panel's controls come right after the panel's
    // line.
    if (auto* container = dynamic_cast<vcl::TWinControl*>(control)) AddControls(*container, Depth + 1);
  }
}

void TComponentTree::Refresh() {
  FList->Items()->Clear();
  FLines.clear();
  vcl::TCustomForm* form = FDesigner ? FDesigner->Form() : nullptr;
  // Without a designer or a form the list stays empty, and FLines with it.
  if (!form) return;
  Add(*form, 0);
  AddControls(*form, 1);
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (vcl::TComponent* component = form->Components(i); !dynamic_cast<vcl::TControl*>(component))
      Add(*component, 1);
  vcl::TComponent* selected = FDesigner->Selection();
  if (!selected) selected = form;
  for (std::size_t i = 0; i < FLines.size(); ++i)
    if (FLines[i].Get() == selected) FList->SetItemIndex(static_cast<int>(i));
}

void TComponentTree::ListClick(vcl::TObject*) {
  const int index = FList->ItemIndex();
  if (!FDesigner || index < 0 || index >= static_cast<int>(FLines.size())) return;
  vcl::TComponent* component = FLines[static_cast<std::size_t>(index)].Get();
  // A reference that yields null is ignored rather than passed to the designer.
  if (!component) return;
  FDesigner->SelectComponent(component);
  if (OnSelected) OnSelected();
}

}  // namespace vx
