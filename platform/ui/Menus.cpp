/*
 * Implements the item tree of menus, shortcut lookup, the link from an item to its action, popup
 * menus, and the main menu's record of where the person is. Each item keeps raw pointers to its
 * children and to its parent. A parent deletes its children, and a deleted child takes itself out
 * of its parent. TMainMenu keeps the person's place in FPath: SelectTitle, Choose, Hover and
 * TrackKey change it and call Changed so the form repaints. MenuAt and Selected check each index,
 * since an item's OnClick may change the items or the path between steps.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Forms.h"

namespace vcl {

namespace {

// Listed in the order of TPopupAlignment's values.
const TEnumNames& PopupAlignmentNames() {
  static const TEnumNames names = {"paLeft", "paRight", "paCenter"};
  return names;
}

}  // namespace

// ---- TMenuItem -------------------------------------------------------------------

VCL_PUBLISHED(TMenuItem) {
  p.Reference("Action", &TMenuItem::Action, &TMenuItem::SetAction);
  p.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  p.Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  p.Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
  p.Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  p.Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
  p.String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  p.Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  p.Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
  p.Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  p.Event("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Each child's parent is cleared before it is deleted, so its destructor does not call Remove on
  // this item while this loop empties FItems.
  while (!FItems.empty()) {
    TMenuItem* item = FItems.back();
    FItems.pop_back();
    item->FParent = nullptr;
    delete item;
  }
  if (FParent) FParent->Remove(this);
}

void TMenuItem::SetChecked(bool Value) {
  FChecked = Value;
  // Only checking a radio item touches its group; unchecking leaves the siblings as they are.
  if (Value && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  // Writes FChecked directly rather than calling SetChecked, so turning a sibling off starts no
  // further pass.
  for (TMenuItem* sibling : FParent->FItems)
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex) sibling->FChecked = false;
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EMenuError(Format("Menu index out of range (%d)", {Index}));
  return FItems[static_cast<std::size_t>(Index)];
}

TMenu* TMenuItem::Menu() const {
  const TMenuItem* item = this;
  while (item->FParent) item = item->FParent;
  return item->FMenu;
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  // The new parent deletes the item in its own destructor; Index may equal Count, which appends.
  if (Item->FParent) throw EMenuError("Menu inserted twice");
  if (Index < 0 || Index > Count()) throw EMenuError(Format("Menu index out of range (%d)", {Index}));
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  if (Item->FParent != this) throw EMenuError("Sub-menu is not in menu");
  // The item is only detached, not freed, and the caller holds it again.
  std::erase(FItems, Item);
  Item->FParent = nullptr;
}

void TMenuItem::Delete(int Index) { Remove(Items(Index)); }

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

TMenuItem* TMenuItem::FindVisibleItem(std::string_view Caption) const {
  // Both captions lose their '&' and are compared ignoring case, so "&Open" finds "Op&en"; lines
  // and hidden items are passed over.
  std::string wanted = StripHotkey(Caption);
  for (TMenuItem* item : FItems)
    if (item->FVisible && !item->IsLine() && SameText(StripHotkey(item->FCaption), wanted)) return item;
  return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut Value) {
  // scNone is ruled out first, because every item without a shortcut holds it. The search is
  // depth-first, this item before its children, and visibility and Enabled are not checked.
  if (Value == scNone) return nullptr;
  if (FShortCut == Value) return this;
  for (TMenuItem* item : FItems)
    if (TMenuItem* found = item->FindShortCut(Value)) return found;
  return nullptr;
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  TBasicAction* action = Action();
  // The action runs in place of OnClick when the item has no handler of its own or its handler is
  // the action's OnExecute; while designing, only OnClick runs.
  if (action && !InState(csDesigning) && (!FOnClick || FOnClick == action->OnExecute()))
    action->Execute();
  else if (FOnClick)
    FOnClick(this);
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* Value) {
  // The old link is dropped before the new one is made; the new link calls ActionChange so the
  // item follows the action.
  if (Value == Action()) return;
  FActionLink.reset();
  if (Value) FActionLink = std::make_unique<TActionLink>(*Value, [this](TBasicAction& a) { ActionChange(a); });
}

void TMenuItem::ActionChange(TBasicAction& Sender) {
  // Only a TCustomAction carries caption and state, so other actions leave the item alone. Checked
  // goes through SetChecked so that the other items of a radio group clear.
  auto* action = dynamic_cast<TCustomAction*>(&Sender);
  if (!action) return;
  FCaption = action->Caption();
  SetChecked(action->Checked());
  FEnabled = action->Enabled();
  FHint = action->Hint();
  FShortCut = action->ShortCut();
  FVisible = action->Visible();
}

TComponent* TMenuItem::GetParentComponent() const {
  // A top-level item reports its menu rather than the menu's root item, which has no owner.
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // Leaving the old parent first is needed because Insert raises for an item that already has one.
  // A value that is neither a menu nor an item leaves the item detached.
  if (FParent) FParent->Remove(this);
  if (auto* menu = dynamic_cast<TMenu*>(Value))
    menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(Value))
    item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // Items owned by a component other than Root are left out.
  for (TMenuItem* item : FItems)
    if (item->Owner() == Root) Proc(item);
}

// ---- TMenu -----------------------------------------------------------------------

VCL_PUBLISHED(TMenu) {}

// The root item has no owner and the menu holds it. FMenu on the root lets Menu() find this menu
// from any item below it.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
  FItems->FMenu = this;
}

TMenu::~TMenu() = default;

bool TMenu::IsShortCut(TKeyCode Key, TShiftState Shift) {
  // A disabled item returns false so the key can go on elsewhere; a hidden item still runs.
  TMenuItem* item = FItems->FindShortCut(vcl::ShortCut(Key, Shift));
  if (!item || !item->Enabled()) return false;
  item->Click();
  return true;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  FItems->GetChildren(Proc, Root);
}

// ---- TPopupMenu ------------------------------------------------------------------

VCL_PUBLISHED(TPopupMenu) {
  p.Enum("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment, PopupAlignmentNames()).Default(paLeft);
  p.Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  p.Event("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  FPopupComponent = Value;
  if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Popup(int X, int Y) {
  FPopupPoint = {X, Y};
  if (FOnPopup) FOnPopup(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

// ---- TMainMenu -------------------------------------------------------------------

VCL_PUBLISHED(TMainMenu) { p.Boolean("AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge).Default(false); }

TMainMenu::~TMainMenu() {
  // The form is whole: a form that goes first lets go of its menu before.
  if (FForm) FForm->SetMenu(nullptr);
}

bool HasSubMenu(const TMenuItem& Item) {
  // Lines count as visible items, and an item whose children are all hidden acts as a plain item.
  for (int i = 0; i < Item.Count(); ++i)
    if (Item.Items(i)->Visible()) return true;
  return false;
}

int NextMenuItem(const TMenuItem& Parent, int Index, int Step) {
  const int count = Parent.Count();
  if (count == 0) return -1;
  // A negative Index starts outside the list: with Step 1 the first index tried is 0, with Step -1
  // it is count - 1.
  if (Index < 0) Index = Step > 0 ? -1 : count;
  for (int i = 1; i <= count; ++i) {
    // The double modulo keeps the index non-negative: count 5, Index 0, Step -1 gives (-1 % 5 + 5)
    // % 5 = 4. The last try is Index itself, so a lone usable item is found.
    const int at = ((Index + Step * i) % count + count) % count;
    const TMenuItem& item = *Parent.Items(at);
    if (item.Visible() && !item.IsLine()) return at;
  }
  return -1;
}

int MenuAccelerator(const TMenuItem& Parent, TKeyCode Key) {
  // When two items share an accelerator the first one wins; Enabled is not checked.
  for (int i = 0; i < Parent.Count(); ++i) {
    const TMenuItem& item = *Parent.Items(i);
    if (item.Visible() && !item.IsLine() && IsAccel(Key, item.Caption())) return i;
  }
  return -1;
}

void TMainMenu::Changed() {
  if (FForm) FForm->Invalidate();
}

TMenuItem* TMainMenu::MenuAt(int Level) const {
  TMenuItem* menu = Items();
  // Level -1 runs no step and gives the bar. With FPath {2, 0, -1}, MenuAt(0) is title 2 and
  // MenuAt(1) is its item 0. MenuAt(2) is null because of the -1, as is any level past the path or
  // any index no longer in range.
  for (int l = 0; l <= Level; ++l) {
    if (l >= static_cast<int>(FPath.size()) || FPath[l] < 0 || FPath[l] >= menu->Count()) return nullptr;
    menu = menu->Items(FPath[l]);
  }
  return menu;
}

TMenuItem* TMainMenu::Selected(int Level) const {
  if (Level < 0 || Level >= static_cast<int>(FPath.size())) return nullptr;
  TMenuItem* parent = MenuAt(Level - 1);
  int index = FPath[Level];
  return parent && index >= 0 && index < parent->Count() ? parent->Items(index) : nullptr;
}

std::vector<TMenuItem*> TMainMenu::OpenMenus() const {
  std::vector<TMenuItem*> menus;
  // Every index but the last names an open menu: {1, 3} has only title 1's menu open, with its
  // item 3 highlighted.
  for (int level = 0; level + 1 < static_cast<int>(FPath.size()); ++level)
    if (TMenuItem* menu = MenuAt(level)) menus.push_back(menu);
  return menus;
}

void TMainMenu::CloseMenus() {
  // Nothing needs repainting when the bar was not in use.
  if (FPath.empty()) return;
  FPath.clear();
  Changed();
}

void TMainMenu::SelectTitle(int Index, bool Drop) {
  // An out-of-range index, -1 included, leaves the bar.
  if (Index < 0 || Index >= Items()->Count()) return CloseMenus();
  FPath = {Index};
  TMenuItem* title = Items()->Items(Index);
  if (Drop && HasSubMenu(*title)) {
    // The title's OnClick runs as its menu opens, so it can set up its items.
    title->Click();
    // The click may have moved the path, for instance by closing the menus or selecting another
    // title. -1 is appended only when the path still holds just this title, so the menu opens with
    // nothing highlighted: {1} becomes {1, -1}.
    if (FPath.size() == 1 && FPath[0] == Index) FPath.push_back(-1);
  }
  Changed();
}

void TMainMenu::MoveTitle(int Step) {
  bool open = Open();
  int next = NextMenuItem(*Items(), FPath.empty() ? -1 : FPath[0], Step);
  SelectTitle(next, open);
  // Moving between titles keeps a menu open if one was open, now with its first item highlighted
  // in place of the -1.
  if (open && Open()) FPath.back() = NextMenuItem(*MenuAt(0), -1, 1);
}

void TMainMenu::MoveInMenu(int Step) {
  // The highlighted item sits at the path's last index, inside the menu one level above it: for
  // {0, 3} that is title 0's menu. A -1 there makes the move start from one end.
  TMenuItem* menu = MenuAt(static_cast<int>(FPath.size()) - 2);
  if (!menu) return;
  FPath.back() = NextMenuItem(*menu, FPath.back(), Step);
  Changed();
}

void TMainMenu::Choose(TMenuItem* Item) {
  if (!Item || !Item->Visible() || Item->IsLine()) return;
  // Its place: the path down to its parent.
  std::vector<int> path;
  // An item at index 2 under title 1 gives {1, 2}. The root item gives an empty path and is turned
  // away below, as is an item of another menu.
  for (const TMenuItem* i = Item; i->Parent(); i = i->Parent()) path.insert(path.begin(), i->Parent()->IndexOf(i));
  if (Item->Menu() != this || path.empty()) return;
  if (path.size() == 1) {
    // A title without sub-items runs at once, and Click itself skips it when disabled. Clicking
    // the title whose menu is open closes that menu.
    if (!HasSubMenu(*Item)) {
      CloseMenus();
      return Item->Click();
    }
    if (Open() && FPath[0] == path[0]) return CloseMenus();
    return SelectTitle(path[0], true);
  }
  // A disabled item below the bar does nothing, not even open its menu.
  if (!Item->Enabled()) return;
  if (HasSubMenu(*Item)) {
    FPath = path;
    Item->Click();
    // OnClick runs first; the sub-menu then opens with its first item highlighted, unless the
    // handler changed the path.
    if (FPath == path) FPath.push_back(NextMenuItem(*Item, -1, 1));
    return Changed();
  }
  // The menus close before Click, so the handler finds the bar out of use.
  CloseMenus();
  Item->Click();
}

void TMainMenu::Hover(TMenuItem* Item) {
  if (!Item || Item->Menu() != this || Item->IsLine()) return;
  std::vector<int> path;
  for (const TMenuItem* i = Item; i->Parent(); i = i->Parent()) path.insert(path.begin(), i->Parent()->IndexOf(i));
  if (path.empty() || path == FPath) return;
  if (path.size() == 1) {
    // Over the bar: another title's menu opens only while one is open.
    if (Open() && FPath[0] != path[0]) SelectTitle(path[0], true);
    return;
  }
  // Over an item of an open menu: the menus below the one it is in close.
  if (path.size() > FPath.size() || !std::equal(path.begin(), path.end() - 1, FPath.begin())) return;
  FPath = path;
  Changed();
}

bool TMainMenu::OpenAccelerator(TKeyCode Key) {
  int index = MenuAccelerator(*Items(), Key);
  if (index < 0) return false;
  TMenuItem* title = Items()->Items(index);
  // A title without sub-items runs like a plain item.
  if (!HasSubMenu(*title)) {
    CloseMenus();
    title->Click();
    return true;
  }
  SelectTitle(index, true);
  if (Open()) FPath.back() = NextMenuItem(*title, -1, 1);
  return true;
}

bool TMainMenu::TrackKey(TKeyCode Key, TShiftState Shift) {
  // Only a bar in use takes keys; from here on the key counts as used, except when Alt+letter
  // finds no title.
  if (FPath.empty()) return false;
  const bool open = Open();
  const int depth = static_cast<int>(FPath.size());
  if (Shift.Contains(ssAlt) && Key != VK_MENU) {
    // Alt+letter works as on the bar.
    CloseMenus();
    // Returns whether a title matched; the menus are closed either way.
    return OpenAccelerator(Key);
  }
  switch (Key) {
    case VK_MENU:
    // Alt or F10 again leaves the bar.
    case VK_F10: CloseMenus(); return true;
    case VK_ESCAPE:
      // {0, 3, 1} becomes {0, 3}; {0, 3} becomes {0}, which leaves title 0 selected; {0} leaves
      // the bar.
      if (depth > 2)
        FPath.pop_back();
      else if (open)
        FPath.erase(FPath.begin() + 1, FPath.end());  // back to the bar
      else
        FPath.clear();
      Changed();
      return true;
    case VK_LEFT:
      // In a sub-menu Left closes it; in a title's menu or on the bar it moves to the previous
      // title.
      if (depth > 2) {
        FPath.pop_back();
        Changed();
      } else {
        MoveTitle(-1);
      }
      return true;
    case VK_RIGHT: {
      TMenuItem* item = open ? Selected(depth - 1) : nullptr;
      // Right opens the highlighted item's sub-menu when that item is enabled and has sub-items;
      // otherwise it moves to the next title.
      if (item && depth >= 2 && HasSubMenu(*item) && item->Enabled())
        Choose(item);
      else
        MoveTitle(1);
      return true;
    }
    case VK_UP:
    case VK_DOWN:
      if (!open) {
        SelectTitle(FPath[0], true);
        // Down opens the title's menu at its first item, Up at its last.
        if (Open()) FPath.back() = NextMenuItem(*MenuAt(0), -1, Key == VK_DOWN ? 1 : -1);
        Changed();
      } else {
        MoveInMenu(Key == VK_DOWN ? 1 : -1);
      }
      return true;
    case VK_RETURN:
    case VK_SPACE: {
      if (!open) {
        // Choosing the selected title opens its menu, or runs a title that has no items. The -1
        // that SelectTitle leaves is then replaced by the first item.
        Choose(Selected(0));
        if (Open() && FPath.back() < 0) FPath.back() = NextMenuItem(*MenuAt(0), -1, 1);
        return true;
      }
      // While -1 is highlighted in an open menu, Selected gives null and nothing happens.
      if (TMenuItem* item = Selected(depth - 1)) Choose(item);
      return true;
    }
    default: break;
  }
  // Keys held with Ctrl are swallowed, since Alt was handled above; Shift alone still lets a
  // letter through.
  if (!Shift.Empty() && Shift != TShiftState{ssShift}) return true;
  if (!open) {
    if (MenuAccelerator(*Items(), Key) >= 0) OpenAccelerator(Key);
    return true;
  }
  // The accelerator is looked up in the menu that holds the highlight.
  TMenuItem* menu = MenuAt(depth - 2);
  int index = menu ? MenuAccelerator(*menu, Key) : -1;
  if (index >= 0) Choose(menu->Items(index));
  // The menu has the keyboard: other keys do nothing while it is in use.
  return true;
}

}  // namespace vcl
