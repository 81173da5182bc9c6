/*
 * Reads a control's accessible facts straight from its current properties, each function on its
 * own with no state kept between calls. RoleOf sorts a control by its class, and NameOf, StatesOf,
 * ActionsOf and Describe build on that role, so changing the role order changes names, states and
 * actions too. Edit names come from labels found by walking the form, either on each call or from
 * an index LabelsOf builds for reuse. Actions and item selection go through the application's
 * input driver and do nothing without an application; SetValue sets positions directly.
 */
#include "platform/access/AccessModel.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"

namespace vcl::access {

namespace {

// Null when the control is not a T, so each test below is a class check that also gives the typed
// pointer.
template <class T>
const T* As(const TControl& control) {
  return dynamic_cast<const T*>(&control);
}

// A page of a wizard names itself by its Title, a published string.
std::string TitleOf(const TControl& control) {
  // Looked up by reflection, so any control class that publishes a string Title is named by it; a
  // missing or non-string property gives an empty string, which callers read as no title.
  const TPropInfo* title = control.ClassType()->Published().FindProperty("Title");
  if (!title || title->Kind() != TPropKind::String) return {};
  return title->Get(control).text;
}

// Depth first through windowed controls; try_emplace keeps the first label met for a control, so
// when two labels point at the same edit the earlier one in the walk names it.
void CollectLabels(const TControl& within, TLabelIndex& labels) {
  if (auto* label = As<TLabel>(within); label && label->FocusControl())
    labels.try_emplace(label->FocusControl(), label->DisplayText());
  auto* container = As<TWinControl>(within);
  if (!container) return;
  for (int i = 0; i < container->ControlCount(); ++i) CollectLabels(*container->Controls(i), labels);
}

// Null when there is no application, which makes DoAction and SelectItem do nothing.
TInputDriver* Input() { return Application ? &Application->Input() : nullptr; }

}  // namespace

// One walk of the whole tree, so a caller naming many edits can pass the result to NameOf instead
// of walking the form once per edit.
TLabelIndex LabelsOf(const TControl& Root) {
  TLabelIndex labels;
  CollectLabels(Root, labels);
  return labels;
}

// The first matching test wins, which is why check boxes and radio buttons are tested before
// TButtonControl and TWinControl comes last: any other windowed control is a panel, anything else
// a filler. A speed button with a nonzero GroupIndex toggles; one with zero pushes.
TAccessRole RoleOf(const TControl& c) {
  if (auto* form = As<TCustomForm>(c))
    return form->FormState().Contains(fsModal) ? TAccessRole::Dialog : TAccessRole::Frame;
  if (As<TCheckBox>(c)) return TAccessRole::CheckBox;
  if (As<TRadioButton>(c)) return TAccessRole::RadioButton;
  if (As<TButtonControl>(c)) return TAccessRole::PushButton;
  if (auto* speed = As<TSpeedButton>(c)) return speed->GroupIndex() ? TAccessRole::ToggleButton : TAccessRole::PushButton;
  if (As<TLabel>(c) || As<TStaticText>(c)) return TAccessRole::Label;
  if (As<TCustomComboBox>(c)) return TAccessRole::ComboBox;
  if (As<TCustomEdit>(c)) return TAccessRole::Text;  // edits, memos, spin edits
  if (As<TListBox>(c)) return TAccessRole::List;
  if (As<TPageControl>(c)) return TAccessRole::PageTabList;
  if (As<TTabSheet>(c)) return TAccessRole::PageTab;
  if (As<TProgressBar>(c)) return TAccessRole::ProgressBar;
  if (As<TTrackBar>(c)) return TAccessRole::Slider;
  if (As<TUpDown>(c)) return TAccessRole::SpinButton;
  if (As<TImage>(c)) return TAccessRole::Image;
  if (As<TBevel>(c)) return TAccessRole::Separator;
  if (As<TStatusBar>(c)) return TAccessRole::StatusBar;
  if (As<TScrollBox>(c)) return TAccessRole::ScrollPane;
  if (As<TGroupBox>(c) || As<TRadioGroup>(c)) return TAccessRole::GroupBox;
  if (As<TWinControl>(c)) return TAccessRole::Panel;
  return TAccessRole::Filler;
}

// Earlier sources win: a Title, then a form's caption, then for edits a labeled edit's own label
// or the label pointing at the edit. When Labels is null the edit's parent form is walked on every
// call; with no form or no label the name is empty.
std::string NameOf(const TControl& c, const TLabelIndex* Labels) {
  if (std::string title = TitleOf(c); !title.empty()) return title;
  if (auto* form = As<TCustomForm>(c)) return form->Caption();
  if (As<TCustomEdit>(c)) {
    if (auto* labeled = As<TLabeledEdit>(c)) return labeled->EditLabel()->DisplayText();
    TLabelIndex searched;
    if (!Labels) {
      if (const TCustomForm* form = GetParentForm(&c)) CollectLabels(*form, searched);
      Labels = &searched;
    }
    auto label = Labels->find(&c);
    return label == Labels->end() ? std::string() : label->second;
  }
  if (auto* label = As<TLabel>(c)) return label->DisplayText();
  // Panels show their caption, but what they hold speaks for them.
  if (RoleOf(c) == TAccessRole::Panel) return As<TPanel>(c) ? StripHotkey(c.Caption()) : std::string();
  // Every other control, group boxes among them, is named by its caption with the hotkey marks
  // stripped.
  return StripHotkey(c.Caption());
}

std::string DescriptionOf(const TControl& c) { return c.Hint(); }

// Forms return once enabled, visible, showing, modal and active are set, so they never get focus,
// check or edit states. For others, containers are not focusable even with TabStop set; a grayed
// check box is Checkable and Indeterminate but not Checked; every edit is SingleLine unless it is
// a TMemo.
TAccessStates StatesOf(const TControl& c) {
  TAccessStates s = 0;
  const TAccessRole role = RoleOf(c);
  if (c.EnabledInForm()) s = s | TAccessState::Enabled | TAccessState::Sensitive;
  if (c.Visible()) s = s | TAccessState::Visible;
  if (c.Showing()) s = s | TAccessState::Showing;
  if (auto* form = As<TCustomForm>(c)) {
    if (form->FormState().Contains(fsModal)) s = s | TAccessState::Modal;
    if (Screen && Screen->ActiveForm() == form) s = s | TAccessState::Active;
    return s;
  }
  auto* win = As<TWinControl>(c);
  const bool container = role == TAccessRole::Panel || role == TAccessRole::GroupBox ||
                         role == TAccessRole::PageTab || role == TAccessRole::ScrollPane ||
                         role == TAccessRole::StatusBar;
  if (win && !container && win->TabStop()) s = s | TAccessState::Focusable;
  if (win && win->Focused()) s = s | TAccessState::Focused;
  if (auto* button = As<TButton>(c); button && button->Default()) s = s | TAccessState::Default;
  if (auto* box = As<TCheckBox>(c)) {
    s = s | TAccessState::Checkable;
    if (box->State() == cbChecked) s = s | TAccessState::Checked;
    if (box->State() == cbGrayed) s = s | TAccessState::Indeterminate;
  }
  if (auto* radio = As<TRadioButton>(c)) {
    s = s | TAccessState::Checkable;
    if (radio->Checked()) s = s | TAccessState::Checked;
  }
  if (auto* speed = As<TSpeedButton>(c); speed && speed->Down()) s = s | TAccessState::Pressed;
  if (auto* sheet = As<TTabSheet>(c)) {
    s = s | TAccessState::Selectable;
    if (sheet->PageControl() && sheet->PageControl()->ActivePage() == sheet) s = s | TAccessState::Selected;
  }
  if (auto* edit = As<TCustomEdit>(c)) {
    if (!edit->ReadOnly()) s = s | TAccessState::Editable;
    s = s | (As<TMemo>(c) ? TAccessState::MultiLine : TAccessState::SingleLine);
  }
  return s;
}

// Lists and combo boxes have no actions of their own here; their items are chosen through
// SelectItem. A label offers press only when it has a FocusControl.
std::vector<std::string> ActionsOf(const TControl& c) {
  switch (RoleOf(c)) {
    case TAccessRole::PushButton:
    case TAccessRole::RadioButton:
    case TAccessRole::PageTab: return {"click"};
    case TAccessRole::CheckBox:
    case TAccessRole::ToggleButton: return {"toggle"};
    case TAccessRole::Label:
      if (auto* label = As<TLabel>(c); label && label->FocusControl()) return {"press"};
      return {};
    default: return {};
  }
}

// The index is checked against ActionsOf, so a label reaching the Click below always has a
// FocusControl: a label without one has no actions. A tab sheet with no page control falls through
// and is clicked itself.
void DoAction(TControl& c, int Index) {
  if (Index < 0 || Index >= static_cast<int>(ActionsOf(c).size()) || !Input()) return;
  if (auto* sheet = dynamic_cast<TTabSheet*>(&c)) {
    // A tab sheet's tab is on its page control, where the page body is not.
    if (TPageControl* pages = sheet->PageControl()) return Input()->SelectItem(pages, sheet->PageIndex());
  }
  if (auto* label = dynamic_cast<TLabel*>(&c)) return Input()->Click(label->FocusControl());
  Input()->Click(&c);
}

// Hidden controls are left out, so an index here differs from the Controls(i) index whenever an
// earlier sibling is hidden.
std::vector<TControl*> ChildrenOf(const TControl& c) {
  std::vector<TControl*> children;
  auto* win = As<TWinControl>(c);
  if (!win) return children;
  for (int i = 0; i < win->ControlCount(); ++i)
    if (TControl* child = win->Controls(i); child->Visible()) children.push_back(child);
  return children;
}

std::vector<std::string> ItemsOf(const TControl& c) {
  if (As<TListBox>(c) || As<TCustomComboBox>(c)) return c.ScriptItems();
  return {};
}

int SelectedItemOf(const TControl& c) {
  if (auto* list = As<TListBox>(c)) return list->ItemIndex();
  if (auto* combo = As<TCustomComboBox>(c)) return combo->ItemIndex();
  return -1;
}

// Out-of-range indices, including any index on a control with no items, do nothing.
void SelectItem(TControl& c, int Index) {
  if (Index >= 0 && Index < static_cast<int>(ItemsOf(c).size()) && Input()) Input()->SelectItem(&c, Index);
}

bool HasText(const TControl& c) { return As<TCustomEdit>(c) != nullptr; }

// Progress bars and up-downs step by 1; a track bar steps by its LineSize.
std::optional<TAccessValue> ValueOf(const TControl& c) {
  if (auto* bar = As<TProgressBar>(c)) return TAccessValue{double(bar->Min()), double(bar->Max()), double(bar->Position()), 1};
  if (auto* track = As<TTrackBar>(c))
    return TAccessValue{double(track->Min()), double(track->Max()), double(track->Position()), double(track->LineSize())};
  if (auto* updown = As<TUpDown>(c))
    return TAccessValue{double(updown->Min()), double(updown->Max()), double(updown->Position()), 1};
  return std::nullopt;
}

// Rounds half away from zero: 2.5 gives 3, -2.5 gives -3, 2.4 gives 2.
void SetValue(TControl& c, double Value) {
  const int position = static_cast<int>(Value + (Value < 0 ? -0.5 : 0.5));
  // A progress bar shows what the program does: it is read, not set.
  if (auto* track = dynamic_cast<TTrackBar*>(&c)) track->SetPosition(position);
  if (auto* updown = dynamic_cast<TUpDown*>(&c)) updown->SetPosition(position);
}

// The names follow the enum's order one for one, so a role added to the enum needs its name at the
// same place here.
const char* RoleName(TAccessRole Role) {
  static const char* const names[] = {
      "frame",      "dialog",     "panel",     "push button",  "toggle button", "check box",
      "radio button", "label",    "text",      "list",         "list item",     "combo box",
      "page tab list", "page tab", "progress bar", "slider",   "spin button",   "image",
      "separator",  "status bar", "scroll pane", "grouping",   "filler"};
  return names[static_cast<int>(Role)];
}

// Depth first over visible children: a showing child with a Title answers at once, otherwise its
// own children are searched before its next sibling, so the first showing titled control in that
// order wins.
std::string PageTitleOf(const TControl& Form) {
  for (TControl* child : ChildrenOf(Form)) {
    if (std::string title = TitleOf(*child); !title.empty() && child->Showing()) return title;
    if (std::string title = PageTitleOf(*child); !title.empty()) return title;
  }
  return {};
}

// Role, then name, then states in a fixed order: an enabled edit named Name holding abc reads
// "text Name, holds abc". A value is truncated to an integer (42.7 reads 42), and a selected item
// is added only when its index lies within the items.
std::string Describe(const TControl& Control) {
  std::string words = RoleName(RoleOf(Control));
  if (std::string name = NameOf(Control); !name.empty()) words += " " + name;
  const TAccessStates states = StatesOf(Control);
  if (!Has(states, TAccessState::Enabled)) words += ", disabled";
  if (Has(states, TAccessState::Checkable)) words += Has(states, TAccessState::Checked) ? ", checked" : ", not checked";
  if (Has(states, TAccessState::Default)) words += ", default";
  if (auto* edit = As<TCustomEdit>(Control)) words += ", " + (edit->Text().empty() ? std::string("empty") : "holds " + edit->Text());
  if (auto value = ValueOf(Control)) words += ", " + std::to_string(static_cast<int>(value->Current));
  if (int item = SelectedItemOf(Control); item >= 0 && item < static_cast<int>(ItemsOf(Control).size()))
    words += ", " + ItemsOf(Control)[static_cast<std::size_t>(item)];
  return words;
}

}  // namespace vcl::access
