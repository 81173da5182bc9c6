# formgen refuses an output that is one of the files it reads (the form, the
# unit beside it, an ancestor form), by any name: the path itself, a link or a
# hard link. It writes nothing then and leaves every file as it was.
# Input: FORMGEN, SOURCE (a folder with Level1.dfm, Level1.pas, Level2.dfm,
# Level2.pas), WORK (a folder to use).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(file Level1.dfm Level1.pas Level2.dfm Level2.pas)
  file(COPY_FILE ${SOURCE}/${file} ${WORK}/${file})
endforeach()
file(CREATE_LINK ${WORK}/Level2.dfm ${WORK}/hard.h)
file(CREATE_LINK ${WORK}/Level2.pas ${WORK}/soft.d SYMBOLIC)
file(CREATE_LINK ${WORK}/Level1.dfm ${WORK}/ancestor.cpp)

function(expect_refusal expected)
  execute_process(COMMAND ${FORMGEN} ${ARGN} ${WORK}/Level2.dfm RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 1 OR NOT errors MATCHES "${expected}")
    message(FATAL_ERROR "formgen ${ARGN}: exit ${status}, expected a refusal matching ${expected}:\n${errors}")
  endif()
endfunction()

expect_refusal("-o .*/Level2.dfm is .*/Level2.dfm, which formgen reads" -o ${WORK}/Level2.dfm)
expect_refusal("-o .*/hard.h is .*/Level2.dfm, which formgen reads" -o ${WORK}/hard.h)
expect_refusal("--depfile .*/soft.d is .*/Level2.pas, which formgen reads" -o ${WORK}/out.h --depfile ${WORK}/soft.d)
expect_refusal("--publish .*/ancestor.cpp is .*/Level1.dfm, which formgen reads"
               -o ${WORK}/out.h --publish ${WORK}/ancestor.cpp)
expect_refusal("--publish .*/out.h is .*/out.h" -o ${WORK}/out.h --publish ${WORK}/out.h)
foreach(file Level1.dfm Level1.pas Level2.dfm Level2.pas)
  file(READ ${SOURCE}/${file} before)
  file(READ ${WORK}/${file} after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "formgen wrote over ${file}")
  endif()
endforeach()
if(EXISTS ${WORK}/out.h)
  message(FATAL_ERROR "a refused run wrote out.h")
endif()
file(REMOVE_RECURSE ${WORK})
