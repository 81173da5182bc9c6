#pragma once
// What an assistive technology learns of a control: its role, name,
// description, states, actions, items, text and value, read from the control
// as it is now. The bridge to the accessibility bus compares these between
// two looks to tell what changed; nothing here knows the bus.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vcl {
class TControl;
class TCustomForm;
}  // namespace vcl

namespace vcl::access {

enum class TAccessRole {
  Frame, Dialog, Panel, PushButton, ToggleButton, CheckBox, RadioButton, Label, Text, List, ListItem,
  ComboBox, PageTabList, PageTab, ProgressBar, Slider, SpinButton, Image, Separator, StatusBar,
  ScrollPane, GroupBox, Filler
};

enum class TAccessState : std::uint32_t {
  Enabled = 1u << 0, Sensitive = 1u << 1, Focusable = 1u << 2, Focused = 1u << 3, Checkable = 1u << 4,
  Checked = 1u << 5, Indeterminate = 1u << 6, Selectable = 1u << 7, Selected = 1u << 8, Visible = 1u << 9,
  Showing = 1u << 10, Default = 1u << 11, Modal = 1u << 12, Active = 1u << 13, Editable = 1u << 14,
  SingleLine = 1u << 15, MultiLine = 1u << 16, Pressed = 1u << 17
};
constexpr std::uint32_t kStateCount = 18;
using TAccessStates = std::uint32_t;
constexpr TAccessStates operator|(TAccessState a, TAccessState b) {
  return static_cast<TAccessStates>(a) | static_cast<TAccessStates>(b);
}
constexpr TAccessStates operator|(TAccessStates a, TAccessState b) { return a | static_cast<TAccessStates>(b); }
constexpr bool Has(TAccessStates states, TAccessState state) { return states & static_cast<TAccessStates>(state); }

// A progress bar's, track bar's or up-down's position between its bounds.
struct TAccessValue {
  double Minimum = 0, Maximum = 0, Current = 0, Step = 1;
  friend bool operator==(const TAccessValue&, const TAccessValue&) = default;
};

TAccessRole RoleOf(const TControl& Control);
// The labels of a form by the control each moves the focus to, as shown.
using TLabelIndex = std::unordered_map<const TControl*, std::string>;
TLabelIndex LabelsOf(const TControl& Root);
// The form's caption; a control's caption without '&'; an edit's from the
// label whose FocusControl it is (found in Labels when given, else searched
// for in its form); a page's Title where it has one.
std::string NameOf(const TControl& Control, const TLabelIndex* Labels = nullptr);
// The Hint.
std::string DescriptionOf(const TControl& Control);
TAccessStates StatesOf(const TControl& Control);
// The actions DoAction(Index) carries out.
std::vector<std::string> ActionsOf(const TControl& Control);
// Carries out the action through the application's input, as a person would.
void DoAction(TControl& Control, int Index);
// The visible controls on it, in their z-order.
std::vector<TControl*> ChildrenOf(const TControl& Control);
// The items of a list or combo box, each an accessible child of its own.
std::vector<std::string> ItemsOf(const TControl& Control);
int SelectedItemOf(const TControl& Control);  // -1 for none
void SelectItem(TControl& Control, int Index);
// Text and caret of edits and memos (null when the control has no text to edit).
bool HasText(const TControl& Control);
std::optional<TAccessValue> ValueOf(const TControl& Control);
void SetValue(TControl& Control, double Value);

// What the roles are called on the bus, in words.
const char* RoleName(TAccessRole Role);
// The Title of the page shown on the form (the first showing control with a
// Title), or "" when there is none.
std::string PageTitleOf(const TControl& Form);
// The focused control in words for a line a screen reader reads: its role,
// its name and the states that matter, as "check box Remember, checked".
std::string Describe(const TControl& Control);

}  // namespace vcl::access
