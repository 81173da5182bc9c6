# Writes the C++ source that links one .ico file into a module and registers
# it as the module's icon resource while the module is loaded.
# Input: ICON (the .ico file), NAME (the resource name), OUTPUT (the source to write).
file(READ ${ICON} hex HEX)
include(${CMAKE_CURRENT_LIST_DIR}/../HexBytes.cmake)
vx_hex_to_cpp_bytes(bytes "${hex}")

file(WRITE ${OUTPUT} "// Generated from ${ICON} by vx_embed_icons; do not edit.
#include \"platform/designtime/ModuleResources.h\"

namespace {

const std::uint8_t IconBytes[] = {
  ${bytes}
};

const vcl::TIconResourceRegistration Registration(vcl::HInstance(), \"${NAME}\", IconBytes);

}  // namespace
")
