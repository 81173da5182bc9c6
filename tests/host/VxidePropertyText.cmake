# vxide get and set on a wizard the expert made: the properties as text,
# values set from text, and bad values refused with a message, exit code 1
# and the form left as it was.
# Input: VXIDE, PACKAGE (the wizards package), PROJECT (a folder to use).
set(VXIDE_OPTIONS --package ${PACKAGE} --display none)
include(${CMAKE_CURRENT_LIST_DIR}/VxideTestSupport.cmake)

file(WRITE ${PROJECT}/../new-wizard.script "key Alt+P\ntype 2\nkey Enter\n")
execute_process(COMMAND ${VXIDE} --project ${PROJECT} ${VXIDE_OPTIONS} --script ${PROJECT}/../new-wizard.script new Wizard
                RESULT_VARIABLE exit OUTPUT_QUIET)
if(NOT exit EQUAL 0)
  message(FATAL_ERROR "new Wizard: exit ${exit}")
endif()

foreach(row "Align = alClient\n" "Font = (TFont)\nFont.Charset = DEFAULT_CHARSET\nFont.Color = clBlack\n" "Font.Name = Tahoma\n" "Color = clBtnFace\n"
            "NextPage = vxWizardPage2\nBackPage = \n" "Anchors = [akLeft,akTop]\n")
  expect_vxide(0 "${row}" get vxWizard1 vxWizardPage1)
endforeach()
expect_vxide(0 "alClient\n" get vxWizard1 vxWizardPage1 align)
expect_vxide(1 "vxide: TvxWizardPage has no published property Wingspan" get vxWizard1 vxWizardPage1 Wingspan)

file(READ ${PROJECT}/Unit1.dfm before)
foreach(refused
    "Align|alTopp|'alTopp' is not a valid value for Align (alNone, alTop, alBottom, alLeft, alRight, alClient)"
    "Left|abc|'abc' is not a valid integer value for Left"
    "Visible|yes|'yes' is not a valid boolean value for Visible (True or False)"
    "NextPage|Pages|'Pages' is no TvxWizardPage of the form, for NextPage"
    "NextPage|Nowhere|'Nowhere' is no TvxWizardPage of the form, for NextPage"
    "Font.Style|[fsBold,fsNope]|'fsNope' is no element of Style (fsBold, fsItalic, fsUnderline, fsStrikeOut)"
    "Font.Style|fsBold|'fsBold' is not a set for Style"
    "Color|clRedd|'clRedd' is not a valid value for Color"
    "Font|Arial|Property Font cannot be set from text")
  string(REPLACE "|" ";" parts "${refused}")
  list(GET parts 0 property)
  list(GET parts 1 value)
  list(GET parts 2 message)
  expect_vxide(1 "vxide: ${message}" set vxWizard1 vxWizardPage1 ${property} ${value})
  file(READ ${PROJECT}/Unit1.dfm after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "set ${property} ${value} changed the form:\n${after}")
  endif()
endforeach()

foreach(set "Caption|Hello there|Caption = 'Hello there'"
            "Font.Style|[fsbold, fsItalic]|Font.Style = \\[fsBold, fsItalic\\]"
            "Color|clRed|Color = clRed"
            "Tag|-3|Tag = -3"
            "BackPage|vxWizardPage2|BackPage = vxWizardPage2")
  string(REPLACE "|" ";" parts "${set}")
  list(GET parts 0 property)
  list(GET parts 1 value)
  list(GET parts 2 line)
  expect_vxide(0 "Saved Unit1.dfm" set vxWizard1 vxWizardPage1 ${property} "${value}")
  expect_file(Unit1.dfm "${line}")
endforeach()
# An empty value, given to vxide directly: a list would drop it.
execute_process(COMMAND ${VXIDE} --project ${PROJECT} ${VXIDE_OPTIONS} set vxWizard1 vxWizardPage1 NextPage ""
                RESULT_VARIABLE exit OUTPUT_QUIET)
if(NOT exit EQUAL 0)
  message(FATAL_ERROR "set NextPage \"\": exit ${exit}")
endif()
file(READ ${PROJECT}/Unit1.dfm after)
string(FIND "${after}" "NextPage = vxWizardPage2" found)
if(NOT found EQUAL -1)
  message(FATAL_ERROR "an empty reference did not clear NextPage:\n${after}")
endif()
