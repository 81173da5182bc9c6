# vx_add_forms(<target> <form.dfm>...)
#
# Converts each form description (text notation; a relative name is taken
# from the calling folder) with formconv text2cpp at build time and links it into
# <target> as a form resource. The resource registers itself under the form's
# class name in capitals when <target> loads, and constructing the form reads
# it from there. A faulty form fails the build with "file:line: message".
#
# Part of the installed package (find_package(vx)) and of the source tree alike.
function(vx_add_forms target)
  if(NOT ARGN)
    message(FATAL_ERROR "vx_add_forms(${target}) names no form")
  endif()
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/vx_forms/${target})
  foreach(form IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH form BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(GET form STEM stem)
    set(source ${output_dir}/${stem}.dfm.cpp)
    # formconv text2cpp writes the source that holds the resource and
    # registers it: what a build without CMake runs too.
    add_custom_command(
      OUTPUT ${source}
      # Ninja makes the folder of an output itself, Unix Makefiles do not.
      COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
      COMMAND vx::formconv text2cpp ${form} ${source}
      DEPENDS vx::formconv ${form}
      COMMENT "Embedding form ${stem}.dfm"
      VERBATIM)
    target_sources(${target} PRIVATE ${source})
  endforeach()
  # The generated sources register with the platform's resource table.
  target_link_libraries(${target} PRIVATE vx::platform_core)
endfunction()

# vx_add_form_classes(<target> <form.dfm>... [NAMESPACE <ns>] [PREFIX <folder>]
#                     [ANCESTOR <class or form.dfm>...] [INCLUDES <header>...]
#                     [LOAD <library>...])
#
# Writes the C++ class of each form with formgen at build time, beside the
# embedding of the same forms (vx_add_forms, which it does not do itself): a
# header <PREFIX>/<form>.h in an include folder of <target>'s own (added to its
# include path, and to that of what links it), declaring the form's class
# derived from its ancestor with a field for every component the form adds,
# the handlers its events name and the published block that binds them, and a
# source compiled into <target> that publishes the class. A form edited
# rebuilds its class; a handler the form names and the code does not define is
# a link error naming it; a handler bound to events of different types, or to
# an event whose type differs from the ancestor's method of that name, fails
# the build with "file:line: message".
#
# ANCESTOR names the forms' ancestor, nearest first: a registered class
# (TvxWizard) or the description of an ancestor form whose class is generated
# too (three levels: ANCESTOR Level2.dfm Level1.dfm TvxWizard, or ANCESTOR
# Level2.dfm alone when Level2.pas declares its class). Without it the unit
# <form>.pas beside the form names the ancestor, else a form declared with
# `object` derives from TForm. A class name no library registers is looked for
# among the forms beside the form, as the class of one of them. A change to
# any ancestor form or unit read rebuilds the class (formgen writes a depfile). NAMESPACE is the classes' C++ namespace,
# INCLUDES headers of classes formgen does not know (a component of your own,
# whose library LOAD names, as a target or a file, so that formgen can read its
# class information).
#
# Part of the installed package (find_package(vx)) and of the source tree alike.
function(vx_add_form_classes target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAMESPACE;PREFIX" "ANCESTOR;INCLUDES;LOAD")
  set(forms ${arg_UNPARSED_ARGUMENTS})
  if(NOT forms)
    message(FATAL_ERROR "vx_add_form_classes(${target}) names no form")
  endif()
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/vx_forms/${target})
  set(include_dir ${output_dir}/include)
  set(prefix "")
  if(arg_PREFIX)
    set(prefix "${arg_PREFIX}/")
  endif()
  set(options "")
  set(depends "")
  if(arg_NAMESPACE)
    list(APPEND options --namespace ${arg_NAMESPACE})
  endif()
  if(prefix)
    list(APPEND options --header-prefix ${prefix})
  endif()
  foreach(ancestor IN LISTS arg_ANCESTOR)
    if(ancestor MATCHES "[./]")
      cmake_path(ABSOLUTE_PATH ancestor BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
      list(APPEND depends ${ancestor})
      cmake_path(REPLACE_EXTENSION ancestor LAST_ONLY .pas OUTPUT_VARIABLE unit)
      if(EXISTS ${unit})
        list(APPEND depends ${unit})
      endif()
    endif()
    list(APPEND options --ancestor ${ancestor})
  endforeach()
  foreach(header IN LISTS arg_INCLUDES)
    list(APPEND options --include ${header})
  endforeach()
  foreach(library IN LISTS arg_LOAD)
    if(TARGET ${library})
      list(APPEND options --load $<TARGET_FILE:${library}>)
      list(APPEND depends ${library})
    else()
      list(APPEND options --load ${library})
    endif()
  endforeach()
  foreach(form IN LISTS forms)
    cmake_path(ABSOLUTE_PATH form BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(GET form STEM stem)
    set(header ${include_dir}/${prefix}${stem}.h)
    set(source ${output_dir}/${stem}.publish.cpp)
    # The ancestor forms and units formgen read, found at build time.
    set(depfile ${output_dir}/${stem}.h.d)
    set(form_depends ${form} ${depends})
    cmake_path(REPLACE_EXTENSION form LAST_ONLY .pas OUTPUT_VARIABLE unit)
    if(EXISTS ${unit})
      list(APPEND form_depends ${unit})
    endif()
    cmake_path(GET header PARENT_PATH header_dir)
    add_custom_command(
      OUTPUT ${header} ${source}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${header_dir}
      COMMAND vx::formgen ${options} --output ${header} --publish ${source} --depfile ${depfile} ${form}
      DEPENDS vx::formgen ${form_depends}
      DEPFILE ${depfile}
      COMMENT "Writing the class of form ${stem}.dfm"
      VERBATIM)
    target_sources(${target} PRIVATE ${header} ${source})
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${include_dir}>)
  target_link_libraries(${target} PRIVATE vx::platform_core)
endfunction()
