# From a new wizard to a running program without a line written by hand: the
# Wizard expert makes the wizard, the Application expert makes the project a
# C++ program, vxide build builds it against the installed package (the
# build tree installed into a prefix of the test's own) and vxide run runs it
# from a script. A fault in a handler source fails the build at its line, in
# the main window too, where choosing the error opens the unit's form.
# Input: VXIDE, PACKAGE (the wizards package), BUILD_TREE (the project's build
# folder, to install), PROJECT (a folder to use; its name names the program).
set(VXIDE_OPTIONS --package ${PACKAGE} --display none)
include(${CMAKE_CURRENT_LIST_DIR}/VxideTestSupport.cmake)
set(prefix ${PROJECT}-prefix)
file(REMOVE_RECURSE ${prefix})

function(write_script name text)
  file(WRITE ${PROJECT}-${name}.script "${text}")
endfunction()

write_script(new-wizard "key Alt+P\ntype 2\nkey Enter\n")
run_vxide(0 --script ${PROJECT}-new-wizard.script new Wizard)
expect_vxide(0 "Wrote CMakeLists.txt\nWrote main.cpp\nWrote Unit1.cpp\n" new Application)
expect_file(main.cpp "wizard->Start")
# Run again, it leaves what is there.
run_vxide(0 new Application)
if(vxide_out MATCHES "Wrote")
  message(FATAL_ERROR "a second run wrote over the program:\n${vxide_out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${prefix}
                RESULT_VARIABLE exit OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT exit EQUAL 0)
  message(FATAL_ERROR "installing the build tree failed: ${err}")
endif()
set(ENV{CMAKE_PREFIX_PATH} ${prefix})

expect_vxide(0 "Built " build ${PROJECT})
write_script(run "dump\nclick Next\nclick Finish\n")
run_vxide(0 run --display offscreen --script ${PROJECT}-run.script)
set(expected "> dump
vxWizard1 \"vxWizard1\"")
string(FIND "${vxide_out}" "${expected}" found)
if(found EQUAL -1 OR NOT vxide_out MATCHES "> click Finish\nFinished\n$")
  message(FATAL_ERROR "the program ran otherwise:\n${vxide_all}")
endif()

# A fault in a handler source: the build fails and names its file and line.
file(APPEND ${PROJECT}/Unit1.cpp "\nint broken = ;\n")
file(READ ${PROJECT}/Unit1.cpp text)
string(REGEX MATCHALL "\n" breaks "${text}")
list(LENGTH breaks line)  # the last line's number
run_vxide(1 build)
if(NOT vxide_all MATCHES "\nUnit1.cpp:${line}: error: ")
  message(FATAL_ERROR "the build's error is not listed at Unit1.cpp:${line}:\n${vxide_all}")
endif()

# The same from the main window: File > Build lists the error among the
# findings, and choosing it opens the form of the unit at fault.
write_script(window-build "menu File Build\nclick FlowReport\nkey Home\ndump\n")
run_vxide(0 --script ${PROJECT}-window-build.script)
string(FIND "${vxide_out}" "Unit1.cpp:${line}: error: " listed)
string(FIND "${vxide_out}" "> key Home\n> dump\nvxWizard1 " opened)
if(listed EQUAL -1 OR opened EQUAL -1)
  message(FATAL_ERROR "File > Build did not list the error or open its form:\n${vxide_all}")
endif()
file(REMOVE_RECURSE ${prefix})
