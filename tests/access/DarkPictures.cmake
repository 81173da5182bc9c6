# The demo's forms in the dark scheme: the pictures the demo's picture script
# takes with VX_THEME=dark must equal the golden ones beside this file.
# Usage: cmake -DPROGRAM=... -DSCRIPT=... -DGOLDEN=... -DWORK=... -P DarkPictures.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env VX_THEME=dark ${PROGRAM} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The demo ended with ${status}: ${errors}")
endif()
foreach(name demo-main demo-wizard-start demo-wizard-validate demo-wizard-next-page demo-wizard-back-page)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name}.png ${GOLDEN}/${name}-dark.png
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} in the dark scheme differs from ${GOLDEN}/${name}-dark.png (see ${WORK}/${name}.png)")
  endif()
endforeach()
