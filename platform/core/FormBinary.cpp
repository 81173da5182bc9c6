#include "platform/core/FormBinary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/FormNames.h"
#include "platform/core/Utf8.h"

namespace vcl {

namespace {

enum TValueTag : std::uint8_t {
  vaNull = 0x00,
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaExtended = 0x05,
  vaString = 0x06,
  vaIdent = 0x07,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaBinary = 0x0A,
  vaSet = 0x0B,
  vaLString = 0x0C,
  vaNil = 0x0D,
  vaCollection = 0x0E,
  vaSingle = 0x0F,
  vaCurrency = 0x10,
  vaDate = 0x11,
  vaWString = 0x12,
  vaInt64 = 0x13,
};

constexpr std::array<std::uint8_t, 4> FormSignature = {'T', 'P', 'F', '0'};

// The object prefix: F0 | flags, written only when a flag is set.
constexpr std::uint8_t PrefixMarker = 0xF0;
constexpr std::uint8_t ffInherited = 0x01;
constexpr std::uint8_t ffChildPos = 0x02;
constexpr std::uint8_t ffInline = 0x04;

constexpr std::size_t MaxShortString = 255;
// A class name's length byte at F0 or above would read as a prefix, unless a
// prefix has already been read.
constexpr std::size_t MaxUnprefixedClassName = PrefixMarker - 1;

constexpr int ExtendedBias = 16383;
constexpr int ExtendedMaxExponent = 0x7FFF;
constexpr int MantissaBits = 64;
// A subnormal extended is its mantissa times 2^-16445.
constexpr int SubnormalScale = ExtendedBias - 1 + MantissaBits - 1;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::int64_t CurrencyScale = 10000;

// ---------------------------------------------------------------- writer

class TBinaryFormWriter {
public:
  std::vector<std::uint8_t> Write(const TFormObject& root) {
    FOut.assign(FormSignature.begin(), FormSignature.end());
    WriteObject(root);
    return std::move(FOut);
  }

private:
  [[noreturn]] static void Fail(const std::string& message) { throw EWriteError(message); }

  void CheckNesting(const TFormNestingLevel& level) const {
    if (level.TooDeep()) Fail(TFormNestingLevel::TooDeepMessage());
  }

  void WriteByte(std::uint8_t byte) { FOut.push_back(byte); }

  void WriteLittleEndian(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) WriteByte(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  void WriteBytes(std::string_view bytes) { FOut.insert(FOut.end(), bytes.begin(), bytes.end()); }

  void WriteShortString(std::string_view text, std::string_view what) {
    if (text.size() > MaxShortString)
      Fail(std::string(what) + " longer than 255 bytes: " + QuoteForMessage(text));
    WriteByte(static_cast<std::uint8_t>(text.size()));
    WriteBytes(text);
  }

  void WriteCount(std::size_t count, std::string_view what) {
    if (count > std::numeric_limits<std::uint32_t>::max())
      Fail(std::string(what) + " of " + std::to_string(count) + " bytes is too long for the format");
    WriteLittleEndian(count, 4);
  }

  void WriteObject(const TFormObject& object) {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    const bool prefixed = WritePrefix(object);
    if (object.className.empty()) Fail("Object " + QuoteForMessage(object.name) + " has no class name");
    if (!prefixed && object.className.size() > MaxUnprefixedClassName)
      Fail("Class name longer than 239 bytes: " + QuoteForMessage(object.className));
    WriteShortString(object.className, "Class name");
    WriteShortString(object.name, "Object name");
    WriteProperties(object.properties);
    for (const TFormObject& child : object.children) WriteObject(child);
    WriteByte(vaNull);
  }

  // Whether a prefix was written.
  bool WritePrefix(const TFormObject& object) {
    std::uint8_t flags = object.childPos ? ffChildPos : 0;
    if (object.kind == TObjectKind::Inherited) flags |= ffInherited;
    if (object.kind == TObjectKind::Inline) flags |= ffInline;
    if (flags == 0) return false;
    WriteByte(PrefixMarker | flags);
    if (object.childPos) WriteInteger(*object.childPos);
    return true;
  }

  void WriteProperties(const std::vector<TFormProperty>& properties) {
    for (const TFormProperty& property : properties) {
      // An empty name would read as the end of the properties.
      if (property.name.empty()) Fail("Empty property name");
      WriteShortString(property.name, "Property name");
      WriteValue(property.value);
    }
    WriteByte(vaNull);
  }

  void WriteValue(const TFormValue& value) {
    switch (value.kind) {
      case TValueKind::Nil: WriteByte(vaNil); break;
      case TValueKind::Integer: WriteInteger(value.integer); break;
      case TValueKind::Float: WriteFloat(value.real); break;
      case TValueKind::String: WriteString(value.text); break;
      case TValueKind::Ident:
        WriteByte(vaIdent);
        WriteShortString(value.text, "Identifier");
        break;
      case TValueKind::Boolean: WriteByte(value.boolean ? vaTrue : vaFalse); break;
      case TValueKind::Set: WriteSet(value.set); break;
      case TValueKind::List: WriteList(value.list); break;
      case TValueKind::Binary: WriteBinary(value.binary); break;
      case TValueKind::Collection: WriteCollection(value.collection); break;
    }
  }

  // Always the smallest size that holds the value.
  void WriteInteger(std::int64_t value) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
      WriteByte(vaInt8);
      WriteLittleEndian(static_cast<std::uint64_t>(value), 1);
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
      WriteByte(vaInt16);
      WriteLittleEndian(static_cast<std::uint64_t>(value), 2);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
      WriteByte(vaInt32);
      WriteLittleEndian(static_cast<std::uint64_t>(value), 4);
    } else {
      WriteByte(vaInt64);
      WriteLittleEndian(static_cast<std::uint64_t>(value), 8);
    }
  }

  void WriteFloat(long double value) {
    WriteByte(vaExtended);
    const TExtendedBytes bytes = ExtendedToBytes(value);
    FOut.insert(FOut.end(), bytes.begin(), bytes.end());
  }

  void WriteString(const std::string& text) {
    if (text.size() <= MaxShortString) {
      WriteByte(vaString);
      WriteShortString(text, "String");
    } else {
      WriteByte(vaLString);
      WriteCount(text.size(), "String");
      WriteBytes(text);
    }
  }

  void WriteSet(const std::vector<std::string>& elements) {
    WriteByte(vaSet);
    for (const std::string& element : elements) {
      // An empty name would read as the end of the set.
      if (element.empty()) Fail("Empty set element");
      WriteShortString(element, "Set element");
    }
    WriteByte(vaNull);
  }

  void WriteList(const std::vector<TFormValue>& items) {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    WriteByte(vaList);
    for (const TFormValue& item : items) WriteValue(item);
    WriteByte(vaNull);
  }

  void WriteBinary(const std::vector<std::uint8_t>& bytes) {
    WriteByte(vaBinary);
    WriteCount(bytes.size(), "Binary data");
    FOut.insert(FOut.end(), bytes.begin(), bytes.end());
  }

  void WriteCollection(const std::vector<std::vector<TFormProperty>>& items) {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    WriteByte(vaCollection);
    for (const std::vector<TFormProperty>& properties : items) {
      WriteByte(vaList);
      WriteProperties(properties);
    }
    WriteByte(vaNull);
  }

  std::vector<std::uint8_t> FOut;
  int FDepth = 0;
};

// ---------------------------------------------------------------- reader

class TBinaryFormReader {
public:
  TBinaryFormReader(std::span<const std::uint8_t> data, std::size_t offset) : FData(data), FOffset(offset) {}

  TFormObject Read() {
    ReadSignature();
    TFormObject root = ReadObject();
    if (FPos != FData.size()) Fail("Unexpected data after the root object", FPos);
    return root;
  }

private:
  [[noreturn]] void Fail(const std::string& what, std::size_t offset) const {
    throw EReadError(what + " at offset " + std::to_string(FOffset + offset));
  }

  void CheckNesting(const TFormNestingLevel& level) const {
    if (level.TooDeep()) Fail(TFormNestingLevel::TooDeepMessage(), FPos);
  }

  std::size_t Remaining() const { return FData.size() - FPos; }

  void Need(std::size_t count, std::string_view what) const {
    if (count > Remaining()) Fail("Unexpected end of data in " + std::string(what), FPos);
  }

  std::uint8_t PeekByte(std::string_view what) const {
    Need(1, what);
    return FData[FPos];
  }

  std::uint8_t ReadByte(std::string_view what) {
    Need(1, what);
    return FData[FPos++];
  }

  std::uint64_t ReadLittleEndian(int size, std::string_view what) {
    Need(static_cast<std::size_t>(size), what);
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t{FData[FPos++]} << (8 * i);
    return value;
  }

  std::span<const std::uint8_t> ReadBytes(std::size_t count, std::string_view what) {
    Need(count, what);
    const auto bytes = FData.subspan(FPos, count);
    FPos += count;
    return bytes;
  }

  std::string ReadShortString(std::string_view what) {
    const auto bytes = ReadBytes(ReadByte(what), what);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  // A 4-byte count of units of unitSize bytes, checked against the data left
  // before anything is allocated for it.
  std::size_t ReadCount(std::size_t unitSize, std::string_view what) {
    const std::size_t at = FPos;
    const auto count = static_cast<std::size_t>(ReadLittleEndian(4, what));
    if (count > Remaining() / unitSize)
      Fail("Length " + std::to_string(count) + " of " + std::string(what) + " exceeds the " +
               std::to_string(Remaining()) + " bytes left",
           at);
    return count;
  }

  void ReadSignature() {
    Need(FormSignature.size(), "the signature");
    if (!std::equal(FormSignature.begin(), FormSignature.end(), FData.begin()))
      Fail("Invalid signature (expected 'TPF0')", 0);
    FPos = FormSignature.size();
  }

  TFormObject ReadObject() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    TFormObject object;
    ReadPrefix(object);
    const std::size_t classAt = FPos;
    object.className = ReadShortString("a class name");
    if (object.className.empty()) Fail("Missing class name", classAt);
    object.name = ReadShortString("an object name");
    object.properties = ReadProperties();
    while (PeekByte("the children") != vaNull) object.children.push_back(ReadObject());
    ++FPos;
    return object;
  }

  void ReadPrefix(TFormObject& object) {
    const std::uint8_t prefix = PeekByte("an object");
    if ((prefix & PrefixMarker) != PrefixMarker) return;
    const std::size_t at = FPos++;
    const auto flags = static_cast<std::uint8_t>(prefix & ~PrefixMarker);
    const bool inherited = flags & ffInherited;
    const bool isInline = flags & ffInline;
    if ((flags & ~(ffInherited | ffChildPos | ffInline)) != 0 || (inherited && isInline))
      Fail("Invalid object prefix " + HexByteText(prefix), at);
    if (inherited) object.kind = TObjectKind::Inherited;
    if (isInline) object.kind = TObjectKind::Inline;
    if (flags & ffChildPos) object.childPos = ReadChildPosition();
  }

  int ReadChildPosition() {
    const std::size_t at = FPos;
    const std::uint8_t tag = ReadByte("a child position");
    if (!IsIntegerTag(tag)) Fail("Expected an integer child position but found tag " + HexByteText(tag), at);
    const std::int64_t position = ReadIntegerPayload(tag);
    if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max())
      Fail("Child position " + std::to_string(position) + " out of range", at);
    return static_cast<int>(position);
  }

  std::vector<TFormProperty> ReadProperties() {
    std::vector<TFormProperty> properties;
    while (PeekByte("a property name") != vaNull) {
      // Most objects have a handful of properties: one allocation, not four.
      if (properties.empty()) properties.reserve(8);
      TFormProperty& property = properties.emplace_back();
      property.name = ReadShortString("a property name");
      property.value = ReadValue();
    }
    ++FPos;
    return properties;
  }

  static bool IsIntegerTag(std::uint8_t tag) {
    return tag == vaInt8 || tag == vaInt16 || tag == vaInt32 || tag == vaInt64;
  }

  std::int64_t ReadIntegerPayload(std::uint8_t tag) {
    switch (tag) {
      case vaInt8: return static_cast<std::int8_t>(ReadLittleEndian(1, "an integer"));
      case vaInt16: return static_cast<std::int16_t>(ReadLittleEndian(2, "an integer"));
      case vaInt32: return static_cast<std::int32_t>(ReadLittleEndian(4, "an integer"));
      default: return static_cast<std::int64_t>(ReadLittleEndian(8, "an integer"));
    }
  }

  TFormValue ReadValue() {
    const std::size_t at = FPos;
    const std::uint8_t tag = ReadByte("a value");
    switch (tag) {
      case vaList: return ReadList();
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64: return TFormValue::Integer(ReadIntegerPayload(tag));
      case vaExtended: return TFormValue::Float(ReadExtended());
      case vaString: return TFormValue::String(ReadShortString("a string"));
      case vaIdent: return TFormValue::Ident(ReadShortString("an identifier"));
      case vaFalse: return TFormValue::Boolean(false);
      case vaTrue: return TFormValue::Boolean(true);
      case vaBinary: return ReadBinary();
      case vaSet: return ReadSet();
      case vaLString: return ReadLongString();
      case vaNil: return TFormValue::Nil();
      case vaCollection: return ReadCollection();
      case vaSingle:
        return TFormValue::Float(std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4, "a single"))));
      case vaCurrency:
        return TFormValue::Float(static_cast<long double>(static_cast<std::int64_t>(ReadLittleEndian(8, "a currency"))) /
                                 CurrencyScale);
      case vaDate: return TFormValue::Float(std::bit_cast<double>(ReadLittleEndian(8, "a date")));
      case vaWString: return ReadWideString(at);
      case vaNull: Fail("Expected a value but found the end marker $00", at);
      default: Fail("Unknown value tag " + HexByteText(tag), at);
    }
  }

  long double ReadExtended() {
    TExtendedBytes bytes;
    const auto payload = ReadBytes(bytes.size(), "an extended float");
    std::copy(payload.begin(), payload.end(), bytes.begin());
    return ExtendedFromBytes(bytes);
  }

  TFormValue ReadBinary() {
    const auto bytes = ReadBytes(ReadCount(1, "binary data"), "binary data");
    return TFormValue::Binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }

  TFormValue ReadLongString() {
    const auto bytes = ReadBytes(ReadCount(1, "a long string"), "a long string");
    return TFormValue::String(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  TFormValue ReadWideString(std::size_t at) {
    const std::size_t units = ReadCount(2, "a wide string");
    std::string text;
    for (std::size_t i = 0; i < units; ++i) {
      char32_t code = static_cast<char32_t>(ReadLittleEndian(2, "a wide string"));
      if (IsHighSurrogate(code) && i + 1 < units) {
        const auto low = static_cast<char32_t>(ReadLittleEndian(2, "a wide string"));
        if (!IsLowSurrogate(low)) Fail("Invalid UTF-16 in a wide string", at);
        code = CombineSurrogates(code, low);
        ++i;
      }
      if (IsSurrogate(code)) Fail("Invalid UTF-16 in a wide string", at);
      AppendUtf8(text, code);
    }
    return TFormValue::String(std::move(text));
  }

  TFormValue ReadSet() {
    std::vector<std::string> elements;
    for (std::string element = ReadShortString("a set"); !element.empty(); element = ReadShortString("a set"))
      elements.push_back(std::move(element));
    return TFormValue::Set(std::move(elements));
  }

  TFormValue ReadList() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    std::vector<TFormValue> items;
    while (PeekByte("a list") != vaNull) items.push_back(ReadValue());
    ++FPos;
    return TFormValue::List(std::move(items));
  }

  TFormValue ReadCollection() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    std::vector<std::vector<TFormProperty>> items;
    while (PeekByte("a collection") != vaNull) {
      const std::size_t at = FPos;
      const std::uint8_t tag = ReadByte("a collection");
      if (tag != vaList) Fail("Expected a collection item ($01) but found " + HexByteText(tag), at);
      items.push_back(ReadProperties());
    }
    ++FPos;
    return TFormValue::Collection(std::move(items));
  }

  std::span<const std::uint8_t> FData;
  std::size_t FOffset;  // where FData starts in its file
  std::size_t FPos = 0;
  int FDepth = 0;
};

}  // namespace

std::vector<std::uint8_t> FormToBinary(const TFormObject& root) { return TBinaryFormWriter().Write(root); }

TFormObject ParseFormBinary(std::span<const std::uint8_t> data, std::size_t offset) {
  return TBinaryFormReader(data, offset).Read();
}

// Layout: 64-bit mantissa with an explicit integer bit, then 15 bits of
// exponent (bias 16383) and the sign, all little-endian.
TExtendedBytes ExtendedToBytes(long double value) {
  std::uint16_t signAndExponent = std::signbit(value) ? 0x8000 : 0;
  std::uint64_t mantissa = 0;
  const long double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    signAndExponent |= ExtendedMaxExponent;
    mantissa = IntegerBit | (IntegerBit >> 1);  // a quiet NaN
  } else if (std::isinf(value)) {
    signAndExponent |= ExtendedMaxExponent;
    mantissa = IntegerBit;
  } else if (magnitude != 0) {
    int exponent = 0;
    const long double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
    const int biased = exponent - 1 + ExtendedBias;
    if (biased >= ExtendedMaxExponent) {  // only where long double has a wider range
      signAndExponent |= ExtendedMaxExponent;
      mantissa = IntegerBit;
    } else if (biased <= 0) {
      mantissa = static_cast<std::uint64_t>(std::ldexp(magnitude, SubnormalScale));
    } else {
      signAndExponent |= static_cast<std::uint16_t>(biased);
      mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits));
    }
  }
  TExtendedBytes bytes{};
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  bytes[8] = static_cast<std::uint8_t>(signAndExponent);
  bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
  return bytes;
}

long double ExtendedFromBytes(const TExtendedBytes& bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= std::uint64_t{bytes[i]} << (8 * i);
  const int signAndExponent = bytes[8] | bytes[9] << 8;
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = signAndExponent & ExtendedMaxExponent;
  long double magnitude = 0;
  if (exponent == ExtendedMaxExponent) {
    magnitude = (mantissa & ~IntegerBit) == 0 ? std::numeric_limits<long double>::infinity()
                                               : std::numeric_limits<long double>::quiet_NaN();
  } else if (exponent == 0) {
    magnitude = std::ldexp(static_cast<long double>(mantissa), -SubnormalScale);
  } else {
    magnitude = std::ldexp(static_cast<long double>(mantissa), exponent - ExtendedBias - (MantissaBits - 1));
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace vcl
