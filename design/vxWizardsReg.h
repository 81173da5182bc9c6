#pragma once
// The design-time face of the wizard components: the palette entries, the
// component editors of the page list and of a page, and the property editor
// of the page list's Components. The IDE calls Register when it loads the
// package; it creates and frees the editors itself.
#include <string>

#include "design/vxWizardsDesigner.h"
#include "platform/designtime/Editors.h"

namespace vx {

// "&New page..." adds a page to the designed wizard; "P&age navigator..."
// (and a double click) opens this editor's navigator window.
class TvxWizardPageListEditor : public vcl::TComponentEditor {
  VCL_CLASS(TvxWizardPageListEditor, vcl::TComponentEditor)

public:
  using TComponentEditor::TComponentEditor;
  // Leaves the window open, no longer telling this editor of its end.
  ~TvxWizardPageListEditor() override;

  void Edit() override;
  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override;

  // Asks the designer for an unlinked, client-aligned page on the form's
  // Place and appends it to the edited list.
  void CreatePage();
  // Shows this editor's window, opening it (owned by the application) first.
  void ShowNavigator();
  void n_OnDestroy(vcl::TObject* Sender);

  TvxWizardDesigner* Navigator() const { return FNavigator; }

private:
  TvxWizardDesigner* FNavigator = nullptr;  // not owned: the window frees itself
};

// Opens a new navigator window, without owner or designer link, on every edit.
class TvxWizardPageListPropEditor : public vcl::TPropertyEditor {
  VCL_CLASS(TvxWizardPageListPropEditor, vcl::TPropertyEditor)

public:
  using TPropertyEditor::TPropertyEditor;

  void Edit() override;
};

// "&Next page" and "&Back page" bring the linked page to the front and select it.
class TvxWizardPageEditor : public vcl::TComponentEditor {
  VCL_CLASS(TvxWizardPageEditor, vcl::TComponentEditor)

public:
  using TComponentEditor::TComponentEditor;

  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override;
};

namespace vxWizardsReg {

// Puts TvxWizardPageList and TvxWizardPage on the palette page "Vexmora",
// registers the three editors, then the new-wizard expert.
void Register();

}  // namespace vxWizardsReg

}  // namespace vx
