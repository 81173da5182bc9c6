# Writes the C++ source that links one .ico or .bmp file into a module and
# registers it as a resource of the module while the module is loaded.
# Input: FILE (the file), KIND (Icon or Bitmap), NAME (the resource name),
# OUTPUT (the source to write).
file(READ ${FILE} hex HEX)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/HexBytes.cmake)
vx_hex_to_cpp_bytes(bytes "${hex}")

file(WRITE ${OUTPUT} "// Generated from ${FILE} by vx_embed_module_resources; do not edit.
#include \"platform/designtime/ModuleResources.h\"

namespace {

const std::uint8_t Bytes[] = {
  ${bytes}
};

const vcl::T${KIND}ResourceRegistration Registration(vcl::HInstance(), \"${NAME}\", Bytes);

}  // namespace
")
