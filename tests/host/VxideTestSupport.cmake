# What the vxide session scripts share. Input: VXIDE, PROJECT; VXIDE_OPTIONS,
# when set, come before every command's arguments, and VXIDE_LAUNCHER runs
# vxide (an environment, say).
file(REMOVE_RECURSE ${PROJECT})
file(MAKE_DIRECTORY ${PROJECT})

# run_vxide(<exit> <arguments>...): runs vxide on PROJECT and fails unless it
# exits with <exit>; its standard output is left in vxide_out, both streams
# in vxide_all.
function(run_vxide expected_exit)
  execute_process(COMMAND ${VXIDE_LAUNCHER} ${VXIDE} --project ${PROJECT} ${VXIDE_OPTIONS} ${ARGN}
                  RESULT_VARIABLE exit OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT exit STREQUAL expected_exit)
    message(FATAL_ERROR "vxide ${ARGN}: exit ${exit}, not ${expected_exit}\n${out}${err}")
  endif()
  set(vxide_out "${out}" PARENT_SCOPE)
  set(vxide_all "${out}${err}" PARENT_SCOPE)
endfunction()

# expect_vxide(<exit> <expected output> <arguments>...): what vxide printed holds the text.
function(expect_vxide expected_exit expected_output)
  run_vxide(${expected_exit} ${ARGN})
  string(FIND "${vxide_all}" "${expected_output}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "vxide ${ARGN}: expected\n${expected_output}\nbut got\n${vxide_all}")
  endif()
endfunction()

function(expect_file file pattern)
  file(READ ${PROJECT}/${file} text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${file} does not match ${pattern}:\n${text}")
  endif()
endfunction()

# expect_in_order(<what> <output> <texts>...): the output holds the texts,
# each after the one before.
function(expect_in_order what output)
  set(rest "${output}")
  foreach(expected IN LISTS ARGN)
    string(FIND "${rest}" "${expected}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${what}: expected\n${expected}\nafter what came before, in\n${output}")
    endif()
    string(SUBSTRING "${rest}" ${found} -1 rest)
  endforeach()
endfunction()

# expect_file_lacks(<file> <text>): the project's file does not hold the text.
function(expect_file_lacks file text)
  file(READ ${PROJECT}/${file} content)
  string(FIND "${content}" "${text}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "${file} holds ${text}:\n${content}")
  endif()
endfunction()
