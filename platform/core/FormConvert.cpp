#include "platform/core/FormConvert.h"

#include <algorithm>
#include <array>
#include <limits>
#include <typeinfo>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormNames.h"
#include "platform/core/FormText.h"
#include "platform/core/Resources.h"

namespace vcl {

namespace {

// The header of a 16-bit resource: an ordinal type (FF) of 10, raw data.
constexpr std::uint8_t ResourceTypeMarker = 0xFF;
constexpr std::uint16_t RawDataResourceType = 10;
// Moveable, pure and discardable, as form resources are flagged.
constexpr std::uint16_t FormMemoryFlags = 0x1030;

void WriteBytes(TStream& output, std::span<const std::uint8_t> bytes) { output.WriteBuffer(bytes.data(), bytes.size()); }

void WriteText(TStream& output, const std::string& text) { output.WriteBuffer(text.data(), text.size()); }


// The input from its position to its end, consumed. A plain memory stream
// lends its bytes rather than copying them; they are read before anything is
// written. A derived stream may read differently, so it is read as any other.
class TInputBytes {
public:
  explicit TInputBytes(TStream& input) {
    if (typeid(input) == typeid(TMemoryStream)) {
      auto* memory = static_cast<TMemoryStream*>(&input);
      const std::int64_t position = memory->Position();
      if (position < memory->Size()) {
        FBytes = memory->Bytes().subspan(static_cast<std::size_t>(position));
        memory->SetPosition(memory->Size());
      }
    } else {
      FCopy = input.ReadToEnd();
      FBytes = FCopy;
    }
  }
  std::span<const std::uint8_t> Bytes() const { return FBytes; }

private:
  std::vector<std::uint8_t> FCopy;
  std::span<const std::uint8_t> FBytes;
};

TFormObject ParseText(TStream& input) {
  const TInputBytes bytes(input);
  return ParseFormText(std::string_view(reinterpret_cast<const char*>(bytes.Bytes().data()), bytes.Bytes().size()));
}

void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

[[noreturn]] void FailResource(const std::string& what, std::size_t offset) {
  throw EReadError(what + " in the form resource at offset " + std::to_string(offset));
}

}  // namespace

void ObjectTextToBinary(TStream& input, TStream& output) {
  WriteBytes(output, FormToBinary(ParseText(input)));
}

void ObjectBinaryToText(TStream& input, TStream& output) {
  const TFormObject form = ParseFormBinary(TInputBytes(input).Bytes());
  WriteText(output, FormToText(form));
}

void ObjectTextToResource(TStream& input, TStream& output) {
  const TFormObject form = ParseText(input);
  WriteBytes(output, WrapFormResource(form.className, FormToBinary(form)));
}

void ObjectResourceToText(TStream& input, TStream& output) {
  // Faults in the image are reported at their offsets in the resource.
  const TFormResource resource = UnwrapFormResource(input.ReadToEnd());
  WriteText(output, FormToText(ParseFormBinary(resource.image, resource.imageOffset)));
}

std::vector<std::uint8_t> WrapFormResource(std::string_view className, std::span<const std::uint8_t> image) {
  if (className.empty() || className.find('\0') != std::string_view::npos)
    throw EWriteError("Invalid resource name " + QuoteForMessage(className));
  if (image.size() > std::numeric_limits<std::uint32_t>::max())
    throw EWriteError("Form image of " + std::to_string(image.size()) + " bytes is too large for a resource");
  const std::string name = FormResourceName(className);
  std::vector<std::uint8_t> resource{ResourceTypeMarker};
  resource.reserve(name.size() + image.size() + 10);
  AppendLittleEndian(resource, RawDataResourceType, 2);
  resource.insert(resource.end(), name.begin(), name.end());
  resource.push_back(0);
  AppendLittleEndian(resource, FormMemoryFlags, 2);
  AppendLittleEndian(resource, static_cast<std::uint32_t>(image.size()), 4);
  resource.insert(resource.end(), image.begin(), image.end());
  return resource;
}

TFormResource UnwrapFormResource(std::span<const std::uint8_t> resource) {
  const std::array<std::uint8_t, 3> typeHeader = {ResourceTypeMarker, RawDataResourceType, 0};
  if (resource.size() < typeHeader.size() || !std::equal(typeHeader.begin(), typeHeader.end(), resource.begin()))
    FailResource("Expected the type FF 0A 00", 0);
  const auto nameStart = resource.begin() + typeHeader.size();
  const auto nameEnd = std::find(nameStart, resource.end(), 0);
  if (nameEnd == resource.end()) FailResource("Unterminated name", typeHeader.size());
  if (nameEnd == nameStart) FailResource("Empty name", typeHeader.size());
  TFormResource result;
  result.name.assign(nameStart, nameEnd);
  // The memory flags (2 bytes) are skipped: they mean nothing to the reader.
  const auto sizeAt = static_cast<std::size_t>(nameEnd - resource.begin()) + 3;
  if (resource.size() < sizeAt + 4) FailResource("Unexpected end of the header", resource.size());
  std::uint32_t size = 0;
  for (int i = 0; i < 4; ++i) size |= std::uint32_t{resource[sizeAt + i]} << (8 * i);
  const auto imageAt = sizeAt + 4;
  if (size != resource.size() - imageAt)
    FailResource("Image size " + std::to_string(size) + " differs from the " + std::to_string(resource.size() - imageAt) +
                     " bytes present",
                 sizeAt);
  result.image.assign(resource.begin() + static_cast<std::ptrdiff_t>(imageAt), resource.end());
  result.imageOffset = imageAt;
  return result;
}

}  // namespace vcl
