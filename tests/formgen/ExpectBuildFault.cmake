# Builds a target that must not build and checks that the build says why.
# Input: BUILD_DIR, TARGET, EXPECTED (a text the build's output must hold).
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, although it must not")
endif()
string(FIND "${output}${errors}" "${EXPECTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the build of ${TARGET} failed without saying\n${EXPECTED}\n${output}${errors}")
endif()
