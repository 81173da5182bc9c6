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

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The conversions read one notation and write the other in one pass, through
// the events both share, with no tree in between. On a fault, the output so
// far is dropped and the conversion runs again through the tree, which raises
// the error the tree path always raised: one pass stops at the first fault it
// meets, but the tree path reads the whole input before it writes, so a
// reading error further on wins over a writing error before it. Both run the
// same checks on the same events, so where one pass succeeds so does the
// tree, with the same bytes.
std::vector<std::uint8_t> TextToBinary(std::string_view text, std::string* rootClassName = nullptr) {
  std::vector<std::uint8_t> image;
  // An image is smaller than its text but for tiny forms: one allocation.
  image.reserve(text.size() + 64);
  try {
    TFormBinaryWriter writer(image);
    ReadFormText(text, writer);
    if (rootClassName) *rootClassName = writer.RootClassName();
    return image;
  } catch (const Exception&) {
  }
  const TFormObject form = ParseFormText(text);
  if (rootClassName) *rootClassName = form.className;
  return FormToBinary(form);
}

std::string BinaryToText(std::span<const std::uint8_t> image, std::size_t offset) {
  std::string text;
  // Text is one and a half times the size of its image, more where binary
  // data doubles as hex: one allocation for most forms.
  text.reserve(image.size() * 2 + 64);
  try {
    TFormTextWriter writer(text);
    ReadFormBinary(image, writer, offset);
    return text;
  } catch (const Exception&) {
  }
  return FormToText(ParseFormBinary(image, offset));
}

void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

[[noreturn]] void FailResource(const std::string& what, std::size_t offset) {
  throw EReadError(what + " in the form resource at offset " + std::to_string(offset));
}

}  // namespace

void ObjectTextToBinary(TStream& input, TStream& output) {
  const TInputBytes bytes(input);
  WriteBytes(output, TextToBinary(AsText(bytes.Bytes())));
}

void ObjectBinaryToText(TStream& input, TStream& output) {
  const TInputBytes bytes(input);
  WriteText(output, BinaryToText(bytes.Bytes(), 0));
}

void ObjectTextToResource(TStream& input, TStream& output) {
  const TInputBytes bytes(input);
  std::string className;
  const std::vector<std::uint8_t> image = TextToBinary(AsText(bytes.Bytes()), &className);
  WriteBytes(output, WrapFormResource(className, image));
}

void ObjectResourceToText(TStream& input, TStream& output) {
  // Faults in the image are reported at their offsets in the resource.
  const TFormResource resource = UnwrapFormResource(input.ReadToEnd());
  WriteText(output, BinaryToText(resource.image, resource.imageOffset));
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
