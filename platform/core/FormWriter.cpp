#include "platform/core/FormWriter.h"

#include "platform/core/Reflection.h"

namespace vcl {

TWriter::TWriter(TComponent* Root, TComponent* Ancestor) : FRoot(Root), FAncestorRoot(Ancestor) {}

TFormObject TWriter::WriteRootComponent() {
  TFormObject root = WriteComponent(FRoot, FAncestorRoot);
  root.kind = FAncestorRoot ? TObjectKind::Inherited : TObjectKind::Object;
  return root;
}

TFormObject TWriter::WriteComponent(TComponent* Instance, TComponent* AncestorInstance) {
  TFormObject object;
  object.kind = AncestorInstance ? TObjectKind::Inherited : TObjectKind::Object;
  if (Instance->InState(csInline)) object.kind = TObjectKind::Inline;
  object.name = Instance->Name();
  object.className = Instance->ClassName();

  TFormObject* outer = FCurrent;
  TComponent* outerAncestor = FAncestor;
  FCurrent = &object;
  FAncestor = AncestorInstance;
  Instance->SetState(csWriting, true);
  try {
    Instance->WriteState(*this);
  } catch (...) {
    Instance->SetState(csWriting, false);
    FCurrent = outer;
    FAncestor = outerAncestor;
    throw;
  }
  Instance->SetState(csWriting, false);
  FCurrent = outer;
  FAncestor = outerAncestor;
  return object;
}

void TWriter::WriteData(TComponent* Instance) {
  WriteProperties(Instance, FAncestor, "");
  TFormObject* object = FCurrent;
  Instance->GetChildren(
      [&](TComponent* child) {
        TComponent* ancestorChild =
            FAncestorRoot && !child->Name().empty() ? FAncestorRoot->FindComponent(child->Name()) : nullptr;
        object->children.push_back(WriteComponent(child, ancestorChild));
      },
      FRoot);
}

void TWriter::WriteProperties(TObject* Instance, TObject* AncestorInstance, const std::string& Prefix) {
  for (const TPropInfo* prop : Instance->ClassType()->Published().Properties()) {
    if (auto* sub = dynamic_cast<const TObjectProp*>(prop)) {
      // A sub-object not stored (a font taken from the parent) keeps all its parts out.
      if (!sub->IsStored(*Instance)) continue;
      TObject* value = sub->GetObject(*Instance);
      TObject* ancestorValue = AncestorInstance ? sub->GetObject(*AncestorInstance) : nullptr;
      if (value) WriteProperties(value, ancestorValue, Prefix + prop->Name() + ".");
      continue;
    }
    bool store = AncestorInstance ? prop->ShouldStoreAgainst(*Instance, *AncestorInstance) : prop->ShouldStore(*Instance);
    if (store) FCurrent->properties.push_back({Prefix + prop->Name(), prop->Get(*Instance), 0});
  }
}

TFormObject WriteComponentToDescription(TComponent* Root, TComponent* Ancestor) {
  return TWriter(Root, Ancestor).WriteRootComponent();
}

}  // namespace vcl
