#pragma once
// The published properties of a component as the object inspector shows
// them, and a value typed for one, checked and set as the inspector sets it.
// The inspector window and `vxide get`/`vxide set` share these.
#include <string>
#include <vector>

#include "platform/designtime/Designer.h"
#include "platform/designtime/Registration.h"

namespace vx {

struct TInspectorRow {
  std::string Name;  // dotted below a sub-object: Font.Name
  std::string Value;
};

// Every published property but the events, in the order the class declares
// them; a sub-object (Font, Constraints) shows its class and then its own
// properties.
std::vector<TInspectorRow> InspectorRows(vcl::TComponent& Component, const vcl::TDesignRegistry& Registry,
                                         vcl::TComPtr<vcl::IFormDesigner> Designer);
// One row's value (a dotted name reaches into a sub-object).
std::string InspectorValue(vcl::TComponent& Component, const std::string& Property,
                           const vcl::TDesignRegistry& Registry, vcl::TComPtr<vcl::IFormDesigner> Designer);
// Sets a property from text as it is typed: numbers, True or False, a value
// of the enumeration, a set as [a,b], a colour by name or number, a
// component of the form of the right class by name (empty for none).
// Raises vcl::EPropertyError with the inspector's message and changes
// nothing when the text does not fit.
void SetInspectorValue(vcl::TComponent& Component, const std::string& Property, const std::string& Text,
                       vcl::TComPtr<vcl::IFormDesigner> Designer);

}  // namespace vx
