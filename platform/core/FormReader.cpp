#include "platform/core/FormReader.h"

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

// Deeper nesting than this is taken for damaged input, not a real form.
constexpr int kMaxDepth = 256;

std::string Describe(TComponent* instance) {
  return instance->Name().empty() ? instance->ClassName() : instance->Name();
}

}  // namespace

std::function<TComponent*(const std::string&)> TReader::FindGlobalComponent;

TReader::TReader(TComponent* Root) : FRoot(Root) {}

TReader::~TReader() {
  // Components created before a failure stay owned by the root; only their
  // reading states must not outlive the reader.
  if (!FFinished) EndReading();
}

void TReader::ReadRootComponent(const TFormObject& Description) {
  // Each description names the root, the descendant's last; a second form of
  // the same class under one owner gets a name of its own.
  if (!Description.name.empty() && !SameText(Description.name, FRoot->Name()))
    FRoot->SetName(UniqueComponentName(FRoot->Owner(), Description.name));
  MarkRead(FRoot);
  ReadProperties(FRoot, Description);
  for (const TFormObject& child : Description.children) ReadObject(child, FRoot);
}

void TReader::ReadObject(const TFormObject& Description, TComponent* Parent) {
  if (++FDepth > kMaxDepth) throw EReadError("Form description nested too deeply");
  TComponent* instance = CreateOrFind(Description, Parent);
  ReadProperties(instance, Description);
  for (const TFormObject& child : Description.children) ReadObject(child, instance);
  --FDepth;
}

TComponent* TReader::CreateOrFind(const TFormObject& Description, TComponent* Parent) {
  if (Description.kind == TObjectKind::Inherited) {
    TComponent* instance = FRoot->FindComponent(Description.name);
    if (!instance) throw EReadError("Ancestor for '" + Description.name + "' not found");
    MarkRead(instance);
    return instance;
  }
  TClass cls = FindClass(Description.className);
  if (!cls->create) throw EReadError("Class " + Description.className + " cannot be created by the form reader");
  TComponent* instance = cls->create(FRoot);
  MarkRead(instance);
  if (Description.kind == TObjectKind::Inline) instance->SetState(csInline, true);
  instance->SetName(Description.name);
  instance->SetParentComponent(Parent);
  return instance;
}

void TReader::MarkRead(TComponent* Instance) {
  if (Instance->InState(csReading)) return;
  Instance->SetLoading(true);
  Instance->SetState(csReading, true);
  FLoaded.push_back(Instance);
}

void TReader::ReadProperties(TComponent* Instance, const TFormObject& Description) {
  for (const TFormProperty& property : Description.properties) {
    // A bad value or a component of the wrong class: say where it stands.
    auto located = [&](const Exception& e) {
      return EReadError("Error reading " + Describe(Instance) + "." + property.name + ": " + e.Message());
    };
    try {
      ReadProperty(Instance, property);
    } catch (const EReadError& e) {
      throw located(e);
    } catch (const EInvalidCast& e) {
      throw located(e);
    }
  }
}

void TReader::ReadProperty(TComponent* Instance, const TFormProperty& Property) {
  TPropTarget target = ResolvePropertyPath(*Instance, Property.name);
  const TFormValue& value = Property.value;
  if (auto* ref = dynamic_cast<const TReferenceProp*>(target.prop); ref && value.kind == TValueKind::Ident) {
    FFixups.push_back({target.object, ref, value.text, Instance, Property.name});
    return;
  }
  if (auto* event = dynamic_cast<const TEventProp*>(target.prop); event && value.kind == TValueKind::Ident) {
    // A form being designed keeps its handlers by name: its own class, which
    // would have the methods, does not exist here.
    if (FRoot->InState(csDesigning))
      event->BindName(*target.object, value.text);
    else
      event->Bind(*target.object, FRoot, value.text);
    return;
  }
  target.prop->Set(*target.object, value);
}

void TReader::FixupReferences() {
  for (const TFixup& fixup : FFixups) {
    TComponent* component = FRoot->FindComponent(fixup.name);
    if (!component && SameText(fixup.name, FRoot->Name())) component = FRoot;
    if (!component && FindGlobalComponent) component = FindGlobalComponent(fixup.name);
    if (!component)
      throw EReadError("Error reading " + Describe(fixup.instance) + "." + fixup.path + ": Invalid reference '" +
                       fixup.name + "'");
    try {
      fixup.prop->SetComponent(*fixup.object, component);
    } catch (const EInvalidCast&) {
      throw EReadError("Error reading " + Describe(fixup.instance) + "." + fixup.path + ": " + fixup.name +
                       " is not a " + fixup.prop->RefClass()->name);
    }
  }
  FFixups.clear();
}

void TReader::Finish() {
  FFinished = true;
  try {
    FixupReferences();
  } catch (...) {
    EndReading();
    throw;
  }
  // Loaded may create or free components: walk a copy. Reading stays on until
  // every component is loaded, so a component can tell that one it depends
  // on (a control's parent) was read with it and settles itself.
  std::vector<TComponent*> loaded = std::move(FLoaded);
  FLoaded.clear();
  for (TComponent* c : loaded) c->Loaded();
  for (TComponent* c : loaded) c->SetState(csReading, false);
}

void TReader::EndReading() {
  for (TComponent* c : FLoaded) {
    c->SetState(csReading, false);
    c->SetLoading(false);
  }
  FLoaded.clear();
}

void ReadComponentFromDescription(const TFormObject& Description, TComponent* Root) {
  TReader reader(Root);
  reader.ReadRootComponent(Description);
  reader.Finish();
}

std::string UniqueComponentName(TComponent* Owner, const std::string& Name) {
  if (!Owner || !Owner->FindComponent(Name)) return Name;
  for (int i = 1;; ++i) {
    std::string candidate = Name + "_" + std::to_string(i);
    if (!Owner->FindComponent(candidate)) return candidate;
  }
}

}  // namespace vcl
