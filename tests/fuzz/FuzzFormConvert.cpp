// libFuzzer entry for the conversions: one pass from reader to writer and the
// tree path must agree on every input, read as text and as a binary image.
// Where the tree path converts, one pass gives the same bytes; where it
// raises, one pass fails too and the stream conversion raises the same error.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormConvert.h"
#include "platform/core/FormText.h"

namespace {

// The bytes produced, or the class and message of the error.
struct TOutcome {
  bool failed = false;
  std::string result;
};

template <typename Convert>
TOutcome Outcome(Convert convert) {
  try {
    return {false, convert()};
  } catch (const vcl::Exception& e) {
    return {true, std::string(typeid(e).name()) + ": " + e.Message()};
  }
}

std::string AsString(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string StreamConvert(void (*convert)(vcl::TStream&, vcl::TStream&), std::span<const std::uint8_t> input) {
  vcl::TMemoryStream in;
  in.LoadFromBytes(input);
  vcl::TMemoryStream out;
  convert(in, out);
  return out.DataString();
}

void Agree(const TOutcome& tree, const TOutcome& onePass, const TOutcome& stream) {
  // One pass may meet another fault first; the stream conversion may not.
  const bool onePassAgrees = tree.failed ? onePass.failed : !onePass.failed && onePass.result == tree.result;
  if (!onePassAgrees || stream.failed != tree.failed || stream.result != tree.result) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  Agree(Outcome([&] { return AsString(vcl::FormToBinary(vcl::ParseFormText(text))); }),
        Outcome([&] {
          std::vector<std::uint8_t> image;
          vcl::TFormBinaryWriter writer(image);
          vcl::ReadFormText(text, writer);
          return AsString(image);
        }),
        Outcome([&] { return StreamConvert(vcl::ObjectTextToBinary, input); }));

  Agree(Outcome([&] { return vcl::FormToText(vcl::ParseFormBinary(input)); }),
        Outcome([&] {
          std::string converted;
          vcl::TFormTextWriter writer(converted);
          vcl::ReadFormBinary(input, writer);
          return converted;
        }),
        Outcome([&] { return StreamConvert(vcl::ObjectBinaryToText, input); }));
  return 0;
}
