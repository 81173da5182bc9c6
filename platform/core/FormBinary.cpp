/*
 * Reads and writes the binary form image: a signature, then one root object made of an optional
 * prefix, class and object names, properties closed by a zero byte, then child objects closed by
 * another zero byte. The reader walks the bytes recursively and reports each piece, in order, to a
 * TFormSink; ParseFormBinary gives it a TFormTreeBuilder to get a tree back. The writer has a
 * method for each of those calls and appends the matching bytes to a caller's vector. The reader
 * accepts more value tags than the writer emits, since every float is written as an extended. Both
 * count nesting levels and stop beyond MaxFormNesting.
 */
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

// One byte before each value says how its payload is stored; the value of vaNull also ends
// properties, children, lists, sets and collections.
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

// Every image starts with these four bytes: the reader checks them at position 0, and the writer's
// constructor emits them.
constexpr std::array<std::uint8_t, 4> FormSignature = {'T', 'P', 'F', '0'};

// The object prefix: F0 | flags, written only when a flag is set.
constexpr std::uint8_t PrefixMarker = 0xF0;
// Flag bits in the low nibble of the prefix byte; inherited and inline exclude each other, and a
// child position follows the prefix as a tagged integer.
constexpr std::uint8_t ffInherited = 0x01;
constexpr std::uint8_t ffChildPos = 0x02;
constexpr std::uint8_t ffInline = 0x04;

// The most a one-byte length can count: longer strings take the long form, longer names are
// refused.
constexpr std::size_t MaxShortString = 255;
// A class name's length byte at F0 or above would read as a prefix, unless a
// prefix has already been read.
constexpr std::size_t MaxUnprefixedClassName = PrefixMarker - 1;

constexpr int ExtendedBias = 16383;
// The all-ones exponent that marks infinities and NaNs, and also the mask for the 15 exponent
// bits.
constexpr int ExtendedMaxExponent = 0x7FFF;
constexpr int MantissaBits = 64;
// A subnormal extended is its mantissa times 2^-16445.
constexpr int SubnormalScale = ExtendedBias - 1 + MantissaBits - 1;
// The explicit integer bit that a normal extended mantissa has set; 1.0 has exactly this mantissa.
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
// Currency is a 64-bit integer counting ten-thousandths: a stored 12345 reads as 1.2345.
constexpr std::int64_t CurrencyScale = 10000;

[[noreturn]] void FailWrite(const std::string& message) { throw EWriteError(message); }

// ---------------------------------------------------------------- reader

class TBinaryFormReader {
public:
  TBinaryFormReader(std::span<const std::uint8_t> data, std::size_t offset, TFormSink& sink)
      : FData(data), FOffset(offset), FSink(sink) {}

  // The span must hold exactly one form: bytes after the root's closing zero fail rather than
  // being ignored.
  void Read() {
    ReadSignature();
    ReadObject();
    if (FPos != FData.size()) Fail("Unexpected data after the root object", FPos);
  }

private:
  // Messages add FOffset, so positions count from the start of the file: a fault 10 bytes into
  // data that starts at file offset 100 is reported at 110.
  [[noreturn]] void Fail(const std::string& what, std::size_t offset) const {
    throw EReadError(what + " at offset " + std::to_string(FOffset + offset));
  }

  // Called right after a level is made and before any byte of the nested object, list or
  // collection is read, so an over-deep image fails before recursing further.
  void CheckNesting(const TFormNestingLevel& level) const {
    if (level.TooDeep()) Fail(TFormNestingLevel::TooDeepMessage(), FPos);
  }

  // Cannot underflow, because every advance of FPos is preceded by Need or PeekByte.
  std::size_t Remaining() const { return FData.size() - FPos; }

  // Asked for every byte read: the failure is out of line, so this inlines.
  void Need(std::size_t count, std::string_view what) const {
    if (count > Remaining()) [[unlikely]] FailAtEnd(what);
  }

  [[noreturn]] [[gnu::noinline]] void FailAtEnd(std::string_view what) const {
    Fail("Unexpected end of data in " + std::string(what), FPos);
  }

  std::uint8_t PeekByte(std::string_view what) const {
    Need(1, what);
    return FData[FPos];
  }

  std::uint8_t ReadByte(std::string_view what) {
    Need(1, what);
    return FData[FPos++];
  }

  // Assembles size bytes, least significant first; callers narrow or sign-extend the result.
  std::uint64_t ReadLittleEndian(int size, std::string_view what) {
    Need(static_cast<std::size_t>(size), what);
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t{FData[FPos++]} << (8 * i);
    return value;
  }

  // The span points into the caller's data, not a copy.
  std::span<const std::uint8_t> ReadBytes(std::size_t count, std::string_view what) {
    Need(count, what);
    const auto bytes = FData.subspan(FPos, count);
    FPos += count;
    return bytes;
  }

  static std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }

  // A view into the data, which outlives the read.
  std::string_view ReadShortString(std::string_view what) { return AsText(ReadBytes(ReadByte(what), what)); }

  // A 4-byte count of units of unitSize bytes, checked against the data left
  // before anything is allocated for it.
  std::size_t ReadCount(std::size_t unitSize, std::string_view what) {
    // Kept so a failure points at the length field rather than past it.
    const std::size_t at = FPos;
    const auto count = static_cast<std::size_t>(ReadLittleEndian(4, what));
    // Divides rather than multiplies, so a huge count cannot overflow: a wide string of 3 units
    // with 5 bytes left fails, since 5 / 2 is 2.
    if (count > Remaining() / unitSize)
      Fail("Length " + std::to_string(count) + " of " + std::string(what) + " exceeds the " +
               std::to_string(Remaining()) + " bytes left",
           at);
    return count;
  }

  void ReadSignature() {
    Need(FormSignature.size(), "the signature");
    // Compares from the start of the span, so the signature must be at position 0; Need has
    // already made sure four bytes exist.
    if (!std::equal(FormSignature.begin(), FormSignature.end(), FData.begin()))
      Fail("Invalid signature (expected 'TPF0')", 0);
    FPos = FormSignature.size();
  }

  // Reports BeginObject only once the header is complete, then the properties, EndProperties, each
  // child in turn and EndObject.
  void ReadObject() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    TFormObjectHeader header;
    ReadPrefix(header);
    const std::size_t classAt = FPos;
    header.className = ReadShortString("a class name");
    // A zero length byte cannot be a class name, so an empty class fails at its length byte.
    if (header.className.empty()) Fail("Missing class name", classAt);
    // Only a flagless prefix lets a plain object's class name start with a
    // length from F0 up; the writer puts a prefix only for a flag, so it could
    // not give such an object back.
    if (header.kind == TObjectKind::Object && !header.childPos && header.className.size() > MaxUnprefixedClassName)
      Fail("Class name longer than 239 bytes without a prefix flag", classAt);
    // The object name may be empty; only the class name is required.
    header.name = ReadShortString("an object name");
    FSink.BeginObject(header);
    ReadProperties();
    FSink.EndProperties();
    while (PeekByte("the children") != vaNull) ReadObject();
    // Skips the zero byte that ends the children.
    ++FPos;
    FSink.EndObject();
  }

  void ReadPrefix(TFormObjectHeader& header) {
    const std::uint8_t prefix = PeekByte("an object");
    // Any byte with all four high bits set is a prefix; a lower byte is the class name's length
    // and is left unread.
    if ((prefix & PrefixMarker) != PrefixMarker) return;
    const std::size_t at = FPos++;
    const auto flags = static_cast<std::uint8_t>(prefix & ~PrefixMarker);
    const bool inherited = flags & ffInherited;
    const bool isInline = flags & ffInline;
    // Only the three known flags may appear, and inherited with inline is refused, since kind
    // holds only one.
    if ((flags & ~(ffInherited | ffChildPos | ffInline)) != 0 || (inherited && isInline))
      Fail("Invalid object prefix " + HexByteText(prefix), at);
    if (inherited) header.kind = TObjectKind::Inherited;
    if (isInline) header.kind = TObjectKind::Inline;
    // The child position comes right after the prefix byte and before the class name, as
    // WritePrefix puts it.
    if (flags & ffChildPos) header.childPos = ReadChildPosition();
  }

  int ReadChildPosition() {
    const std::size_t at = FPos;
    const std::uint8_t tag = ReadByte("a child position");
    if (!IsIntegerTag(tag)) Fail("Expected an integer child position but found tag " + HexByteText(tag), at);
    const std::int64_t position = ReadIntegerPayload(tag);
    // The position is a full tagged integer, possibly 64 bits wide, so anything outside int fails
    // instead of being truncated.
    if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max())
      Fail("Child position " + std::to_string(position) + " out of range", at);
    return static_cast<int>(position);
  }

  // Up to and including the 00 that ends them.
  void ReadProperties() {
    // Each property is a name followed by exactly one value; a zero byte where a name would start
    // ends them.
    while (PeekByte("a property name") != vaNull) {
      FSink.Property(ReadShortString("a property name"), 0);
      ReadValue();
    }
    ++FPos;
  }

  static bool IsIntegerTag(std::uint8_t tag) {
    return tag == vaInt8 || tag == vaInt16 || tag == vaInt32 || tag == vaInt64;
  }

  // Sign-extends by casting to the signed type of that width: FF under vaInt8 gives -1. Callers
  // pass only integer tags, so the default case is vaInt64.
  std::int64_t ReadIntegerPayload(std::uint8_t tag) {
    switch (tag) {
      case vaInt8: return static_cast<std::int8_t>(ReadLittleEndian(1, "an integer"));
      case vaInt16: return static_cast<std::int16_t>(ReadLittleEndian(2, "an integer"));
      case vaInt32: return static_cast<std::int32_t>(ReadLittleEndian(4, "an integer"));
      default: return static_cast<std::int64_t>(ReadLittleEndian(8, "an integer"));
    }
  }

  void ReadValue() {
    const std::size_t at = FPos;
    // Errors point at the tag byte, the start of the value.
    const std::uint8_t tag = ReadByte("a value");
    switch (tag) {
      case vaList: return ReadList();
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64: return FSink.Integer(ReadIntegerPayload(tag));
      case vaExtended: return FSink.Float(ReadExtended());
      case vaString: return FSink.String(ReadShortString("a string"));
      case vaIdent: return FSink.Ident(ReadShortString("an identifier"));
      case vaFalse: return FSink.Boolean(false);
      case vaTrue: return FSink.Boolean(true);
      // Binary and long-string lengths are 4-byte counts, checked against the remaining data
      // before the bytes are taken.
      case vaBinary: return FSink.Binary(ReadBytes(ReadCount(1, "binary data"), "binary data"));
      case vaSet: return ReadSet();
      case vaLString: return FSink.String(AsText(ReadBytes(ReadCount(1, "a long string"), "a long string")));
      case vaNil: return FSink.Nil();
      case vaCollection: return ReadCollection();
      case vaSingle:
        // Singles and dates are raw bits reinterpreted as float or double, and currency is a
        // scaled integer; all of them reach the sink as Float, just like an extended.
        return FSink.Float(std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4, "a single"))));
      case vaCurrency:
        return FSink.Float(static_cast<long double>(static_cast<std::int64_t>(ReadLittleEndian(8, "a currency"))) /
                           CurrencyScale);
      case vaDate: return FSink.Float(std::bit_cast<double>(ReadLittleEndian(8, "a date")));
      case vaWString: return ReadWideString(at);
      // Fail never returns, so neither case falls through; a zero byte here is a property name
      // with no value.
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

  // The count is in 2-byte units, so a surrogate pair counts as two. A high surrogate followed by
  // a low one becomes one code point; a lone surrogate of either kind, including a high one in the
  // last unit, fails.
  void ReadWideString(std::size_t at) {
    const std::size_t units = ReadCount(2, "a wide string");
    FWide.clear();
    for (std::size_t i = 0; i < units; ++i) {
      char32_t code = static_cast<char32_t>(ReadLittleEndian(2, "a wide string"));
      if (IsHighSurrogate(code) && i + 1 < units) {
        const auto low = static_cast<char32_t>(ReadLittleEndian(2, "a wide string"));
        if (!IsLowSurrogate(low)) Fail("Invalid UTF-16 in a wide string", at);
        code = CombineSurrogates(code, low);
        ++i;
      }
      if (IsSurrogate(code)) Fail("Invalid UTF-16 in a wide string", at);
      AppendUtf8(FWide, code);
    }
    FSink.String(FWide);
  }

  // Elements are short strings up to an empty one, the single zero byte that EndSet writes.
  void ReadSet() {
    FSink.BeginSet();
    for (std::string_view element = ReadShortString("a set"); !element.empty(); element = ReadShortString("a set"))
      FSink.SetElement(element);
    FSink.EndSet();
  }

  // Values follow one another without names until a zero byte, and may themselves be lists or
  // collections.
  void ReadList() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    FSink.BeginList();
    while (PeekByte("a list") != vaNull) ReadValue();
    ++FPos;
    FSink.EndList();
  }

  // Each item must open with vaList and holds properties closed by their own zero byte; a further
  // zero byte ends the collection.
  void ReadCollection() {
    TFormNestingLevel level(FDepth);
    CheckNesting(level);
    FSink.BeginCollection();
    while (PeekByte("a collection") != vaNull) {
      const std::size_t at = FPos;
      const std::uint8_t tag = ReadByte("a collection");
      if (tag != vaList) Fail("Expected a collection item ($01) but found " + HexByteText(tag), at);
      FSink.BeginItem();
      ReadProperties();
      FSink.EndItem();
    }
    ++FPos;
    FSink.EndCollection();
  }

  std::span<const std::uint8_t> FData;
  std::size_t FOffset;  // where FData starts in its file
  TFormSink& FSink;
  std::size_t FPos = 0;
  int FDepth = 0;
  std::string FWide;  // a wide string as UTF-8, reused
};

}  // namespace

// The writer's constructor has put the signature into image before anything else is written.
std::vector<std::uint8_t> FormToBinary(const TFormObject& root) {
  std::vector<std::uint8_t> image;
  TFormBinaryWriter writer(image);
  EmitForm(root, writer);
  return image;
}

// offset only shifts the positions given in error messages.
void ReadFormBinary(std::span<const std::uint8_t> data, TFormSink& sink, std::size_t offset) {
  TBinaryFormReader(data, offset, sink).Read();
}

TFormObject ParseFormBinary(std::span<const std::uint8_t> data, std::size_t offset) {
  TFormTreeBuilder tree;
  ReadFormBinary(data, tree, offset);
  return tree.TakeRoot();
}

// ---------------------------------------------------------------- writer

TFormBinaryWriter::TFormBinaryWriter(std::vector<std::uint8_t>& out) : FOut(out) {
  // Byte by byte: GCC 12 at -O3 takes a range insert into a new, empty image
  // for an overflow.
  for (const std::uint8_t byte : FormSignature) WriteByte(byte);
}

// Least significant byte first, matching the reader: 300 with size 2 gives 2C 01.
void TFormBinaryWriter::WriteLittleEndian(std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) WriteByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Through byte pointers, so the copy is one memmove rather than a loop.
void TFormBinaryWriter::WriteBytes(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  FOut.insert(FOut.end(), data, data + bytes.size());
}

void TFormBinaryWriter::WriteShortString(std::string_view text, std::string_view what) {
  // Longer text fails rather than being cut, since its length must fit in one byte.
  if (text.size() > MaxShortString) FailWrite(std::string(what) + " longer than 255 bytes: " + QuoteForMessage(text));
  WriteByte(static_cast<std::uint8_t>(text.size()));
  WriteBytes(text);
}

void TFormBinaryWriter::WriteCount(std::size_t count, std::string_view what) {
  // The count takes four bytes on disk, so anything above the largest 32-bit unsigned value is
  // refused.
  if (count > std::numeric_limits<std::uint32_t>::max())
    FailWrite(std::string(what) + " of " + std::to_string(count) + " bytes is too long for the format");
  WriteLittleEndian(count, 4);
}

void TFormBinaryWriter::BeginLevel() {
  // Increments before comparing, so the root is at depth 1; lists and collections count as levels
  // just like objects.
  if (++FDepth > MaxFormNesting) FailWrite(TFormNestingLevel::TooDeepMessage());
}

void TFormBinaryWriter::BeginObject(const TFormObjectHeader& header) {
  BeginLevel();
  // Remembers the class name of the first object opened, the root.
  if (FDepth == 1) FRootClassName = header.className;
  // The prefix goes before the class name, and whether there is one decides if a class name over
  // 239 bytes may follow, since its length byte would otherwise read back as a prefix.
  const bool prefixed = WritePrefix(header);
  if (header.className.empty()) FailWrite("Object " + QuoteForMessage(header.name) + " has no class name");
  if (!prefixed && header.className.size() > MaxUnprefixedClassName)
    FailWrite("Class name longer than 239 bytes: " + QuoteForMessage(header.className));
  WriteShortString(header.className, "Class name");
  WriteShortString(header.name, "Object name");
}

// Whether a prefix was written.
bool TFormBinaryWriter::WritePrefix(const TFormObjectHeader& header) {
  // A plain object with no child position gets no prefix at all.
  std::uint8_t flags = header.childPos ? ffChildPos : 0;
  if (header.kind == TObjectKind::Inherited) flags |= ffInherited;
  if (header.kind == TObjectKind::Inline) flags |= ffInline;
  if (flags == 0) return false;
  WriteByte(PrefixMarker | flags);
  // Written as a tagged integer in its smallest size, which is what ReadChildPosition expects.
  if (header.childPos) Integer(*header.childPos);
  return true;
}

void TFormBinaryWriter::EndProperties() { WriteByte(vaNull); }

void TFormBinaryWriter::EndObject() {
  // The zero byte that ends the children; EndProperties wrote the one before them.
  WriteByte(vaNull);
  --FDepth;
}

void TFormBinaryWriter::Property(std::string_view name, int) {
  // An empty name would read as the end of the properties.
  if (name.empty()) FailWrite("Empty property name");
  WriteShortString(name, "Property name");
}

void TFormBinaryWriter::Nil() { WriteByte(vaNil); }

// Always the smallest size that holds the value.
void TFormBinaryWriter::Integer(std::int64_t value) {
  // -1 becomes vaInt8 FF, 200 needs vaInt16 C8 00, and 70000 takes vaInt32.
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

// Every float is written as a 10-byte extended, so the single, currency and date tags are never
// produced.
void TFormBinaryWriter::Float(long double value) {
  WriteByte(vaExtended);
  const TExtendedBytes bytes = ExtendedToBytes(value);
  FOut.insert(FOut.end(), bytes.begin(), bytes.end());
}

void TFormBinaryWriter::String(std::string_view text) {
  // Up to 255 bytes the length fits in one byte; beyond that a 4-byte count follows vaLString.
  if (text.size() <= MaxShortString) {
    WriteByte(vaString);
    WriteShortString(text, "String");
  } else {
    WriteByte(vaLString);
    WriteCount(text.size(), "String");
    WriteBytes(text);
  }
}

// Identifiers have no long form, so one longer than 255 bytes fails.
void TFormBinaryWriter::Ident(std::string_view text) {
  WriteByte(vaIdent);
  WriteShortString(text, "Identifier");
}

void TFormBinaryWriter::Boolean(bool value) { WriteByte(value ? vaTrue : vaFalse); }

void TFormBinaryWriter::Binary(std::span<const std::uint8_t> bytes) {
  WriteByte(vaBinary);
  WriteCount(bytes.size(), "Binary data");
  FOut.insert(FOut.end(), bytes.begin(), bytes.end());
}

void TFormBinaryWriter::BeginSet() { WriteByte(vaSet); }

void TFormBinaryWriter::SetElement(std::string_view element) {
  // An empty name would read as the end of the set.
  if (element.empty()) FailWrite("Empty set element");
  WriteShortString(element, "Set element");
}

void TFormBinaryWriter::EndSet() { WriteByte(vaNull); }

void TFormBinaryWriter::BeginList() {
  BeginLevel();
  WriteByte(vaList);
}

void TFormBinaryWriter::EndList() {
  WriteByte(vaNull);
  --FDepth;
}

void TFormBinaryWriter::BeginCollection() {
  BeginLevel();
  WriteByte(vaCollection);
}

// Opens with vaList, which ReadCollection requires of each item.
void TFormBinaryWriter::BeginItem() { WriteByte(vaList); }

// The 00 that ends the item's properties.
void TFormBinaryWriter::EndItem() { WriteByte(vaNull); }

void TFormBinaryWriter::EndCollection() {
  WriteByte(vaNull);
  --FDepth;
}

// Layout: 64-bit mantissa with an explicit integer bit, then 15 bits of
// exponent (bias 16383) and the sign, all little-endian.
TExtendedBytes ExtendedToBytes(long double value) {
  // signbit keeps the sign of negative zero.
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
    // The extended exponent is one less than frexp's, since the integer bit sits at the top of the
    // mantissa: 1.0 gives fraction 0.5, exponent 1, biased 16383 and mantissa 0.5 * 2^64 = 2^63.
    const int biased = exponent - 1 + ExtendedBias;
    if (biased >= ExtendedMaxExponent) {  // only where long double has a wider range
      signAndExponent |= ExtendedMaxExponent;
      mantissa = IntegerBit;
    } else if (biased <= 0) {
      // Too small for a normal exponent: exponent stays 0 and the mantissa falls below the integer
      // bit.
      mantissa = static_cast<std::uint64_t>(std::ldexp(magnitude, SubnormalScale));
    } else {
      signAndExponent |= static_cast<std::uint16_t>(biased);
      // A fraction of at least 0.5 times 2^64 sets the integer bit and still fits in 64 bits.
      mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits));
    }
  }
  TExtendedBytes bytes{};
  // Mantissa bytes first, then sign and exponent in bytes 8 and 9, each low byte first.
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
    // An all-ones exponent is infinity when the bits below the integer bit are zero, otherwise a
    // NaN, whose payload is dropped.
    magnitude = (mantissa & ~IntegerBit) == 0 ? std::numeric_limits<long double>::infinity()
                                               : std::numeric_limits<long double>::quiet_NaN();
  } else if (exponent == 0) {
    magnitude = std::ldexp(static_cast<long double>(mantissa), -SubnormalScale);
  } else {
    // The integer bit is bit 63, so the scale also subtracts 63: mantissa 2^63 with exponent 16383
    // gives 1.
    magnitude = std::ldexp(static_cast<long double>(mantissa), exponent - ExtendedBias - (MantissaBits - 1));
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace vcl
