#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

namespace vcl {

VCL_PUBLISHED(TComponent) {
  p.String("Name", &TComponent::Name, &TComponent::SetName).Stored([](const TObject&) { return false; });
  p.Integer("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
  // Controls publish their own Left and Top in place of these.
  p.Integer("Left", &TComponent::DesignLeft, &TComponent::SetDesignLeft).Default(0);
  p.Integer("Top", &TComponent::DesignTop, &TComponent::SetDesignTop).Default(0);
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

void TComponent::operator delete(TComponent* p, std::destroying_delete_t) {
  if (!p) return;
  // Everybody hears of the removal while the component is still whole, so a
  // component that is told may still read the removed one's state.
  p->BeforeDestruction();
  p->NotifyFreeNotifies();
  if (p->FOwner) p->FOwner->RemoveComponent(p);
  void* memory = dynamic_cast<void*>(p);
  p->~TComponent();
  ::operator delete(memory);
}

void* TComponent::operator new(std::size_t size) { return ::operator new(size); }

void TComponent::operator delete(void* memory) noexcept { ::operator delete(memory); }

void TComponent::BeforeDestruction() { Destroying(); }

TComponent::~TComponent() {
  // The same steps, for a component destroyed without delete (one on the
  // stack, or a base part when a constructor fails).
  Destroying();
  NotifyFreeNotifies();
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::NotifyFreeNotifies() {
  while (FLinks && !FLinks->freeNotifies.empty()) {
    TComponent* other = FLinks->freeNotifies.back();
    FLinks->freeNotifies.pop_back();
    other->RemoveNotification(this);
    other->Notification(this, opRemove);
  }
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FComponents[FHoles == 0 ? static_cast<std::size_t>(Index) : FLive.SlotOfRank(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  return FOwner->FHoles == 0 ? static_cast<int>(FSlot) : FOwner->FLive.Before(FSlot);
}

void TComponent::Compact() {
  if (FHoles == 0) return;
  std::erase(FComponents, nullptr);
  for (std::size_t i = 0; i < FComponents.size(); ++i) FComponents[i]->FSlot = i;
  FLive.Reset(FComponents.size());
  FHoles = 0;
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  auto it = FNameIndex.find(UpperCase(AName));
  return it == FNameIndex.end() ? nullptr : it->second;
}

void TComponent::SetName(const std::string& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(Format("'%s' is not a valid component name", {NewName}));
  if (FOwner)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  SetReference(false);
  if (FOwner && !FName.empty()) FOwner->FNameIndex.erase(UpperCase(FName));
  FName = NewName;
  if (FOwner && !FName.empty()) FOwner->FNameIndex[UpperCase(FName)] = this;
  SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName) {
  if (!AComponent || NewName.empty() || SameText(CurName, NewName)) return;
  TComponent* existing = FindComponent(NewName);
  if (existing && existing != AComponent)
    throw EComponentError(Format("A component named %s already exists", {NewName}));
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // A name clash leaves the component where it was.
  ValidateRename(AComponent, "", AComponent->FName);
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  AComponent->SetReference(true);
  if (InState(csDesigning)) AComponent->SetDesigning(true);
  CheckUnlistedClasses(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  // While the owner itself is going, nobody is told of each removal: the
  // siblings are going too, and a broadcast each would make it quadratic.
  if (!InState(csDestroying)) {
    CheckUnlistedClasses(AComponent);
    Notification(AComponent, opRemove);
    AComponent->SetReference(false);
  }
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  AComponent->FSlot = FComponents.size();
  FComponents.push_back(AComponent);
  FLive.Append(true);
  // An unlisted class may override Notification anew, hearing insertions.
  if (!AComponent->FHandlesNotification || AComponent->FIgnoresInsertions) FUnchecked.push_back(AComponent);
  if (!AComponent->FName.empty()) FNameIndex[UpperCase(AComponent->FName)] = AComponent;
  AComponent->FOwner = this;
  UpdateListener(AComponent);
  if (FOwner) FOwner->UpdateListener(this);  // a first owned component makes this one listen
}

void TComponent::Remove(TComponent* AComponent) {
  // Before Compact renumbers the slots the listeners are ordered by.
  List(&TNoticeLinks::listeners, AComponent->FListed, AComponent, false);
  List(&TNoticeLinks::insertListeners, AComponent->FInsertListed, AComponent, false);
  FComponents[AComponent->FSlot] = nullptr;
  FLive.Uncount(AComponent->FSlot);
  ++FHoles;
  // Closing the holes costs a pass over the list: do it once half are holes.
  if (FHoles * 2 > FComponents.size()) Compact();
  std::erase(FUnchecked, AComponent);
  if (!AComponent->FName.empty()) {
    auto named = FNameIndex.find(UpperCase(AComponent->FName));
    if (named != FNameIndex.end() && named->second == AComponent) FNameIndex.erase(named);
  }
  AComponent->FOwner = nullptr;
  if (FOwner) FOwner->UpdateListener(this);
}

void TComponent::UpdateListener(TComponent* AComponent) {
  List(&TNoticeLinks::listeners, AComponent->FListed, AComponent, AComponent->ListensToNotices());
  List(&TNoticeLinks::insertListeners, AComponent->FInsertListed, AComponent, AComponent->HearsInsertions());
}

TComponent::TNoticeLinks& TComponent::Links() {
  if (!FLinks) FLinks = std::make_unique<TNoticeLinks>();
  return *FLinks;
}

void TComponent::List(std::vector<TComponent*> TNoticeLinks::*Which, bool& Listed, TComponent* AComponent,
                      bool Listen) {
  if (Listen == Listed) return;
  std::vector<TComponent*>& Listeners = Links().*Which;
  // Slots keep the insertion order, holes or not.
  auto bySlot = [](const TComponent* a, const TComponent* b) { return a->FSlot < b->FSlot; };
  if (Listen) {
    Listeners.insert(std::upper_bound(Listeners.begin(), Listeners.end(), AComponent, bySlot), AComponent);
  } else {
    auto at = std::lower_bound(Listeners.begin(), Listeners.end(), AComponent, bySlot);
    if (at == Listeners.end() || *at != AComponent) at = std::find(Listeners.begin(), Listeners.end(), AComponent);
    Listeners.erase(at);
  }
  Listed = Listen;
}

void TComponent::CheckUnlistedClasses(TComponent* Except) {
  const bool keepExcept = std::erase(FUnchecked, Except) > 0;
  for (TComponent* c : FUnchecked) {
    if ((c->FHandlesNotification && !c->FIgnoresInsertions) || c->InState(csDestroying) ||
        typeid(*c) == *c->ClassType()->type)
      continue;
    c->FHandlesNotification = true;
    c->FIgnoresInsertions = false;
    UpdateListener(c);
  }
  FUnchecked.clear();
  // The component told of may not be whole yet: it is looked at next time.
  if (keepExcept) FUnchecked.push_back(Except);
}

namespace detail {

void ClassConstructed(TObject* self, TClass cls) {
  // Only a component's class can override Notification; the component part
  // is whole by now. Each level says what the override in force does.
  if (!cls->handlesNotification) return;
  auto* component = static_cast<TComponent*>(self);
  if (component->FHandlesNotification && component->FIgnoresInsertions == cls->ignoresInsertions) return;
  component->FHandlesNotification = true;
  component->FIgnoresInsertions = cls->ignoresInsertions;
  if (component->FOwner) component->FOwner->UpdateListener(component);
}

}  // namespace detail

void TComponent::SetReference(bool Enable) {
  if (!FOwner || FName.empty() || FOwner->InState(csDestroying)) return;
  const TFieldInfo* field = FOwner->ClassType()->Published().FindField(FName);
  if (field) field->set(FOwner, Enable ? this : nullptr);
}

void TComponent::NotifyOwned(TComponent* AComponent, TOperation Operation) {
  // A notified component may remove others: walk down from the end and
  // re-clamp the index after every call.
  // The listeners lie scattered over the heap and each call waits for one to
  // be fetched: ask for those a few calls ahead early.
  constexpr std::size_t kAhead = 8;
  if (!FLinks) return;
  const std::vector<TComponent*>& listeners = Operation == opInsert ? FLinks->insertListeners : FLinks->listeners;
  for (std::size_t i = listeners.size(); i > 0;) {
    --i;
    if (i >= kAhead) __builtin_prefetch(listeners[i - kAhead]);
    listeners[i]->Notification(AComponent, Operation);
    if (i > listeners.size()) i = listeners.size();
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  std::vector<TComponent*>& links = Links().freeNotifies;
  if (std::find(links.begin(), links.end(), AComponent) == links.end()) {
    links.push_back(AComponent);
    AComponent->FreeNotification(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  RemoveNotification(AComponent);
  AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  if (!FLinks) return;
  std::vector<TComponent*>& links = FLinks->freeNotifies;
  auto it = std::find(links.begin(), links.end(), AComponent);
  if (it != links.end()) links.erase(it);
}

void TComponent::DestroyComponents() {
  FUnchecked.clear();
  Compact();
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    FComponents.pop_back();
    if (!last) {
      --FHoles;
      continue;
    }
    if (!last->FName.empty()) FNameIndex.erase(UpperCase(last->FName));
    last->FOwner = nullptr;
    last->FListed = false;
    last->FInsertListed = false;
    delete last;
  }
  FLive.Reset(0);
  if (FLinks) {
    FLinks->listeners.clear();
    FLinks->insertListeners.clear();
  }
}

void TComponent::Destroying() {
  if (InState(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents)
    if (c) c->Destroying();
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  SetState(csDesigning, Value);
  if (SetChildren)
    for (TComponent* c : FComponents)
      if (c) c->SetDesigning(Value);
}

void TComponent::SetLoading(bool Value) { SetState(csLoading, Value); }

void TComponent::SetState(TComponentStateFlag flag, bool on) {
  if (on)
    FComponentState.Include(flag);
  else
    FComponentState.Exclude(flag);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::WriteState(TWriter& Writer) { Writer.WriteData(this); }

void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  if (Root != this) return;
  Compact();
  for (TComponent* c : FComponents)
    if (!c->HasParent()) Proc(c);
}

void TComponent::SetParentComponent(TComponent*) {}

}  // namespace vcl
