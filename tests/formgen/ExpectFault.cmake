# Runs formgen on a faulty form and checks that it fails, exit status 1, with
# the fault told as FILE:LINE: message (EXPECTED holds it, the file named
# without its folder, which the check puts in front).
# Input: FORMGEN, FORM, EXPECTED, ARGS (;-separated options).
execute_process(COMMAND ${FORMGEN} ${ARGS} --output ${OUTPUT} ${FORM}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
file(READ ${EXPECTED} expected)
cmake_path(GET FORM PARENT_PATH folder)
set(expected "${folder}/${expected}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "formgen ended with ${status}, not 1, on ${FORM}:\n${errors}")
endif()
if(NOT errors STREQUAL expected)
  message(FATAL_ERROR "formgen said:\n${errors}instead of:\n${expected}")
endif()
if(EXISTS ${OUTPUT})
  message(FATAL_ERROR "formgen wrote ${OUTPUT} for a faulty form")
endif()
