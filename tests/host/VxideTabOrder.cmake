# The tab order dialog from a script, as a person uses it: the design
# window's menu opens it on the pages' container, Ctrl+Up moves the second
# page first, OK applies it as one step that Ctrl+Z takes back.
# Input: VXIDE, PACKAGE (the wizards package), PROJECT (a folder to use).
set(VXIDE_OPTIONS --package ${PACKAGE} --display none)
include(${CMAKE_CURRENT_LIST_DIR}/VxideTestSupport.cmake)

function(run_script name text)
  file(WRITE ${PROJECT}-${name}.script "${text}")
  run_vxide(0 --script ${PROJECT}-${name}.script ${ARGN})
  set(script_out "${vxide_out}" PARENT_SCOPE)
endfunction()

run_script(new-wizard "key Alt+P\ntype 2\nkey Enter\n" new Wizard)
run_script(save "key Ctrl+S\nclose\n" design vxWizard1)
file(READ ${PROJECT}/Unit1.dfm saved)

run_script(reorder "menu Place Tab Order...\ndump\nselect TabList vxWizardPage2: TvxWizardPage\nkey Ctrl+Up\ndump\nclick OK\nkey Ctrl+S\nclose\n"
           design vxWizard1)
set(listed "TabOrderDialog \"Tab Order\"
  TListBox TabList \"\" focused
    item \"vxWizardPage1: TvxWizardPage\" selected
    item \"vxWizardPage2: TvxWizardPage\"
")
set(moved "    item \"vxWizardPage2: TvxWizardPage\" selected
    item \"vxWizardPage1: TvxWizardPage\"
")
string(FIND "${script_out}" "${listed}" at_listed)
string(FIND "${script_out}" "${moved}" at_moved)
if(at_listed EQUAL -1 OR at_moved LESS at_listed)
  message(FATAL_ERROR "the dialog did not list and move the pages:\n${vxide_all}")
endif()
expect_file(Unit1.dfm "object vxWizardPage2: TvxWizardPage[^\n]*\n([^\n]*\n)*[ ]*TabOrder = 0\n")
file(READ ${PROJECT}/Unit1.dfm reordered)
if(reordered STREQUAL saved)
  message(FATAL_ERROR "OK changed nothing:\n${reordered}")
endif()

# Moved back in a session of its own, and undone: the bytes as that session opened them.
run_script(undo "menu Place Tab Order...\nselect TabList vxWizardPage1: TvxWizardPage\nkey Ctrl+Up\nclick OK\nkey Ctrl+Z\nkey Ctrl+S\nclose\n"
           design vxWizard1)
file(READ ${PROJECT}/Unit1.dfm undone)
if(NOT undone STREQUAL reordered)
  message(FATAL_ERROR "Ctrl+Z did not take the tab order back:\n${undone}")
endif()
