# Runs PROGRAM --script SCRIPT and compares what it prints with EXPECTED.
execute_process(COMMAND ${PROGRAM} --script ${SCRIPT}
                OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}:\n${errors}\n${transcript}")
endif()
file(READ ${EXPECTED} expected)
if(NOT transcript STREQUAL expected)
  string(REPLACE ".expected" ".actual" actual_file ${EXPECTED})
  get_filename_component(actual_name ${actual_file} NAME)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${actual_name} "${transcript}")
  message(FATAL_ERROR "The transcript differs from ${EXPECTED}; "
                      "it is in ${CMAKE_CURRENT_BINARY_DIR}/${actual_name}:\n${transcript}")
endif()
