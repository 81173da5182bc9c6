#include "platform/core/FormText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "platform/core/Exceptions.h"
#include "platform/core/FormNames.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Utf8.h"

namespace vcl {

namespace {

// ---------------------------------------------------------------- tokenizer

enum class TTokenKind { EndOfText, Symbol, Identifier, Integer, Float, String };

struct TToken {
  TTokenKind kind = TTokenKind::EndOfText;
  std::string_view source;  // the token as written
  std::string string;       // the decoded characters of a String token
  int line = 1;
};

std::string DescribeToken(const TToken& token) {
  if (token.kind == TTokenKind::EndOfText) return "end of text";
  if (token.kind == TTokenKind::String) return "string " + QuoteForMessage(token.string);
  const auto first = static_cast<unsigned char>(token.source.front());
  if (token.kind == TTokenKind::Symbol && (first < 32 || first == 127))
    return "character #" + std::to_string(first);
  return QuoteForMessage(token.source);
}

constexpr char32_t MaxCharCode = 0x10FFFF;

// Quoted text as UTF-8: a byte that is not part of UTF-8 comes from an 8-bit
// file and is read as the character of that code, as #n would be.
void AppendAsUtf8(std::string& out, std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t run = pos;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    if (run > pos) {
      out.append(bytes.data() + pos, run - pos);
      pos = run;
      continue;
    }
    const TUtf8Char c = DecodeUtf8(bytes.substr(pos));
    if (c.valid) out.append(bytes.substr(pos, c.length));
    else AppendUtf8(out, c.code);
    pos += c.length;
  }
}

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

class TFormTokenizer {
public:
  explicit TFormTokenizer(std::string_view text) : FText(text) {
    if (FText.starts_with(Utf8ByteOrderMark)) FPos = Utf8ByteOrderMark.size();
    Next();
  }

  const TToken& Token() const { return FToken; }

  void Next() {
    SkipBlanks();
    FToken.line = FLine;
    const std::size_t start = FPos;
    if (AtEnd()) {
      FToken.kind = TTokenKind::EndOfText;
    } else if (IsFormIdentStart(Peek())) {
      ScanIdentifier();
    } else if (AtNumberStart()) {
      ScanNumber();
    } else if (Peek() == '\'' || Peek() == '#') {
      ScanString();
    } else {
      FToken.kind = TTokenKind::Symbol;
      ++FPos;
    }
    FToken.source = FText.substr(start, FPos - start);
  }

  // The hex digits of binary data into `bytes`: called with the '{' as the
  // current token, consumes up to the closing '}' and moves on to the token
  // after it.
  void ReadHexDataAndNext(std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    int highNibble = -1;
    for (;;) {
      SkipBlanks();
      if (AtEnd()) Fail("Expected '}' but found end of text");
      const char c = FText[FPos++];
      if (c == '}') break;
      if (!IsHexDigit(c)) Fail("Expected hex digit but found " + QuoteForMessage(std::string_view(&c, 1)));
      if (highNibble < 0) {
        highNibble = HexDigitValue(c);
      } else {
        bytes.push_back(static_cast<std::uint8_t>(highNibble << 4 | HexDigitValue(c)));
        highNibble = -1;
      }
    }
    if (highNibble >= 0) Fail("Odd number of hex digits in binary data");
    Next();
  }

  // Moves the characters of the current String token into `text`, giving it
  // text's old buffer in exchange, so neither side allocates once warm.
  void TakeString(std::string& text) {
    text.clear();
    text.swap(FToken.string);
  }

private:
  bool AtEnd() const { return FPos >= FText.size(); }
  // '\0' past the end never matches a character the scanners look for.
  char Peek(std::size_t ahead = 0) const {
    return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0';
  }

  [[noreturn]] void Fail(const std::string& detail) const { throw EParserError(detail, FLine); }

  void SkipBlanks() {
    for (; !AtEnd(); ++FPos) {
      const char c = FText[FPos];
      // A line ends in LF, CR LF or a lone CR.
      if (c == '\n' || (c == '\r' && Peek(1) != '\n')) ++FLine;
      else if (c != ' ' && c != '\t' && c != '\r') break;
    }
  }

  bool AtNumberStart() const {
    const char c = Peek();
    if (c == '-') return IsDecimalDigit(Peek(1)) || Peek(1) == '$';
    return IsDecimalDigit(c) || c == '$';
  }

  template <typename Predicate>
  void SkipWhile(Predicate belongs) {
    while (!AtEnd() && belongs(FText[FPos])) ++FPos;
  }

  void ScanIdentifier() {
    FToken.kind = TTokenKind::Identifier;
    for (;;) {
      SkipWhile(IsFormIdentChar);
      if (Peek() != '.' || !IsFormIdentStart(Peek(1))) return;
      ++FPos;
    }
  }

  void ScanNumber() {
    const std::size_t start = FPos;
    if (Peek() == '-') ++FPos;
    FToken.kind = TTokenKind::Integer;
    if (Peek() == '$') {
      ++FPos;
      SkipWhile(IsHexDigit);
    } else {
      ScanDecimalNumber();
    }
    if (IsFormIdentChar(Peek()) || Peek() == '.' || FText[FPos - 1] == '$') {
      SkipWhile([](char c) { return IsFormIdentChar(c) || c == '.'; });
      Fail("Invalid number " + QuoteForMessage(FText.substr(start, FPos - start)));
    }
  }

  void ScanDecimalNumber() {
    SkipWhile(IsDecimalDigit);
    if (Peek() == '.' && IsDecimalDigit(Peek(1))) {
      ++FPos;
      SkipWhile(IsDecimalDigit);
      FToken.kind = TTokenKind::Float;
    }
    if ((Peek() == 'E' || Peek() == 'e') &&
        (IsDecimalDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDecimalDigit(Peek(2))))) {
      FPos += 2;
      SkipWhile(IsDecimalDigit);
      FToken.kind = TTokenKind::Float;
    }
    // Single, currency and date literals: read as floats like any other.
    const char suffix = static_cast<char>(Peek() | 0x20);
    if ((suffix == 's' || suffix == 'c' || suffix == 'd') && !IsFormIdentChar(Peek(1))) {
      ++FPos;
      FToken.kind = TTokenKind::Float;
    }
  }

  // Quoted pieces and #nn codes written side by side form one string.
  void ScanString() {
    FToken.kind = TTokenKind::String;
    FToken.string.clear();
    for (;;) {
      if (Peek() == '\'') ScanQuotedPiece();
      else if (Peek() == '#') ScanCharCode();
      else return;
    }
  }

  void ScanQuotedPiece() {
    ++FPos;
    for (;;) {
      std::size_t stop = FPos;
      while (stop < FText.size() && FText[stop] != '\'' && FText[stop] != '\r' && FText[stop] != '\n') ++stop;
      if (stop == FText.size() || FText[stop] != '\'') {
        FPos = std::min(stop, FText.size());
        Fail("Unterminated string");
      }
      AppendAsUtf8(FToken.string, FText.substr(FPos, stop - FPos));
      FPos = stop + 1;
      if (Peek() != '\'') return;
      FToken.string += '\'';
      ++FPos;
    }
  }

  void ScanCharCode() {
    const std::size_t start = FPos;
    char32_t code = ReadCharCode();
    // Wide text writes a character beyond the basic plane as a surrogate
    // pair of codes: #55357#56832.
    if (IsHighSurrogate(code) && Peek() == '#') {
      const std::size_t lowStart = FPos;
      const char32_t low = ReadCharCode();
      if (IsLowSurrogate(low)) code = CombineSurrogates(code, low);
      else FPos = lowStart;  // the lone high surrogate fails below
    }
    if (code > MaxCharCode || IsSurrogate(code))
      Fail("Invalid character code " + QuoteForMessage(FText.substr(start, FPos - start)));
    // #128 to #255 are characters like any other code, not bytes.
    AppendUtf8(FToken.string, code);
  }

  // Reads '#' and a decimal or $hex number; a value out of range comes back
  // as something above MaxCharCode.
  char32_t ReadCharCode() {
    const std::size_t start = FPos++;
    const bool hex = Peek() == '$';
    if (hex) ++FPos;
    const std::size_t digitsStart = FPos;
    SkipWhile(hex ? IsHexDigit : IsDecimalDigit);
    if (FPos == digitsStart) Fail("Invalid character code " + QuoteForMessage(FText.substr(start, FPos - start)));
    char32_t code = 0;
    for (std::size_t i = digitsStart; i < FPos && code <= MaxCharCode; ++i)
      code = code * (hex ? 16 : 10) + static_cast<char32_t>(HexDigitValue(FText[i]));
    return code;
  }

  std::string_view FText;
  std::size_t FPos = 0;
  int FLine = 1;
  TToken FToken;
};

// keyword in lower case, letters only. Asked several times for every token,
// so compared inline: a letter OR 0x20 is its lower case, and no other byte
// becomes a letter.
bool IsKeyword(std::string_view text, std::string_view keyword) {
  if (text.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((text[i] | 0x20) != keyword[i]) return false;
  return true;
}

// ---------------------------------------------------------------- numbers

std::int64_t ParseIntegerLiteral(std::string_view literal, int line) {
  const bool negative = literal.starts_with('-');
  std::string_view digits = literal.substr(negative ? 1 : 0);
  const bool hex = digits.starts_with('$');
  std::uint64_t magnitude = 0;
  bool fits = true;
  if (hex) {
    // Hex is a bit pattern: $FFFFFFFFFFFFFFFF is -1, as the platform reads it.
    digits.remove_prefix(1);
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    fits = digits.size() <= 16;
    for (char c : digits) magnitude = magnitude << 4 | static_cast<std::uint64_t>(HexDigitValue(c));
  } else {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    const std::uint64_t limit = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + (negative ? 1 : 0);
    fits = error == std::errc() && end == digits.data() + digits.size() && magnitude <= limit;
  }
  if (!fits) throw EParserError("Integer out of range " + QuoteForMessage(literal), line);
  return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

// The C locale whatever the program set: a form reads the same everywhere.
locale_t ClassicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

long double ParseFloatLiteral(std::string_view literal, int line) {
  std::string_view digits = literal;
  if (IsFormIdentStart(digits.back())) digits.remove_suffix(1);  // the s/c/d suffix
  // strtold wants a terminated string: on the stack unless the literal is
  // unusually long.
  char buffer[64];
  std::string longDigits;
  const char* terminated = buffer;
  if (digits.size() < sizeof buffer) {
    *std::copy(digits.begin(), digits.end(), buffer) = '\0';
  } else {
    longDigits = digits;
    terminated = longDigits.c_str();
  }
  char* end = nullptr;
  const long double value = strtold_l(terminated, &end, ClassicLocale());
  // The tokenizer let through only well-formed numbers; what remains to check
  // is the range. Values too small for the format read as zero or subnormal.
  if (end != terminated + digits.size() || !std::isfinite(value))
    throw EParserError("Float out of range " + QuoteForMessage(literal), line);
  return value;
}

// ---------------------------------------------------------------- parser

class TFormTextParser {
public:
  TFormTextParser(std::string_view text, TFormSink& sink) : FTokens(text), FSink(sink) {}

  void ParseForm() {
    ParseObject();
    if (Token().kind != TTokenKind::EndOfText) Expected("end of text");
  }

private:
  const TToken& Token() const { return FTokens.Token(); }
  void Next() { FTokens.Next(); }

  [[noreturn]] void Expected(std::string_view what) const {
    throw EParserError("Expected " + std::string(what) + " but found " + DescribeToken(Token()), Token().line);
  }

  bool AtSymbol(char symbol) const { return Token().kind == TTokenKind::Symbol && Token().source[0] == symbol; }

  bool AtKeyword(std::string_view keyword) const {
    return Token().kind == TTokenKind::Identifier && IsKeyword(Token().source, keyword);
  }

  bool AtObjectStart() const { return AtKeyword("object") || AtKeyword("inherited") || AtKeyword("inline"); }

  void Expect(char symbol) {
    if (!AtSymbol(symbol)) Expected(std::string{'\'', symbol, '\''});
    Next();
  }

  void ExpectKeyword(std::string_view keyword) {
    if (!AtKeyword(keyword)) Expected("'" + std::string(keyword) + "'");
    Next();
  }

  // A view into the text, which outlives the parse.
  std::string_view ExpectName(std::string_view what) {
    if (Token().kind != TTokenKind::Identifier || !IsFormIdentifier(Token().source, false)) Expected(what);
    const std::string_view name = Token().source;
    Next();
    return name;
  }

  void CheckNesting(const TFormNestingLevel& level) const {
    if (level.TooDeep()) throw EParserError(TFormNestingLevel::TooDeepMessage(), Token().line);
  }

  void ParseObject() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    TFormObjectHeader header;
    header.line = Token().line;
    header.kind = ParseObjectKind();
    ParseObjectHeader(header);
    FSink.BeginObject(header);
    while (Token().kind == TTokenKind::Identifier && !AtObjectStart() && !AtKeyword("end")) ParseProperty();
    FSink.EndProperties();
    while (AtObjectStart()) ParseObject();
    ExpectKeyword("end");
    FSink.EndObject();
  }

  TObjectKind ParseObjectKind() {
    TObjectKind kind = TObjectKind::Object;
    if (AtKeyword("inherited")) kind = TObjectKind::Inherited;
    else if (AtKeyword("inline")) kind = TObjectKind::Inline;
    else if (!AtKeyword("object")) Expected("'object', 'inherited' or 'inline'");
    Next();
    return kind;
  }

  // [Name:] ClassName ['[' position ']']; "object : TClass" names nothing either.
  void ParseObjectHeader(TFormObjectHeader& header) {
    if (!AtSymbol(':')) {
      const std::string_view first = ExpectName("object name or class name");
      if (!AtSymbol(':')) {
        header.className = first;
        ParseChildPosition(header);
        return;
      }
      header.name = first;
    }
    Next();
    header.className = ExpectName("class name");
    ParseChildPosition(header);
  }

  void ParseChildPosition(TFormObjectHeader& header) {
    if (!AtSymbol('[')) return;
    Next();
    if (Token().kind != TTokenKind::Integer) Expected("child position");
    const std::int64_t position = ParseIntegerLiteral(Token().source, Token().line);
    if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max())
      throw EParserError("Child position out of range " + QuoteForMessage(Token().source), Token().line);
    header.childPos = static_cast<int>(position);
    Next();
    Expect(']');
  }

  void ParseProperty() {
    FSink.Property(Token().source, Token().line);
    Next();
    Expect('=');
    ParseValue();
  }

  void ParseValue() {
    const TToken& token = Token();
    switch (token.kind) {
      case TTokenKind::Integer:
        FSink.Integer(ParseIntegerLiteral(token.source, token.line));
        Next();
        return;
      case TTokenKind::Float:
        FSink.Float(ParseFloatLiteral(token.source, token.line));
        Next();
        return;
      case TTokenKind::String: return ParseJoinedString();
      case TTokenKind::Identifier: return ParseIdentifierValue();
      case TTokenKind::Symbol:
        if (AtSymbol('[')) return ParseSet();
        if (AtSymbol('(')) return ParseList();
        if (AtSymbol('<')) return ParseCollection();
        if (AtSymbol('{')) {
          FTokens.ReadHexDataAndNext(FBytes);
          return FSink.Binary(FBytes);
        }
        break;
      case TTokenKind::EndOfText: break;
    }
    Expected("value");
  }

  void ParseJoinedString() {
    FTokens.TakeString(FString);
    Next();
    while (AtSymbol('+')) {
      Next();
      if (Token().kind != TTokenKind::String) Expected("string");
      FString += Token().string;
      Next();
    }
    FSink.String(FString);
  }

  void ParseIdentifierValue() {
    if (AtKeyword("true")) FSink.Boolean(true);
    else if (AtKeyword("false")) FSink.Boolean(false);
    else if (AtKeyword("nil")) FSink.Nil();
    else FSink.Ident(Token().source);
    Next();
  }

  void ParseSet() {
    Next();
    FSink.BeginSet();
    if (!AtSymbol(']')) {
      for (;;) {
        if (Token().kind != TTokenKind::Identifier && Token().kind != TTokenKind::Integer) Expected("set element");
        FSink.SetElement(Token().source);
        Next();
        if (!AtSymbol(',')) break;
        Next();
      }
      if (!AtSymbol(']')) Expected("',' or ']'");
    }
    Next();
    FSink.EndSet();
  }

  void ParseList() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    Next();
    FSink.BeginList();
    while (!AtSymbol(')')) {
      if (Token().kind == TTokenKind::EndOfText) Expected("')'");
      ParseValue();
    }
    Next();
    FSink.EndList();
  }

  void ParseCollection() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    Next();
    FSink.BeginCollection();
    while (AtKeyword("item")) {
      Next();
      FSink.BeginItem();
      while (!AtKeyword("end")) {
        if (Token().kind != TTokenKind::Identifier) Expected("property or 'end'");
        ParseProperty();
      }
      Next();
      FSink.EndItem();
    }
    if (!AtSymbol('>')) Expected("'item' or '>'");
    Next();
    FSink.EndCollection();
  }

  TFormTokenizer FTokens;
  TFormSink& FSink;
  int FDepth = 0;
  // Reused for every string and every binary value.
  std::string FString;
  std::vector<std::uint8_t> FBytes;
};

// ---------------------------------------------------------------- writer

constexpr std::size_t StringPieceLength = 64;
constexpr std::size_t BinaryBytesPerLine = 32;

bool IsTextKeyword(std::string_view name) {
  return IsKeyword(name, "object") || IsKeyword(name, "inherited") || IsKeyword(name, "inline") ||
         IsKeyword(name, "end");
}

bool IsIntegerLiteral(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const bool hex = text.starts_with('$');
  if (hex) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (hex ? !IsHexDigit(c) : !IsDecimalDigit(c)) return false;
  return true;
}

// The shortest text that reads back as the same value, always with a decimal
// point or an exponent so that it reads back as a float: 1.5, 100.0, 1E20.
void AppendFloatLiteral(std::string& out, long double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view shortest(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = shortest.find('e');
  if (e == std::string_view::npos) {
    out += shortest;
    if (shortest.find('.') == std::string_view::npos) out += ".0";
    return;
  }
  // to_chars writes 1e+20 and 1e-05; the notation reads 1E20 and 1E-5 better.
  std::string_view exponent = shortest.substr(e + 1);
  const bool negative = exponent.starts_with('-');
  exponent.remove_prefix(std::min(exponent.find_first_not_of("+-0"), exponent.size()));
  out += shortest.substr(0, e);
  out += negative ? "E-" : "E";
  out += exponent.empty() ? "0" : exponent;
}

void AppendInteger(std::string& out, std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

[[noreturn]] void FailWrite(const std::string& message) { throw EWriteError(message); }

}  // namespace

void ReadFormText(std::string_view text, TFormSink& sink) { TFormTextParser(text, sink).ParseForm(); }

TFormObject ParseFormText(std::string_view text) {
  TFormTreeBuilder tree;
  ReadFormText(text, tree);
  return tree.TakeRoot();
}

std::string FormToText(const TFormObject& root, TTextLineBreak lineBreak) {
  std::string text;
  TFormTextWriter writer(text, lineBreak);
  EmitForm(root, writer);
  return text;
}

// Each line break is written where the next line starts, so that a value
// need not know whether a line follows it: an object's closing "end" ends the
// text with the last one.
TFormTextWriter::TFormTextWriter(std::string& out, TTextLineBreak lineBreak)
    : FOut(out),
      FLineBreak(lineBreak == TTextLineBreak::CrLf ? "\r\n" : "\n"),
      FBreakAndSpaces(std::string(FLineBreak) + std::string(64, ' ')) {
  FLevels.reserve(16);
}

// One append for the line break and the indent of most lines.
void TFormTextWriter::BreakLine(int indent) {
  const auto spaces = static_cast<std::size_t>(indent);
  if (spaces <= FBreakAndSpaces.size() - FLineBreak.size()) {
    FOut.append(FBreakAndSpaces.data(), FLineBreak.size() + spaces);
  } else {
    FOut += FLineBreak;
    FOut.append(spaces, ' ');
  }
}

void TFormTextWriter::BeginLevel(bool list) {
  if (++FDepth > MaxFormNesting) FailWrite(TFormNestingLevel::TooDeepMessage());
  FLevels.push_back({FValueIndent, list});
}

// Each item of a list starts a line of its own, indented past the list's.
void TFormTextWriter::BeginValue() {
  const TLevel& level = FLevels.back();
  if (!level.list) return;
  FValueIndent = level.indent + 2;
  BreakLine(FValueIndent);
}

void TFormTextWriter::BeginObject(const TFormObjectHeader& header) {
  if (++FDepth > MaxFormNesting) FailWrite(TFormNestingLevel::TooDeepMessage());
  const int indent = FLevels.empty() ? 0 : FLevels.back().indent + 2;
  if (!FLevels.empty()) BreakLine(indent);
  FLevels.push_back({indent, false});
  switch (header.kind) {
    case TObjectKind::Object: FOut += "object "; break;
    case TObjectKind::Inherited: FOut += "inherited "; break;
    case TObjectKind::Inline: FOut += "inline "; break;
  }
  if (!header.name.empty()) {
    if (!IsFormIdentifier(header.name, false)) FailWrite("Invalid object name " + QuoteForMessage(header.name));
    FOut += header.name;
    FOut += ": ";
  }
  if (!IsFormIdentifier(header.className, false))
    FailWrite("Invalid class name " + QuoteForMessage(header.className));
  FOut += header.className;
  if (header.childPos) {
    FOut += " [";
    AppendInteger(FOut, *header.childPos);
    FOut += ']';
  }
}

void TFormTextWriter::EndObject() {
  const int indent = FLevels.back().indent;
  FLevels.pop_back();
  --FDepth;
  BreakLine(indent);
  FOut += "end";
  if (FLevels.empty()) FOut += FLineBreak;
}

void TFormTextWriter::Property(std::string_view name, int) {
  if (!IsFormIdentifier(name, true) || IsTextKeyword(name)) FailWrite("Invalid property name " + QuoteForMessage(name));
  FValueIndent = FLevels.back().indent + 2;
  BreakLine(FValueIndent);
  FOut += name;
  FOut += " = ";
}

void TFormTextWriter::Nil() {
  BeginValue();
  FOut += "nil";
}

void TFormTextWriter::Integer(std::int64_t value) {
  BeginValue();
  AppendInteger(FOut, value);
}

void TFormTextWriter::Float(long double value) {
  BeginValue();
  if (!std::isfinite(value)) FailWrite("Cannot write a non-finite float as text");
  AppendFloatLiteral(FOut, value);
}

// Long strings go in pieces of 64 bytes, one a line, joined with +. A piece
// ends early rather than split a character.
void TFormTextWriter::String(std::string_view text) {
  BeginValue();
  if (text.empty()) {
    FOut += "''";
    return;
  }
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t length = WholeCharactersWithin(text.substr(start), StringPieceLength);
    if (start > 0) {
      FOut += " +";
      BreakLine(FValueIndent + 2);
    }
    AppendQuotedString(FOut, text.substr(start, length));
    start += length;
  }
}

// True, False and nil are written as identifiers too; they read back as the
// values of their own kind, which is what they mean.
void TFormTextWriter::Ident(std::string_view text) {
  BeginValue();
  if (!IsFormIdentifier(text, true)) FailWrite("Invalid identifier " + QuoteForMessage(text));
  FOut += text;
}

void TFormTextWriter::Boolean(bool value) {
  BeginValue();
  FOut += value ? "True" : "False";
}

void TFormTextWriter::Binary(std::span<const std::uint8_t> bytes) {
  BeginValue();
  FOut += '{';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % BinaryBytesPerLine == 0) BreakLine(FValueIndent + 2);
    FOut += HexDigitChar(bytes[i] >> 4);
    FOut += HexDigitChar(bytes[i]);
  }
  FOut += '}';
}

void TFormTextWriter::BeginSet() {
  BeginValue();
  FOut += '[';
  FFirstSetElement = true;
}

void TFormTextWriter::SetElement(std::string_view element) {
  if (!IsFormIdentifier(element, true) && !IsIntegerLiteral(element))
    FailWrite("Invalid set element " + QuoteForMessage(element));
  if (!FFirstSetElement) FOut += ", ";
  FFirstSetElement = false;
  FOut += element;
}

void TFormTextWriter::EndSet() { FOut += ']'; }

void TFormTextWriter::BeginList() {
  BeginValue();
  BeginLevel(true);
  FOut += '(';
}

void TFormTextWriter::EndList() {
  FLevels.pop_back();
  --FDepth;
  FOut += ')';
}

void TFormTextWriter::BeginCollection() {
  BeginValue();
  BeginLevel(false);
  FOut += '<';
}

void TFormTextWriter::BeginItem() {
  const int indent = FLevels.back().indent + 2;
  BreakLine(indent);
  FOut += "item";
  FLevels.push_back({indent, false});
}

void TFormTextWriter::EndItem() {
  const int indent = FLevels.back().indent;
  FLevels.pop_back();
  BreakLine(indent);
  FOut += "end";
}

void TFormTextWriter::EndCollection() {
  FLevels.pop_back();
  --FDepth;
  FOut += '>';
}

}  // namespace vcl
