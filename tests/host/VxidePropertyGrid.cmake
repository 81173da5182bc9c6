# The property grid, the component tree and the main window's menus driven
# by scripts as a person drives them, on a wizard the expert made: a value
# typed in the grid lands in the form and an undo takes it back; a bad value
# is refused with the message `vxide set` gives; a handler named in the
# Events tab is declared in the form's class and defined in the unit's C++
# source; two components selected show the properties they share and take a
# value together as one step; the tree and the designer select alike; Edit >
# Undo from the keyboard; New Items from the keyboard; a finding of the flow
# checks selects its page; a string list through its dialog.
# Input: VXIDE, PACKAGE (the wizards package), PROJECT (a folder to use).
set(VXIDE_OPTIONS --package ${PACKAGE} --display none)
include(${CMAKE_CURRENT_LIST_DIR}/VxideTestSupport.cmake)

# run_script(<name> <lines> ARGS <arguments> EXPECT <texts the transcript holds, in order>)
function(run_script name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SCRIPT;ARGS;EXPECT")
  list(JOIN arg_SCRIPT "\n" lines)
  file(WRITE ${PROJECT}/../${name}.script "${lines}\n")
  execute_process(COMMAND ${VXIDE} --project ${PROJECT} ${VXIDE_OPTIONS} --script ${PROJECT}/../${name}.script
                          ${arg_ARGS}
                  RESULT_VARIABLE exit OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT exit EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${exit}\n${out}${err}")
  endif()
  expect_in_order(${name} "${out}${err}" ${arg_EXPECT})
endfunction()

# New Items from the keyboard: the first tile has the focus, Enter runs it.
run_script(new-by-keyboard SCRIPT "key Alt+F" "key N" dump "key Enter" "key Alt+P" "type 2" "key Enter"
                                  "activate vxide" close
           EXPECT "NewItems \"New Items\"\n  TExpertTile \"Wizard\" focused\n" "Opening Unit1.pas")
expect_file(project.vxp "Unit1 vxWizard1 TvxWizard")
# Saved once by the designer: the expert writes fewer properties than it does.
run_script(save SCRIPT "key Ctrl+S" close ARGS design vxWizard1)
file(READ ${PROJECT}/Unit1.dfm saved)

set(page1 "select Tree \"    vxWizardPage1: TvxWizardPage\"")

# A value typed and applied with Enter; a bad one refused with the message
# of `vxide set`, changing nothing; the change undone in the designer.
run_vxide(1 set vxWizard1 vxWizardPage1 Tag abc)
string(REGEX REPLACE "^vxide: ([^\n]*)\n.*" "\\1" refusal "${vxide_all}")
run_script(edit-value SCRIPT
           "activate ComponentTree" "${page1}" "activate PropertyGrid" "select Properties Caption" "type Welcome"
           "key Enter" "select Properties Tag" "type abc" "key Enter" dump "click OK" dump
           "activate vxWizard1" "key Ctrl+S" "key Ctrl+Z" "activate PropertyGrid" dump
           "activate vxWizard1" close "click Yes"
           ARGS design vxWizard1
           EXPECT "Message \"Properties\"\n" "TLabel \"${refusal}\"" "> click OK\n> dump\n"
                  "item \"Tag = 0\" selected" "item \"Caption = Welcome\"" "TEdit Value \"0\""
                  "> key Ctrl+S\nSaved Unit1.dfm" "> dump\n" "item \"Caption = vxWizardPage1\"" "> click Yes\nSaved")
if(NOT refusal MATCHES "'abc' is not a valid integer value for Tag")
  message(FATAL_ERROR "vxide set refused with: ${vxide_all}")
endif()
file(READ ${PROJECT}/Unit1.dfm undone)
if(NOT undone STREQUAL saved)
  message(FATAL_ERROR "the value undone left another form:\n${undone}")
endif()

# A handler typed in the Events tab: declared in the class, an empty method
# in the unit's C++ source; a second page picks it from the list.
file(WRITE ${PROJECT}/Unit1.cpp "#include \"Unit1.h\"\n")
run_script(new-handler SCRIPT
           "activate ComponentTree" "${page1}" "activate PropertyGrid" "select Tabs Events" "select Events OnEnter"
           "type PageShown" "key Enter"
           "activate ComponentTree" "select Tree \"    vxWizardPage2: TvxWizardPage\"" "activate PropertyGrid"
           "select Events OnEnter" "select Choice PageShown" "key Enter" dump
           "activate vxWizard1" "key Ctrl+S" close
           ARGS design vxWizard1
           EXPECT "item \"OnEnter = PageShown\" selected" "Saved Unit1.dfm")
expect_file(Unit1.h "void PageShown\\(vcl::TObject\\* Sender\\);  // vxWizardPage1.OnEnter")
expect_file(Unit1.cpp "^#include \"Unit1.h\"\n\nvoid TvxWizard1::PageShown\\(vcl::TObject\\* Sender\\) {}\n$")
expect_file(Unit1.dfm "object vxWizardPage2: TvxWizardPage[^\n]*\n([^\n]*\n)*[ ]*OnEnter = PageShown")

# Two buttons selected by a band: the rows they share, a value shown where
# they agree; a caption set on both as one step that one undo takes back.
run_script(shared SCRIPT
           "activate vxide" "click Standard" "click TButton" "activate vxWizard1" "click @40,40"
           "activate vxide" "click TButton" "activate vxWizard1" "click @200,40" "drag 10 100 300 30"
           "activate PropertyGrid" dump "select Properties Caption" "type Both" "key Enter" "activate vxWizard1"
           "key Ctrl+S" "key Ctrl+Z" "activate PropertyGrid" dump "activate vxWizard1" close "click No"
           ARGS design vxWizard1
           EXPECT "TPropertyRows Properties \"\"\n        item \"Tag = 0\"\n        item \"Left = \" mixed\n"
                  "item \"Width = 75\"" "TLabel Selection \"2 components\"" "Saved Unit1.dfm"
                  "item \"Caption = \" selected\n")
expect_file(Unit1.dfm "object Button1: TButton[^\n]*\n([^\n]*\n)*[ ]*Caption = 'Both'")
expect_file(Unit1.dfm "object Button2: TButton[^\n]*\n([^\n]*\n)*[ ]*Caption = 'Both'")

# A string list edited in its dialog, a line a line; a typed name that
# Escape takes back.
run_script(strings SCRIPT
           "activate vxide" "click Standard" "click TListBox" "activate vxWizard1" "click @40,40" "activate PropertyGrid"
           "select Properties Items" "click More" "type alpha" "key Enter" "type beta" "click OK"
           "select Properties Name" "type Other" "key Escape" dump "activate vxWizard1" "key Ctrl+S" close
           ARGS design vxWizard1
           EXPECT "item \"Name = ListBox1\" selected" "TEdit Value \"ListBox1\"" "Saved Unit1.dfm")
expect_file(Unit1.dfm "object ListBox1: TListBox[^\n]*\n([^\n]*\n)*[ ]*Items.Strings = \\(\n[ ]*'alpha'\n[ ]*'beta'\\)")

# The tree follows the designer's selection and selects in it (Escape in
# the designer then selects the parent of what the tree chose); the page
# list's Components opens the page navigator through "..."; a set opens to
# its elements, set one by one.
run_script(tree SCRIPT
           "click @200,40" "activate ComponentTree" dump "select Tree \"  Pages: TvxWizardPageList\""
           "activate PropertyGrid" "select Properties Components" "click More" dump
           "activate ComponentTree" "${page1}" "activate PropertyGrid" "select Properties Anchors" "key Right"
           "select Properties Anchors.akRight" "select Choice True" dump
           "activate vxWizard1" "key Escape" "activate PropertyGrid" dump "activate vxWizard1" close "click No"
           ARGS design vxWizard1
           EXPECT "item \"      Button2: TButton\" selected\n" "> dump\nvxWizardDesigner \"Wizard Designer\"\n"
                  "item \"Anchors = [akLeft,akTop,akRight]\""
                  "item \"Anchors.akRight = True\" selected" "TLabel Selection \"vxWizardPage1: TvxWizardPage\""
                  "> dump\n" "TLabel Selection \"Place: TPanel\"")

# Edit > Undo from the main window's menu by the keyboard takes back a
# delete made in the designer.
run_script(menu-undo SCRIPT
           "click @200,40" "key Delete" "key Ctrl+S" "activate vxide" "key Alt+E" "key U" "activate vxWizard1"
           "key Ctrl+S" close
           ARGS design vxWizard1
           EXPECT "> key U\n" "Saved Unit1.dfm")
expect_file(Unit1.dfm "object Button2: TButton")

# The flow findings are read whole, a long one wrapped to the list's width;
# a click on any of its lines selects the page it names.
run_script(findings SCRIPT
           "activate vxide" "click TvxWizardPage" "activate vxWizard1" "click Place" "key Ctrl+S" "activate vxide"
           dump "select FlowReport \"    hides it\"" "activate PropertyGrid" dump "activate vxWizard1" close
           ARGS design vxWizard1
           EXPECT "item \"error unlisted-page: vxWizardPage3 is on Place but not in Pages, so starting the wizard never\"\n    item \"    hides it\"\n"
                  "TLabel Selection \"vxWizardPage3: TvxWizardPage\"")
