#include "platform/ui/IdentInt.h"

#include <limits>

#include "platform/core/SysUtils.h"

namespace vcl {

bool IdentToInt(std::string_view Ident, int& Value, TIdentMap Map) {
  for (const TIdentMapEntry& e : Map)
    if (SameText(e.Name, Ident)) {
      Value = e.Value;
      return true;
    }
  return false;
}

bool IntToIdent(int Value, std::string& Ident, TIdentMap Map) {
  for (const TIdentMapEntry& e : Map)
    if (e.Value == Value) {
      Ident = e.Name;
      return true;
    }
  return false;
}

TFormValue IdentIntToValue(int Value, TIdentMap Map) {
  std::string ident;
  if (IntToIdent(Value, ident, Map)) return TFormValue::Ident(std::move(ident));
  return TFormValue::Integer(Value);
}

int ValueToIdentInt(const TFormValue& Value, TIdentMap Map) {
  if (Value.kind == TValueKind::Ident) {
    int result = 0;
    if (IdentToInt(Value.text, result, Map)) return result;
  }
  // Colours are 32-bit patterns: system colours have the top bit set and may
  // be written either as negative numbers or as unsigned ones.
  if (Value.kind == TValueKind::Integer && Value.integer >= std::numeric_limits<int>::min() &&
      Value.integer <= std::numeric_limits<unsigned>::max())
    return static_cast<int>(static_cast<unsigned>(Value.integer));
  throw EReadError("Invalid property value");
}

}  // namespace vcl
