#pragma once
// Popup menus, the main menu (a form's menu bar) and their items, as data a
// display shows and input chooses from. Items are components of the form (written as nested objects of their
// menu) and also children of their parent item, which frees the items still
// on it when it goes. An item whose caption is "-" is a separator line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Keys.h"

namespace vcl {

class TMenu;
class TBasicAction;
class TActionLink;
class TCustomForm;

class TMenuItem : public TComponent {
  VCL_CLASS(TMenuItem, TComponent)

public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value) { FDefault = Value; }
  // Checking a radio item unchecks the radio items of its group under the same parent.
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value) { FRadioItem = Value; }
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool IsLine() const { return FCaption == "-"; }

  // ---- sub-items ----
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const;
  TMenuItem* Parent() const { return FParent; }
  // The menu whose Items this item is, or below which it sits.
  TMenu* Menu() const;
  int IndexOf(const TMenuItem* Item) const;
  void Add(TMenuItem* Item) { Insert(Count(), Item); }
  // Raises EMenuError for an item that sits elsewhere already.
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);
  void Delete(int Index);
  void Clear();
  // The first visible item of that caption, '&' left out of both.
  TMenuItem* FindVisibleItem(std::string_view Caption) const;
  // This item or one below it with that shortcut; null when none.
  TMenuItem* FindShortCut(TShortCut ShortCut);

  // Runs OnClick when the item is enabled (or its action: see TControl::Click).
  virtual void Click();
  // The action whose caption, state, shortcut and OnExecute the item takes.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

private:
  friend class TMenu;
  void TurnSiblingsOff();
  void ActionChange(TBasicAction& Sender);

  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FDefault = false;
  bool FRadioItem = false;
  int FGroupIndex = 0;
  TShortCut FShortCut = scNone;
  std::string FHint;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on a menu's root item only
  std::vector<TMenuItem*> FItems;
  TNotifyEvent FOnClick;
  std::unique_ptr<TActionLink> FActionLink;
};

class EMenuError : public Exception {
  using Exception::Exception;
};

class TMenu : public TComponent {
  VCL_CLASS(TMenu, TComponent)

public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root item: the menu's items are its children. The menu owns it.
  TMenuItem* Items() const { return FItems.get(); }
  // Runs the enabled item of that key and shift state; true when there was one.
  bool IsShortCut(TKeyCode Key, TShiftState Shift);

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

private:
  std::unique_ptr<TMenuItem> FItems;
};

enum class TPopupAlignment { paLeft, paRight, paCenter };
using enum TPopupAlignment;

class TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu, TMenu)

public:
  using TMenu::TMenu;

  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  // The control the menu was opened on last.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  // Opens the menu at a point of the form: runs OnPopup; a display shows it.
  virtual void Popup(int X, int Y);
  TPoint PopupPoint() const { return FPopupPoint; }

  const TNotifyEvent& OnPopup() const { return FOnPopup; }
  void SetOnPopup(const TNotifyEvent& Value) { FOnPopup = Value; }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  using TRemovalsOnly = TPopupMenu;

private:
  bool FAutoPopup = true;
  TPopupAlignment FAlignment = paLeft;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
  TNotifyEvent FOnPopup;
};

// A form's menu bar (the form's Menu): its items are the bar's titles, and
// the items of each title drop down below it.
//
// It also keeps where the person is in it, so that every display shows the
// same: the path of selected items from the bar down. Empty: the bar is not in
// use; one index: a title is selected (F10 or Alt alone); two or more: the
// title's menu is open, and each further index is the item highlighted in the
// menu below the one before, -1 for none (a menu opened by the mouse).
class TMainMenu : public TMenu {
  VCL_CLASS(TMainMenu, TMenu)

public:
  using TMenu::TMenu;
  ~TMainMenu() override;

  bool AutoMerge() const { return FAutoMerge; }
  void SetAutoMerge(bool Value) { FAutoMerge = Value; }
  // The form that shows the menu; set by TCustomForm::SetMenu.
  TCustomForm* Form() const { return FForm; }

  // ---- the person's way through the menu ----
  const std::vector<int>& Path() const { return FPath; }
  bool InUse() const { return !FPath.empty(); }
  // Whether a title's menu is open.
  bool Open() const { return FPath.size() >= 2; }
  // The item selected at a level of the path (0: the title), null for none.
  TMenuItem* Selected(int Level) const;
  // The items of the open menus, from the title's down.
  std::vector<TMenuItem*> OpenMenus() const;

  // Selects the title (-1: none), and opens its menu when Drop is set.
  void SelectTitle(int Index, bool Drop);
  // The bar leaves use: every menu closes.
  void CloseMenus();
  // A key while the menu is in use: arrows move, Enter and Down open, letters
  // choose by accelerator, Escape closes a level. True when it used the key.
  bool TrackKey(TKeyCode Key, TShiftState Shift);
  // Alt+letter: opens the title with that accelerator; false when none has it.
  bool OpenAccelerator(TKeyCode Key);
  // Chooses an item of the bar or an open menu, as a click or Enter does:
  // opens the menu of an item with sub-items (running the item's OnClick
  // first), else closes the menus and runs the item.
  void Choose(TMenuItem* Item);
  // The mouse is over an item of the bar or an open menu: it becomes the
  // highlighted one (over a title while a menu is open, that title's menu opens).
  void Hover(TMenuItem* Item);

private:
  friend class TCustomForm;
  void Changed();
  // The items one level below the path's Level, or the bar's for -1.
  TMenuItem* MenuAt(int Level) const;
  void MoveTitle(int Step);
  void MoveInMenu(int Step);

  bool FAutoMerge = false;
  TCustomForm* FForm = nullptr;
  std::vector<int> FPath;
};

// The visible item after (Step 1) or before (Step -1) Index among the items of
// Parent that can be highlighted (no lines), wrapping; -1 when none.
int NextMenuItem(const TMenuItem& Parent, int Index, int Step);
// The index of the visible item whose accelerator is Key; -1 when none.
int MenuAccelerator(const TMenuItem& Parent, TKeyCode Key);
// Whether the item opens a menu of its own (it has visible items).
bool HasSubMenu(const TMenuItem& Item);

}  // namespace vcl
