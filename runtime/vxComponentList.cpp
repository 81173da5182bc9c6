/*
 * Keeps references to components in a string list, with each name as a string and the component as
 * its object. While a form is read only the names arrive; Loaded resolves them once against the
 * owner's components, and WriteState refreshes every resolved name before saving, so a renamed
 * component is stored under its current name. Notification drops every entry of a component being
 * removed, so no pointer outlives it. Add and Insert go through the virtual DoAdd and DoInsert,
 * which fire OnInsert once the entry is in place.
 */
#include "runtime/vxComponentList.h"

#include <vector>

#include "platform/core/Reflection.h"

namespace vx {

using namespace vcl;

VCL_PUBLISHED(TvxComponentList) {
  // Published as an object, so its strings, the names, are what the form stores and reads back.
  p.Object("Components", &TvxComponentList::Components);
  p.Event("OnInsert", &TvxComponentList::OnInsert, &TvxComponentList::SetOnInsert);
}

TvxComponentList::TvxComponentList(TComponent* AOwner)
    : TComponent(AOwner), FComponents(std::make_unique<TStringList>()) {}

TvxComponentList::~TvxComponentList() = default;

int TvxComponentList::GetCount() const { return FComponents->Count(); }

TComponent* TvxComponentList::GetItems(int Index) const {
  // Index equal to Count or beyond gives null; a negative index falls through to Objects.
  if (Index >= GetCount() && Index >= 0) return nullptr;
  return static_cast<TComponent*>(FComponents->Objects(Index));
}

void TvxComponentList::SetItems(int Index, TComponent* AComponent) {
  // Fires no OnInsert, unlike Add and Insert.
  FComponents->Put(Index, AComponent->Name());
  FComponents->PutObject(Index, AComponent);
}

int TvxComponentList::GetIndexOf(TComponent* AComponent) const { return FComponents->IndexOfObject(AComponent); }

bool TvxComponentList::GetExists(TComponent* AComponent) const { return GetIndexOf(AComponent) != -1; }

void TvxComponentList::SetList(TStringList* Value) {
  FComponents->Assign(Value);
  // Every object is looked up again, so names the owner lacks become null even where Value held a
  // component.
  ResolveNames();
}

int TvxComponentList::Add(TComponent* AComponent) { return DoAdd(AComponent); }

void TvxComponentList::Insert(int Index, TComponent* AComponent) { DoInsert(Index, AComponent); }

int TvxComponentList::DoAdd(TComponent* AComponent) {
  int index = FComponents->AddObject(AComponent->Name(), AComponent);
  if (FOnInsert) FOnInsert(this, AComponent);
  return index;
}

void TvxComponentList::DoInsert(int Index, TComponent* AComponent) {
  FComponents->InsertObject(Index, AComponent->Name(), AComponent);
  if (FOnInsert) FOnInsert(this, AComponent);
}

void TvxComponentList::Clear() { FComponents->Clear(); }

void TvxComponentList::Remove(TComponent* AComponent) { FComponents->Delete(GetIndexOf(AComponent)); }

void TvxComponentList::Delete(int Index) { FComponents->Delete(Index); }

void TvxComponentList::ForEach(const TCompProc& Proc) {
  // The copy is taken before any call, so Proc sees each entry once even if it adds or deletes
  // entries.
  std::vector<TComponent*> snapshot;
  snapshot.reserve(static_cast<std::size_t>(GetCount()));
  for (int i = 0; i < GetCount(); ++i) snapshot.push_back(GetItems(i));
  for (TComponent* c : snapshot) Proc(c);
}

void TvxComponentList::ResolveNames() {
  // Without an owner there is nothing to look names up in: entries stay unresolved.
  TComponent* owner = Owner();
  for (int i = 0; i < GetCount(); ++i)
    FComponents->PutObject(i, owner ? owner->FindComponent(FComponents->Strings(i)) : nullptr);
}

void TvxComponentList::Loaded() {
  // FResolved limits resolution to the first Loaded; later calls keep the objects as they are.
  if (!FResolved) {
    ResolveNames();
    FResolved = true;
  }
  TComponent::Loaded();
}

void TvxComponentList::WriteState(TWriter& Writer) {
  // An entry whose name never resolved keeps its stored name, so saving a
  // form loses no entry.
  for (int i = 0; i < GetCount(); ++i)
    if (TComponent* c = GetItems(i)) FComponents->Put(i, c->Name());
  TComponent::WriteState(Writer);
}

void TvxComponentList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (!AComponent || AComponent == this || Operation != opRemove) return;
  // The search restarts from the front after each Delete, so every duplicate of the component
  // goes.
  for (int i = GetIndexOf(AComponent); i != -1; i = GetIndexOf(AComponent)) Delete(i);
}

void TvxComponentList::AssignTo(TPersistent* Dest) {
  // Any other destination is silently left alone.
  if (auto* list = dynamic_cast<TvxComponentList*>(Dest)) list->FComponents->Assign(FComponents.get());
}

}  // namespace vx
