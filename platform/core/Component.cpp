#include "platform/core/Component.h"

#include <algorithm>
#include <limits>

#include "platform/core/FormWriter.h"
#include "platform/core/KeptParts.h"
#include "platform/core/NameIndex.h"
#include "platform/core/PrefixCounts.h"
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

// Listeners in their owner's order. Components are deleted in the order they
// were made as often as in any other: dropping the first listener moves the
// start of the list rather than all the others.
class TComponent::TListenerList {
public:
  std::size_t Size() const { return FItems.size() - FFront; }
  bool Empty() const { return Size() == 0; }
  TComponent* const* Data() const { return FItems.data() + FFront; }
  // Changes with every insertion and removal, so a walk can tell it must look again.
  std::uint64_t Version() const { return FVersion; }

  void Insert(TComponent* AComponent) {
    ++FVersion;
    const auto at = std::upper_bound(Begin(), FItems.end(), AComponent, BySlot);
    if (at == Begin() && FFront > 0)
      FItems[--FFront] = AComponent;
    else
      FItems.insert(at, AComponent);
  }
  void Erase(TComponent* AComponent) {
    ++FVersion;
    auto at = std::lower_bound(Begin(), FItems.end(), AComponent, BySlot);
    if (at == FItems.end() || *at != AComponent) at = std::find(Begin(), FItems.end(), AComponent);
    if (at != Begin()) {
      FItems.erase(at);
      return;
    }
    ++FFront;
    // The space before the start is given back once it is half the list.
    if (FFront * 2 > FItems.size()) {
      FItems.erase(FItems.begin(), Begin());
      FFront = 0;
    }
  }
  void Clear() {
    ++FVersion;
    FItems.clear();
    FFront = 0;
  }
  // Puts AComponent in or takes it out, keeping its flag for this list in step.
  void Set(TComponent* AComponent, bool& listed, bool listen) {
    if (listen == listed) return;
    if (listen)
      Insert(AComponent);
    else
      Erase(AComponent);
    listed = listen;
  }

private:
  // Slots keep the insertion order, holes or not.
  static bool BySlot(const TComponent* a, const TComponent* b) { return a->FSlot < b->FSlot; }
  std::vector<TComponent*>::iterator Begin() { return FItems.begin() + static_cast<std::ptrdiff_t>(FFront); }

  std::vector<TComponent*> FItems;
  std::size_t FFront = 0;
  std::uint64_t FVersion = 0;
};

struct TComponent::TLinks {
  // Owned components in insertion order. A removal leaves a hole (null), and
  // live counts the others, so that removing, indexing and finding an index
  // cost O(log n) whatever the order; the holes are closed once they are half.
  std::vector<TComponent*> components;
  TPrefixCounts live;
  std::size_t holes = 0;
  // Owned components not yet known to listen whose class is still to be checked.
  std::vector<TComponent*> unchecked;
  TNameIndex names;  // the named owned components
  TListenerList listeners;        // the owned components that listen
  TListenerList insertListeners;  // those of them that hear insertions too
  std::vector<TComponent*> freeNotifies;

  int Count() const { return static_cast<int>(components.size() - holes); }
};

// Six pointers' worth: a derived class's first fields share the first cache
// line with the class pointer.
static_assert(sizeof(TComponent) <= 48);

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

TComponent::TLinks& TComponent::Links() {
  if (!FLinks) FLinks = std::make_unique<TLinks>();
  return *FLinks;
}

TComponent::TDetails& TComponent::Details() {
  if (!FDetails) FDetails = std::make_unique<TDetails>();
  return *FDetails;
}

TKeptParts& TComponent::KeepParts() {
  TDetails& details = Details();
  if (!details.kept) details.kept = std::make_unique<TKeptParts>();
  return *details.kept;
}

void TComponent::NotifyFreeNotifies() {
  while (FLinks && !FLinks->freeNotifies.empty()) {
    TComponent* other = FLinks->freeNotifies.back();
    FLinks->freeNotifies.pop_back();
    other->RemoveNotification(this);
    other->Notification(this, opRemove);
  }
}

int TComponent::ComponentCount() const { return FLinks ? FLinks->Count() : 0; }

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError(Format("List index out of bounds (%d)", {Index}));
  const TLinks& links = *FLinks;
  return links.components[links.holes == 0 ? static_cast<std::size_t>(Index) : links.live.SlotOfRank(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const TLinks& links = *FOwner->FLinks;
  return links.holes == 0 ? static_cast<int>(FSlot) : links.live.Before(FSlot);
}

void TComponent::Compact() {
  if (!FLinks || FLinks->holes == 0) return;
  std::vector<TComponent*>& components = FLinks->components;
  std::erase(components, nullptr);
  for (std::size_t i = 0; i < components.size(); ++i) components[i]->FSlot = static_cast<std::uint32_t>(i);
  FLinks->live.Reset(components.size());
  FLinks->holes = 0;
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty() || !FLinks) return nullptr;
  return FLinks->names.Find(AName);
}

void TComponent::SetName(const std::string& NewName) {
  if (Name() == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(Format("'%s' is not a valid component name", {NewName}));
  if (FOwner)
    FOwner->ValidateRename(this, Name(), NewName);
  else
    ValidateRename(nullptr, Name(), NewName);
  SetReference(false);
  if (FOwner) FOwner->FLinks->names.Remove(this);
  Details().name = NewName;
  if (FOwner) FOwner->FLinks->names.Add(this);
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
  ValidateRename(AComponent, "", AComponent->Name());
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
  TLinks& links = Links();
  if (links.components.size() >= std::numeric_limits<decltype(FSlot)>::max())
    throw EComponentError("Too many components for one owner");
  AComponent->FSlot = static_cast<std::uint32_t>(links.components.size());
  links.components.push_back(AComponent);
  links.live.Append(true);
  // An unlisted class may override Notification anew, hearing insertions.
  if (!AComponent->FHandlesNotification || AComponent->FIgnoresInsertions) links.unchecked.push_back(AComponent);
  links.names.Add(AComponent);
  AComponent->FOwner = this;
  UpdateListener(AComponent);
  if (FOwner) FOwner->UpdateListener(this);  // a first owned component makes this one listen
}

void TComponent::Remove(TComponent* AComponent) {
  TLinks& links = *FLinks;
  // Before Compact renumbers the slots the listeners are ordered by.
  links.listeners.Set(AComponent, AComponent->FListed, false);
  links.insertListeners.Set(AComponent, AComponent->FInsertListed, false);
  links.components[AComponent->FSlot] = nullptr;
  links.live.Uncount(AComponent->FSlot);
  ++links.holes;
  // Closing the holes costs a pass over the list: do it once half are holes.
  if (links.holes * 2 > links.components.size()) Compact();
  std::erase(links.unchecked, AComponent);
  links.names.Remove(AComponent);
  AComponent->FOwner = nullptr;
  if (FOwner) FOwner->UpdateListener(this);
}

void TComponent::UpdateListener(TComponent* AComponent) {
  const bool listens = AComponent->ListensToNotices();
  const bool hearsInsertions = AComponent->HearsInsertions();
  // Most calls change nothing, and a component that owns nothing has no links to make.
  if (listens == AComponent->FListed && hearsInsertions == AComponent->FInsertListed) return;
  TLinks& links = Links();
  links.listeners.Set(AComponent, AComponent->FListed, listens);
  links.insertListeners.Set(AComponent, AComponent->FInsertListed, hearsInsertions);
}

void TComponent::CheckUnlistedClasses(TComponent* Except) {
  if (!FLinks) return;
  std::vector<TComponent*>& unchecked = FLinks->unchecked;
  const bool keepExcept = std::erase(unchecked, Except) > 0;
  for (TComponent* c : unchecked) {
    if ((c->FHandlesNotification && !c->FIgnoresInsertions) || c->InState(csDestroying) ||
        typeid(*c) == *c->ClassType()->type)
      continue;
    c->FHandlesNotification = true;
    c->FIgnoresInsertions = false;
    UpdateListener(c);
  }
  unchecked.clear();
  // The component told of may not be whole yet: it is looked at next time.
  if (keepExcept) unchecked.push_back(Except);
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
  if (!FOwner || Name().empty() || FOwner->InState(csDestroying)) return;
  const TFieldInfo* field = FOwner->ClassType()->Published().FindField(Name());
  if (field) field->set(FOwner, Enable ? this : nullptr);
}

void TComponent::PassOnNotice(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent && !FLinks->freeNotifies.empty()) RemoveFreeNotification(AComponent);
  if (!FLinks->listeners.Empty()) NotifyOwned(AComponent, Operation);
}

void TComponent::NotifyOwned(TComponent* AComponent, TOperation Operation) {
  constexpr std::size_t kPrefetchAhead = 16;
  // A notified component may insert or remove others: the walk goes down from
  // the end and, when the list has changed, re-clamps the index. Checking for
  // a change rather than re-reading the list after every call keeps the next
  // listener's address free of what the call did.
  const TListenerList& listeners = Operation == opInsert ? FLinks->insertListeners : FLinks->listeners;
  std::uint64_t version = listeners.Version();
  TComponent* const* items = listeners.Data();
  for (std::size_t i = listeners.Size(); i > 0;) {
    --i;
    // Listeners lie scattered over the heap, and a large one's first line is
    // seldom in the cache: ask for it well before its turn.
    if (i >= kPrefetchAhead) __builtin_prefetch(items[i - kPrefetchAhead]);
    items[i]->Notification(AComponent, Operation);
    if (listeners.Version() != version) [[unlikely]] {
      version = listeners.Version();
      items = listeners.Data();
      i = std::min(i, listeners.Size());
    }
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
  if (!FLinks) return;
  TLinks& links = *FLinks;
  links.unchecked.clear();
  Compact();
  while (!links.components.empty()) {
    TComponent* last = links.components.back();
    links.components.pop_back();
    if (!last) {
      --links.holes;
      continue;
    }
    links.names.Remove(last);
    last->FOwner = nullptr;
    last->FListed = false;
    last->FInsertListed = false;
    delete last;
  }
  links.live.Reset(0);
  links.listeners.Clear();
  links.insertListeners.Clear();
}

void TComponent::Destroying() {
  if (InState(csDestroying)) return;
  FComponentState.Include(csDestroying);
  if (FLinks)
    for (TComponent* c : FLinks->components)
      if (c) c->Destroying();
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  SetState(csDesigning, Value);
  if (SetChildren && FLinks)
    for (TComponent* c : FLinks->components)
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
  if (Root != this || !FLinks) return;
  Compact();
  for (TComponent* c : FLinks->components)
    if (!c->HasParent()) Proc(c);
}

void TComponent::SetParentComponent(TComponent*) {}

}  // namespace vcl
