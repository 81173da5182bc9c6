#pragma once
// The classic binary form format: "TPF0", then the root object with its
// properties and children, each value behind a one-byte tag.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FormDescription.h"
#include "platform/core/FormEvents.h"

namespace vcl {

// Raises EWriteError for what the format cannot hold: a name or identifier
// longer than 255 bytes, an empty class, property or set element name, a
// class name of 240 bytes or more on an object without a prefix (its length
// byte would read as one), nesting deeper than MaxFormNesting.
std::vector<std::uint8_t> FormToBinary(const TFormObject& root);

// Reads exactly one form: raises EReadError with the byte offset and what is
// wrong on a bad signature, an unknown tag, a length beyond the data, nesting
// deeper than MaxFormNesting or bytes after the root object. Offsets count
// from `offset`, where the data starts in the file it came from.
TFormObject ParseFormBinary(std::span<const std::uint8_t> data, std::size_t offset = 0);

// Reads the data as ParseFormBinary does, handing each part to the sink as it
// is read; the sink has received the whole form only if no error is raised.
void ReadFormBinary(std::span<const std::uint8_t> data, TFormSink& sink, std::size_t offset = 0);

// Appends the signature and then the binary image of the events it receives
// to `out`, choosing the tags FormToBinary chooses and raising its errors.
class TFormBinaryWriter final : public TFormSink {
public:
  explicit TFormBinaryWriter(std::vector<std::uint8_t>& out);

  // The class of the first object written, which names the form's resource.
  const std::string& RootClassName() const { return FRootClassName; }

  void BeginObject(const TFormObjectHeader& header) override;
  void EndProperties() override;
  void EndObject() override;
  void Property(std::string_view name, int line) override;

  void Nil() override;
  void Integer(std::int64_t value) override;
  void Float(long double value) override;
  void String(std::string_view text) override;
  void Ident(std::string_view text) override;
  void Boolean(bool value) override;
  void Binary(std::span<const std::uint8_t> bytes) override;
  void BeginSet() override;
  void SetElement(std::string_view element) override;
  void EndSet() override;
  void BeginList() override;
  void EndList() override;
  void BeginCollection() override;
  void BeginItem() override;
  void EndItem() override;
  void EndCollection() override;

private:
  void BeginLevel();
  void WriteByte(std::uint8_t byte) { FOut.push_back(byte); }
  void WriteLittleEndian(std::uint64_t value, int size);
  void WriteBytes(std::string_view bytes);
  void WriteShortString(std::string_view text, std::string_view what);
  void WriteCount(std::size_t count, std::string_view what);
  bool WritePrefix(const TFormObjectHeader& header);

  std::vector<std::uint8_t>& FOut;
  std::string FRootClassName;
  int FDepth = 0;  // objects, lists and collections, for MaxFormNesting
};

// The 80-bit x87 extended format, little-endian, converted by arithmetic
// rather than by copying memory, so the result is the same wherever long
// double has another layout.
using TExtendedBytes = std::array<std::uint8_t, 10>;
TExtendedBytes ExtendedToBytes(long double value);
long double ExtendedFromBytes(const TExtendedBytes& bytes);

}  // namespace vcl
