# Runs formgen and checks that it succeeds and that the header holds each of
# the lines given, and none of the lines it must not hold.
# Input: FORMGEN, FORM, OUTPUT, ARGS (;-separated options), EXPECTED and
# UNEXPECTED (|-separated texts).
execute_process(COMMAND ${FORMGEN} ${ARGS} --output ${OUTPUT} ${FORM} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "formgen ended with ${status} on ${FORM}:\n${errors}")
endif()
file(READ ${OUTPUT} header)
string(REPLACE "|" ";" expected "${EXPECTED}")
foreach(text IN LISTS expected)
  string(FIND "${header}" "${text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the header lacks ${text}:\n${header}")
  endif()
endforeach()
string(REPLACE "|" ";" unexpected "${UNEXPECTED}")
foreach(text IN LISTS unexpected)
  string(FIND "${header}" "${text}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the header holds ${text}:\n${header}")
  endif()
endforeach()
