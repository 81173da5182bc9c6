# Runs PROGRAM --answers ANSWERS: it must end with STATUS, print nothing on
# standard output (no window, no transcript) and, when ERROR is given, say it
# on standard error.
execute_process(COMMAND ${PROGRAM} --answers ${ANSWERS} OUTPUT_VARIABLE out ERROR_VARIABLE errors
                RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "${PROGRAM} --answers ${ANSWERS} ended with ${status}, not ${STATUS}:\n${errors}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --answers printed on standard output:\n${out}")
endif()
if(DEFINED ERROR)
  string(FIND "${errors}" "${ERROR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} did not say \"${ERROR}\" on standard error, but:\n${errors}")
  endif()
elseif(NOT errors STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} said on standard error:\n${errors}")
endif()
