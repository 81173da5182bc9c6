#include "design/vxWizardsReg.h"

#include "expert/vxWizardsExpert.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"
#include "platform/designtime/Registration.h"
#include "platform/ui/Application.h"

namespace vx {

using namespace vcl;

namespace {

// The window lists every page of the list by name; an entry that names no
// component (left unresolved when the form was read) by the name it stores.
void ListPages(TvxWizardDesigner* Navigator, TvxWizardPageList* List, bool WatchPages) {
  for (int i = 0; i < List->GetCount(); ++i) {
    TComponent* page = List->GetItems(i);
    Navigator->ListBox->Items()->Add(page ? page->Name() : List->Components()->Strings(i));
    if (page && WatchPages) page->FreeNotification(Navigator);
  }
}

}  // namespace

// ---- the page list's component editor -----------------------------------------

VCL_PUBLISHED(TvxWizardPageListEditor) {}

TvxWizardPageListEditor::~TvxWizardPageListEditor() {
  if (FNavigator) FNavigator->SetOnDestroy({});
}

void TvxWizardPageListEditor::Edit() { ShowNavigator(); }

void TvxWizardPageListEditor::ExecuteVerb(int Index) {
  switch (Index) {
    case 0: CreatePage(); break;
    case 1: ShowNavigator(); break;
    default: throw Exception("Unknown verb invoked");
  }
}

std::string TvxWizardPageListEditor::GetVerb(int Index) {
  switch (Index) {
    case 0: return "&New page...";
    case 1: return "P&age navigator...";
    default: throw Exception("Unknown verb");
  }
}

int TvxWizardPageListEditor::GetVerbCount() { return 2; }

void TvxWizardPageListEditor::CreatePage() {
  Designer()->Modified();
  auto* list = As<TvxWizardPageList>(Component());
  auto* form = As<TForm>(list->Owner());
  if (!form) throw EInvalidCast();
  // Without a Place the designer is given no parent and puts the page where it will.
  auto* place = As<TPanel>(form->FindComponent("Place"));
  auto* page = As<TvxWizardPage>(Designer()->CreateComponent(TvxWizardPage::StaticClass(), place, 10, 10, 20, 20));
  page->SetAlign(alClient);
  page->SetBevelInner(bvNone);
  page->SetBevelOuter(bvNone);
  list->Add(page);
  Designer()->Modified();
}

void TvxWizardPageListEditor::ShowNavigator() {
  if (FNavigator) {
    FNavigator->Show();
    return;
  }
  Application->CreateForm(FNavigator);
  TCustomForm* form = Designer()->Form();
  FNavigator->SetCaption(form->Name());
  FNavigator->SetOnDestroy(TNotifyEvent(this, &TvxWizardPageListEditor::n_OnDestroy));
  ListPages(FNavigator, As<TvxWizardPageList>(Component()), true);
  FNavigator->SetFrm(form);
  FNavigator->FDesigner = Designer();
  FNavigator->Show();
}

void TvxWizardPageListEditor::n_OnDestroy(TObject*) { FNavigator = nullptr; }

// ---- the property editor of Components ----------------------------------------

VCL_PUBLISHED(TvxWizardPageListPropEditor) {}

void TvxWizardPageListPropEditor::Edit() {
  auto* navigator = TCustomForm::Create<TvxWizardDesigner>(nullptr);
  try {
    ListPages(navigator, As<TvxWizardPageList>(GetComponent(0)), false);
    navigator->SetFrm(Designer()->Form());
  } catch (...) {
    // Hidden and owned by nobody, the window could never be reached again.
    delete navigator;
    throw;
  }
  navigator->Show();
}

// ---- a page's component editor ------------------------------------------------

VCL_PUBLISHED(TvxWizardPageEditor) {}

void TvxWizardPageEditor::ExecuteVerb(int Index) {
  auto* page = As<TvxWizardPage>(Component());
  TvxWizardPage* target = nullptr;
  switch (Index) {
    case 0: target = page->NextPage(); break;
    case 1: target = page->BackPage(); break;
    case 2: AssertFailed("Not yet implemented", "vxWizardsReg", 197);
    default: throw Exception("Verb index out of bounds");
  }
  if (target) target->BringToFront();
  Designer()->SelectComponent(target);
}

std::string TvxWizardPageEditor::GetVerb(int Index) {
  switch (Index) {
    case 0: return "&Next page";
    case 1: return "&Back page";
    default: throw Exception("Verb index out of bounds");
  }
}

int TvxWizardPageEditor::GetVerbCount() { return 2; }

// ---- registration ---------------------------------------------------------------

void vxWizardsReg::Register() {
  RegisterComponents("Vexmora", {TvxWizardPageList::StaticClass(), TvxWizardPage::StaticClass()});
  RegisterComponentEditor(TvxWizardPageList::StaticClass(), ComponentEditorClass<TvxWizardPageListEditor>());
  RegisterComponentEditor(TvxWizardPage::StaticClass(), ComponentEditorClass<TvxWizardPageEditor>());
  // The property is declared as a TStringList; the editor is registered for every list of strings.
  RegisterPropertyEditor(TypeInfo(TStrings::StaticClass()), TvxWizardPageList::StaticClass(), "Components",
                         PropertyEditorClass<TvxWizardPageListPropEditor>());
  vxWizardsExpert::Register();
}

}  // namespace vx
