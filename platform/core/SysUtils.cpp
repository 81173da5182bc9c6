#include "platform/core/SysUtils.h"

#include <algorithm>

namespace vcl {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string UpperCase(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), Upper);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), Lower);
  return r;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

std::string Trim(std::string_view s) {
  auto first = std::find_if_not(s.begin(), s.end(), IsBlank);
  auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

bool IsValidIdent(std::string_view s) {
  return !s.empty() && IsIdentStart(s.front()) && std::all_of(s.begin() + 1, s.end(), IsIdentChar);
}

}  // namespace vcl
