# vxide --help names every display the program knows: the list that an
# unknown --display gets in its error message.
# Input: VXIDE.
execute_process(COMMAND ${VXIDE} --display no-such-display packages RESULT_VARIABLE exit ERROR_VARIABLE err)
if(NOT err MATCHES "known displays: ([^\n]*)")
  message(FATAL_ERROR "an unknown display: exit ${exit}, no list of the known ones:\n${err}")
endif()
string(REPLACE ", " ";" displays "${CMAKE_MATCH_1}")
execute_process(COMMAND ${VXIDE} --help OUTPUT_VARIABLE help)
if(NOT help MATCHES "--display NAME +the display to use: ([^(]*)\\(")
  message(FATAL_ERROR "vxide --help describes no --display option:\n${help}")
endif()
string(REGEX REPLACE "[ \n]+" " " described "${CMAKE_MATCH_1}")
foreach(display IN LISTS displays)
  if(NOT described MATCHES "(^| )${display}(,| |$)")
    message(FATAL_ERROR "vxide --help does not name the display ${display}: ${described}")
  endif()
endforeach()
