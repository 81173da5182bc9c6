#pragma once
// Writing components as form descriptions.
//
// The writer stores, for each component, the published properties whose value
// differs from the default or, when an ancestor is given (the form the written
// one inherits from), from the ancestor's component of the same name;
// references and events by name; and the children the component names through
// GetChildren, `inherited` for those the ancestor has too.
#include "platform/core/Component.h"
#include "platform/core/FormDescription.h"

namespace vcl {

class TWriter {
public:
  // Ancestor, when given, is an instance of the form Root inherits from.
  explicit TWriter(TComponent* Root, TComponent* Ancestor = nullptr);

  // The description of the whole root.
  TFormObject WriteRootComponent();
  // Writes a component's properties and children into the object being
  // written; TComponent::WriteState calls it after its own preparations.
  void WriteData(TComponent* Instance);

  TComponent* Root() const { return FRoot; }

private:
  TFormObject WriteComponent(TComponent* Instance, TComponent* AncestorInstance);
  void WriteProperties(TObject* Instance, TObject* AncestorInstance, const std::string& Prefix);
  void WriteKept(TComponent* Instance, const std::vector<TFormProperty>& Kept);

  TComponent* FRoot;
  TComponent* FAncestorRoot;
  TComponent* FAncestor = nullptr;  // the ancestor's counterpart of the component being written
  TFormObject* FCurrent = nullptr;
};

// The description of Root, against Ancestor when Root's form inherits one.
TFormObject WriteComponentToDescription(TComponent* Root, TComponent* Ancestor = nullptr);

}  // namespace vcl
