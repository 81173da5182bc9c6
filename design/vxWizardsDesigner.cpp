/*
 * Ties the navigator to one designed form: SetFrm takes over the form's "Pages" list's OnInsert,
 * so each inserted page gets a line at its list index, and asks for free notifications from the
 * form, the list and each inserted page. Notification handles only removals: losing the list
 * detaches the handler and closes the window, losing the form forgets it, and losing a page drops
 * its line. A click finds the line's component on the form by name, brings it to front and selects
 * it in the designer. Closing frees the window.
 */
#include "design/vxWizardsDesigner.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"

namespace vx {

using namespace vcl;

VCL_PUBLISHED(TvxWizardDesigner) {
  p.Field("PopupMenu", &TvxWizardDesigner::PopupMenu);
  p.Field("MStayOnTop", &TvxWizardDesigner::MStayOnTop);
  p.Field("N1", &TvxWizardDesigner::N1);
  p.Field("Newpage1", &TvxWizardDesigner::Newpage1);
  p.Field("Panel1", &TvxWizardDesigner::Panel1);
  p.Field("Panel2", &TvxWizardDesigner::Panel2);
  p.Field("ListBox", &TvxWizardDesigner::ListBox);
  p.Method("ListBoxClick", &TvxWizardDesigner::ListBoxClick);
  p.Method("FormClose", &TvxWizardDesigner::FormClose);
  p.Method("MStayOnTopClick", &TvxWizardDesigner::MStayOnTopClick);
  p.Method("ListBoxDragOver", &TvxWizardDesigner::ListBoxDragOver);
  p.Method("ListBoxDragDrop", &TvxWizardDesigner::ListBoxDragDrop);
  p.Method("Newpage1Click", &TvxWizardDesigner::Newpage1Click);
}

TvxWizardDesigner::TvxWizardDesigner(TComponent* AOwner) : TForm(AOwner) {}

TvxWizardDesigner::~TvxWizardDesigner() {
  if (FPageList) FPageList->SetOnInsert({});
}

void TvxWizardDesigner::SetFrm(TCustomForm* AForm) {
  FForm = AForm;
  // A window left open after its form went must not reach for the form.
  if (FForm) FForm->FreeNotification(this);
  // A null form skips the lookup and raises with an empty form name; FForm and its notification
  // are already set by then.
  TComponent* pages = FForm ? FForm->FindComponent("Pages") : nullptr;
  if (!pages)
    throw EComponentError("Form '" + (FForm ? FForm->Name() : std::string()) + "' has no component named 'Pages'");
  auto* list = As<TvxWizardPageList>(pages);
  list->FreeNotification(this);
  list->SetOnInsert(TvxComponentListInsertNotifyEvent(this, &TvxWizardDesigner::n_OnInsert));
  // Assigned only once the handler is installed, so Notification and the destructor see a list
  // only when it is hooked.
  FPageList = list;
}

void TvxWizardDesigner::n_OnInsert(TvxComponentList* Sender, TComponent* AComponent) {
  AComponent->FreeNotification(this);
  // The line goes in at the page's own list index, which keeps lines and list entries in the same
  // order as long as the opener filled them from the list.
  ListBox->Items()->Insert(Sender->GetIndexOf(AComponent), AComponent->Name());
}

void TvxWizardDesigner::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  // Insertions are ignored here; they arrive through n_OnInsert.
  if (Operation != opRemove) return;
  if (AComponent == FPageList) {
    FPageList->SetOnInsert({});
    FPageList = nullptr;
    // Close runs FormClose, which frees the window; it is skipped when the window is already being
    // destroyed.
    if (!InState(csDestroying)) Close();
  } else if (AComponent == FForm) {
    FForm = nullptr;
  } else if (!InState(csDestroying)) {
    // Lines are matched by name, so only the first line with that name goes; removals of
    // components with no line find -1 and change nothing.
    int line = ListBox->Items()->IndexOf(AComponent->Name());
    if (line >= 0) ListBox->Items()->Delete(line);
  }
}

void TvxWizardDesigner::ListBoxClick(TObject*) {
  int line = ListBox->ItemIndex();
  if (line < 0 || !FForm) return;
  // The line's text is looked up on the form by name, so a page whose name no longer matches its
  // line is not found and the click does nothing.
  TComponent* found = FForm->FindComponent(ListBox->Items()->Strings(line));
  if (!found) return;
  auto* page = As<TControl>(found);
  page->BringToFront();
  if (FDesigner) FDesigner->SelectComponent(page);
}

void TvxWizardDesigner::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TvxWizardDesigner::MStayOnTopClick(TObject*) {
  // The check mark is flipped first and the form style follows its new state.
  bool stayOnTop = !MStayOnTop->Checked();
  MStayOnTop->SetChecked(stayOnTop);
  SetFormStyle(stayOnTop ? fsStayOnTop : fsNormal);
}

void TvxWizardDesigner::ListBoxDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
  if (Source == this) Accept = true;
}

void TvxWizardDesigner::ListBoxDragDrop(TObject*, TObject* Source, int X, int Y) {
  if (Source != this) return;
  if (ListBox->ItemAtPos({X, Y}, true) >= 0) AssertFailed("Not yet implemented", "vxWizardsDesigner", 151);
}

void TvxWizardDesigner::Newpage1Click(TObject*) {}

}  // namespace vx
