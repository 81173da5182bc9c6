#include "platform/core/FormText.h"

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

  // The hex digits of binary data: called with the '{' as the current token,
  // consumes up to the closing '}' and moves on to the token after it.
  std::vector<std::uint8_t> ReadHexDataAndNext() {
    std::vector<std::uint8_t> bytes;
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
    return bytes;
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
  std::string digits(literal);
  if (IsFormIdentStart(digits.back())) digits.pop_back();  // the s/c/d suffix
  char* end = nullptr;
  const long double value = strtold_l(digits.c_str(), &end, ClassicLocale());
  // The tokenizer let through only well-formed numbers; what remains to check
  // is the range. Values too small for the format read as zero or subnormal.
  if (end != digits.c_str() + digits.size() || !std::isfinite(value))
    throw EParserError("Float out of range " + QuoteForMessage(literal), line);
  return value;
}

// ---------------------------------------------------------------- parser

class TFormTextParser {
public:
  explicit TFormTextParser(std::string_view text) : FTokens(text) {}

  TFormObject ParseForm() {
    TFormObject root = ParseObject();
    if (Token().kind != TTokenKind::EndOfText) Expected("end of text");
    return root;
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

  std::string ExpectName(std::string_view what) {
    if (Token().kind != TTokenKind::Identifier || !IsFormIdentifier(Token().source, false)) Expected(what);
    std::string name(Token().source);
    Next();
    return name;
  }

  void CheckNesting(const TFormNestingLevel& level) const {
    if (level.TooDeep()) throw EParserError(TFormNestingLevel::TooDeepMessage(), Token().line);
  }

  TFormObject ParseObject() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    TFormObject object;
    object.line = Token().line;
    object.kind = ParseObjectKind();
    ParseObjectHeader(object);
    while (Token().kind == TTokenKind::Identifier && !AtObjectStart() && !AtKeyword("end")) {
      // Most objects have a handful of properties: one allocation, not four.
      if (object.properties.empty()) object.properties.reserve(8);
      ParseProperty(object.properties.emplace_back());
    }
    while (AtObjectStart()) object.children.push_back(ParseObject());
    ExpectKeyword("end");
    return object;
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
  void ParseObjectHeader(TFormObject& object) {
    if (!AtSymbol(':')) {
      std::string first = ExpectName("object name or class name");
      if (!AtSymbol(':')) {
        object.className = std::move(first);
        ParseChildPosition(object);
        return;
      }
      object.name = std::move(first);
    }
    Next();
    object.className = ExpectName("class name");
    ParseChildPosition(object);
  }

  void ParseChildPosition(TFormObject& object) {
    if (!AtSymbol('[')) return;
    Next();
    if (Token().kind != TTokenKind::Integer) Expected("child position");
    const std::int64_t position = ParseIntegerLiteral(Token().source, Token().line);
    if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max())
      throw EParserError("Child position out of range " + QuoteForMessage(Token().source), Token().line);
    object.childPos = static_cast<int>(position);
    Next();
    Expect(']');
  }

  // Into its place in the object, not moved there: a value is large.
  void ParseProperty(TFormProperty& property) {
    property.line = Token().line;
    property.name = Token().source;
    Next();
    Expect('=');
    property.value = ParseValue();
  }

  TFormValue ParseValue() {
    const TToken& token = Token();
    switch (token.kind) {
      case TTokenKind::Integer: {
        auto value = TFormValue::Integer(ParseIntegerLiteral(token.source, token.line));
        Next();
        return value;
      }
      case TTokenKind::Float: {
        auto value = TFormValue::Float(ParseFloatLiteral(token.source, token.line));
        Next();
        return value;
      }
      case TTokenKind::String: return ParseJoinedString();
      case TTokenKind::Identifier: return ParseIdentifierValue();
      case TTokenKind::Symbol:
        if (AtSymbol('[')) return ParseSet();
        if (AtSymbol('(')) return ParseList();
        if (AtSymbol('<')) return ParseCollection();
        if (AtSymbol('{')) return TFormValue::Binary(FTokens.ReadHexDataAndNext());
        break;
      case TTokenKind::EndOfText: break;
    }
    Expected("value");
  }

  TFormValue ParseJoinedString() {
    std::string text = Token().string;
    Next();
    while (AtSymbol('+')) {
      Next();
      if (Token().kind != TTokenKind::String) Expected("string");
      text += Token().string;
      Next();
    }
    return TFormValue::String(std::move(text));
  }

  TFormValue ParseIdentifierValue() {
    TFormValue value;
    if (AtKeyword("true")) value = TFormValue::Boolean(true);
    else if (AtKeyword("false")) value = TFormValue::Boolean(false);
    else if (AtKeyword("nil")) value = TFormValue::Nil();
    else value = TFormValue::Ident(std::string(Token().source));
    Next();
    return value;
  }

  TFormValue ParseSet() {
    Next();
    std::vector<std::string> elements;
    if (!AtSymbol(']')) {
      for (;;) {
        if (Token().kind != TTokenKind::Identifier && Token().kind != TTokenKind::Integer) Expected("set element");
        elements.emplace_back(Token().source);
        Next();
        if (!AtSymbol(',')) break;
        Next();
      }
      if (!AtSymbol(']')) Expected("',' or ']'");
    }
    Next();
    return TFormValue::Set(std::move(elements));
  }

  TFormValue ParseList() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    Next();
    std::vector<TFormValue> items;
    while (!AtSymbol(')')) {
      if (Token().kind == TTokenKind::EndOfText) Expected("')'");
      items.push_back(ParseValue());
    }
    Next();
    return TFormValue::List(std::move(items));
  }

  TFormValue ParseCollection() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    Next();
    std::vector<std::vector<TFormProperty>> items;
    while (AtKeyword("item")) {
      Next();
      std::vector<TFormProperty>& properties = items.emplace_back();
      while (!AtKeyword("end")) {
        if (Token().kind != TTokenKind::Identifier) Expected("property or 'end'");
        ParseProperty(properties.emplace_back());
      }
      Next();
    }
    if (!AtSymbol('>')) Expected("'item' or '>'");
    Next();
    return TFormValue::Collection(std::move(items));
  }

  TFormTokenizer FTokens;
  int FDepth = 0;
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
std::string FloatLiteral(long double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string shortest(buffer, result.ptr);
  const std::size_t e = shortest.find('e');
  if (e == std::string::npos) {
    if (shortest.find('.') == std::string::npos) shortest += ".0";
    return shortest;
  }
  // to_chars writes 1e+20 and 1e-05; the notation reads 1E20 and 1E-5 better.
  std::string exponent = shortest.substr(e + 1);
  const bool negative = exponent.starts_with('-');
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  if (exponent.empty()) exponent = "0";
  return shortest.substr(0, e) + (negative ? "E-" : "E") + exponent;
}

class TFormTextWriter {
public:
  explicit TFormTextWriter(TTextLineBreak lineBreak)
      : FLineBreak(lineBreak == TTextLineBreak::CrLf ? "\r\n" : "\n") {}

  std::string Write(const TFormObject& root) {
    WriteObject(root, 0);
    return std::move(FOut);
  }

private:
  [[noreturn]] static void Fail(const std::string& message) { throw EWriteError(message); }

  void CheckNesting(const TFormNestingLevel& level) const {
    if (level.TooDeep()) Fail(TFormNestingLevel::TooDeepMessage());
  }

  void Indent(int indent) { FOut.append(static_cast<std::size_t>(indent), ' '); }
  void EndLine() { FOut += FLineBreak; }
  void BreakLine(int indent) {
    EndLine();
    Indent(indent);
  }

  void WriteObject(const TFormObject& object, int indent) {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    Indent(indent);
    WriteObjectHeader(object);
    EndLine();
    for (const TFormProperty& property : object.properties) {
      Indent(indent + 2);
      WriteProperty(property, indent + 2);
      EndLine();
    }
    for (const TFormObject& child : object.children) WriteObject(child, indent + 2);
    Indent(indent);
    FOut += "end";
    EndLine();
  }

  void WriteObjectHeader(const TFormObject& object) {
    switch (object.kind) {
      case TObjectKind::Object: FOut += "object "; break;
      case TObjectKind::Inherited: FOut += "inherited "; break;
      case TObjectKind::Inline: FOut += "inline "; break;
    }
    if (!object.name.empty()) {
      if (!IsFormIdentifier(object.name, false)) Fail("Invalid object name " + QuoteForMessage(object.name));
      FOut += object.name;
      FOut += ": ";
    }
    if (!IsFormIdentifier(object.className, false)) Fail("Invalid class name " + QuoteForMessage(object.className));
    FOut += object.className;
    if (object.childPos) {
      FOut += " [";
      WriteInteger(*object.childPos);
      FOut += ']';
    }
  }

  // indent: that of the line the property starts on, for values that continue
  // on further lines.
  void WriteProperty(const TFormProperty& property, int indent) {
    if (!IsFormIdentifier(property.name, true) || IsTextKeyword(property.name))
      Fail("Invalid property name " + QuoteForMessage(property.name));
    FOut += property.name;
    FOut += " = ";
    WriteValue(property.value, indent);
  }

  void WriteValue(const TFormValue& value, int indent) {
    switch (value.kind) {
      case TValueKind::Nil: FOut += "nil"; break;
      case TValueKind::Integer: WriteInteger(value.integer); break;
      case TValueKind::Float: WriteFloat(value.real); break;
      case TValueKind::String: WriteString(value.text, indent); break;
      case TValueKind::Ident: WriteIdentifier(value.text); break;
      case TValueKind::Boolean: FOut += value.boolean ? "True" : "False"; break;
      case TValueKind::Set: WriteSet(value.set); break;
      case TValueKind::List: WriteList(value.list, indent); break;
      case TValueKind::Binary: WriteBinary(value.binary, indent); break;
      case TValueKind::Collection: WriteCollection(value.collection, indent); break;
    }
  }

  void WriteInteger(std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    FOut.append(digits, result.ptr);
  }

  void WriteFloat(long double value) {
    if (!std::isfinite(value)) Fail("Cannot write a non-finite float as text");
    FOut += FloatLiteral(value);
  }

  // True, False and nil are written as identifiers too; they read back as
  // the values of their own kind, which is what they mean.
  void WriteIdentifier(const std::string& identifier) {
    if (!IsFormIdentifier(identifier, true)) Fail("Invalid identifier " + QuoteForMessage(identifier));
    FOut += identifier;
  }

  void WriteSet(const std::vector<std::string>& elements) {
    FOut += '[';
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const std::string& element = elements[i];
      if (!IsFormIdentifier(element, true) && !IsIntegerLiteral(element))
        Fail("Invalid set element " + QuoteForMessage(element));
      if (i > 0) FOut += ", ";
      FOut += element;
    }
    FOut += ']';
  }

  void WriteList(const std::vector<TFormValue>& items, int indent) {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    FOut += '(';
    for (const TFormValue& item : items) {
      BreakLine(indent + 2);
      WriteValue(item, indent + 2);
    }
    FOut += ')';
  }

  void WriteCollection(const std::vector<std::vector<TFormProperty>>& items, int indent) {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    FOut += '<';
    for (const std::vector<TFormProperty>& properties : items) {
      BreakLine(indent + 2);
      FOut += "item";
      for (const TFormProperty& property : properties) {
        BreakLine(indent + 4);
        WriteProperty(property, indent + 4);
      }
      BreakLine(indent + 2);
      FOut += "end";
    }
    FOut += '>';
  }

  void WriteBinary(const std::vector<std::uint8_t>& bytes, int indent) {
    FOut += '{';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (i % BinaryBytesPerLine == 0) BreakLine(indent + 2);
      FOut += HexDigitChar(bytes[i] >> 4);
      FOut += HexDigitChar(bytes[i]);
    }
    FOut += '}';
  }

  // Long strings go in pieces of 64 bytes, one a line, joined with +. A piece
  // ends early rather than split a character.
  void WriteString(std::string_view text, int indent) {
    if (text.empty()) {
      FOut += "''";
      return;
    }
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t length = WholeCharactersWithin(text.substr(start), StringPieceLength);
      if (start > 0) {
        FOut += " +";
        BreakLine(indent + 2);
      }
      AppendQuotedString(FOut, text.substr(start, length));
      start += length;
    }
  }

  std::string_view FLineBreak;
  std::string FOut;
  int FDepth = 0;
};

}  // namespace

TFormObject ParseFormText(std::string_view text) { return TFormTextParser(text).ParseForm(); }

std::string FormToText(const TFormObject& root, TTextLineBreak lineBreak) {
  return TFormTextWriter(lineBreak).Write(root);
}

}  // namespace vcl
