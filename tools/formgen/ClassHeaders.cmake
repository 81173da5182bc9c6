# Writes the table of the headers that declare the classes formgen knows:
# every VCL_CLASS(Name, ...) of the headers of the given folders, as
# {"Name", "folder/Header.h"}, lines of a C++ initializer list.
# Input: ROOT (the source tree), FOLDERS (;-separated, relative to ROOT),
# OUTPUT (the file to write).
set(lines "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB headers RELATIVE ${ROOT} ${ROOT}/${folder}/*.h)
  list(SORT headers)
  foreach(header IN LISTS headers)
    file(STRINGS ${ROOT}/${header} declarations REGEX "^[ \t]*VCL_CLASS\\([A-Za-z_][A-Za-z_0-9]*,")
    foreach(declaration IN LISTS declarations)
      string(REGEX REPLACE "^[ \t]*VCL_CLASS\\(([A-Za-z_][A-Za-z_0-9]*),.*" "\\1" name "${declaration}")
      string(APPEND lines "{\"${name}\", \"${header}\"},\n")
    endforeach()
  endforeach()
endforeach()
# Written only when it changes, so that formgen is not rebuilt for nothing.
set(temporary ${OUTPUT}.new)
file(WRITE ${temporary} "// Generated from the headers of ${FOLDERS} by ClassHeaders.cmake.\n${lines}")
file(COPY_FILE ${temporary} ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${temporary})
