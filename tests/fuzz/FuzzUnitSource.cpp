// libFuzzer entry for editing a form class's fields in its unit source: the
// first line of the input is the class name, the rest the unit. Any input
// must scan without a crash; editing nothing must give the unit back byte
// for byte, and an edit done twice must change nothing the second time.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/formgen/UnitSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t eol = input.find('\n');
  const std::string_view className = eol == std::string_view::npos ? std::string_view("TF") : input.substr(0, eol);
  const std::string_view source = eol == std::string_view::npos ? input : input.substr(eol + 1);

  (void)vx::formgen::FindClassDeclaration(source, className);
  const auto same = vx::formgen::EditClassFields(source, className, {}, {});
  if (same && *same != source) std::abort();
  const auto edited = vx::formgen::EditClassFields(source, className, {"A", "x"}, {{"B", "TEdit"}, {"C", "TPanel"}});
  if (edited.has_value() != same.has_value()) std::abort();
  if (edited) {
    const auto again = vx::formgen::EditClassFields(*edited, className, {"A", "x"}, {{"B", "TEdit"}, {"C", "TPanel"}});
    if (!again || *again != *edited) std::abort();
  }
  return 0;
}
