#pragma once
// Actions: one command (its caption, state, shortcut and what it does) that
// several controls and menu items name through their Action property. Each
// client holds a link to its action; a change of the action reaches every
// client at once, and an action that goes leaves its clients without one.
//
// Actions are components of the form written as children of their action
// list. While the program waits for input, each action list of a shown form
// runs OnUpdate of its actions (UpdateActions), where a program enables and
// checks them from its own state.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/ui/Keys.h"

namespace vcl {

class TBasicAction;
class TActionList;

// A client's hold on its action; the client owns it.
class TActionLink {
public:
  // Changed runs whenever the action changes, and once here.
  TActionLink(TBasicAction& Action, std::function<void(TBasicAction&)> Changed);
  ~TActionLink();
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;

  // Null once the action is gone.
  TBasicAction* Action() const { return FAction; }

private:
  friend class TBasicAction;
  TBasicAction* FAction;
  std::function<void(TBasicAction&)> FChanged;
};

class TBasicAction : public TComponent {
  VCL_CLASS(TBasicAction, TComponent)

public:
  explicit TBasicAction(TComponent* AOwner);
  ~TBasicAction() override;

  // Runs OnExecute; false when nothing handled the action.
  virtual bool Execute();
  // Runs OnUpdate; false when there is none.
  virtual bool Update();
  const TNotifyEvent& OnExecute() const { return FOnExecute; }
  void SetOnExecute(const TNotifyEvent& Value);
  const TNotifyEvent& OnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(const TNotifyEvent& Value) { FOnUpdate = Value; }

  int ClientCount() const { return static_cast<int>(FLinks.size()); }

protected:
  // Tells every client.
  void Change();

private:
  friend class TActionLink;
  std::vector<TActionLink*> FLinks;
  TNotifyEvent FOnExecute;
  TNotifyEvent FOnUpdate;
};

// An action that sits in an action list.
class TContainedAction : public TBasicAction {
  VCL_CLASS(TContainedAction, TBasicAction)

public:
  using TBasicAction::TBasicAction;
  ~TContainedAction() override;

  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* Value);
  const std::string& Category() const { return FCategory; }
  void SetCategory(const std::string& Value) { FCategory = Value; }
  int Index() const;

  // The list's OnExecute may handle the action first.
  bool Execute() override;
  bool Update() override;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

private:
  TActionList* FActionList = nullptr;
  std::string FCategory;
};

// What the controls and menu items show of an action.
class TCustomAction : public TContainedAction {
  VCL_CLASS(TCustomAction, TContainedAction)

public:
  using TContainedAction::TContainedAction;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Checked() const { return FChecked; }
  // Checking an action of a group (GroupIndex > 0) unchecks the others of
  // that group in its list.
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  // Executing the action toggles Checked first.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);

  // A disabled action does nothing.
  bool Execute() override;

private:
  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  std::string FHint;
  TShortCut FShortCut = scNone;
  bool FAutoCheck = false;
  int FGroupIndex = 0;
  int FHelpContext = 0;
  int FImageIndex = -1;
};

class TAction : public TCustomAction {
  VCL_CLASS(TAction, TCustomAction)

public:
  using TCustomAction::TCustomAction;
};

using TActionEvent = TEvent<TBasicAction*, bool&>;

// The actions of a form, in order. The list does not own them: they are
// components of the form, as the form description has them.
class TActionList : public TComponent {
  VCL_CLASS(TActionList, TComponent)

public:
  explicit TActionList(TComponent* AOwner);
  ~TActionList() override;

  int ActionCount() const { return static_cast<int>(FActions.size()); }
  TContainedAction* Actions(int Index) const;

  // Runs the enabled action of that key and shift state; true when there was one.
  bool IsShortCut(TKeyCode Key, TShiftState Shift);
  // OnUpdate of each action (the list's OnUpdate may handle it first).
  void UpdateActions();

  // Each may set Handled to keep the action's own handler from running.
  const TActionEvent& OnExecute() const { return FOnExecute; }
  void SetOnExecute(const TActionEvent& Value) { FOnExecute = Value; }
  const TActionEvent& OnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(const TActionEvent& Value) { FOnUpdate = Value; }

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

private:
  friend class TContainedAction;
  std::vector<TContainedAction*> FActions;
  TActionEvent FOnExecute;
  TActionEvent FOnUpdate;
};

// OnUpdate of the actions of every action list the form owns.
void UpdateFormActions(TComponent& Form);
// Runs the enabled action of the form's action lists with that shortcut.
bool IsActionShortCut(TComponent& Form, TKeyCode Key, TShiftState Shift);

}  // namespace vcl
