# vx_add_forms(<target> <form.dfm>...)
#
# Converts each form description (text notation; a relative name is taken
# from the calling folder) with formconv at build time and links it into
# <target> as a form resource. The resource registers itself under the form's
# class name in capitals when <target> loads, and constructing the form reads
# it from there. A faulty form fails the build with "file:line: message".
#
# Part of the installed package (find_package(vx)) and of the source tree alike.
function(vx_add_forms target)
  if(NOT ARGN)
    message(FATAL_ERROR "vx_add_forms(${target}) names no form")
  endif()
  set(generator ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedFormResource.cmake)
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/vx_forms/${target})
  foreach(form IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH form BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(GET form STEM stem)
    set(resource ${output_dir}/${stem}.res)
    set(source ${output_dir}/${stem}.dfm.cpp)
    add_custom_command(
      OUTPUT ${source}
      BYPRODUCTS ${resource}
      # Ninja makes the folder of an output itself, Unix Makefiles do not.
      COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
      COMMAND vx::formconv text2res ${form} ${resource}
      COMMAND ${CMAKE_COMMAND} -DRESOURCE=${resource} -DFORM=${form} -DOUTPUT=${source} -P ${generator}
      DEPENDS vx::formconv ${form} ${generator}
      COMMENT "Embedding form ${stem}.dfm"
      VERBATIM)
    target_sources(${target} PRIVATE ${source})
  endforeach()
  # The generated sources register with the platform's resource table.
  target_link_libraries(${target} PRIVATE vx::platform_core)
endfunction()
