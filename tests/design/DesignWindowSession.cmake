# The host's windows driven by scripts as a person drives them: the main
# window's File > New... runs the Wizard expert and opens the new form in a
# designer; a unit of the project opens from the list; vxide design selects,
# runs verbs, deletes, creates from the palette, and asks to save on close,
# where the page flow checks run.
# Input: VXIDE, PACKAGE (the version-5 build), PROJECT (a folder to use).
include(${CMAKE_CURRENT_LIST_DIR}/../host/VxideTestSupport.cmake)

# vxide(<exit> SCRIPT <lines> ARGS <arguments> EXPECT <texts the transcript holds, in order>)
function(vxide expected_exit)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SCRIPT;ARGS;EXPECT")
  list(JOIN arg_SCRIPT "\n" lines)
  file(WRITE ${PROJECT}/session.script "${lines}\n")
  run_vxide(${expected_exit} --package ${PACKAGE} --script ${PROJECT}/session.script ${arg_ARGS})
  expect_in_order("vxide ${arg_ARGS}" "${vxide_all}" ${arg_EXPECT})
endfunction()

set(designed_form "vxWizard1 \"vxWizard1\"
  TPanel Place \"\"
    TvxWizardPage vxWizardPage1 \"vxWizardPage1\"
    TvxWizardPage vxWizardPage2 \"vxWizardPage2\"
    TvxWizardPage vxWizardPage3 \"vxWizardPage3\"
")

# File > New... lists the experts of the New page; Cancel creates nothing.
vxide(0 SCRIPT "menu File New..." dump "click Cancel" close ARGS
      EXPECT "NewItems \"New Items\"\n  TExpertTile \"Wizard\" focused\n  TExpertTile \"Application\"\n  TButton CancelButton \"Cancel\" cancel modal=2\n")
if(EXISTS ${PROJECT}/Unit1.pas)
  message(FATAL_ERROR "a cancelled New Items dialog created a unit")
endif()

# Picking Wizard runs the expert; its module goes into the project and opens in a designer.
vxide(0 SCRIPT "menu File New..." "click Wizard" "key Alt+P" "type 3" "key Enter" dump "activate vxide" dump close ARGS
      EXPECT "Opening Unit1.pas in the source editor\n" "> dump\n${designed_form}" "  TComponentIcon Pages \"\"\n"
             "item \"Unit1 (vxWizard1)\"")
expect_file(project.vxp "Unit1 vxWizard1 TvxWizard added")

# A unit of the project opens from the list.
vxide(0 SCRIPT "click Units" "key Down" "click Open" dump close "activate vxide" close ARGS
      EXPECT "> dump\n${designed_form}")

# Closing the main window closes its designers, asking for a changed form:
# Cancel keeps both open, No closes them without saving.
file(READ ${PROJECT}/Unit1.dfm before)
vxide(0 SCRIPT "click Units" "key Down" "click Open" "menu Pages New page..." "activate vxide" close "click Cancel"
               dump close "click No" ARGS
      EXPECT "> close\n> click Cancel\n> dump\nvxide " "> close\n> click No\n")
file(READ ${PROJECT}/Unit1.dfm after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "No saved the form all the same")
endif()

# Closing a design window whose page navigator is open closes the two of
# them and nothing else: the main window stays (and the navigator is gone).
vxide(0 SCRIPT "click Units" "key Down" "click Open" "dblclick Pages" "activate vxWizard1" close
               "activate vxide" dump close ARGS
      EXPECT "> activate vxide\n> dump\nvxide \"vxide - design-window\"\n")
vxide(1 SCRIPT "click Units" "key Down" "click Open" "dblclick Pages" "activate vxWizard1" close
               "activate vxWizardDesigner" ARGS
      EXPECT "! line 7: activate vxWizardDesigner: ")

# Designing: the page list's double click opens its navigator; a key in the
# navigator's list selects a page in the designer, and Delete there deletes
# it with its line; a page from the palette lands where the form is clicked;
# "New page..." from the page list's right click adds a listed page.
vxide(0 ARGS design vxWizard1 SCRIPT
      "dblclick Pages" "click ListBox" "key Down" "key Down"
      "activate vxWizard1" "key Delete" "activate vxWizardDesigner" dump
      "activate vxide" "click TvxWizardPage" "activate vxWizard1" "click Place"
      "menu Pages New page..." "activate vxWizardDesigner" dump
      "activate vxWizard1" close dump "click Cancel" close "click Yes"
      EXPECT "> dump\nvxWizardDesigner \"vxWizard1\"\n  TPanel Panel1 \"\"\n    TPanel Panel2 \"\"\n      TListBox ListBox \"\" focused\n        item \"vxWizardPage1\"\n        item \"vxWizardPage3\" selected\n"
             "> dump\nvxWizardDesigner \"vxWizard1\"\n  TPanel Panel1 \"\"\n    TPanel Panel2 \"\"\n      TListBox ListBox \"\" focused\n        item \"vxWizardPage1\"\n        item \"vxWizardPage3\" selected\n        item \"vxWizardPage4\"\n"
             "> close\n> dump\nConfirm \"vxide\"\n" "  TLabel \"Save changes to vxWizard1?\"\n"
             "> click Yes\nSaved Unit1.dfm, Unit1.pas and Unit1.h\n"
             "error unlisted-page: vxWizardPage2 is on Place but not in Pages"
             "warning unreachable-page: vxWizardPage4 is in Pages"
             "vxWizard1: 4 pages, 1 error, 1 warning\n")
expect_file(Unit1.dfm "object vxWizardPage2: TvxWizardPage")
expect_file(Unit1.pas "vxWizardPage2: TvxWizardPage;")

# The same after a change saved on the way (Yes): the main window stays,
# and the form opens again with its navigator.
vxide(0 SCRIPT "click Units" "key Down" "click Open" "dblclick Pages" "activate vxWizard1" "menu Pages New page..."
               close "click Yes" "activate vxide" dump "click Open" "dblclick Pages" dump "activate vxide" close
      ARGS
      EXPECT "> click Yes\nSaved Unit1.dfm, Unit1.pas and Unit1.h\n" "> activate vxide\n> dump\nvxide "
             "> dump\nvxWizardDesigner \"vxWizard1\"\n")

# Without a display or a script there is no one to design with.
execute_process(COMMAND ${VXIDE} --package ${PACKAGE} --project ${PROJECT} --display none design vxWizard1
                RESULT_VARIABLE exit ERROR_VARIABLE err)
if(NOT exit EQUAL 1 OR NOT err MATCHES "on a display: none is attached")
  message(FATAL_ERROR "design without a display: exit ${exit}\n${err}")
endif()
file(REMOVE_RECURSE ${PROJECT})
