/*
 * Gives every exposed control an ATK object whose GObject type is chosen by the control's kind,
 * and answers ATK's questions by reading the control through the access model at the moment they
 * are asked. TAccessTree maps each control's address to a TNode holding its ATK object, a
 * reference to the control and the last TLook taken of it. List items get nodes of their own,
 * owned by their list's node and told apart by a nonnegative Item. Sync compares a fresh look of
 * every node with the stored one, emits ATK's change signals, then moves the focus announcement;
 * text offsets cross between the bus's characters and the controls' UTF-8 bytes.
 */
#include "platform/atspi/AtkObjects.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

// ---- the GObject types ------------------------------------------------------
// A control's object is of the one type with the interfaces it needs: every
// one a component with actions; edits with text, bars with a value, forms a
// window.

struct VxAccessible {
  // First member, so a pointer to the object is also a pointer to its AtkObject, as GObject
  // instance layout needs.
  AtkObject parent;
  // Set by the tree when the node is made and cleared when it is forgotten, so an object the bus
  // still holds afterwards answers as defunct.
  vcl::access::TNode* node;
};
struct VxAccessibleClass {
  AtkObjectClass parent_class;
};
struct VxRootAccessible {
  AtkObject parent;
};
struct VxRootAccessibleClass {
  AtkObjectClass parent_class;
};

using VxTextAccessible = VxAccessible;
using VxTextAccessibleClass = VxAccessibleClass;
using VxValueAccessible = VxAccessible;
using VxValueAccessibleClass = VxAccessibleClass;
using VxWindowAccessible = VxAccessible;
using VxWindowAccessibleClass = VxAccessibleClass;

namespace vcl::access {
namespace {

void InitComponent(AtkComponentIface* iface);
void InitAction(AtkActionIface* iface);
void InitText(AtkTextIface* iface);
void InitEditableText(AtkEditableTextIface* iface);
void InitValue(AtkValueIface* iface);
// A window object needs no methods of its own; having the interface is what Compare tests before
// emitting activate.
void InitWindow(AtkWindowIface*) {}
void InitAccessibleClass(AtkObjectClass* klass);
void InitRootClass(AtkObjectClass* klass);

}  // namespace
}  // namespace vcl::access

extern "C" {
// Stays null until the tree attaches a node.
static void vx_accessible_init(VxAccessible* self) { self->node = nullptr; }
static void vx_accessible_class_init(VxAccessibleClass* klass) {
  vcl::access::InitAccessibleClass(ATK_OBJECT_CLASS(klass));
}
// The base type of every control and item object, with the component and action interfaces; the
// text, value and window types below derive from it and add one interface set each.
G_DEFINE_TYPE_WITH_CODE(VxAccessible, vx_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, vcl::access::InitComponent)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, vcl::access::InitAction))

static void vx_text_accessible_init(VxTextAccessible*) {}
static void vx_text_accessible_class_init(VxTextAccessibleClass*) {}
G_DEFINE_TYPE_WITH_CODE(VxTextAccessible, vx_text_accessible, vx_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, vcl::access::InitText)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, vcl::access::InitEditableText))

static void vx_value_accessible_init(VxValueAccessible*) {}
static void vx_value_accessible_class_init(VxValueAccessibleClass*) {}
G_DEFINE_TYPE_WITH_CODE(VxValueAccessible, vx_value_accessible, vx_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_VALUE, vcl::access::InitValue))

static void vx_window_accessible_init(VxWindowAccessible*) {}
static void vx_window_accessible_class_init(VxWindowAccessibleClass*) {}
G_DEFINE_TYPE_WITH_CODE(VxWindowAccessible, vx_window_accessible, vx_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, vcl::access::InitWindow))

static void vx_root_accessible_init(VxRootAccessible*) {}
static void vx_root_accessible_class_init(VxRootAccessibleClass* klass) {
  vcl::access::InitRootClass(ATK_OBJECT_CLASS(klass));
}
// The application object at the top, with no node of its own; its children are the shown forms.
G_DEFINE_TYPE(VxRootAccessible, vx_root_accessible, ATK_TYPE_OBJECT)
}

namespace vcl::access {

// Null once the referenced control is gone, which Sync takes as the cue to forget the node.
TControl* TNode::ControlPtr() const { return static_cast<TControl*>(Control.Get()); }

namespace {

// ---- from an ATK object to the control --------------------------------------

TNode* NodeOf(gpointer object) {
  // Objects not of the accessible type, such as the root, and nodes whose control is gone give
  // null, which callers answer as empty or defunct.
  if (!G_TYPE_CHECK_INSTANCE_TYPE(object, vx_accessible_get_type())) return nullptr;
  TNode* node = static_cast<VxAccessible*>(object)->node;
  return node && node->ControlPtr() ? node : nullptr;
}

TControl* ControlOf(gpointer object) {
  TNode* node = NodeOf(object);
  // Only for a control's own node: an item node shares its list's control but must not be answered
  // as the list.
  return node && node->Item < 0 ? node->ControlPtr() : nullptr;
}

TCustomEdit* EditOf(gpointer object) { return dynamic_cast<TCustomEdit*>(ControlOf(object)); }

// Changes asked for through the bus run as a person's input would: what an
// event handler raises goes to the application.
template <class F>
void Guarded(TControl* control, F&& change) {
  try {
    change();
  } catch (...) {
    // With no application the exception is swallowed, so it never reaches ATK's C callers.
    if (Application) Application->HandleException(control);
  }
}

// The returned pointer stays valid until the next value is kept in the same buffer.
const gchar* Kept(std::string& buffer, std::string value) {
  buffer = std::move(value);
  return buffer.c_str();
}

// ---- text offsets: the bus counts characters, the controls bytes -----------

int CharCount(std::string_view text) {
  // Counts bytes that do not continue a UTF-8 sequence: "héllo" is 6 bytes and 5 characters.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Byte index where character number chars begins, e.g. 2 in "héllo" gives byte 3 (h, é's two
// bytes, then l); a count of 0 or less gives 0, and one at or past the end gives the text's size.
std::size_t ByteAt(std::string_view text, int chars) {
  if (chars <= 0) return 0;
  std::size_t i = 0;
  for (int seen = 0; i < text.size(); ++i)
    if ((text[i] & 0xC0) != 0x80 && seen++ == chars) return i;
  return text.size();
}

// Characters before a byte position, with the position clamped to the text's size.
int CharAt(std::string_view text, std::size_t bytes) { return CharCount(text.substr(0, std::min(bytes, text.size()))); }

// ---- AtkObject --------------------------------------------------------------

AtkRole AtkRoleOf(TAccessRole role) {
  // One case per role, mirroring RoleName's list; a value outside the enum reports as unknown.
  switch (role) {
    case TAccessRole::Frame: return ATK_ROLE_FRAME;
    case TAccessRole::Dialog: return ATK_ROLE_DIALOG;
    case TAccessRole::Panel: return ATK_ROLE_PANEL;
    case TAccessRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case TAccessRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
    case TAccessRole::CheckBox: return ATK_ROLE_CHECK_BOX;
    case TAccessRole::RadioButton: return ATK_ROLE_RADIO_BUTTON;
    case TAccessRole::Label: return ATK_ROLE_LABEL;
    case TAccessRole::Text: return ATK_ROLE_TEXT;
    case TAccessRole::List: return ATK_ROLE_LIST;
    case TAccessRole::ListItem: return ATK_ROLE_LIST_ITEM;
    case TAccessRole::ComboBox: return ATK_ROLE_COMBO_BOX;
    case TAccessRole::PageTabList: return ATK_ROLE_PAGE_TAB_LIST;
    case TAccessRole::PageTab: return ATK_ROLE_PAGE_TAB;
    case TAccessRole::ProgressBar: return ATK_ROLE_PROGRESS_BAR;
    case TAccessRole::Slider: return ATK_ROLE_SLIDER;
    case TAccessRole::SpinButton: return ATK_ROLE_SPIN_BUTTON;
    case TAccessRole::Image: return ATK_ROLE_IMAGE;
    case TAccessRole::Separator: return ATK_ROLE_SEPARATOR;
    case TAccessRole::StatusBar: return ATK_ROLE_STATUSBAR;
    case TAccessRole::ScrollPane: return ATK_ROLE_SCROLL_PANE;
    case TAccessRole::GroupBox: return ATK_ROLE_GROUPING;
    case TAccessRole::Filler: return ATK_ROLE_FILLER;
  }
  return ATK_ROLE_UNKNOWN;
}

AtkStateType AtkStateOf(TAccessState state) {
  switch (state) {
    case TAccessState::Enabled: return ATK_STATE_ENABLED;
    case TAccessState::Sensitive: return ATK_STATE_SENSITIVE;
    case TAccessState::Focusable: return ATK_STATE_FOCUSABLE;
    case TAccessState::Focused: return ATK_STATE_FOCUSED;
    case TAccessState::Checkable: return ATK_STATE_CHECKABLE;
    case TAccessState::Checked: return ATK_STATE_CHECKED;
    case TAccessState::Indeterminate: return ATK_STATE_INDETERMINATE;
    case TAccessState::Selectable: return ATK_STATE_SELECTABLE;
    case TAccessState::Selected: return ATK_STATE_SELECTED;
    case TAccessState::Visible: return ATK_STATE_VISIBLE;
    case TAccessState::Showing: return ATK_STATE_SHOWING;
    case TAccessState::Default: return ATK_STATE_DEFAULT;
    case TAccessState::Modal: return ATK_STATE_MODAL;
    case TAccessState::Active: return ATK_STATE_ACTIVE;
    case TAccessState::Editable: return ATK_STATE_EDITABLE;
    case TAccessState::SingleLine: return ATK_STATE_SINGLE_LINE;
    case TAccessState::MultiLine: return ATK_STATE_MULTI_LINE;
    case TAccessState::Pressed: return ATK_STATE_PRESSED;
  }
  return ATK_STATE_INVALID;
}

// An item's name is its list entry at its place, or empty when the list has shrunk below it. A
// control's name goes through the tree so edits use its cached label index. Each node keeps its
// own buffer, so names of two nodes asked in turn do not overwrite each other.
const gchar* GetName(AtkObject* object) {
  TNode* node = NodeOf(object);
  if (!node) return "";
  TControl& control = *node->ControlPtr();
  if (node->Item >= 0) {
    auto items = ItemsOf(control);
    return Kept(node->Buffer, node->Item < static_cast<int>(items.size()) ? items[node->Item] : std::string());
  }
  return Kept(node->Buffer, node->Tree->NameOf(control));
}

const gchar* GetDescription(AtkObject* object) {
  TNode* node = NodeOf(object);
  if (!node || node->Item >= 0) return "";
  static std::string buffer;  // ATK copies it before it asks again
  return Kept(buffer, DescriptionOf(*node->ControlPtr()));
}

AtkRole GetRole(AtkObject* object) {
  TNode* node = NodeOf(object);
  if (!node) return ATK_ROLE_INVALID;
  // Item nodes are list items whatever kind of list holds them.
  if (node->Item >= 0) return ATK_ROLE_LIST_ITEM;
  return AtkRoleOf(RoleOf(*node->ControlPtr()));
}

// An item's parent is its list; forms, and controls with no parent, hang from the application
// root; any other control's parent node is made on demand if it does not exist yet.
AtkObject* GetParent(AtkObject* object) {
  TNode* node = NodeOf(object);
  if (!node) return nullptr;
  TControl& control = *node->ControlPtr();
  if (node->Item >= 0) return node->Tree->NodeOf(control).Atk;
  if (dynamic_cast<TCustomForm*>(&control) || !control.Parent()) return node->Tree->Root();
  return node->Tree->NodeOf(*control.Parent()).Atk;
}

// Visible child controls first, then the list's items, the same order RefChild and
// GetIndexInParent use.
gint GetChildCount(AtkObject* object) {
  TNode* node = NodeOf(object);
  if (!node || node->Item >= 0) return 0;
  TControl& control = *node->ControlPtr();
  return static_cast<gint>(ChildrenOf(control).size() + ItemsOf(control).size());
}

// Item nodes are made lazily up to the asked index: asking for index 2 of a list with none yet
// makes items 0, 1 and 2. Each new node holds its own reference to the list's control and is owned
// by the list node's Items.
AtkObject* ItemObject(TNode& list, int index) {
  while (static_cast<int>(list.Items.size()) <= index) {
    auto item = std::make_unique<TNode>();
    item->Tree = list.Tree;
    item->Control = TComponentRef(list.ControlPtr());
    item->Item = static_cast<int>(list.Items.size());
    item->Atk = ATK_OBJECT(g_object_new(vx_accessible_get_type(), nullptr));
    reinterpret_cast<VxAccessible*>(item->Atk)->node = item.get();
    item->Atk->role = ATK_ROLE_LIST_ITEM;
    list.Items.push_back(std::move(item));
  }
  return list.Items[static_cast<std::size_t>(index)]->Atk;
}

// Indices below the visible child count are controls and the rest are items, e.g. with 2 children
// index 3 is item 1. The object is returned with a new reference for the caller.
AtkObject* RefChild(AtkObject* object, gint index) {
  TNode* node = NodeOf(object);
  if (!node || node->Item >= 0 || index < 0) return nullptr;
  TControl& control = *node->ControlPtr();
  auto children = ChildrenOf(control);
  if (index < static_cast<gint>(children.size()))
    return ATK_OBJECT(g_object_ref(node->Tree->NodeOf(*children[static_cast<std::size_t>(index)]).Atk));
  int item = index - static_cast<int>(children.size());
  if (item >= static_cast<int>(ItemsOf(control).size())) return nullptr;
  return ATK_OBJECT(g_object_ref(ItemObject(*node, item)));
}

// Must agree with RefChild: an item sits after its list's visible children, a form at its place
// among the shown forms, and a hidden control, which its parent does not list, gets -1.
gint GetIndexInParent(AtkObject* object) {
  TNode* node = NodeOf(object);
  if (!node) return -1;
  TControl& control = *node->ControlPtr();
  if (node->Item >= 0) return static_cast<gint>(ChildrenOf(control).size()) + node->Item;
  if (auto* form = dynamic_cast<TCustomForm*>(&control)) {
    const auto& forms = node->Tree->Forms();
    auto at = std::find(forms.begin(), forms.end(), form);
    return at == forms.end() ? -1 : static_cast<gint>(at - forms.begin());
  }
  if (!control.Parent()) return -1;
  auto siblings = ChildrenOf(*control.Parent());
  auto at = std::find(siblings.begin(), siblings.end(), &control);
  return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

// An item takes the list's states without the focus and text ones, is always selectable, and is
// selected when the list's selected index is its own.
TAccessStates ItemStates(TNode& node) {
  TControl& list = *node.ControlPtr();
  TAccessStates states = StatesOf(list) & ~static_cast<TAccessStates>(TAccessState::Focusable | TAccessState::Focused |
                                                                       TAccessState::Editable | TAccessState::SingleLine);
  states = states | TAccessState::Selectable;
  if (SelectedItemOf(list) == node.Item) states = states | TAccessState::Selected;
  return states;
}

// A gone control's object reports only defunct; otherwise each of the kStateCount bits is mapped
// to its ATK state in turn.
AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  TNode* node = NodeOf(object);
  if (!node) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  TAccessStates states = node->Item >= 0 ? ItemStates(*node) : StatesOf(*node->ControlPtr());
  for (std::uint32_t bit = 0; bit < kStateCount; ++bit)
    if (states & (1u << bit)) atk_state_set_add_state(set, AtkStateOf(static_cast<TAccessState>(1u << bit)));
  return set;
}

// Only control nodes have attributes: a single one, class, holding the control's class name.
AtkAttributeSet* GetAttributes(AtkObject* object) {
  TControl* control = ControlOf(object);
  if (!control) return nullptr;
  auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  attribute->name = g_strdup("class");
  attribute->value = g_strdup(control->ClassName().c_str());
  return g_slist_prepend(nullptr, attribute);
}

void InitAccessibleClass(AtkObjectClass* klass) {
  klass->get_name = GetName;
  klass->get_description = GetDescription;
  klass->get_role = GetRole;
  klass->get_parent = GetParent;
  klass->get_n_children = GetChildCount;
  klass->ref_child = RefChild;
  klass->get_index_in_parent = GetIndexInParent;
  klass->ref_state_set = RefStateSet;
  klass->get_attributes = GetAttributes;
}

// ---- the application --------------------------------------------------------

TAccessTree* gRootTree = nullptr;

// The application's Title, else the program name GLib knows, else empty.
const gchar* GetRootName(AtkObject*) {
  static std::string buffer;
  std::string title = Application ? Application->Title() : std::string();
  if (title.empty() && g_get_prgname()) title = g_get_prgname();
  return Kept(buffer, title);
}

// The root has no node, so these functions reach the tree through gRootTree.
gint GetRootChildCount(AtkObject*) { return gRootTree ? static_cast<gint>(gRootTree->Forms().size()) : 0; }

AtkObject* RefRootChild(AtkObject*, gint index) {
  if (!gRootTree || index < 0 || index >= static_cast<gint>(gRootTree->Forms().size())) return nullptr;
  return ATK_OBJECT(g_object_ref(gRootTree->NodeOf(*gRootTree->Forms()[static_cast<std::size_t>(index)]).Atk));
}

void InitRootClass(AtkObjectClass* klass) {
  klass->get_name = GetRootName;
  klass->get_n_children = GetRootChildCount;
  klass->ref_child = RefRootChild;
}

// ---- AtkComponent -----------------------------------------------------------

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  TNode* node = NodeOf(component);
  if (!node) return;
  TControl& control = *node->ControlPtr();
  TCustomForm* form = GetParentForm(&control);
  if (!form) return;
  // A form's box starts above its client area by the menu bar's height and is that much taller, so
  // it covers the menu bar; any other control sits at its parent's client origin in the form plus
  // its Left and Top.
  TPoint at{0, -form->MenuBarHeight()};
  TSize size{form->ClientWidth(), form->ClientHeight() + form->MenuBarHeight()};
  if (&control != form) {
    TPoint origin = control.Parent() ? control.Parent()->ClientOriginInForm() : TPoint{};
    at = {origin.X + control.Left(), origin.Y + control.Top()};
    size = {control.Width(), control.Height()};
  }
  // Both corners are mapped, so a scaled screen rounds edges, not sizes.
  const TPoint first = node->Tree->OnScreen(*form, at);
  // Width and height are the distance between the two mapped corners, so neighbouring controls
  // share their edges on screen.
  const TPoint last = node->Tree->OnScreen(*form, {at.X + size.cx, at.Y + size.cy});
  TPoint origin{};
  // Window coordinates are measured from the form's top left, menu bar included; otherwise they
  // stay in screen pixels.
  if (coords == ATK_XY_WINDOW) origin = node->Tree->OnScreen(*form, {0, -form->MenuBarHeight()});
  *x = first.X - origin.X;
  *y = first.Y - origin.Y;
  *width = last.X - first.X;
  *height = last.Y - first.Y;
}

// Only a windowed control that can take the focus; TRUE is returned once focus has been asked for,
// even if a handler raised.
gboolean GrabFocus(AtkComponent* component) {
  auto* control = dynamic_cast<TWinControl*>(ControlOf(component));
  if (!control || !control->CanFocus()) return FALSE;
  Guarded(control, [&] { control->SetFocus(); });
  return TRUE;
}

// Forms sit in the window layer, every other control and item in the widget layer.
AtkLayer GetLayer(AtkComponent* component) {
  return dynamic_cast<TCustomForm*>(ControlOf(component)) ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void InitComponent(AtkComponentIface* iface) {
  iface->get_extents = GetExtents;
  iface->grab_focus = GrabFocus;
  iface->get_layer = GetLayer;
}

// ---- AtkAction --------------------------------------------------------------

std::vector<std::string> ActionNames(TNode& node) {
  // Each item has one action, click, which DoActionOf turns into selecting it.
  if (node.Item >= 0) return {"click"};
  return ActionsOf(*node.ControlPtr());
}

gint GetActionCount(AtkAction* action) {
  TNode* node = NodeOf(action);
  return node ? static_cast<gint>(ActionNames(*node).size()) : 0;
}

// TRUE means the action was run; an exception from it has already gone to the application.
gboolean DoActionOf(AtkAction* action, gint index) {
  TNode* node = NodeOf(action);
  if (!node || index < 0 || index >= static_cast<gint>(ActionNames(*node).size())) return FALSE;
  TControl* control = node->ControlPtr();
  Guarded(control, [&] {
    if (node->Item >= 0)
      SelectItem(*control, node->Item);
    else
      DoAction(*control, index);
  });
  return TRUE;
}

const gchar* GetActionName(AtkAction* action, gint index) {
  TNode* node = NodeOf(action);
  if (!node) return nullptr;
  auto names = ActionNames(*node);
  if (index < 0 || index >= static_cast<gint>(names.size())) return nullptr;
  // The names are built anew on each call, so an interned copy gives ATK a pointer that stays
  // valid.
  return g_intern_string(names[static_cast<std::size_t>(index)].c_str());
}

void InitAction(AtkActionIface* iface) {
  iface->get_n_actions = GetActionCount;
  iface->do_action = DoActionOf;
  iface->get_name = GetActionName;
}

// ---- AtkText and AtkEditableText ---------------------------------------------

std::string TextOf(gpointer object) {
  TCustomEdit* edit = EditOf(object);
  return edit ? edit->Text() : std::string();
}

// Offsets are characters; an end below 0 means the text's end, and an end before the start gives
// an empty string. For "héllo", 1 to 3 takes bytes 1 to 4, "él".
gchar* GetText(AtkText* text, gint start, gint end) {
  std::string value = TextOf(text);
  std::size_t from = ByteAt(value, start);
  std::size_t to = end < 0 ? value.size() : std::max(ByteAt(value, end), from);
  return g_strdup(value.substr(from, to - from).c_str());
}

gint GetCharacterCount(AtkText* text) { return CharCount(TextOf(text)); }

// CaretPos is a byte position, turned into characters for the bus.
gint GetCaretOffset(AtkText* text) {
  TCustomEdit* edit = EditOf(text);
  return edit ? CharAt(edit->Text(), static_cast<std::size_t>(edit->CaretPos())) : 0;
}

// An offset past the end puts the caret at the end, since ByteAt stops there.
gboolean SetCaretOffset(AtkText* text, gint offset) {
  TCustomEdit* edit = EditOf(text);
  if (!edit) return FALSE;
  edit->SetSelStart(static_cast<int>(ByteAt(edit->Text(), offset)));
  return TRUE;
}

// Decodes the whole UTF-8 character starting there; past the end gives 0.
gunichar GetCharacterAtOffset(AtkText* text, gint offset) {
  std::string value = TextOf(text);
  std::size_t at = ByteAt(value, offset);
  return at < value.size() ? g_utf8_get_char(value.c_str() + at) : 0;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The piece of text around a byte: a character, a word (with the spaces
// after it), or a line (with its line break); sentences and paragraphs are lines.
std::pair<std::size_t, std::size_t> PieceAt(std::string_view value, std::size_t at, AtkTextGranularity granularity) {
  // At or past the end the piece is empty and sits at the end.
  if (at >= value.size()) return {value.size(), value.size()};
  if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
    std::size_t end = at + 1;
    while (end < value.size() && (value[end] & 0xC0) == 0x80) ++end;
    return {at, end};
  }
  // In "ab  cd", byte 1 gives bytes 0 to 4, "ab  "; only space, tab, CR and LF count as spaces.
  if (granularity == ATK_TEXT_GRANULARITY_WORD) {
    std::size_t start = at;
    while (start > 0 && !IsSpace(value[start - 1])) --start;
    std::size_t end = at;
    while (end < value.size() && !IsSpace(value[end])) ++end;
    while (end < value.size() && IsSpace(value[end])) ++end;
    return {start, end};
  }
  // A line runs from just after the previous line break to just after the next one: in "one\ntwo",
  // byte 5 gives bytes 4 to 7, "two".
  std::size_t start = at == 0 ? std::string_view::npos : value.rfind('\n', at - 1);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::size_t end = value.find('\n', at);
  end = end == std::string_view::npos ? value.size() : end + 1;
  return {start, end};
}

// Both ends are turned back into characters, so start and end are the piece's character offsets.
gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  std::string value = TextOf(text);
  auto [from, to] = PieceAt(value, ByteAt(value, offset), granularity);
  *start = CharAt(value, from);
  *end = CharAt(value, to);
  return g_strdup(value.substr(from, to - from).c_str());
}

// An edit has at most one selection, at index 0.
gint GetSelectionCount(AtkText* text) {
  TCustomEdit* edit = EditOf(text);
  return edit && edit->SelLength() > 0 ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end) {
  *start = *end = 0;
  TCustomEdit* edit = EditOf(text);
  if (!edit || index != 0 || edit->SelLength() <= 0) return nullptr;
  *start = CharAt(edit->Text(), static_cast<std::size_t>(edit->SelStart()));
  *end = CharAt(edit->Text(), static_cast<std::size_t>(edit->SelStart() + edit->SelLength()));
  return g_strdup(edit->SelText().c_str());
}

// Start and end may come in either order; the selection always begins at the smaller. AddSelection
// below replaces that one selection rather than adding another.
gboolean SetSelection(AtkText* text, gint index, gint start, gint end) {
  TCustomEdit* edit = EditOf(text);
  if (!edit || index != 0) return FALSE;
  std::size_t from = ByteAt(edit->Text(), std::min(start, end));
  std::size_t to = ByteAt(edit->Text(), std::max(start, end));
  edit->SetSelStart(static_cast<int>(from));
  edit->SetSelLength(static_cast<int>(to - from));
  return TRUE;
}

gboolean AddSelection(AtkText* text, gint start, gint end) { return SetSelection(text, 0, start, end); }

gboolean RemoveSelection(AtkText* text, gint index) {
  TCustomEdit* edit = EditOf(text);
  if (!edit || index != 0) return FALSE;
  edit->SetSelLength(0);
  return TRUE;
}

void InitText(AtkTextIface* iface) {
  iface->get_text = GetText;
  iface->get_character_count = GetCharacterCount;
  iface->get_caret_offset = GetCaretOffset;
  iface->set_caret_offset = SetCaretOffset;
  iface->get_character_at_offset = GetCharacterAtOffset;
  iface->get_string_at_offset = GetStringAtOffset;
  iface->get_n_selections = GetSelectionCount;
  iface->get_selection = GetSelection;
  iface->set_selection = SetSelection;
  iface->add_selection = AddSelection;
  iface->remove_selection = RemoveSelection;
}

// Text changes as typing would make them, for an edit that takes typing.
TCustomEdit* WritableEdit(gpointer object) {
  // Read-only and disabled edits refuse every editable-text change.
  TCustomEdit* edit = EditOf(object);
  return edit && !edit->ReadOnly() && edit->EnabledInForm() ? edit : nullptr;
}

void SetTextContents(AtkEditableText* text, const gchar* contents) {
  if (TCustomEdit* edit = WritableEdit(text)) Guarded(edit, [&] { edit->SetText(contents ? contents : ""); });
}

// A negative length takes the string up to its terminating NUL. position is in characters and
// moves past the insertion by its character count, e.g. 2 becomes 3 after inserting "ü" though the
// text grew by two bytes; the caret is placed after the inserted bytes.
void InsertText(AtkEditableText* text, const gchar* inserted, gint length, gint* position) {
  TCustomEdit* edit = WritableEdit(text);
  if (!edit || !inserted) return;
  std::string piece = length < 0 ? std::string(inserted) : std::string(inserted, static_cast<std::size_t>(length));
  std::string value = edit->Text();
  std::size_t at = ByteAt(value, *position);
  value.insert(at, piece);
  Guarded(edit, [&] {
    edit->SetText(value);
    edit->SetSelStart(static_cast<int>(at + piece.size()));
  });
  *position += CharCount(piece);
}

// An end below 0 deletes to the text's end; the caret lands where the deleted piece began.
void DeleteText(AtkEditableText* text, gint start, gint end) {
  TCustomEdit* edit = WritableEdit(text);
  if (!edit) return;
  std::string value = edit->Text();
  std::size_t from = ByteAt(value, start);
  std::size_t to = end < 0 ? value.size() : std::max(ByteAt(value, end), from);
  value.erase(from, to - from);
  Guarded(edit, [&] {
    edit->SetText(value);
    edit->SetSelStart(static_cast<int>(from));
  });
}

void InitEditableText(AtkEditableTextIface* iface) {
  iface->set_text_contents = SetTextContents;
  iface->insert_text = InsertText;
  iface->delete_text = DeleteText;
}

// ---- AtkValue ---------------------------------------------------------------

std::optional<TAccessValue> ValueOfObject(gpointer object) {
  TControl* control = ControlOf(object);
  return control ? ValueOf(*control) : std::nullopt;
}

// The text is the value printed with %g, so 42 gives "42" and 0.5 gives "0.5".
void GetValueAndText(AtkValue* value, gdouble* current, gchar** text) {
  auto v = ValueOfObject(value);
  *current = v ? v->Current : 0;
  if (text) *text = v ? g_strdup_printf("%g", v->Current) : nullptr;
}

// The range carries no description.
AtkRange* GetRange(AtkValue* value) {
  auto v = ValueOfObject(value);
  return v ? atk_range_new(v->Minimum, v->Maximum, nullptr) : nullptr;
}

gdouble GetIncrement(AtkValue* value) {
  auto v = ValueOfObject(value);
  return v ? v->Step : 0;
}

// Disabled controls refuse; SetValue rounds the number and leaves progress bars alone.
void SetValueOf(AtkValue* value, gdouble number) {
  if (TControl* control = ControlOf(value); control && control->EnabledInForm())
    Guarded(control, [&] { SetValue(*control, number); });
}

void InitValue(AtkValueIface* iface) {
  iface->get_value_and_text = GetValueAndText;
  iface->get_range = GetRange;
  iface->get_increment = GetIncrement;
  iface->set_value = SetValueOf;
}

// The type is fixed when the node is made and forms are tested first, so a form never gets text or
// value methods, and a control gets text or value, never both.
GType TypeFor(TControl& control) {
  if (dynamic_cast<TCustomForm*>(&control)) return vx_window_accessible_get_type();
  if (HasText(control)) return vx_text_accessible_get_type();
  if (ValueOf(control)) return vx_value_accessible_get_type();
  return vx_accessible_get_type();
}

// The piece that differs between two texts, in characters: where it starts,
// how long it was and how long it is.
struct TTextChange {
  int At = 0, Removed = 0, Inserted = 0;
  std::string RemovedText, InsertedText;
};

// The common prefix and suffix are cut, then moved back onto character starts so no UTF-8 sequence
// is split. "cat" to "cart" gives At 2, nothing removed and "r" inserted; "é" to "è" share a lead
// byte, but the prefix backs off to 0 and the whole character is replaced.
TTextChange Difference(std::string_view before, std::string_view after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  while (prefix > 0 && ((prefix < before.size() && (before[prefix] & 0xC0) == 0x80) ||
                        (prefix < after.size() && (after[prefix] & 0xC0) == 0x80)))
    --prefix;
  std::size_t suffix = 0;
  // The suffix only counts within what the prefix leaves, so the two never overlap.
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  while (suffix > 0 && (before[before.size() - suffix] & 0xC0) == 0x80) --suffix;
  TTextChange change;
  change.At = CharCount(before.substr(0, prefix));
  change.RemovedText = std::string(before.substr(prefix, before.size() - prefix - suffix));
  change.InsertedText = std::string(after.substr(prefix, after.size() - prefix - suffix));
  change.Removed = CharCount(change.RemovedText);
  change.Inserted = CharCount(change.InsertedText);
  return change;
}

}  // namespace

// ---- the tree -----------------------------------------------------------------

TAccessTree::TAccessTree(TAccessBridge::TScreenPoint Origin) : FOrigin(std::move(Origin)) {
  FRoot = ATK_OBJECT(g_object_new(vx_root_accessible_get_type(), nullptr));
  FRoot->role = ATK_ROLE_APPLICATION;
  // Lets the root's class functions, which have no node, reach this tree.
  gRootTree = this;
}

// Forget erases the node it is given, so taking the first node each time empties the map.
TAccessTree::~TAccessTree() {
  while (!FNodes.empty()) Forget(*FNodes.begin()->second);
  if (gRootTree == this) gRootTree = nullptr;
  g_object_unref(FRoot);
}

// A node found at this address whose reference no longer leads to the same control belongs to a
// destroyed control whose address was reused, and is replaced. A new node takes its first look at
// once, so its first Compare reports only later changes.
TNode& TAccessTree::NodeOf(TControl& Control) {
  auto found = FNodes.find(&Control);
  if (found != FNodes.end()) {
    if (found->second->ControlPtr() == &Control) return *found->second;
    Forget(*found->second);  // another control, made where a gone one was
  }
  auto node = std::make_unique<TNode>();
  node->Tree = this;
  node->Control = TComponentRef(&Control);
  node->Key = &Control;
  node->Atk = ATK_OBJECT(g_object_new(TypeFor(Control), nullptr));
  reinterpret_cast<VxAccessible*>(node->Atk)->node = node.get();
  node->Atk->role = AtkRoleOf(RoleOf(Control));
  node->Look = LookAt(*node);
  TNode& made = *node;
  FNodes.emplace(&Control, std::move(node));
  return made;
}

TLook TAccessTree::LookAt(TNode& Node) {
  TLook look;
  TControl& control = *Node.ControlPtr();
  look.Name = NameOf(control);
  look.Description = DescriptionOf(control);
  look.States = StatesOf(control);
  look.Children = ChildrenOf(control);
  look.Items = ItemsOf(control);
  look.Selected = SelectedItemOf(control);
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
    look.Text = edit->Text();
    look.Caret = CharAt(look.Text, static_cast<std::size_t>(edit->CaretPos()));
  }
  look.Value = ValueOf(control);
  return look;
}

// Only edits need labels; their form's label index is built at most once between Syncs, which
// clear FLabels. A control with no form uses an empty index and so gets no label name.
std::string TAccessTree::NameOf(const TControl& Control) {
  if (!dynamic_cast<const TCustomEdit*>(&Control)) return access::NameOf(Control);
  const TCustomForm* form = GetParentForm(&Control);
  auto labels = FLabels.find(form);
  if (labels == FLabels.end()) labels = FLabels.emplace(form, form ? LabelsOf(*form) : TLabelIndex()).first;
  return access::NameOf(Control, &labels->second);
}

// Items go with their list. Each object is marked defunct and cut off from its node before its
// reference is dropped, so an object the bus still holds answers as defunct. The erase comes last
// because it destroys the node.
void TAccessTree::Forget(TNode& Node) {
  for (auto& item : Node.Items) {
    atk_object_notify_state_change(item->Atk, ATK_STATE_DEFUNCT, TRUE);
    reinterpret_cast<VxAccessible*>(item->Atk)->node = nullptr;
    g_object_unref(item->Atk);
  }
  atk_object_notify_state_change(Node.Atk, ATK_STATE_DEFUNCT, TRUE);
  reinterpret_cast<VxAccessible*>(Node.Atk)->node = nullptr;
  g_object_unref(Node.Atk);
  if (FFocused == &Node) FFocused = nullptr;
  FNodes.erase(Node.Key);
}

// A form already shown announces nothing; a new one is added at the end and announced at that
// index.
void TAccessTree::FormShown(TCustomForm& Form) {
  if (std::find(FForms.begin(), FForms.end(), &Form) != FForms.end()) return;
  FForms.push_back(&Form);
  g_signal_emit_by_name(FRoot, "children-changed::add", static_cast<gint>(FForms.size() - 1), NodeOf(Form).Atk);
}

// The removal is announced with the index the form had before it was erased.
void TAccessTree::FormHidden(TCustomForm& Form) {
  auto at = std::find(FForms.begin(), FForms.end(), &Form);
  if (at == FForms.end()) return;
  auto index = static_cast<gint>(at - FForms.begin());
  FForms.erase(at);
  g_signal_emit_by_name(FRoot, "children-changed::remove", index, NodeOf(Form).Atk);
}

// Nodes of the form's controls stay until a Sync finds their controls gone.
void TAccessTree::FormDestroyed(TCustomForm& Form) {
  FormHidden(Form);
  FLabels.erase(&Form);
  auto found = FNodes.find(&Form);
  if (found != FNodes.end()) Forget(*found->second);
}

// Each aspect that differs from the stored look is announced, then the new look replaces the
// stored one.
void TAccessTree::Compare(TNode& Node) {
  TLook look = LookAt(Node);
  TLook& was = Node.Look;
  AtkObject* atk = Node.Atk;
  if (look.Name != was.Name) g_object_notify(G_OBJECT(atk), "accessible-name");
  if (look.Description != was.Description) g_object_notify(G_OBJECT(atk), "accessible-description");
  // Focus is announced for the whole tree at once, the old focus first.
  const auto focused = static_cast<TAccessStates>(TAccessState::Focused);
  // Every other state bit that flipped is announced with its new value.
  for (std::uint32_t bit = 0; bit < kStateCount; ++bit) {
    TAccessStates mask = 1u << bit;
    if (mask != focused && (look.States & mask) != (was.States & mask))
      atk_object_notify_state_change(atk, AtkStateOf(static_cast<TAccessState>(mask)), (look.States & mask) != 0);
  }
  // Windows also emit activate when they become active.
  if (Has(look.States, TAccessState::Active) && !Has(was.States, TAccessState::Active) &&
      ATK_IS_WINDOW(atk))
    g_signal_emit_by_name(atk, "activate");
  if (look.Children != was.Children) {
    // Removals are announced from the highest old index down, with old indices; additions follow
    // in new order with new indices, making nodes for controls seen for the first time. A removed
    // child that never had a node is not announced.
    for (std::size_t i = was.Children.size(); i-- > 0;) {
      TControl* child = was.Children[i];
      if (std::find(look.Children.begin(), look.Children.end(), child) != look.Children.end()) continue;
      auto node = FNodes.find(child);
      if (node != FNodes.end())
        g_signal_emit_by_name(atk, "children-changed::remove", static_cast<gint>(i), node->second->Atk);
    }
    for (std::size_t i = 0; i < look.Children.size(); ++i) {
      TControl* child = look.Children[i];
      if (std::find(was.Children.begin(), was.Children.end(), child) != was.Children.end()) continue;
      g_signal_emit_by_name(atk, "children-changed::add", static_cast<gint>(i), NodeOf(*child).Atk);
    }
  }
  if (look.Items != was.Items) {
    // Items are named by place: the bus hears of the list anew.
    auto offset = static_cast<gint>(look.Children.size());
    // Item nodes at or past the new count are removed from the last down: 5 nodes with 3 items now
    // removes nodes 4 and 3. Items that have no node yet have no object to announce.
    for (std::size_t i = Node.Items.size(); i-- > look.Items.size();) {
      g_signal_emit_by_name(atk, "children-changed::remove", offset + static_cast<gint>(i), Node.Items[i]->Atk);
      atk_object_notify_state_change(Node.Items[i]->Atk, ATK_STATE_DEFUNCT, TRUE);
      reinterpret_cast<VxAccessible*>(Node.Items[i]->Atk)->node = nullptr;
      g_object_unref(Node.Items[i]->Atk);
      Node.Items.pop_back();
    }
    // Surviving item nodes whose entry at their place changed announce a new name.
    for (std::size_t i = 0; i < Node.Items.size(); ++i)
      if (i >= was.Items.size() || look.Items[i] != was.Items[i])
        g_object_notify(G_OBJECT(Node.Items[i]->Atk), "accessible-name");
  }
  if (look.Selected != was.Selected) {
    // Only items that already have nodes are told of selection changes.
    auto item = [&](int index) {
      return index >= 0 && index < static_cast<int>(Node.Items.size()) ? Node.Items[static_cast<std::size_t>(index)]->Atk
                                                                        : nullptr;
    };
    if (AtkObject* old = item(was.Selected)) atk_object_notify_state_change(old, ATK_STATE_SELECTED, FALSE);
    if (AtkObject* now = item(look.Selected)) atk_object_notify_state_change(now, ATK_STATE_SELECTED, TRUE);
  }
  if (look.Text != was.Text && ATK_IS_TEXT(atk)) {
    // Removal is announced before insertion, both at the changed piece's character offset.
    TTextChange change = Difference(was.Text, look.Text);
    if (change.Removed)
      g_signal_emit_by_name(atk, "text-remove::system", change.At, change.Removed, change.RemovedText.c_str());
    if (change.Inserted)
      g_signal_emit_by_name(atk, "text-insert::system", change.At, change.Inserted, change.InsertedText.c_str());
  }
  if (look.Caret != was.Caret && ATK_IS_TEXT(atk)) g_signal_emit_by_name(atk, "text-caret-moved", look.Caret);
  if (look.Value != was.Value) g_object_notify(G_OBJECT(atk), "accessible-value");
  Node.Look = std::move(look);
}

// Focus is the active form's active control when it really has focus and the form is shown,
// otherwise none. Nothing is said when it did not move; the old focus is turned off before the new
// one is turned on.
void TAccessTree::AnnounceFocus() {
  TNode* now = nullptr;
  TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr;
  TWinControl* control = form ? form->ActiveControl() : nullptr;
  if (control && control->Focused() && std::find(FForms.begin(), FForms.end(), form) != FForms.end())
    now = &NodeOf(*control);
  if (now == FFocused) return;
  if (FFocused) atk_object_notify_state_change(FFocused->Atk, ATK_STATE_FOCUSED, FALSE);
  FFocused = now;
  if (now) atk_object_notify_state_change(now->Atk, ATK_STATE_FOCUSED, TRUE);
}

void TAccessTree::Sync() {
  // Labels are read again on every Sync, so edit names follow label changes.
  FLabels.clear();
  // Comparing may make nodes, and forget one whose control went and left
  // its place to a new one: the gone are found again by their key.
  std::vector<TNode*> live;
  std::vector<TControl*> gone;
  // Nodes are sorted before any comparing, because Compare may add nodes to FNodes or forget one
  // while it would be iterated.
  for (auto& [key, node] : FNodes) {
    if (node->ControlPtr())
      live.push_back(node.get());
    else
      gone.push_back(key);
  }
  for (TNode* node : live) Compare(*node);
  // A gone key is forgotten only if its entry is still a gone node, since Compare may already have
  // replaced it with a node for a new control at the same address.
  for (TControl* key : gone)
    if (auto found = FNodes.find(key); found != FNodes.end() && !found->second->ControlPtr()) Forget(*found->second);
  AnnounceFocus();
}

// Ids come from the tree's own counter, so each is handed out once.
guint TAccessTree::AddListener(guint Signal, gulong Hook) {
  guint id = FNextListener++;
  FListeners.emplace(id, std::make_pair(Signal, Hook));
  return id;
}

// An unknown id, or one already taken, gives nothing.
std::optional<std::pair<guint, gulong>> TAccessTree::TakeListener(guint Id) {
  auto found = FListeners.find(Id);
  if (found == FListeners.end()) return std::nullopt;
  auto hook = found->second;
  FListeners.erase(found);
  return hook;
}

}  // namespace vcl::access
