# Writes the C++ source that links one .ico file into a module and registers
# it as the module's icon resource while the module is loaded.
# Input: ICON (the .ico file), NAME (the resource name), OUTPUT (the source to write).
file(READ ${ICON} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 line_of_bytes)
string(REGEX REPLACE "(${line_of_bytes})" "\\1\n  " bytes "${bytes}")
string(STRIP "${bytes}" bytes)

file(WRITE ${OUTPUT} "// Generated from ${ICON} by vx_embed_icons; do not edit.
#include \"platform/designtime/ModuleResources.h\"

namespace {

const std::uint8_t IconBytes[] = {
  ${bytes}
};

const vcl::TIconResourceRegistration Registration(vcl::HInstance(), \"${NAME}\", IconBytes);

}  // namespace
")
