/*
 * Actions run handlers and notify their clients of changes, and lists hold actions, answer
 * shortcuts and refresh them. A TActionLink adds itself to its action's FLinks and is called on
 * each Change. The action clears every link's pointer when it dies, and a link that dies first
 * erases itself. A contained action sits in at most one list's FActions, since SetActionList
 * removes it from the old list before adding it to the new one. A file-wide registry of live lists
 * lets UpdateFormActions and IsActionShortCut find a form's lists by owner, and both return at
 * once when no list exists.
 */
#include "platform/ui/ActnList.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ComponentRef.h"

namespace vcl {

// ---- TActionLink -------------------------------------------------------------------

TActionLink::TActionLink(TBasicAction& Action, std::function<void(TBasicAction&)> Changed)
    : FAction(&Action), FChanged(std::move(Changed)) {
  // The link is registered before the first call, so the client takes the action's current state
  // at once and already counts as linked during that call.
  Action.FLinks.push_back(this);
  if (FChanged) FChanged(Action);
}

TActionLink::~TActionLink() {
  // FAction is null once the action has been destroyed, so nothing touches its vector.
  if (FAction) std::erase(FAction->FLinks, this);
}

// ---- TBasicAction ------------------------------------------------------------------

VCL_PUBLISHED(TBasicAction) {
  p.Event("OnExecute", &TBasicAction::OnExecute, &TBasicAction::SetOnExecute);
  p.Event("OnUpdate", &TBasicAction::OnUpdate, &TBasicAction::SetOnUpdate);
}

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
  // Links may outlive their action; clearing their pointer keeps their destructors away from the
  // destroyed FLinks.
  for (TActionLink* link : FLinks) link->FAction = nullptr;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  FOnExecute = Value;
  Change();
}

// Returns whether a handler ran; with no OnExecute set it does nothing and returns false.
bool TBasicAction::Execute() {
  if (!FOnExecute) return false;
  FOnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!FOnUpdate) return false;
  FOnUpdate(this);
  return true;
}

void TBasicAction::Change() {
  // A client's handler may set another action on it, which unlinks it: work on a copy.
  std::vector<TActionLink*> links = FLinks;
  // A link removed by an earlier handler fails the find against the live vector and is skipped;
  // one added meanwhile is not called this round.
  for (TActionLink* link : links)
    if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end() && link->FChanged) link->FChanged(*this);
}

// ---- TContainedAction --------------------------------------------------------------

VCL_PUBLISHED(TContainedAction) { p.String("Category", &TContainedAction::Category, &TContainedAction::SetCategory); }

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TActionList* Value) {
  if (FActionList == Value) return;
  // The action is appended to the new list, so its Index there is the last position, and the
  // actions after it in the old list move down by one.
  if (FActionList) std::erase(FActionList->FActions, this);
  FActionList = Value;
  if (FActionList) FActionList->FActions.push_back(this);
}

int TContainedAction::Index() const {
  if (!FActionList) return -1;
  auto& list = FActionList->FActions;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

bool TContainedAction::Execute() {
  bool handled = false;
  // The list's handler runs first; if it sets handled, the short-circuit in the return skips the
  // action's own OnExecute.
  if (FActionList && FActionList->OnExecute()) FActionList->OnExecute()(this, handled);
  return handled || TBasicAction::Execute();
}

bool TContainedAction::Update() {
  bool handled = false;
  if (FActionList && FActionList->OnUpdate()) FActionList->OnUpdate()(this, handled);
  return handled || TBasicAction::Update();
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

// A component that is not a TActionList is ignored, and the action keeps its current list.
void TContainedAction::SetParentComponent(TComponent* Value) {
  if (auto* list = dynamic_cast<TActionList*>(Value)) SetActionList(list);
}

// ---- TCustomAction -----------------------------------------------------------------

VCL_PUBLISHED(TCustomAction) {}

void TCustomAction::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Change();
}

void TCustomAction::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  // FChecked is set before the loop, and unchecking never enters it, so there is no recursion.
  // Example: A, B and C are in group 1 with B checked; A.SetChecked(true) calls
  // B.SetChecked(false), which notifies B's clients, then C.SetChecked(false), which returns
  // early, and finally notifies A's clients.
  if (Value && FGroupIndex > 0 && ActionList())
    for (int i = 0; i < ActionList()->ActionCount(); ++i)
      if (auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
          other && other != this && other->FGroupIndex == FGroupIndex)
        other->SetChecked(false);
  Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Change();
}

void TCustomAction::SetHint(const std::string& Value) {
  if (FHint == Value) return;
  FHint = Value;
  Change();
}

void TCustomAction::SetShortCut(TShortCut Value) {
  if (FShortCut == Value) return;
  FShortCut = Value;
  Change();
}

void TCustomAction::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Change();
}

bool TCustomAction::Execute() {
  // A disabled action neither toggles nor runs; AutoCheck flips Checked before the handlers, so
  // they see the new state.
  if (!FEnabled) return false;
  if (FAutoCheck) SetChecked(!FChecked);
  return TContainedAction::Execute();
}

// ---- TAction -----------------------------------------------------------------------

VCL_PUBLISHED(TAction) {
  p.Boolean("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck).Default(false);
  p.String("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
  p.Boolean("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked).Default(false);
  p.Boolean("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled).Default(true);
  p.Integer("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex).Default(0);
  p.Integer("HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext).Default(0);
  p.String("Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
  p.Integer("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex).Default(-1);
  p.Integer("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut).Default(0);
  p.Boolean("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible).Default(true);
}

// ---- TActionList -------------------------------------------------------------------

VCL_PUBLISHED(TActionList) {
  p.Event("OnExecute", &TActionList::OnExecute, &TActionList::SetOnExecute);
  p.Event("OnUpdate", &TActionList::OnUpdate, &TActionList::SetOnUpdate);
}

namespace {

// Every action list alive, so that waiting for input costs nothing on forms without one.
std::vector<TActionList*>& ActionLists() {
  static std::vector<TActionList*> lists;
  return lists;
}

}  // namespace

// Every list joins the registry here, and its destructor removes it before detaching its actions.
TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) { ActionLists().push_back(this); }

// Each SetActionList(nullptr) erases the last action from FActions, so the loop ends when the
// vector is empty.
TActionList::~TActionList() {
  std::erase(ActionLists(), this);
  while (!FActions.empty()) FActions.back()->SetActionList(nullptr);
}

TContainedAction* TActionList::Actions(int Index) const {
  // With three actions, Index 3 throws "List index out of bounds (3)".
  if (Index < 0 || Index >= ActionCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FActions[static_cast<std::size_t>(Index)];
}

// Only the first TCustomAction with the wanted shortcut counts: if Update leaves it disabled, the
// search stops with false and never tries a later action with the same shortcut. A key that makes
// no shortcut returns false at once.
bool TActionList::IsShortCut(TKeyCode Key, TShiftState Shift) {
  TShortCut wanted = vcl::ShortCut(Key, Shift);
  if (wanted == scNone) return false;
  for (TContainedAction* action : std::vector<TContainedAction*>(FActions)) {
    auto* custom = dynamic_cast<TCustomAction*>(action);
    if (!custom || custom->ShortCut() != wanted) continue;
    // The state may hang on the program's: ask before running.
    custom->Update();
    if (!custom->Enabled()) return false;
    custom->Execute();
    return true;
  }
  return false;
}

void TActionList::UpdateActions() {
  // The loop iterates over a copy because an Update handler may add actions to this list or remove
  // them.
  for (TContainedAction* action : std::vector<TContainedAction*>(FActions)) action->Update();
}

void TActionList::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // Only actions owned by Root are passed, so actions owned by other components are left out.
  for (TContainedAction* action : FActions)
    if (action->Owner() == Root) Proc(action);
}

namespace {

// The lists are held as component references, so a list freed by an earlier list's handler can be
// seen before its turn.
std::vector<TComponentRef> ListsOf(const TComponent& Form) {
  std::vector<TComponentRef> lists;
  for (TActionList* list : ActionLists())
    if (list->Owner() == &Form) lists.emplace_back(list);
  return lists;
}

}  // namespace

void UpdateFormActions(TComponent& Form) {
  if (ActionLists().empty()) return;
  // A handler may free a list: each is checked before its turn.
  for (TComponentRef& ref : ListsOf(Form))
    if (auto* list = static_cast<TActionList*>(ref.Get())) list->UpdateActions();
}

// The first list that runs an action for the key ends the search; later lists are not asked.
bool IsActionShortCut(TComponent& Form, TKeyCode Key, TShiftState Shift) {
  if (ActionLists().empty()) return false;
  for (TComponentRef& ref : ListsOf(Form))
    if (auto* list = static_cast<TActionList*>(ref.Get()); list && list->IsShortCut(Key, Shift)) return true;
  return false;
}

}  // namespace vcl
