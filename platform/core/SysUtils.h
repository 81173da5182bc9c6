#pragma once
// String helpers of the platform: Format with its format-string rules, integer
// conversion and the small case and blank helpers.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace vcl {

// One argument of Format. Integers, floating-point values, strings and
// pointers, as the format string's directives expect them.
class TVarRec {
public:
  TVarRec(int v) : FValue(std::int64_t{v}) {}
  TVarRec(long v) : FValue(std::int64_t{v}) {}
  TVarRec(long long v) : FValue(std::int64_t{v}) {}
  TVarRec(unsigned v) : FValue(std::int64_t{v}) {}
  TVarRec(double v) : FValue(static_cast<long double>(v)) {}
  TVarRec(long double v) : FValue(v) {}
  TVarRec(const char* v) : FValue(std::string_view(v)) {}
  TVarRec(std::string_view v) : FValue(v) {}
  TVarRec(const std::string& v) : FValue(std::string_view(v)) {}
  TVarRec(const void* v) : FValue(v) {}

  // The argument must outlive the Format call (it is one expression).
  using Value = std::variant<std::int64_t, long double, std::string_view, const void*>;
  const Value& Get() const { return FValue; }

private:
  Value FValue;
};

// Directives: %[index:][-][width][.precision]type with the types d u x e f g n
// m p s and %% for a percent sign; '*' takes width or precision from the
// arguments. The precision of a floating-point directive counts at most the
// 18 digits an extended carries. A missing or mismatched argument, or any
// other fault, raises EConvertError "Format '<format>' invalid or
// incompatible with argument".
std::string Format(std::string_view format, std::initializer_list<TVarRec> args);

// Leading blanks, an optional sign, decimal or hexadecimal ($ or 0x) digits,
// within 32 bits (hexadecimal is a bit pattern, $FFFFFFFF is -1, but a negated
// one is a magnitude of at most $80000000); anything else raises EConvertError "'<text>' is not a valid
// integer value".
int StrToInt(std::string_view text);
std::string IntToStr(std::int64_t value);

// ASCII case mapping, as the platform's plain (not locale-aware) functions.
inline char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
// Removes leading and trailing blanks and control characters.
std::string Trim(std::string_view s);
// A letter or underscore, then letters, digits and underscores.
bool IsValidIdent(std::string_view s);

}  // namespace vcl
