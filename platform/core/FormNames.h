#pragma once
// What counts as a name in a form description, and the small text helpers
// that the form notations share for their checks and messages.
#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

inline int HexDigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Bytes of 128 and above count as letters, so names written in UTF-8 pass.
inline bool IsFormIdentStart(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || byte >= 0x80;
}

inline bool IsFormIdentChar(char c) { return IsFormIdentStart(c) || IsDecimalDigit(c); }

// A name such as Button1, or with allowDots a path such as Form2.Button1.
inline bool IsFormIdentifier(std::string_view text, bool allowDots) {
  bool atSegmentStart = true;
  for (char c : text) {
    if (atSegmentStart) {
      if (!IsFormIdentStart(c)) return false;
      atSegmentStart = false;
    } else if (c == '.' && allowDots) {
      atSegmentStart = true;
    } else if (!IsFormIdentChar(c)) {
      return false;
    }
  }
  return !atSegmentStart;
}

// Quotes a piece of input for an error message, cut short so that a message
// about a huge or binary token stays readable.
inline std::string QuoteForMessage(std::string_view text) {
  constexpr std::size_t MaxShown = 40;
  std::string quoted = "'";
  quoted += text.substr(0, MaxShown);
  if (text.size() > MaxShown) quoted += "...";
  quoted += '\'';
  return quoted;
}

inline char HexDigitChar(int value) { return "0123456789ABCDEF"[value & 0x0F]; }

// A byte as the platform writes hex numbers: $0A.
inline std::string HexByteText(std::uint8_t byte) {
  return std::string{'$', HexDigitChar(byte >> 4), HexDigitChar(byte)};
}

}  // namespace vcl
