# Runs PROGRAM --script SCRIPT (or, with FROM_STDIN, --script - fed SCRIPT on
# standard input) and compares what it prints with EXPECTED.
if(FROM_STDIN)
  execute_process(COMMAND ${PROGRAM} --script - INPUT_FILE ${SCRIPT}
                  OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE status)
else()
  execute_process(COMMAND ${PROGRAM} --script ${SCRIPT}
                  OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE status)
endif()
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
