#include "platform/ui/Menus.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

const TEnumNames& PopupAlignmentNames() {
  static const TEnumNames names = {"paLeft", "paRight", "paCenter"};
  return names;
}

}  // namespace

// ---- TMenuItem -------------------------------------------------------------------

VCL_PUBLISHED(TMenuItem) {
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
  if (Value && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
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
  if (Item->FParent) throw EMenuError("Menu inserted twice");
  if (Index < 0 || Index > Count()) throw EMenuError(Format("Menu index out of range (%d)", {Index}));
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  if (Item->FParent != this) throw EMenuError("Sub-menu is not in menu");
  std::erase(FItems, Item);
  Item->FParent = nullptr;
}

void TMenuItem::Delete(int Index) { Remove(Items(Index)); }

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

TMenuItem* TMenuItem::FindVisibleItem(std::string_view Caption) const {
  std::string wanted = StripHotkey(Caption);
  for (TMenuItem* item : FItems)
    if (item->FVisible && !item->IsLine() && SameText(StripHotkey(item->FCaption), wanted)) return item;
  return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut Value) {
  if (Value == scNone) return nullptr;
  if (FShortCut == Value) return this;
  for (TMenuItem* item : FItems)
    if (TMenuItem* found = item->FindShortCut(Value)) return found;
  return nullptr;
}

void TMenuItem::Click() {
  if (FEnabled && FOnClick) FOnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (FParent) FParent->Remove(this);
  if (auto* menu = dynamic_cast<TMenu*>(Value))
    menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(Value))
    item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TMenuItem* item : FItems)
    if (item->Owner() == Root) Proc(item);
}

// ---- TMenu -----------------------------------------------------------------------

VCL_PUBLISHED(TMenu) {}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
  FItems->FMenu = this;
}

TMenu::~TMenu() = default;

bool TMenu::IsShortCut(TKeyCode Key, TShiftState Shift) {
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

}  // namespace vcl
