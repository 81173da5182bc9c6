# vxide flow as a person or a build runs it: on a form of the project and on
# a .dfm path, with --strict, --dot, and --png where dot cannot be found.
# Input: VXIDE, DEMO_FORM (the demo's wizard form), PROJECT (a folder to use).
set(VXIDE_OPTIONS --display none)
include(${CMAKE_CURRENT_LIST_DIR}/../host/VxideTestSupport.cmake)
file(COPY_FILE ${DEMO_FORM} ${PROJECT}/vxWizards1.dfm)
file(WRITE ${PROJECT}/project.vxp "vxWizards1 vxWizard1 TvxWizard added\n")
file(WRITE ${PROJECT}/Broken.dfm "inherited Broken: TBroken\n  inherited Place: TPanel\n    object P1: TvxWizardPage\n      NextPage = BNext\n    end\n  end\n  inherited Pages: TvxWizardPageList\n    Components.Strings = ('P1')\n  end\nend\n")

set(unreachable "warning unreachable-page: vxWizardPageSecondFinish is in Pages, but no chain of NextPage links from WizardStartPage reaches it; the form's handlers (")
expect_vxide(0 "${unreachable}" flow vxWizard1)
expect_vxide(0 "vxWizard1: 4 pages, 0 errors, 1 warning\n" flow ${PROJECT}/vxWizards1.dfm)
expect_vxide(1 "${unreachable}" flow vxWizards1 --strict)
expect_vxide(1 "error link-names-no-page: NextPage of P1 names BNext, which is not a page\n" flow ${PROJECT}/Broken.dfm)
expect_vxide(1 "vxide: The project has no form named Nowhere" flow Nowhere)
expect_vxide(2 "vxide: usage: vxide flow FORM [--strict] [--dot FILE] [--png FILE]" flow)
expect_vxide(2 "vxide: --dot needs a file" flow vxWizard1 --dot)

expect_vxide(0 "1 warning" flow vxWizard1 --dot ${PROJECT}/flow.dot)
file(READ ${PROJECT}/flow.dot dot)
if(NOT dot MATCHES "^digraph \"vxWizard1\" {\n.*\"WizardStartPage\" -> \"vxWizardPageDemo\";\n")
  message(FATAL_ERROR "not the demo's graph:\n${dot}")
endif()

# Without dot on the PATH, --png says what it needs and writes nothing.
set(VXIDE_LAUNCHER ${CMAKE_COMMAND} -E env PATH=${PROJECT}/no-such-folder)
expect_vxide(1 "vxide: --png needs Graphviz's dot, which is not installed" flow vxWizard1 --png ${PROJECT}/flow.png)
if(EXISTS ${PROJECT}/flow.png)
  message(FATAL_ERROR "--png wrote a picture without dot")
endif()
unset(VXIDE_LAUNCHER)

find_program(DOT dot)
if(DOT)
  expect_vxide(0 "1 warning" flow vxWizard1 --png ${PROJECT}/flow.png)
  file(READ ${PROJECT}/flow.png signature LIMIT 4 HEX)
  if(NOT signature STREQUAL "89504e47")
    message(FATAL_ERROR "--png wrote no PNG picture")
  endif()
endif()
file(REMOVE_RECURSE ${PROJECT})
