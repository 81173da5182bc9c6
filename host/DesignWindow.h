#pragma once
// A form of the project designed in a window: the form shown in the
// designing state, its components selected and laid out by the mouse and the
// keyboard (TDesignSurface), a right click opening the component editor's
// verbs, a double click running its Edit, Delete deleting the selection, and
// a click or a dragged rectangle with a palette class picked creating a
// component there. Closing the window asks to save a changed form; saving
// runs the page flow checks of a wizard form.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/DesignSurface.h"
#include "host/FormDesigner.h"
#include "host/PaletteStrip.h"
#include "platform/designtime/Registration.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace vx {

class TDesignWindow final : public vcl::IDesignerHook {
public:
  // Opens the module's form (TFormDesigner's errors); Show shows it. Palette
  // may be null (nothing is created by a click). Out receives what saving
  // says: the files written and the flow report.
  TDesignWindow(const TProject& Project, const TModuleRecord& Module, const vcl::TDesignRegistry& Registry,
                vcl::HINSTANCE Package, TPaletteStrip* Palette, std::ostream& Out);
  ~TDesignWindow() override;
  TDesignWindow(const TDesignWindow&) = delete;
  TDesignWindow& operator=(const TDesignWindow&) = delete;

  // Shows the form in the designing state, its top no higher than MinTop
  // (where the host's own window ends) and its left edge no further left
  // than MinLeft (where the property grid ends).
  void Show(int MinTop = 0, int MinLeft = 0);

  TFormDesigner& Designer() const { return *FDesigner; }
  TDesignSurface& Surface() const { return *FSurface; }
  // Null once the window was closed.
  vcl::TCustomForm* Form() const { return FDesigner->Form(); }
  const TModuleRecord& Module() const { return FModule; }
  bool Closed() const { return !Form(); }

  // Asks to save a changed form (Yes, No, Cancel) and closes the window;
  // false when the person chose Cancel.
  bool CloseWindow();
  // Saves the form and, for a wizard form, checks its page flow.
  void Save();

  // Runs after the window was closed.
  std::function<void(TDesignWindow&)> OnClosed;
  // Runs after the selection or the form changed in the window (the
  // property grid and the component tree follow it).
  std::function<void(TDesignWindow&)> OnSelectionChanged;
  // Shows again what changed from outside the window (a property set).
  void Update();
  // Shows the selection made from outside (a click in the component tree)
  // and tells OnSelectionChanged.
  void SelectionChanged();
  // Runs the component editor's Edit (a double click on the component).
  void EditComponent(vcl::TComponent* Component);
  // Selects every component of the form.
  void SelectAll();
  // Receives the lines of the flow report after each save (no lines for a
  // form that is no wizard).
  std::function<void(const std::vector<std::string>&)> OnFlowReport;

  // ---- vcl::IDesignerHook ----
  void DesignClick(vcl::TControl* Sender, vcl::TPoint Pos, bool Double) override;
  void DesignKey(vcl::TKeyCode Key, vcl::TShiftState Shift) override;
  vcl::TPopupMenu* DesignPopupMenu(vcl::TControl* Sender) override;
  void DesignClose() override { CloseWindow(); }
  bool IsSelected(const vcl::TControl* Control) const override;
  void DesignMouseDown(vcl::TControl* Sender, vcl::TPoint InForm, vcl::TShiftState Shift) override;
  void DesignMouseMove(vcl::TPoint InForm, vcl::TShiftState Shift) override;
  void DesignMouseUp(vcl::TPoint InForm, vcl::TShiftState Shift) override;

private:
  // The component a click on the control means: the form's own control, or
  // the component an icon stands for.
  vcl::TComponent* ComponentOf(vcl::TControl* Control) const;
  vcl::TComponentEditor& EditorFor(vcl::TComponent* Component);
  void CreatePicked(vcl::TControl* Sender, vcl::TPoint Pos);
  // A component of the class in Parent at Rect of its client area (at its
  // default size when Rect is empty); one that is no control goes on the
  // form at that place.
  vcl::TComponent* CreateAt(vcl::TClass ComponentClass, vcl::TWinControl* Parent, vcl::TRect Rect);
  void DeleteSelection();
  void Changed(const char* What);
  // Shows the form the designer made anew (an undo) in the old one's place.
  void FormReplaced(vcl::TCustomForm* Old, vcl::TCustomForm* New);
  void UndoOrRedo(bool Undo);
  // Ctrl+C and Ctrl+V: the selection's form text on the clipboard, and
  // components read from it into the container selected.
  void CopySelection();
  void Paste();
  void VerbClick(vcl::TObject* Sender);
  // The arrange commands and the tab order behind the verbs in the menu.
  void AddLayoutItems();
  void ArrangeClick(vcl::TObject* Sender);
  void TabOrderClick(vcl::TObject* Sender);
  // Puts an icon on the form for every component that is no control, and
  // drops the icons of components gone or renamed.
  void SyncIcons();

  const TProject& FProject;
  TModuleRecord FModule;
  const vcl::TDesignRegistry& FRegistry;
  vcl::HINSTANCE FPackage;
  TPaletteStrip* FPalette;
  std::ostream& FOut;
  vcl::TComPtr<TFormDesigner> FDesigner;
  // Owns the icons and the verbs menu: what the window adds to the form is
  // never the form's, so it is never saved.
  std::unique_ptr<vcl::TComponent> FParts;
  std::unique_ptr<TDesignSurface> FSurface;
  // A press of the mouse makes a click after it, which the press has done.
  bool FPressMadeClick = false;
  vcl::TPopupMenu* FVerbs = nullptr;
  vcl::TComponentRef FVerbsComponent;  // whose verbs the menu holds
  std::vector<vcl::TComponentRef> FMarked;  // the controls whose grab handles are shown
  // One editor per component, kept while the window is open, so that an
  // editor's navigator stays its own.
  std::vector<std::pair<vcl::TComponentRef, std::unique_ptr<vcl::TComponentEditor>>> FEditors;
  bool FClosing = false;
};

// The question a person answers with Yes, No or Cancel, as a modal dialog:
// vcl::mrYes, vcl::mrNo or vcl::mrCancel (also when the dialog is closed).
int AskYesNoCancel(const std::string& Title, const std::string& Question);

}  // namespace vx
