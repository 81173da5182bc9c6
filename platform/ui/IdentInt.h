#pragma once
// Integers with names: colours (clBtnFace) and character sets (DEFAULT_CHARSET)
// are numbers that form descriptions store by name when they have one and as a
// number otherwise. A property of this kind accepts both when it is read.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Reflection.h"

namespace vcl {

struct TIdentMapEntry {
  int Value;
  const char* Name;
};
using TIdentMap = std::span<const TIdentMapEntry>;

// Names are compared without regard to case; the first entry of a value is its name.
bool IdentToInt(std::string_view Ident, int& Value, TIdentMap Map);
bool IntToIdent(int Value, std::string& Ident, TIdentMap Map);

// The stored form of a value: its name as an identifier, else the number.
TFormValue IdentIntToValue(int Value, TIdentMap Map);
// Accepts an identifier of the map or an integer; raises EReadError otherwise.
int ValueToIdentInt(const TFormValue& Value, TIdentMap Map);

// Publishes an integer property stored through Map; chain .Default(IdentIntToValue(...)).
template <class C, class G, class S>
TPropInfo& PublishIdentInt(TPublisher<C>& p, std::string Name, G Get, S Set, TIdentMap Map) {
  return p.Defined(
      std::move(Name),
      [Get, Map](const C& obj) { return IdentIntToValue(static_cast<int>(std::invoke(Get, obj)), Map); },
      [Set, Map](C& obj, const TFormValue& v) { detail::Store(Set, obj, ValueToIdentInt(v, Map)); });
}

}  // namespace vcl
