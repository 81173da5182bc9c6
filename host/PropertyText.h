#pragma once
// The published properties of a component as text, a row each, and a
// property set from text as a person types it, checked against the
// property's type first. `vxide get` and `vxide set` are made of these.
#include <string>
#include <vector>

#include "platform/designtime/Designer.h"
#include "platform/designtime/Registration.h"

namespace vx {

struct TPropertyRow {
  std::string Name;  // dotted below a sub-object: Font.Name
  std::string Value;
};

// Every published property but the events, in the order the class declares
// them; a sub-object (Font, Constraints) shows its class and then its own
// properties.
std::vector<TPropertyRow> PropertyRows(vcl::TComponent& Component, const vcl::TDesignRegistry& Registry,
                                         vcl::TComPtr<vcl::IFormDesigner> Designer);
// One row's value (a dotted name reaches into a sub-object).
std::string PropertyText(vcl::TComponent& Component, const std::string& Property,
                           const vcl::TDesignRegistry& Registry, vcl::TComPtr<vcl::IFormDesigner> Designer);
// Sets a property from text as it is typed: numbers, True or False, a value
// of the enumeration, a set as [a,b], a colour by name or number, a
// component of the form of the right class by name (empty for none).
// Raises vcl::EPropertyError, naming the property and what it takes, and
// changes nothing when the text does not fit.
void SetPropertyText(vcl::TComponent& Component, const std::string& Property, const std::string& Text,
                       vcl::TComPtr<vcl::IFormDesigner> Designer);

}  // namespace vx
