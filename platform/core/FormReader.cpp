#include "platform/core/FormReader.h"

#include "platform/core/FormBinary.h"
#include "platform/core/KeptParts.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

// Deeper nesting than this is taken for damaged input, not a real form.
constexpr int kMaxDepth = 256;

std::string Describe(TComponent* instance) {
  return instance->Name().empty() ? instance->ClassName() : instance->Name();
}

TClass& Placeholder() {
  static TClass placeholder = TComponent::StaticClass();
  return placeholder;
}

// A stand-in for a class no registration knows.
bool IsStandIn(const TComponent* Instance) {
  const TKeptParts* kept = Instance->KeptParts();
  return kept && !kept->className.empty();
}

// The component whose own components an `inherited` block names, and which
// owns the components an `object` block creates: the nearest frame placed
// inline around the block, else the root.
TComponent* LookupRoot(TComponent* Parent, TComponent* Root) {
  for (TComponent* c = Parent; c && c != Root; c = c->GetParentComponent())
    if (c->InState(csInline)) return c;
  return Root;
}

// A frame placed inline reads the descriptions of its class and of its
// ancestors that have one, ancestors first, as a form does, before what the
// placement changes: its own reader, so the frame's handlers are its own.
void ReadInlineAncestry(TComponent* Frame) {
  std::vector<TClass> chain;
  for (TClass c = Frame->ClassType(); c && !FindFormResource(c->name).empty(); c = c->parent) chain.push_back(c);
  if (chain.empty()) return;
  TReader reader(Frame);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) reader.ReadRootComponent(ParseFormBinary(FindFormResource((*it)->name)));
  reader.Finish();
}

}  // namespace

void SetPlaceholderClass(TClass Class) { Placeholder() = Class ? Class : TComponent::StaticClass(); }
TClass PlaceholderClass() { return Placeholder(); }

std::function<TComponent*(const std::string&)> TReader::FindGlobalComponent;

std::string UnknownPartMessage(const TUnknownPart& Part) {
  const std::string where = Part.Component.empty() ? "" : " (" + Part.Component + ")";
  if (Part.Property.empty()) return "unknown class " + Part.ClassName + where + ", drawn as a placeholder";
  if (Part.ValueOnly) return "value of " + Part.ClassName + "." + Part.Property + where + " not taken, kept as read";
  return "unknown property " + Part.ClassName + "." + Part.Property + where + ", kept as read";
}

TReader::TReader(TComponent* Root, TReadOptions Options) : FRoot(Root), FOptions(std::move(Options)) {}

TReader::~TReader() {
  // Components created before a failure stay owned by the root; only their
  // reading states must not outlive the reader.
  if (!FFinished) EndReading();
}

void TReader::ReadRootComponent(const TFormObject& Description) {
  // Each description names the root, the descendant's last; a second form of
  // the same class under one owner gets a name of its own. A frame placed
  // inline keeps the name of its placement.
  if (!Description.name.empty() && !SameText(Description.name, FRoot->Name()) && !FRoot->InState(csInline))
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
  // At run time a frame placed inline is read from its own descriptions
  // first; the blocks inside its placement name and add its components.
  TComponent* lookup = DesignTime() ? FRoot : LookupRoot(Parent, FRoot);
  if (Description.kind == TObjectKind::Inherited) {
    TComponent* instance = lookup->FindComponent(Description.name);
    if (instance) {
      MarkRead(instance);
      return instance;
    }
    // An ancestor the designer does not have (its form is elsewhere): the
    // component is read as this form's own.
    if (!DesignTime()) throw EReadError("Ancestor for '" + Description.name + "' not found");
  }
  TClass cls = DesignTime() ? GetClass(Description.className) : FindClass(Description.className);
  const bool unknown = !cls;
  if (unknown) {
    cls = PlaceholderClass();
    Report(Description.className, "", Description.name, Description.line);
  }
  if (!cls->create) throw EReadError("Class " + Description.className + " cannot be created by the form reader");
  TComponent* instance = cls->create(lookup);
  if (unknown) instance->KeepParts().className = Description.className;
  if (Description.kind == TObjectKind::Inherited) instance->KeepParts().inherited = true;
  if (Description.kind == TObjectKind::Inline && !DesignTime()) {
    instance->SetState(csInline, true);
    instance->SetName(Description.name);
    ReadInlineAncestry(instance);
  }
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
  if (IsStandIn(Instance)) {
    auto& kept = Instance->KeepParts().properties;
    kept.insert(kept.end(), Description.properties.begin(), Description.properties.end());
    // What the stand-in's own class publishes of them (its place, its tab
    // order) places it; anything it does not take stays with the rest.
    for (const TFormProperty& property : Description.properties) {
      if (property.name.find('.') == std::string::npos &&
          !Instance->ClassType()->Published().FindProperty(property.name))
        continue;
      try {
        ReadProperty(Instance, property);
      } catch (const Exception&) {
      }
    }
    return;
  }
  for (const TFormProperty& property : Description.properties) {
    if (DesignTime()) {
      KeepUnknownProperty(Instance, property);
      continue;
    }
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

void TReader::KeepUnknownProperty(TComponent* Instance, const TFormProperty& Property) {
  try {
    ReadProperty(Instance, Property);
    return;
  } catch (const Exception&) {
    // Unknown, or a value the class does not take: kept below.
  }
  KeepProperty(Instance, Property);
}

void TReader::KeepProperty(TComponent* Instance, const TFormProperty& Property) {
  // For the writer, in place of any value kept before under that name.
  auto& kept = Instance->KeepParts().properties;
  std::erase_if(kept, [&](const TFormProperty& p) { return SameText(p.name, Property.name); });
  kept.push_back(Property);
  bool known = true;
  try {
    ResolvePropertyPath(*Instance, Property.name);
  } catch (const Exception&) {
    known = false;
  }
  Report(Instance->ClassName(), Property.name, Instance->Name(), Property.line, known);
}

void TReader::Report(const std::string& ClassName, const std::string& Property, const std::string& Component,
                     int Line, bool ValueOnly) {
  if (!FOptions.OnUnknown) return;
  if (!FReported.emplace(UpperCase(ClassName), UpperCase(Property)).second) return;
  FOptions.OnUnknown({ClassName, Property, Component, Line, ValueOnly});
}

void TReader::ReadProperty(TComponent* Instance, const TFormProperty& Property) {
  TPropTarget target = ResolvePropertyPath(*Instance, Property.name);
  const TFormValue& value = Property.value;
  if (auto* ref = dynamic_cast<const TReferenceProp*>(target.prop); ref && value.kind == TValueKind::Ident) {
    FFixups.push_back({target.object, ref, value.text, Instance, Property.name, Property.line});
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
    // A reference to a form elsewhere or to a stand-in is kept as read.
    if (DesignTime() && (!component || !component->InheritsFrom(fixup.prop->RefClass()))) {
      KeepProperty(fixup.instance, {fixup.path, TFormValue::Ident(fixup.name), fixup.line});
      continue;
    }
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

void ReadComponentFromDescription(const TFormObject& Description, TComponent* Root, TReadOptions Options) {
  TReader reader(Root, std::move(Options));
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
