# Writes the C++ source that links one .ico or .bmp file into a module and
# registers it as a resource of the module while the module is loaded.
# Input: FILE (the file), KIND (Icon or Bitmap), NAME (the resource name),
# OUTPUT (the source to write).
file(READ ${FILE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 line_of_bytes)
string(REGEX REPLACE "(${line_of_bytes})" "\\1\n  " bytes "${bytes}")
string(STRIP "${bytes}" bytes)

file(WRITE ${OUTPUT} "// Generated from ${FILE} by vx_embed_module_resources; do not edit.
#include \"platform/designtime/ModuleResources.h\"

namespace {

const std::uint8_t Bytes[] = {
  ${bytes}
};

const vcl::T${KIND}ResourceRegistration Registration(vcl::HInstance(), \"${NAME}\", Bytes);

}  // namespace
")
