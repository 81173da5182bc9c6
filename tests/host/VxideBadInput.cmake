# vxide given bad input as a careless or hostile user would: empty paths, a
# file for the project folder, a package cut short, outputs that name the
# files vxide reads, a read-only form and a save cut short by a crash. Each
# ends with a clear message and a non-zero exit, and changes no file.
# Input: VXIDE, PACKAGE (the test package), PROJECT (a folder to use).
set(VXIDE_OPTIONS --package ${PACKAGE} --display none)
include(${CMAKE_CURRENT_LIST_DIR}/VxideTestSupport.cmake)

function(expect_refusal expected_exit expected_output)
  run_vxide(${expected_exit} ${ARGN})
  string(FIND "${vxide_all}" "${expected_output}" found)
  if(found EQUAL -1 OR vxide_all MATCHES "Saved ")
    message(FATAL_ERROR "vxide ${ARGN}: expected\n${expected_output}\nand no \"Saved\", but got\n${vxide_all}")
  endif()
endfunction()

# Empty arguments, given to vxide directly: a list would drop them.
foreach(option --package --project)
  execute_process(COMMAND ${VXIDE} ${option} "" packages RESULT_VARIABLE exit ERROR_VARIABLE err)
  if(NOT exit EQUAL 2 OR NOT err MATCHES "vxide: ${option} needs a path, not an empty string")
    message(FATAL_ERROR "${option} \"\": exit ${exit}\n${err}")
  endif()
endforeach()
foreach(grid -1 x 8.5 101 99999999999)
  execute_process(COMMAND ${VXIDE} --grid ${grid} packages RESULT_VARIABLE exit ERROR_VARIABLE err)
  if(NOT exit EQUAL 2 OR NOT err MATCHES "vxide: --grid takes a whole number of pixels from 0 to 100")
    message(FATAL_ERROR "--grid ${grid}: exit ${exit}\n${err}")
  endif()
endforeach()
file(WRITE ${PROJECT}/afile "")
execute_process(COMMAND ${VXIDE} --package ${PACKAGE} --project ${PROJECT}/afile palette
                RESULT_VARIABLE exit ERROR_VARIABLE err)
if(NOT exit EQUAL 1 OR NOT err MATCHES "is a file, not a folder")
  message(FATAL_ERROR "--project FILE: exit ${exit}\n${err}")
endif()
file(REMOVE ${PROJECT}/afile)

# A package cut short is refused before it is loaded, not a crash.
set(cut ${PROJECT}/../cut-package.so)
file(WRITE ${cut} "")
execute_process(COMMAND ${VXIDE} --package ${cut} --project ${PROJECT} packages RESULT_VARIABLE exit ERROR_VARIABLE err)
if(NOT exit EQUAL 1 OR NOT err MATCHES "Cannot load package .*cut-package.so: it is no shared library")
  message(FATAL_ERROR "an empty package: exit ${exit}\n${err}")
endif()
file(REMOVE ${cut})

expect_vxide(0 "Opening Unit1.pas in the source editor" new "Text form")
file(READ ${PROJECT}/Unit1.dfm form)

# Outputs never name an input, by any name.
file(CREATE_LINK ${PROJECT}/Unit1.dfm ${PROJECT}/hard.png)
file(CREATE_LINK ${PROJECT}/Unit1.dfm ${PROJECT}/soft.dot SYMBOLIC)
expect_refusal(1 "/Unit1.dfm: it is" flow vxTest1 --dot ${PROJECT}/Unit1.dfm)
expect_refusal(1 "/soft.dot: it is" flow vxTest1 --dot ${PROJECT}/soft.dot)
expect_refusal(1 "/hard.png: it is" flow vxTest1 --png ${PROJECT}/hard.png)
expect_refusal(1 "/graph.dot: it is" flow vxTest1 --dot ${PROJECT}/graph.dot --png ${PROJECT}/graph.dot)
expect_refusal(1 "/hard.png: it is" shot vxTest1 ${PROJECT}/hard.png)
expect_refusal(1 "/project.vxp: it is" shot vxTest1 ${PROJECT}/project.vxp)
file(READ ${PROJECT}/Unit1.dfm after)
if(NOT after STREQUAL form OR EXISTS ${PROJECT}/graph.dot)
  message(FATAL_ERROR "a refused command wrote:\n${after}")
endif()
file(REMOVE ${PROJECT}/hard.png ${PROJECT}/soft.dot)

# A read-only form is refused, not replaced, and no "Saved" is printed.
file(CHMOD ${PROJECT}/Unit1.dfm PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
expect_refusal(1 "vxide: Cannot write ${PROJECT}/Unit1.dfm: the file is read-only" verb vxTest1 Panel1 0)
file(CHMOD ${PROJECT}/Unit1.dfm PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(READ ${PROJECT}/Unit1.dfm after)
if(NOT after STREQUAL form)
  message(FATAL_ERROR "a refused save wrote:\n${after}")
endif()

# A save cut short while it replaced its files: the next start finishes it and says so.
file(WRITE ${PROJECT}/.Unit1.pas.ABCDEFGHIJ.tmp "unit Unit1; { finished }")
file(WRITE ${PROJECT}/.vxide-journal ".Unit1.pas.ABCDEFGHIJ.tmp\tUnit1.pas\n")
expect_vxide(0 "was cut short while it replaced its files; vxide finished it now, replacing Unit1.pas" palette)
expect_file(Unit1.pas "finished")
if(EXISTS ${PROJECT}/.vxide-journal)
  message(FATAL_ERROR "the journal was left")
endif()
file(REMOVE_RECURSE ${PROJECT})
