# Runs vxide as a person would, one command after another on a fresh project:
# an expert creates a module, a component editor lists and runs its command,
# and a picture is asked of a display that cannot draw.
# Input: VXIDE, PACKAGE (the test package), PROJECT (a folder to use).
file(REMOVE_RECURSE ${PROJECT})
file(MAKE_DIRECTORY ${PROJECT})

function(vxide expected_exit expected_output)
  execute_process(COMMAND ${VXIDE} --package ${PACKAGE} --project ${PROJECT} --display none ${ARGN}
                  RESULT_VARIABLE exit OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT exit STREQUAL expected_exit)
    message(FATAL_ERROR "vxide ${ARGN}: exit ${exit}, not ${expected_exit}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${expected_output}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "vxide ${ARGN}: expected\n${expected_output}\nbut got\n${out}${err}")
  endif()
endfunction()

vxide(0 "Expert Text form\n  ID: Test.Text form\n  Page: New\n  Style: form\n  State: enabled\n" experts)
vxide(0 "Page Testing\n  TPanel\n  TButton\nComponent editor of TPanel: TTestPanelEditor\n" palette)
vxide(0 "Opening Unit1.pas in the source editor\nOpening Unit1.dfm in the form designer\n" new "Text form")
vxide(1 "vxide: The package has no expert named Wizard" new Wizard)
vxide(0 "0 &Grow\n" verbs vxTest1 Panel1)
vxide(0 "No commands\n" verbs Unit1 vxTest1)
vxide(0 "Saved Unit1.dfm and Unit1.pas\n" verb vxTest1 Panel1 0)
file(READ ${PROJECT}/Unit1.dfm form)
if(NOT form MATCHES "Width = 110")
  message(FATAL_ERROR "the verb's change was not saved:\n${form}")
endif()
vxide(1 "vxide: Unknown verb invoked" verb vxTest1 Panel1 7)
vxide(1 "vxide: The form vxTest1 has no component named Panel9" verbs vxTest1 Panel9)
vxide(1 "vxide: The project has no form named Nowhere" verbs Nowhere Panel1)
vxide(0 "Caption = vxTest1\n" edit vxTest1 vxTest1 Caption)
vxide(1 "vxide: Cannot save shot.png: no display that draws is attached" shot vxTest1 shot.png)
vxide(2 "vxide: usage: vxide verb FORM COMPONENT INDEX" verb vxTest1 Panel1)
file(REMOVE_RECURSE ${PROJECT})
