#pragma once
// The object properties window: the published properties of the designer's
// selection in a grid of names and values, and a second tab with its
// events. A value is typed (Enter applies it, Escape puts back the value
// shown), picked from a list (enumerations, booleans, colours, components of
// the form, handlers of the form class) or edited through a dialog (string
// lists, a registered property editor's "..."). Objects (Font, Constraints)
// and sets (Anchors) open below their row. Every change is one step of the
// designer: undone with the others, saved with the form.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/FormDesigner.h"
#include "platform/designtime/Registration.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

// How a row's value is edited.
enum class TRowEdit {
  None,     // read only: an object without properties of its own
  Text,     // typed
  List,     // picked from Choices only
  Combo,    // picked from Choices or typed
  Dialog,   // a string list through a dialog
  Editor,   // the registered property editor's Edit
  Group,    // opens to the rows below it
  Element,  // one element of a set: True or False
};

struct TGridRow {
  std::string Name;  // the property path: Font.Name; a set's element as Anchors.akLeft
  int Depth = 0;
  std::string Value;  // empty when the selected components differ
  bool Mixed = false;
  TRowEdit Edit = TRowEdit::Text;
  std::vector<std::string> Choices;
  // The short name the row shows.
  std::string Caption() const { return Name.substr(Name.rfind('.') + 1); }
};

// The rows of the properties (or of the events) that every component of
// Components publishes, a value shown only where all have the same. Rows
// below a closed group are left out: Open holds the paths of the groups open.
std::vector<TGridRow> GridRows(const std::vector<vcl::TComponent*>& Components, bool Events,
                               const std::set<std::string>& Open, const vcl::TDesignRegistry& Registry,
                               vcl::TComPtr<vcl::IFormDesigner> Designer);

// The grid itself: a row a line, the name left of the split, the value
// right of it; the row selected is highlighted. Scripts see the rows as
// items (`select Properties Font.Name`).
class TPropertyRows : public vcl::TWinControl {
  VCL_CLASS(TPropertyRows, vcl::TWinControl)

public:
  static constexpr int RowHeight = 17;

  explicit TPropertyRows(vcl::TComponent* AOwner);

  const std::vector<TGridRow>& Rows() const { return FRows; }
  void SetRows(std::vector<TGridRow> Rows);
  int Selected() const { return FSelected; }
  // Selects a row (-1: none), scrolled into view; runs OnSelect.
  void Select(int Index);
  int TopRow() const { return FTopRow; }
  int Split() const { return FSplit; }
  // Where the value of a row is, in the client area; empty for a row out of view.
  vcl::TRect ValueRect(int Index) const;
  int RowAt(vcl::TPoint Pos) const;
  // The vertical scroll bar, in rows, and where it lies; empty when every row shows.
  vcl::TScrollBarModel Bar() const;
  vcl::TRect BarRect() const;

  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::TPoint Pos) override;
  void MouseMove(vcl::TShiftState Shift, vcl::TPoint Pos) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::TPoint Pos) override;
  void MouseClick(vcl::TPoint Pos) override;
  void DblClick() override;
  bool WantsKey(vcl::TKeyCode Key, vcl::TShiftState Shift) const override;
  void KeyDown(vcl::TKeyCode& Key, vcl::TShiftState Shift) override;
  bool ReactsToClicks() const override { return true; }
  void ScriptLines(std::vector<std::string>& Lines) const override;
  std::vector<std::string> ScriptItems() const override;
  void SelectItem(int Index) override;

  // A row was selected (or the rows scrolled); a group row was opened or closed.
  std::function<void()> OnSelect;
  std::function<void(const std::string& Group)> OnToggle;

protected:
  bool TakesFocusOnClick() const override { return true; }

private:
  int VisibleRows() const;
  void ScrollTo(int TopRow);

  std::vector<TGridRow> FRows;
  vcl::TScrollBarModel FDragged;  // the bar while its thumb is dragged
  int FSelected = -1;
  int FTopRow = 0;
  int FSplit = 110;
};

class TPropertyGrid {
public:
  TPropertyGrid(const vcl::TDesignRegistry& Registry);
  ~TPropertyGrid();
  TPropertyGrid(const TPropertyGrid&) = delete;
  TPropertyGrid& operator=(const TPropertyGrid&) = delete;

  vcl::TForm* Form() const { return FForm.get(); }
  // The designer whose selection the grid shows (null: none), and the C++
  // source that new handlers go to (none when it does not exist).
  void SetDesigner(TFormDesigner* Designer);
  TFormDesigner* Designer() const { return FDesigner; }
  // Reads the selection's properties again.
  void Refresh();
  TPropertyRows& Properties() const { return *FProperties; }
  TPropertyRows& Events() const { return *FEvents; }

  // Sets a row's value on every component selected, as one step; a value
  // that does not fit is refused with the message shown and nothing changed.
  // False when it was refused.
  bool Apply(bool Events, const std::string& Name, const std::string& Text);

  // Runs after the grid changed the form.
  std::function<void()> OnChanged;

private:
  TPropertyRows& Active() const;
  bool EventsActive() const;
  void PlaceEditor();
  void EditKeyDown(vcl::TObject* Sender, vcl::TKeyCode& Key, vcl::TShiftState Shift);
  void ComboSelect(vcl::TObject* Sender);
  void ComboCloseUp(vcl::TObject* Sender);
  void MoreClick(vcl::TObject* Sender);
  void TabChange(vcl::TObject* Sender);
  void ApplyEditor();
  void EditStrings(const TGridRow& Row);
  void Toggle(const std::string& Group);
  const TGridRow* Current() const;

  const vcl::TDesignRegistry& FRegistry;
  std::unique_ptr<vcl::TForm> FForm;
  vcl::TLabel* FSelection = nullptr;  // what the grid shows
  vcl::TPageControl* FTabs = nullptr;
  TPropertyRows* FProperties = nullptr;
  TPropertyRows* FEvents = nullptr;
  vcl::TEdit* FEdit = nullptr;
  vcl::TComboBox* FCombo = nullptr;
  vcl::TButton* FMore = nullptr;
  TFormDesigner* FDesigner = nullptr;
  std::set<std::string> FOpen;
  // The registered editor whose window may still be open.
  std::unique_ptr<vcl::TPropertyEditor> FEditor;
};

// Shows a message in a modal box with an OK button.
void ShowMessageBox(const std::string& Title, const std::string& Message);

}  // namespace vx
