// libFuzzer entry for the binary reader: any input must read or raise
// EReadError, and what reads must write back and read as the same form.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vcl::TFormObject form;
  try {
    form = vcl::ParseFormBinary(std::span<const std::uint8_t>(data, size));
  } catch (const vcl::EReadError&) {
    return 0;
  }
  if (!(vcl::ParseFormBinary(vcl::FormToBinary(form)) == form)) std::abort();
  return 0;
}
