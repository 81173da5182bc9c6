// libFuzzer entry for the text reader: any input must read or raise
// EParserError, and what reads must write back and read as the same form.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/FormText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vcl::TFormObject form;
  try {
    form = vcl::ParseFormText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const vcl::EParserError&) {
    return 0;
  }
  if (!(vcl::ParseFormText(vcl::FormToText(form)) == form)) std::abort();
  return 0;
}
