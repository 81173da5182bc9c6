# Flow coverage: the demo's second wizard run from scripts with --coverage,
# then vxide flow marking what the runs left out.
# Input: VXIDE, DEMO (the demo program), DEMO_FORM (its second wizard's form),
# FULL_SCRIPT (a script through every page), PROJECT (a folder to use).
set(VXIDE_OPTIONS --display none)
include(${CMAKE_CURRENT_LIST_DIR}/../host/VxideTestSupport.cmake)
file(WRITE ${PROJECT}/project.vxp "")

function(record script coverage)
  execute_process(COMMAND ${DEMO} --script ${script} --coverage ${coverage} OUTPUT_QUIET ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${DEMO} --script ${script} --coverage: exit ${status}\n${err}")
  endif()
endfunction()

# Finish on the options page: the commit page, the installation and the last page are never entered.
file(WRITE ${PROJECT}/early.script "menu Image1 Setup wizard...\nclick Next >\ntype Ann\n"
           "click I agree to the licence\nclick Next >\nclick Finish\nclick Close\n")
record(${PROJECT}/early.script ${PROJECT}/early.cov)
record(${FULL_SCRIPT} ${PROJECT}/full.cov)

expect_vxide(0 "not covered: page PageConfirm\nnot covered: page PageInstall\nnot covered: page PageDone\n"
             flow ${DEMO_FORM} --coverage ${PROJECT}/early.cov --dot ${PROJECT}/early.dot)
expect_vxide(0 "not covered: link PageOptions -> PageConfirm\nnot covered: link PageConfirm -> PageInstall\n"
             flow ${DEMO_FORM} --coverage ${PROJECT}/early.cov)
expect_vxide(0 "vxWizard2: the runs covered 5 of 11 pages and links (45%)\n" flow ${DEMO_FORM} --coverage ${PROJECT}/early.cov)
expect_file(early.dot "\"PageDetails\" -> \"PageOptions\";\n  \"PageOptions\" -> \"PageConfirm\" \\[color=red")
expect_file(early.dot "\"PageDone\" \\[label=\"PageDone\\\\nDone\\\\n\\(not entered\\)\", style=\"rounded,filled\"")
expect_file(early.dot "label=\"the runs covered 5 of 11 pages and links \\(45%\\)\"")

# Runs add up, and a run through every page leaves nothing out.
run_vxide(0 flow ${DEMO_FORM} --coverage ${PROJECT}/early.cov ${PROJECT}/full.cov --strict)
if(vxide_out MATCHES "not covered" OR NOT vxide_out MATCHES "covered 11 of 11 pages and links \\(100%\\)")
  message(FATAL_ERROR "the two runs together should cover everything:\n${vxide_out}")
endif()

# A record of a page the form lacks is stale: said with its file and line.
file(WRITE ${PROJECT}/stale.cov "enter vxWizard1 Anything\nenter vxWizard2 PageGone\n")
expect_vxide(1 "vxide: ${PROJECT}/stale.cov:2: vxWizard2 has no page PageGone" flow ${DEMO_FORM} --coverage ${PROJECT}/stale.cov)
expect_vxide(2 "vxide: --coverage needs a file" flow ${DEMO_FORM} --coverage --strict)
# The graph never takes the place of a record it is drawn from.
run_vxide(1 flow ${DEMO_FORM} --coverage ${PROJECT}/early.cov --dot ${PROJECT}/early.cov)
file(READ ${PROJECT}/early.cov record)
if(NOT record MATCHES "^enter vxWizard2 PageWelcome\n")
  message(FATAL_ERROR "--dot wrote over the coverage record:\n${record}")
endif()
file(REMOVE_RECURSE ${PROJECT})
