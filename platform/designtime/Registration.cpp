/*
 * Collects what packages register with an IDE: palette pages of component classes, component
 * editors, property editors and experts. The free Register functions forward to the registry a
 * TRegistrationScope has made current and raise EComponentError outside one, so an IDE runs a
 * package's Register routines inside a scope. CreateComponentEditor picks the registration for the
 * nearest ancestor class and CreatePropertyEditor the latest matching one, both falling back to
 * the base editor.
 */
#include "platform/designtime/Registration.h"

#include <algorithm>

#include "platform/core/SysUtils.h"

namespace vcl {

bool TPropertyType::Matches(const TPropInfo& Prop, TObject& Instance) const {
  if (Prop.Kind() != Kind) return false;
  // With no ObjectClass any object property matches; with one, the property's current value must
  // be a non-null object of that class or a descendant, so a class-specific registration never
  // matches a property that holds null.
  if (Kind != TPropKind::Object || !ObjectClass) return true;
  const TPersistent* value = static_cast<const TObjectProp&>(Prop).GetObject(Instance);
  return value && value->InheritsFrom(ObjectClass);
}

TPropertyType TypeInfo(TClass ObjectClass) { return {TPropKind::Object, ObjectClass}; }
TPropertyType TypeInfo(TPropKind Kind) { return {Kind, nullptr}; }

void TDesignRegistry::RegisterComponents(const std::string& Page, const std::vector<TClass>& ComponentClasses) {
  // All classes are checked before the palette changes, so one bad class leaves it as it was.
  for (TClass c : ComponentClasses)
    if (!c || !c->InheritsFrom(TComponent::StaticClass()) || !c->create)
      throw EComponentError("Cannot put " + std::string(c ? c->name : "a null class") +
                            " on the palette: it is no component the designer can create");
  // Pages are found ignoring case; a new page goes last, and a class already on the page is not
  // added again.
  auto page = std::ranges::find_if(FPalette, [&](const TPalettePage& p) { return SameText(p.Name, Page); });
  if (page == FPalette.end()) page = FPalette.insert(FPalette.end(), TPalettePage{Page, {}});
  for (TClass c : ComponentClasses)
    if (std::ranges::find(page->Classes, c) == page->Classes.end()) page->Classes.push_back(c);
}

void TDesignRegistry::RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass) {
  if (!ComponentClass || !EditorClass.Create) throw EComponentError("A component editor needs a component class and an editor");
  FComponentEditors.push_back({ComponentClass, std::move(EditorClass)});
}

void TDesignRegistry::RegisterPropertyEditor(TPropertyType PropertyType, TClass ComponentClass,
                                             const std::string& PropertyName, TPropertyEditorClass EditorClass) {
  // A null ComponentClass or an empty PropertyName matches any class or name when
  // CreatePropertyEditor searches.
  if (!EditorClass.Create) throw EComponentError("A property editor needs an editor class");
  FPropertyEditors.push_back({PropertyType, ComponentClass, PropertyName, std::move(EditorClass)});
}

void TDesignRegistry::RegisterLibraryExpert(TIExpert* Expert) {
  TComPtr<TIExpert> expert(Expert);
  if (!expert) throw EComponentError("Cannot register a null expert");
  const std::string id = expert->GetIDString();
  // IDs compare with case, unlike the names FindExpert searches.
  for (const auto& other : FExperts)
    if (other->GetIDString() == id) throw EComponentError("An expert with the ID string " + id + " is already registered");
  FExperts.push_back(std::move(expert));
}

// Finds by GetName, ignoring case; the earliest registered match wins.
TIExpert* TDesignRegistry::FindExpert(const std::string& Name) const {
  for (const auto& expert : FExperts)
    if (SameText(expert->GetName(), Name)) return expert.Get();
  return nullptr;
}

TClass TDesignRegistry::FindPaletteClass(const std::string& ClassName) const {
  for (const TPalettePage& page : FPalette)
    for (TClass c : page.Classes)
      if (SameText(c->name, ClassName)) return c;
  return nullptr;
}

namespace {

// How many steps up from Class to Ancestor; -1 when Class does not descend from it.
int Distance(TClass Class, TClass Ancestor) {
  // A class that is Ancestor gives 0, and one whose parent's parent is Ancestor gives 2.
  int steps = 0;
  for (TClass c = Class; c; c = c->parent, ++steps)
    if (c == Ancestor) return steps;
  return -1;
}

}  // namespace

std::unique_ptr<TComponentEditor> TDesignRegistry::CreateComponentEditor(TComponent* Component,
                                                                         TComPtr<IFormDesigner> Designer) const {
  const TComponentEditorEntry* best = nullptr;
  int bestDistance = -1;
  for (const TComponentEditorEntry& entry : FComponentEditors) {
    const int distance = Distance(Component->ClassType(), entry.ComponentClass);
    // Using <= lets a later registration at the same distance replace an earlier one, while a
    // nearer ancestor always wins over a more distant one.
    if (distance >= 0 && (!best || distance <= bestDistance)) {
      best = &entry;
      bestDistance = distance;
    }
  }
  if (!best) return std::make_unique<TComponentEditor>(Component, std::move(Designer));
  return best->Editor.Create(Component, std::move(Designer));
}

std::unique_ptr<TPropertyEditor> TDesignRegistry::CreatePropertyEditor(TPersistent* Component,
                                                                       const std::string& PropertyName,
                                                                       TComPtr<IFormDesigner> Designer) const {
  // Only published properties of the component's own class can be edited; an unknown name raises
  // EPropertyError.
  const TPropInfo* prop = Component->ClassType()->Published().FindProperty(PropertyName);
  if (!prop)
    throw EPropertyError(Component->ClassName() + " has no published property " + PropertyName);
  // Walks newest first, so a later registration overrides an earlier one that matches too; the
  // first entry passing the class, name and type tests creates the editor, for this component
  // alone.
  for (auto entry = FPropertyEditors.rbegin(); entry != FPropertyEditors.rend(); ++entry) {
    if (entry->ComponentClass && !Component->InheritsFrom(entry->ComponentClass)) continue;
    if (!entry->PropertyName.empty() && !SameText(entry->PropertyName, prop->Name())) continue;
    if (!entry->PropertyType.Matches(*prop, *Component)) continue;
    return entry->Editor.Create(std::move(Designer), {Component}, prop);
  }
  return std::make_unique<TPropertyEditor>(std::move(Designer), std::vector<TPersistent*>{Component}, prop);
}

void TDesignRegistry::Clear() {
  FExperts.clear();
  FPropertyEditors.clear();
  FComponentEditors.clear();
  FPalette.clear();
}

namespace {

// Set only by TRegistrationScope; each scope keeps the registry it replaced and restores it on
// destruction, so scopes nest.
TDesignRegistry* CurrentRegistry = nullptr;

TDesignRegistry& Current(const char* routine) {
  if (!CurrentRegistry)
    throw EComponentError(std::string(routine) + " was called while no IDE is loading a package");
  return *CurrentRegistry;
}

}  // namespace

TRegistrationScope::TRegistrationScope(TDesignRegistry& Registry) : FPrevious(CurrentRegistry) {
  CurrentRegistry = &Registry;
}

TRegistrationScope::~TRegistrationScope() { CurrentRegistry = FPrevious; }

void RegisterComponents(const std::string& Page, const std::vector<TClass>& ComponentClasses) {
  Current("RegisterComponents").RegisterComponents(Page, ComponentClasses);
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass) {
  Current("RegisterComponentEditor").RegisterComponentEditor(ComponentClass, std::move(EditorClass));
}

void RegisterPropertyEditor(TPropertyType PropertyType, TClass ComponentClass, const std::string& PropertyName,
                            TPropertyEditorClass EditorClass) {
  Current("RegisterPropertyEditor").RegisterPropertyEditor(PropertyType, ComponentClass, PropertyName, std::move(EditorClass));
}

void RegisterLibraryExpert(TIExpert* Expert) {
  TComPtr<TIExpert> owned(Expert);  // released here when there is no IDE to take it
  Current("RegisterLibraryExpert").RegisterLibraryExpert(owned.Get());
}

}  // namespace vcl
