# vx_hex_to_cpp_bytes(<var> <hex>): the bytes of a hex string (as file(READ
# ... HEX) gives it) as the body of a C++ array, sixteen bytes a line.
function(vx_hex_to_cpp_bytes var hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # CMake's expressions know no {n}.
  string(REPEAT "0x..," 16 line_of_bytes)
  string(REGEX REPLACE "(${line_of_bytes})" "\\1\n  " bytes "${bytes}")
  string(STRIP "${bytes}" bytes)
  set(${var} "${bytes}" PARENT_SCOPE)
endfunction()
