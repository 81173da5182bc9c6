// libFuzzer entry for reading components: the fuzzed bytes, a binary form
// image or else form text, are read into a plain form and into a wizard that
// has read the base wizard form. Any input must read or raise one of the
// platform's exceptions; a form that reads must write back to an image that
// reads again and writes the very same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormStreaming.h"
#include "platform/core/FormText.h"
#include "platform/ui/Forms.h"
#include "runtime/vxWizards.h"

namespace {

using TImage = std::vector<std::uint8_t>;

bool IsBinaryImage(std::span<const std::uint8_t> bytes) {
  constexpr std::string_view signature = "TPF0";
  return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// Reads image into Root: false when the reader refused it.
bool Read(vcl::TComponent* Root, const TImage& image) {
  vcl::TMemoryStream stream;
  stream.LoadFromBytes(image);
  try {
    vcl::ReadComponent(stream, Root);
  } catch (const vcl::Exception&) {
    return false;
  }
  return true;
}

TImage Write(vcl::TComponent* Root, vcl::TComponent* Ancestor) {
  vcl::TMemoryStream stream;
  vcl::WriteComponent(stream, Root, Ancestor);
  const auto bytes = stream.Bytes();
  return TImage(bytes.begin(), bytes.end());
}

// make() gives a form ready for the image, the same kind every time; a form
// that has read a description of its class is written against a fresh one.
template <class TMake>
void ReadAndWriteBack(const TImage& image, TMake make, bool inherits) {
  const std::unique_ptr<vcl::TCustomForm> form(make());
  if (!Read(form.get(), image)) return;
  const std::unique_ptr<vcl::TCustomForm> ancestor(inherits ? make() : nullptr);
  const TImage written = Write(form.get(), ancestor.get());
  const std::unique_ptr<vcl::TCustomForm> again(make());
  if (!Read(again.get(), written)) std::abort();
  if (Write(again.get(), ancestor.get()) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  TImage image;
  if (IsBinaryImage(bytes)) {
    image.assign(bytes.begin(), bytes.end());
  } else {
    try {
      image = vcl::FormToBinary(vcl::ParseFormText(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const vcl::Exception&) {
      return 0;
    }
  }
  ReadAndWriteBack(image, [] { return new vcl::TForm(nullptr); }, false);
  ReadAndWriteBack(image, [] { return vcl::TCustomForm::Create<vx::TvxWizard>(nullptr); }, true);
  return 0;
}
