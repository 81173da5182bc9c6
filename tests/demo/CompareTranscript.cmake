# Runs PROGRAM --script SCRIPT (or, with FROM_STDIN, --script - fed SCRIPT on
# standard input) and compares what it prints with EXPECTED. The program must
# end with STATUS (0 unless given) and, when ERROR is given, say it on
# standard error.
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
if(FROM_STDIN)
  execute_process(COMMAND ${PROGRAM} --script - INPUT_FILE ${SCRIPT}
                  OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE status)
else()
  execute_process(COMMAND ${PROGRAM} --script ${SCRIPT}
                  OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE status)
endif()
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}, not ${STATUS}:\n${errors}\n${transcript}")
endif()
if(DEFINED ERROR)
  string(FIND "${errors}" "${ERROR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} did not say \"${ERROR}\" on standard error, but:\n${errors}")
  endif()
endif()
file(READ ${EXPECTED} expected)
if(NOT transcript STREQUAL expected)
  string(REPLACE ".expected" ".actual" actual_file ${EXPECTED})
  get_filename_component(actual_name ${actual_file} NAME)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${actual_name} "${transcript}")
  message(FATAL_ERROR "The transcript differs from ${EXPECTED}; "
                      "it is in ${CMAKE_CURRENT_BINARY_DIR}/${actual_name}:\n${transcript}")
endif()
