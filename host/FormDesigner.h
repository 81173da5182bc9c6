#pragma once
// The form designer on one form of the project: the form read in the
// designing state as an instance of the class it inherits from, the
// operations the editors call, and saving it back as form text with a field
// in the unit's form class for every component created here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Project.h"
#include "platform/core/FormDescription.h"
#include "platform/designtime/Designer.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Forms.h"

namespace vx {

class TFormDesigner : public vcl::TInterfacedObject<vcl::IFormDesigner> {
public:
  // Reads the module's form with the design-time rule: what this program
  // does not know is kept and saved back as read, and named once on standard
  // error. Raises EProjectError for a module without a form, an ancestor class
  // the IDE does not know, and a form that does not read as form text (its
  // file and line named).
  TFormDesigner(const TProject& Project, const TModuleRecord& Module);

  void Modified() override { FModified = FPending = true; }
  // The component is owned by the form and named after its class without
  // the leading T and the lowest free number (vxWizardPage3). A control
  // goes on Parent, or on the form when Parent is null.
  vcl::TComponent* CreateComponent(vcl::TClass ComponentClass, vcl::TComponent* Parent, int Left, int Top,
                                   int Width, int Height) override;
  void SelectComponent(vcl::TPersistent* Instance) override;
  vcl::TCustomForm* Form() override { return FForm; }

  bool IsModified() const { return FModified; }
  // The first selected component, or null (also once it was destroyed).
  vcl::TComponent* Selection() const;
  // Every selected component still there, in the order they were selected.
  std::vector<vcl::TComponent*> Selections() const;
  void SetSelections(const std::vector<vcl::TComponent*>& Components);
  // Adds a component to the selection, or takes it out when it is in it.
  void ToggleSelection(vcl::TComponent* Component);
  bool IsSelected(const vcl::TComponent* Component) const;
  // The form itself or one of its components, by name (any case); raises
  // EProjectError when there is none.
  vcl::TComponent* FindComponent(const std::string& Name) const;

  // Deletes a component that this form introduces, with the controls on it;
  // their fields go from the unit when the form is saved. Raises
  // EProjectError for the form itself and for a component it inherits.
  void DeleteComponent(vcl::TComponent* Component);

  // Writes the form text, adds the new components' fields to the unit and
  // writes the form's C++ class, all or nothing. Refuses (EProjectError,
  // writing nothing) when the form or the unit changed on disk since this
  // designer read them, so that another process's save is never lost.
  // Returns the names of the files written, for the user.
  std::string Save();
  // Frees the form; the designer designs nothing afterwards.
  void Close();

  // The form text that saving would write now.
  std::string FormText() const;

  // ---- person-steps, undone and redone ----
  // What a person does as one step (a drag, a key, a verb) runs inside a
  // TStep: the changes it makes are recorded as one step named What. Changes
  // made outside any step (an editor's window) make one step of their own
  // when the next step begins or an undo comes.
  class TStep {
  public:
    TStep(TFormDesigner& Designer, std::string What);
    ~TStep();
    TStep(const TStep&) = delete;
    TStep& operator=(const TStep&) = delete;

  private:
    TFormDesigner& FDesigner;
    std::string FWhat;
  };
  // Puts the form back as it was before the last step (after it, for Redo):
  // its form text byte for byte. The form is made anew from that text
  // (OnFormReplaced tells); the selection keeps the components of the same
  // names. False when there is nothing to undo (redo).
  // The form as it is now is where undoing ends (else the form as read).
  void StartHistory();
  bool Undo();
  bool Redo();
  // The name of the step Undo (Redo) would take back, or empty.
  std::string UndoName();
  std::string RedoName() const { return FRedo.empty() ? std::string() : FRedo.back().What; }
  // Runs with the form that goes and the one made in its place, before the
  // old one is freed.
  std::function<void(vcl::TCustomForm* Old, vcl::TCustomForm* New)> OnFormReplaced;

protected:
  ~TFormDesigner() override;

private:
  std::string SourceWithFields(const std::string& Source) const;
  // A fresh instance of the ancestor form class, or null when it has no
  // form description (a plain form).
  std::unique_ptr<vcl::TCustomForm> NewAncestor() const;
  std::string NewComponentName(vcl::TClass ComponentClass) const;
  // The form's own components by name, with their classes.
  std::vector<std::pair<std::string, std::string>> ComponentNames() const;
  // Records the changes since the last step as a step named What.
  void RecordStep(const std::string& What);
  // Makes the form read as Text: by setting bounds when Now (its text) differs
  // from it in those only, else by remaking it (Restore).
  void PutBack(const std::string& Now, const std::string& Text);
  void Restore(const std::string& Text);

  struct TRecordedStep {
    std::string What, Before, After;
  };

  const TProject& FProject;
  TModuleRecord FModule;
  vcl::TFormObject FDescription;  // as read; its class name and line ends are kept
  std::string FFormOnDisk;        // the form text and unit source as read or last saved
  std::string FSourceOnDisk;
  vcl::TCustomForm* FForm = nullptr;
  // The components of the form as read or last saved: fields are added and
  // dropped for the difference at the next save.
  std::vector<std::pair<std::string, std::string>> FSavedComponents;
  std::vector<TRecordedStep> FUndo, FRedo;
  std::string FLastText;  // the form text after the last step recorded
  int FStepDepth = 0;
  bool FPending = false;  // changed since the last step recorded
  std::vector<vcl::TComponentRef> FSelection;
  bool FModified = false;
};

}  // namespace vx
