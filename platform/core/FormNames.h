#pragma once
// What counts as a name in a form description, and the small text helpers
// that the form notations share for their checks and messages.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Utf8.h"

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
// A table rather than comparisons: the tokenizer asks for every byte of a name.
struct TFormIdentClasses {
  static constexpr std::uint8_t Start = 1, Char = 2;
  std::uint8_t of[256] = {};
  constexpr TFormIdentClasses() {
    for (int c = 0; c < 256; ++c) {
      const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
      of[c] = static_cast<std::uint8_t>((start ? Start | Char : 0) | (c >= '0' && c <= '9' ? Char : 0));
    }
  }
};
inline constexpr TFormIdentClasses FormIdentClasses{};

inline bool IsFormIdentStart(char c) {
  return FormIdentClasses.of[static_cast<unsigned char>(c)] & TFormIdentClasses::Start;
}

inline bool IsFormIdentChar(char c) {
  return FormIdentClasses.of[static_cast<unsigned char>(c)] & TFormIdentClasses::Char;
}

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

// A control character: written as #n in form text and in messages, so that
// neither a file nor a terminal receives it raw.
inline bool IsControlCode(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// A string as the text notation writes it, always valid UTF-8: in quotes with
// quotes doubled, and control characters outside them as #n: 'a'#27'b'. A byte
// that is not part of UTF-8 is written as the character of that code, as the
// text reader reads it.
inline void AppendQuotedString(std::string& out, std::string_view text) {
  if (text.empty()) {
    out += "''";
    return;
  }
  bool inQuotes = false;
  for (std::size_t pos = 0; pos < text.size();) {
    // Printable ASCII other than the quote goes over as it is, a run at a time.
    std::size_t run = pos;
    while (run < text.size()) {
      const auto byte = static_cast<unsigned char>(text[run]);
      if (byte < 0x20 || byte >= 0x7F || byte == '\'') break;
      ++run;
    }
    if (run > pos) {
      if (!inQuotes) {
        out += '\'';
        inQuotes = true;
      }
      out.append(text.data() + pos, run - pos);
      pos = run;
      continue;
    }
    const TUtf8Char c = DecodeUtf8(text.substr(pos));
    const bool escaped = IsControlCode(c.code);
    if (escaped == inQuotes) {
      out += '\'';
      inQuotes = !inQuotes;
    }
    if (escaped) {
      out += '#';
      out += std::to_string(c.code);
    } else if (c.code == '\'') {
      out += "''";
    } else if (c.valid) {
      out.append(text.data() + pos, c.length);
    } else {
      AppendUtf8(out, c.code);
    }
    pos += c.length;
  }
  if (inQuotes) out += '\'';
}

inline std::string QuotedString(std::string_view text) {
  std::string quoted;
  AppendQuotedString(quoted, text);
  return quoted;
}

// How many bytes from the start of text QuotedString writes as at most
// `limit` bytes of UTF-8, not cutting a character in two (at least one
// character). A byte that is not UTF-8 counts as the two it is written as, so
// text read back is cut at the same characters.
inline std::size_t WholeCharactersWithin(std::string_view text, std::size_t limit) {
  // ASCII is one byte written for one read.
  std::size_t end = 0;
  while (end < text.size() && end < limit && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  std::size_t written = end;
  while (end < text.size()) {
    const TUtf8Char c = DecodeUtf8(text.substr(end));
    const std::size_t length = c.valid ? c.length : Utf8Length(c.code);
    if (end > 0 && written + length > limit) break;
    end += c.length;
    written += length;
  }
  return end;
}

// Quotes a piece of input for an error message as the notation would, cut
// short so that a message about a huge or binary token stays readable.
inline std::string QuoteForMessage(std::string_view text) {
  constexpr std::size_t MaxShown = 40;
  const std::size_t shown = WholeCharactersWithin(text, MaxShown);
  std::string quoted = QuotedString(text.substr(0, shown));
  if (shown < text.size()) {
    if (quoted.ends_with('\'')) quoted.insert(quoted.size() - 1, "...");
    else quoted += "'...'";
  }
  return quoted;
}

inline char HexDigitChar(int value) { return "0123456789ABCDEF"[value & 0x0F]; }

// A byte as the platform writes hex numbers: $0A.
inline std::string HexByteText(std::uint8_t byte) {
  return std::string{'$', HexDigitChar(byte >> 4), HexDigitChar(byte)};
}

}  // namespace vcl
