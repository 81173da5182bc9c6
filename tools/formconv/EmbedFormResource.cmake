# Writes the C++ source that links one form resource (made by formconv
# text2res) into a library and registers it while the library is loaded.
# Input: RESOURCE (the resource file), FORM (its .dfm, named in a comment),
# OUTPUT (the source to write).
file(READ ${RESOURCE} hex HEX)

# The header: FF 0A 00, the name in capitals ending in 00, two bytes of
# memory flags and the image's size; the image follows.
string(SUBSTRING "${hex}" 0 6 type)
if(NOT type STREQUAL "ff0a00")
  message(FATAL_ERROR "${RESOURCE}: not a form resource")
endif()
string(LENGTH "${hex}" length)
set(name "")
set(position 6)
while(position LESS length)
  string(SUBSTRING "${hex}" ${position} 2 byte)
  math(EXPR position "${position} + 2")
  if(byte STREQUAL "00")
    break()
  endif()
  # Escaped byte by byte, so any name is a valid C++ string literal.
  string(APPEND name "\\x${byte}")
endwhile()
math(EXPR image_start "${position} + 12")
string(SUBSTRING "${hex}" ${image_start} -1 image)

include(${CMAKE_CURRENT_LIST_DIR}/../HexBytes.cmake)
vx_hex_to_cpp_bytes(bytes "${image}")

file(WRITE ${OUTPUT} "// Generated from ${FORM} by vx_embed_forms; do not edit.
#include \"platform/core/Resources.h\"

namespace {

const std::uint8_t FormImage[] = {
  ${bytes}
};

const vcl::TFormResourceRegistration Registration(\"${name}\", FormImage, sizeof FormImage);

}  // namespace
")
