#pragma once
// Registration with the IDE. A package's Register routines call the routines
// at the bottom of this header; they hand everything to the registry of the
// IDE that is loading the package (TRegistrationScope), which keeps the
// palette, the editors and the experts of that package.
#include <memory>
#include <string>
#include <vector>

#include "platform/designtime/Editors.h"
#include "platform/designtime/Experts.h"

namespace vcl {

// What a property editor is registered for: the properties that hold an
// object of a class or of a descendant, or all properties of one kind.
struct TPropertyType {
  TPropKind Kind;
  TClass ObjectClass = nullptr;  // for TPropKind::Object

  bool Matches(const TPropInfo& Prop, TObject& Instance) const;
};
TPropertyType TypeInfo(TClass ObjectClass);
TPropertyType TypeInfo(TPropKind Kind);

struct TPalettePage {
  std::string Name;
  std::vector<TClass> Classes;  // in the order they were registered
};

class TDesignRegistry {
public:
  TDesignRegistry() = default;
  TDesignRegistry(const TDesignRegistry&) = delete;
  TDesignRegistry& operator=(const TDesignRegistry&) = delete;

  // Raises EComponentError for a class that is no component the designer can
  // create; a class already on the page stays where it is.
  void RegisterComponents(const std::string& Page, const std::vector<TClass>& ComponentClasses);
  void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
  // ComponentClass null: for every class; PropertyName empty: for every name.
  void RegisterPropertyEditor(TPropertyType PropertyType, TClass ComponentClass, const std::string& PropertyName,
                              TPropertyEditorClass EditorClass);
  // Takes the expert over (releases it at once when refusing it). Raises for
  // a null expert or one whose ID string another expert has.
  void RegisterLibraryExpert(TIExpert* Expert);

  struct TComponentEditorEntry {
    TClass ComponentClass;
    TComponentEditorClass Editor;
  };
  struct TPropertyEditorEntry {
    TPropertyType PropertyType;
    TClass ComponentClass;
    std::string PropertyName;
    TPropertyEditorClass Editor;
  };

  // Pages in the order of their first registration.
  const std::vector<TPalettePage>& Palette() const { return FPalette; }
  const std::vector<TComponentEditorEntry>& ComponentEditors() const { return FComponentEditors; }
  const std::vector<TPropertyEditorEntry>& PropertyEditors() const { return FPropertyEditors; }
  const std::vector<TComPtr<TIExpert>>& Experts() const { return FExperts; }
  // The expert of that name (any case), or null.
  TIExpert* FindExpert(const std::string& Name) const;
  // The palette class of that name (any case), or null.
  TClass FindPaletteClass(const std::string& ClassName) const;

  // The editor registered for the component's class or its nearest ancestor,
  // the latest registration among those; the base editor when there is none.
  std::unique_ptr<TComponentEditor> CreateComponentEditor(TComponent* Component,
                                                          TComPtr<IFormDesigner> Designer) const;
  // The latest registered editor that fits the published property of that
  // name, or the base editor; EPropertyError when the component publishes no
  // such property.
  std::unique_ptr<TPropertyEditor> CreatePropertyEditor(TPersistent* Component, const std::string& PropertyName,
                                                        TComPtr<IFormDesigner> Designer) const;

  // Gives up the experts and forgets everything registered.
  void Clear();

private:
  std::vector<TPalettePage> FPalette;
  std::vector<TComponentEditorEntry> FComponentEditors;
  std::vector<TPropertyEditorEntry> FPropertyEditors;
  std::vector<TComPtr<TIExpert>> FExperts;
};

// Makes Registry the one the registration routines hand to, for the scope's
// lifetime; scopes nest.
class TRegistrationScope {
public:
  explicit TRegistrationScope(TDesignRegistry& Registry);
  ~TRegistrationScope();
  TRegistrationScope(const TRegistrationScope&) = delete;
  TRegistrationScope& operator=(const TRegistrationScope&) = delete;

private:
  TDesignRegistry* FPrevious;
};

// The registration routines of a package's Register. Outside a registration
// scope (no IDE is loading a package) they raise EComponentError.
void RegisterComponents(const std::string& Page, const std::vector<TClass>& ComponentClasses);
void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
void RegisterPropertyEditor(TPropertyType PropertyType, TClass ComponentClass, const std::string& PropertyName,
                            TPropertyEditorClass EditorClass);
// The IDE owns the expert from here on, also when the call raises.
void RegisterLibraryExpert(TIExpert* Expert);

}  // namespace vcl
