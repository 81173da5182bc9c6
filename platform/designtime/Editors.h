#pragma once
// Component and property editors: what the IDE creates for a component or a
// property being designed, to list and run the component's commands (verbs)
// and to edit a property's value. A package derives its own and registers
// them (Registration.h); the IDE creates one for each use and frees it.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Interfaces.h"
#include "platform/core/Reflection.h"
#include "platform/core/Set.h"
#include "platform/designtime/Designer.h"

namespace vcl {

class EPropertyError : public Exception {
  using Exception::Exception;
};

class TComponentEditor : public TObject {
  VCL_CLASS(TComponentEditor, TObject)

public:
  TComponentEditor(TComponent* AComponent, TComPtr<IFormDesigner> ADesigner);
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;

  // What a double click runs: the first verb, when there is one.
  virtual void Edit();
  virtual void ExecuteVerb(int Index);
  // The caption of a verb as the context menu shows it (`&` marks the accelerator).
  virtual std::string GetVerb(int Index);
  virtual int GetVerbCount();

  TComponent* Component() const { return FComponent; }
  const TComPtr<IFormDesigner>& Designer() const { return FDesigner; }

private:
  TComponent* FComponent;
  TComPtr<IFormDesigner> FDesigner;
};

enum class TPropertyAttribute {
  paValueList,
  paSubProperties,
  paDialog,
  paMultiSelect,
  paAutoUpdate,
  paSortList,
  paReadOnly,
  paRevertable
};
using enum TPropertyAttribute;
using TPropertyAttributes = TSet<TPropertyAttribute>;

// Edits one published property of the selected components (all of the same
// class as far as the property goes).
class TPropertyEditor : public TObject {
  VCL_CLASS(TPropertyEditor, TObject)

public:
  TPropertyEditor(TComPtr<IFormDesigner> ADesigner, std::vector<TPersistent*> AComponents, const TPropInfo* AProp);
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  // What the IDE runs for the property's "..." button; nothing by default.
  virtual void Edit();
  virtual TPropertyAttributes GetAttributes();
  // The value as the object inspector shows it, taken from the first
  // component: text for simple values, "(TClassName)" for objects.
  virtual std::string GetValue();
  // Sets a simple value (string, integer, boolean, enumeration) on every
  // component and marks the form modified. EPropertyError for other kinds;
  // a text the property refuses raises the property's own error.
  virtual void SetValue(const std::string& Value);
  // The values to offer in a list; none by default.
  virtual void GetValues(const std::function<void(const std::string&)>& Proc);

  // Raises EListError for an index outside the components.
  TPersistent* GetComponent(int Index) const;
  int PropCount() const { return static_cast<int>(FComponents.size()); }
  const std::string& GetName() const { return FProp->Name(); }
  const TPropInfo* PropInfo() const { return FProp; }
  const TComPtr<IFormDesigner>& Designer() const { return FDesigner; }

private:
  TComPtr<IFormDesigner> FDesigner;
  std::vector<TPersistent*> FComponents;
  const TPropInfo* FProp;
};

// An editor class as registered: its class information (for its name) and
// how the IDE creates one.
struct TComponentEditorClass {
  TClass Class = nullptr;
  std::function<std::unique_ptr<TComponentEditor>(TComponent*, TComPtr<IFormDesigner>)> Create;
};
struct TPropertyEditorClass {
  TClass Class = nullptr;
  std::function<std::unique_ptr<TPropertyEditor>(TComPtr<IFormDesigner>, std::vector<TPersistent*>,
                                                 const TPropInfo*)>
      Create;
};

template <class E>
TComponentEditorClass ComponentEditorClass() {
  static_assert(std::is_base_of_v<TComponentEditor, E>);
  return {E::StaticClass(), [](TComponent* component, TComPtr<IFormDesigner> designer) {
            return std::unique_ptr<TComponentEditor>(std::make_unique<E>(component, std::move(designer)));
          }};
}
template <class E>
TPropertyEditorClass PropertyEditorClass() {
  static_assert(std::is_base_of_v<TPropertyEditor, E>);
  return {E::StaticClass(),
          [](TComPtr<IFormDesigner> designer, std::vector<TPersistent*> components, const TPropInfo* prop) {
            return std::unique_ptr<TPropertyEditor>(std::make_unique<E>(std::move(designer), std::move(components), prop));
          }};
}

}  // namespace vcl
