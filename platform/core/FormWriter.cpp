/*
 * Builds a form description tree from a live component tree. WriteComponent points FCurrent at a
 * fresh object and FAncestor at the ancestor's counterpart, then calls the component's WriteState,
 * which calls back into WriteData. WriteData fills that object with properties or kept parts and
 * writes each child through WriteComponent again. WriteData and WriteProperties rely on FCurrent,
 * so they only work while WriteComponent has set it.
 */
#include "platform/core/FormWriter.h"

#include <algorithm>

#include "platform/core/KeptParts.h"
#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

namespace vcl {

TWriter::TWriter(TComponent* Root, TComponent* Ancestor) : FRoot(Root), FAncestorRoot(Ancestor) {}

TFormObject TWriter::WriteRootComponent() {
  TFormObject root = WriteComponent(FRoot, FAncestorRoot);
  // The root's kind depends only on whether an ancestor root was given, replacing any Inherited or
  // Inline kind WriteComponent chose from kept parts or csInline.
  root.kind = FAncestorRoot ? TObjectKind::Inherited : TObjectKind::Object;
  return root;
}

TFormObject TWriter::WriteComponent(TComponent* Instance, TComponent* AncestorInstance) {
  TFormObject object;
  object.kind = AncestorInstance ? TObjectKind::Inherited : TObjectKind::Object;
  const TKeptParts* kept = Instance->KeptParts();
  if (kept && kept->inherited) object.kind = TObjectKind::Inherited;
  // Inline wins over every other kind because it is checked last.
  if (Instance->InState(csInline)) object.kind = TObjectKind::Inline;
  object.name = Instance->Name();
  object.className = kept && !kept->className.empty() ? kept->className : Instance->ClassName();

  // These fields are saved because WriteState reaches WriteData, which writes children through
  // this method again. The catch below restores them and clears csWriting before rethrowing.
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
  TFormObject* object = FCurrent;
  const TKeptParts* kept = Instance->KeptParts();
  // A stand-in for an unknown class stores what was read, which it keeps up
  // to date itself; its own published face is not the class's.
  if (kept && !kept->className.empty())
    object->properties.insert(object->properties.end(), kept->properties.begin(), kept->properties.end());
  else
    WriteProperties(Instance, FAncestor, "");
  if (kept && kept->className.empty()) WriteKept(Instance, kept->properties);
  Instance->GetChildren(
      [&](TComponent* child) {
        // Children are matched by name in the ancestor root, not in the ancestor's counterpart. An
        // unnamed child, or a write with no ancestor, is compared against defaults.
        TComponent* ancestorChild =
            FAncestorRoot && !child->Name().empty() ? FAncestorRoot->FindComponent(child->Name()) : nullptr;
        object->children.push_back(WriteComponent(child, ancestorChild));
      },
      FRoot);
}

void TWriter::WriteKept(TComponent* Instance, const std::vector<TFormProperty>& Kept) {
  // A kept property the class publishes (its value was not taken) goes where
  // the class stores it; others follow what the class stores, in reading order.
  const std::vector<const TPropInfo*> published = Instance->ClassType()->Published().Properties();
  auto rank = [&](const std::string& name) {
    const std::string_view head = std::string_view(name).substr(0, name.find('.'));
    for (std::size_t i = 0; i < published.size(); ++i)
      if (SameText(published[i]->Name(), head)) return static_cast<int>(i);
    return static_cast<int>(published.size());
  };
  std::vector<TFormProperty>& written = FCurrent->properties;
  for (const TFormProperty& property : Kept) {
    auto same = [&](const TFormProperty& p) { return SameText(p.name, property.name); };
    // A kept property is skipped when one of the same name, compared by SameText, was already
    // written.
    if (std::ranges::any_of(written, same)) continue;
    const int place = rank(property.name);
    // The kept property goes before the first written one ranked after it. Example: published
    // Left, Top, Font and written Left, Font.Size. Kept Top ranks 1 and lands before Font.Size
    // (rank 2). An unpublished kept name ranks 3 and goes last.
    auto at = std::ranges::find_if(written, [&](const TFormProperty& p) { return rank(p.name) > place; });
    written.insert(at, property);
  }
}

void TWriter::WriteProperties(TObject* Instance, TObject* AncestorInstance, const std::string& Prefix) {
  for (const TPropInfo* prop : Instance->ClassType()->Published().Properties()) {
    if (auto* sub = dynamic_cast<const TObjectProp*>(prop)) {
      // A sub-object not stored (a font taken from the parent) keeps all its parts out.
      if (!sub->IsStored(*Instance)) continue;
      TObject* value = sub->GetObject(*Instance);
      TObject* ancestorValue = AncestorInstance ? sub->GetObject(*AncestorInstance) : nullptr;
      // Stored sub-object properties are flattened under a dotted prefix, such as Font.Size. A
      // null sub-object writes nothing.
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
