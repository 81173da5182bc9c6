# Designs a new wizard through vxide as a person would: the expert creates it,
# the page list's editor adds pages and opens its navigator, the property
# editor of Components opens one of its own, a page's editor follows links,
# and the commands that do not exist fail with their messages.
# Input: VXIDE, PACKAGE_D5 and PACKAGE_D4 (the two builds), PROJECT (a folder to use).
include(${CMAKE_CURRENT_LIST_DIR}/../host/VxideTestSupport.cmake)

# vxide(<exit> <expected output> [PACKAGE <build>] [SCRIPT <lines>] ARGS <arguments>)
function(vxide expected_exit expected_output)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PACKAGE" "SCRIPT;ARGS")
  if(NOT arg_PACKAGE)
    set(arg_PACKAGE ${PACKAGE_D5})
  endif()
  set(script "")
  if(arg_SCRIPT)
    list(JOIN arg_SCRIPT "\n" lines)
    file(WRITE ${PROJECT}/session.script "${lines}\n")
    set(script --script ${PROJECT}/session.script)
  endif()
  expect_vxide(${expected_exit} "${expected_output}" --package ${arg_PACKAGE} --display none ${script} ${arg_ARGS})
endfunction()


# Both builds register the same palette and editors.
set(palette "Page Vexmora
  TvxWizardPageList
  TvxWizardPage
Component editor of TvxWizardPageList: TvxWizardPageListEditor
Component editor of TvxWizardPage: TvxWizardPageEditor
Property editor of TvxWizardPageList.Components (TStrings): TvxWizardPageListPropEditor
")
vxide(0 "${palette}" ARGS palette)
vxide(0 "${palette}" PACKAGE ${PACKAGE_D4} ARGS palette)

vxide(0 "Opening Unit1.dfm in the form designer" SCRIPT "click OkButton" ARGS new Wizard)
vxide(0 "0 &New page...\n1 P&age navigator...\n" ARGS verbs vxWizard1 Pages)
vxide(0 "0 &Next page\n1 &Back page\n" ARGS verbs vxWizard1 vxWizardPage1)

# "&New page..." twice on an empty list.
vxide(0 "Saved Unit1.dfm, Unit1.pas and Unit1.h" ARGS delete vxWizard1 vxWizardPage1)
expect_file_lacks(Unit1.dfm vxWizardPage1)
expect_file_lacks(Unit1.pas vxWizardPage1)
vxide(0 "Saved Unit1.dfm, Unit1.pas and Unit1.h" ARGS verb vxWizard1 Pages 0)
vxide(0 "Saved Unit1.dfm, Unit1.pas and Unit1.h" ARGS verb vxWizard1 Pages 0)
# Client-aligned, without bevels (the page's inner bevel is none already).
set(property_lines "( +[A-Za-z]+ = [^\r\n]*\r?\n)*")
foreach(page vxWizardPage1 vxWizardPage2)
  expect_file(Unit1.dfm "object ${page}: TvxWizardPage\r?\n${property_lines} +Align = alClient\r?\n +BevelOuter = bvNone")
endforeach()
expect_file(Unit1.dfm "Components.Strings = \\(\r?\n +'vxWizardPage1'\r?\n +'vxWizardPage2'\\)")
expect_file(Unit1.pas "vxWizardPage1: TvxWizardPage;\r?\n +vxWizardPage2: TvxWizardPage;")

# The navigator of the page list's editor, captioned with the form's name,
# and the property editor's, with its own caption.
set(navigator "vxWizardDesigner \"vxWizard1\"
  TPanel Panel1 \"\"
    TPanel Panel2 \"\"
      TListBox ListBox \"\" focused
        item \"vxWizardPage1\"
        item \"vxWizardPage2\"
")
vxide(0 "${navigator}" SCRIPT dump close ARGS verb vxWizard1 Pages 1)
string(REPLACE "\"vxWizard1\"" "\"Wizard Designer\"" navigator "${navigator}")
vxide(0 "${navigator}" SCRIPT dump close ARGS edit vxWizard1 Pages Components)
# Left open, the windows close and go with the designed form.
vxide(0 "" ARGS verb vxWizard1 Pages 1)
vxide(0 "Components = (TStringList)" ARGS edit vxWizard1 Pages Components)

# A page without links: nothing to show, nothing changes.
vxide(0 "" ARGS verb vxWizard1 vxWizardPage1 0)
vxide(1 "vxide: Unknown verb invoked" ARGS verb vxWizard1 Pages 2)
vxide(1 "vxide: Not yet implemented (vxWizardsReg, line 197)" ARGS verb vxWizard1 vxWizardPage1 2)
vxide(1 "vxide: Verb index out of bounds" ARGS verb vxWizard1 vxWizardPage1 -1)
vxide(1 "vxide: Cannot delete Pages: the form inherits it from TvxWizard" ARGS delete vxWizard1 Pages)
vxide(1 "vxide: Cannot delete the form vxWizard1 itself" ARGS delete vxWizard1 vxWizard1)
file(REMOVE_RECURSE ${PROJECT})
