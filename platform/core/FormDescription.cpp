/*
 * Builds form values of each kind and compares them. Each factory starts from a default value
 * (Nil, zeros, empty containers), sets the kind and fills the one member that kind uses.
 * operator== checks the kinds first and then only the member the kind selects, so other members
 * never affect equality.
 */
#include "platform/core/FormDescription.h"

#include <cmath>

namespace vcl {

TFormValue TFormValue::Integer(std::int64_t v) {
  TFormValue value;
  value.kind = TValueKind::Integer;
  value.integer = v;
  return value;
}

TFormValue TFormValue::Float(long double v) {
  TFormValue value;
  value.kind = TValueKind::Float;
  value.real = v;
  return value;
}

TFormValue TFormValue::String(std::string v) {
  TFormValue value;
  value.kind = TValueKind::String;
  value.text = std::move(v);
  return value;
}

TFormValue TFormValue::Ident(std::string v) {
  TFormValue value;
  value.kind = TValueKind::Ident;
  value.text = std::move(v);
  return value;
}

TFormValue TFormValue::Boolean(bool v) {
  TFormValue value;
  value.kind = TValueKind::Boolean;
  value.boolean = v;
  return value;
}

// Element order counts: two sets holding the same names in another order compare unequal.
TFormValue TFormValue::Set(std::vector<std::string> items) {
  TFormValue value;
  value.kind = TValueKind::Set;
  value.set = std::move(items);
  return value;
}

TFormValue TFormValue::List(std::vector<TFormValue> items) {
  TFormValue value;
  value.kind = TValueKind::List;
  value.list = std::move(items);
  return value;
}

TFormValue TFormValue::Binary(std::vector<std::uint8_t> bytes) {
  TFormValue value;
  value.kind = TValueKind::Binary;
  value.binary = std::move(bytes);
  return value;
}

// Items compare through TFormProperty's ==, which ignores the line, so a form read from text
// equals the same form read from binary.
TFormValue TFormValue::Collection(std::vector<std::vector<TFormProperty>> items) {
  TFormValue value;
  value.kind = TValueKind::Collection;
  value.collection = std::move(items);
  return value;
}

namespace {

// NaN against NaN gives true; 0.0 against -0.0 passes == but the sign bits differ, so false.
bool SameFloat(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

bool operator==(const TFormValue& a, const TFormValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TValueKind::Nil: return true;
    case TValueKind::Integer: return a.integer == b.integer;
    case TValueKind::Float: return SameFloat(a.real, b.real);
    case TValueKind::String:
    case TValueKind::Ident: return a.text == b.text;
    case TValueKind::Boolean: return a.boolean == b.boolean;
    case TValueKind::Set: return a.set == b.set;
    case TValueKind::List: return a.list == b.list;
    case TValueKind::Binary: return a.binary == b.binary;
    case TValueKind::Collection: return a.collection == b.collection;
  }
  // Reached only for a kind outside the listed enumerators.
  return false;
}

}  // namespace vcl
