# The design window driven by a script as a person drives it: a click at a
# point selects the page there, Delete deletes it, Ctrl+S saves, Ctrl+Z
# brings it back and the form saved again is the form as it was; deleted
# again and saved, the page is gone from the form and its unit.
# Input: VXIDE, PACKAGE (the wizards package), PROJECT (a folder to use).
set(VXIDE_OPTIONS --package ${PACKAGE} --display none)
include(${CMAKE_CURRENT_LIST_DIR}/VxideTestSupport.cmake)

function(run_script name text)
  file(WRITE ${PROJECT}/../${name}.script "${text}")
  execute_process(COMMAND ${VXIDE} --project ${PROJECT} ${VXIDE_OPTIONS} --script ${PROJECT}/../${name}.script ${ARGN}
                  RESULT_VARIABLE exit OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT exit EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${exit}\n${out}${err}")
  endif()
  set(script_out "${out}" PARENT_SCOPE)
endfunction()

run_script(new-wizard "key Alt+P\ntype 2\nkey Enter\n" new Wizard)
# Saved once by the designer: the expert writes fewer properties than it does.
run_script(save "key Ctrl+S\nclose\n" design vxWizard1)
file(READ ${PROJECT}/Unit1.dfm made)
run_script(undo-delete "click @200,100\nkey Delete\nkey Ctrl+S\nkey Ctrl+Z\nkey Ctrl+S\nclose\n" design vxWizard1)
if(NOT script_out MATCHES "Saved Unit1.dfm.*Saved Unit1.dfm")
  message(FATAL_ERROR "Ctrl+S did not save twice:\n${script_out}")
endif()
file(READ ${PROJECT}/Unit1.dfm undone)
if(NOT undone STREQUAL made)
  message(FATAL_ERROR "the undone delete left another form:\n${undone}")
endif()
expect_file(Unit1.dfm "object vxWizardPage2: TvxWizardPage")
expect_file(Unit1.pas "vxWizardPage2: TvxWizardPage;")
run_script(delete "click @200,100\nkey Delete\nkey Ctrl+S\nclose\n" design vxWizard1)
if(NOT script_out MATCHES "Saved Unit1.dfm")
  message(FATAL_ERROR "Ctrl+S did not save:\n${script_out}")
endif()
foreach(file Unit1.dfm Unit1.pas)
  expect_file_lacks(${file} "vxWizardPage2:")  # the page deleted
endforeach()
