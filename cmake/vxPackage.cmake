# Installing the project as a CMake package: every library made by vx_library
# and every program passed to vx_install_program lands in the export set
# vxTargets, and vx_install_package writes the package (find_package(vx)) that
# imports them as vx::<name>.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vx)
# Headers keep their folders below one directory of their own, so that code
# includes "runtime/vxWizards.h" in the tree and installed alike.
set(VX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vx)

# vx_export_library(<target> <headers...>): installs the shared library and
# its headers and exports it as vx::<target without its vx_ prefix>, which
# also names it within the build (for a project that adds this one as a
# subdirectory).
function(vx_export_library target)
  string(REGEX REPLACE "^vx_" "" name ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} INSTALL_RPATH "$ORIGIN")
  add_library(vx::${name} ALIAS ${target})
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${ARGN})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:${VX_INSTALL_INCLUDEDIR}>)
  if(VX_SANITIZE)
    # An instrumented library loads only into a program that starts with the
    # sanitizers' run-time libraries.
    target_link_options(${target} INTERFACE ${VX_SANITIZER_FLAGS})
  endif()
  if(VX_INSTALL)
    install(TARGETS ${target} EXPORT vxTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            FILE_SET HEADERS DESTINATION ${VX_INSTALL_INCLUDEDIR})
    set_property(GLOBAL APPEND PROPERTY VX_EXPORTED_LIBRARIES ${target})
  endif()
endfunction()

# vx_install_program(<target>): installs a program beside the libraries it
# finds through its run path, exported as vx::<target>.
function(vx_install_program target)
  add_executable(vx::${target} ALIAS ${target})
  if(NOT VX_INSTALL)
    return()
  endif()
  file(RELATIVE_PATH libdir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${libdir}")
  install(TARGETS ${target} EXPORT vxTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# The packages an installed library's users must find as well: those of the
# imported targets in its link interface (Freetype::Freetype needs
# find_dependency(Freetype)). Libraries linked privately stay out of it.
function(vx_package_dependencies out)
  get_property(targets GLOBAL PROPERTY VX_EXPORTED_LIBRARIES)
  set(packages "")
  foreach(target IN LISTS targets)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link MATCHES "([A-Za-z0-9_]+)::" AND NOT CMAKE_MATCH_1 STREQUAL "vx")
        list(APPEND packages ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(lines "")
  foreach(package IN LISTS packages)
    string(APPEND lines "find_dependency(${package})\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# vx_install_package(): writes and installs the package files; call it once,
# after every library and program has been added.
function(vx_install_package)
  if(NOT VX_INSTALL)
    return()
  endif()
  vx_package_dependencies(VX_FIND_DEPENDENCIES)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  configure_package_config_file(${dir}/vxConfig.cmake.in ${PROJECT_BINARY_DIR}/vxConfig.cmake
                                INSTALL_DESTINATION ${VX_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/vxConfigVersion.cmake COMPATIBILITY SameMinorVersion)
  install(EXPORT vxTargets NAMESPACE vx:: DESTINATION ${VX_INSTALL_CMAKEDIR})
  install(FILES ${PROJECT_BINARY_DIR}/vxConfig.cmake ${PROJECT_BINARY_DIR}/vxConfigVersion.cmake
                ${dir}/vxForms.cmake ${dir}/EmbedFormResource.cmake ${dir}/HexBytes.cmake
          DESTINATION ${VX_INSTALL_CMAKEDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vx)
endfunction()
