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
set(VX_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# vxide's own library and the package builds it loads: not for programs to link.
set(VX_INSTALL_IDEDIR ${CMAKE_INSTALL_LIBDIR}/vxwizards)
# Headers written when the project is configured (runtime/vxVersion.h), below
# the same folders as the ones in the tree.
set(VX_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
# The installed parts, one Debian package each (cmake/vxDebian.cmake).
set(VX_RUNTIME_COMPONENT Runtime)
set(VX_DEV_COMPONENT Development)
set(VX_IDE_COMPONENT IDE)

# vx_export_library(<target> <headers...>): installs the shared library and
# its headers and exports it as vx::<target without its vx_ prefix>, which
# also names it within the build (for a project that adds this one as a
# subdirectory).
function(vx_export_library target)
  string(REGEX REPLACE "^vx_" "" name ${target})
  # The libraries of one minor version are one interface: 0.1.x replace 0.1.0.
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} INSTALL_RPATH "$ORIGIN"
                        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  add_library(vx::${name} ALIAS ${target})
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${ARGN})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<BUILD_INTERFACE:${VX_GENERATED_DIR}>
                                              $<INSTALL_INTERFACE:${VX_INSTALL_INCLUDEDIR}>)
  if(VX_SANITIZE)
    # An instrumented library loads only into a program that starts with the
    # sanitizers' run-time libraries.
    target_link_options(${target} INTERFACE ${VX_SANITIZER_FLAGS})
  endif()
  if(VX_INSTALL)
    install(TARGETS ${target} EXPORT vxTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${VX_RUNTIME_COMPONENT}
                    NAMELINK_COMPONENT ${VX_DEV_COMPONENT}
            FILE_SET HEADERS DESTINATION ${VX_INSTALL_INCLUDEDIR} COMPONENT ${VX_DEV_COMPONENT})
    set_property(GLOBAL APPEND PROPERTY VX_EXPORTED_LIBRARIES ${target})
  endif()
endfunction()

# vx_install_program(<target>): installs a program of the development files
# beside the libraries it finds through its run path, with its manual page
# (docs/man/<target>.1), exported as vx::<target>.
function(vx_install_program target)
  add_executable(vx::${target} ALIAS ${target})
  if(NOT VX_INSTALL)
    return()
  endif()
  file(RELATIVE_PATH libdir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${libdir}")
  install(TARGETS ${target} EXPORT vxTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${VX_DEV_COMPONENT})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/man/${target}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${VX_DEV_COMPONENT})
endfunction()

# vx_install_ide(): vxide in the programs' folder, its library and the package
# builds in a folder of their own below the libraries; vxide finds its default
# package there (VX_IDE_PACKAGE_DIR, relative to itself) when none lies beside it.
function(vx_install_ide)
  file(RELATIVE_PATH idedir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/vxwizards)
  target_compile_definitions(vxide PRIVATE VX_IDE_PACKAGE_DIR="${idedir}")
  if(NOT VX_INSTALL)
    return()
  endif()
  file(RELATIVE_PATH libdir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(vxide PROPERTIES INSTALL_RPATH "$ORIGIN/${idedir};$ORIGIN/${libdir}")
  set_target_properties(vx_host vxwizards_D5 vxwizards_D4 PROPERTIES INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS vxide RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${VX_IDE_COMPONENT})
  install(TARGETS vx_host vxwizards_D5 vxwizards_D4 LIBRARY DESTINATION ${VX_INSTALL_IDEDIR}
          COMPONENT ${VX_IDE_COMPONENT})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/man/vxide.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${VX_IDE_COMPONENT})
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

# The vx_ libraries a library's users link as well: its link interface, as
# installed (a $<INSTALL_INTERFACE:...> entry counts, a $<BUILD_INTERFACE:...> one does not).
function(vx_installed_link_interface target out)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  set(result "")
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<INSTALL_INTERFACE:(.*)>$")
      set(link ${CMAKE_MATCH_1})
    endif()
    if(link MATCHES "^vx_")
      list(APPEND result ${link})
    elseif(link STREQUAL "${CMAKE_DL_LIBS}" AND link)
      list(APPEND result -l${link})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vx_write_pkg_config_files(): one vx-<name>.pc for each installed library
# (vx_platform_core gives vx-platform-core.pc), which states the same as its
# CMake target: C++20, the include folder, the libraries it stands on. Paths
# are relative to the file, so an installation may move (cmake --install
# --prefix, a package unpacked anywhere).
function(vx_write_pkg_config_files)
  get_property(targets GLOBAL PROPERTY VX_EXPORTED_LIBRARIES)
  file(RELATIVE_PATH to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  foreach(target IN LISTS targets)
    string(REGEX REPLACE "^vx_" "" name ${target})
    string(REPLACE "_" "-" module "vx-${name}")
    vx_installed_link_interface(${target} links)
    set(requires "")
    set(extra_libs "")
    foreach(link IN LISTS links)
      if(link MATCHES "^vx_(.*)")
        string(REPLACE "_" "-" required "vx-${CMAKE_MATCH_1}")
        list(APPEND requires "${required} = ${PROJECT_VERSION}")
      else()
        list(APPEND extra_libs ${link})
      endif()
    endforeach()
    list(JOIN requires ", " requires)
    set(libs "-l${target}")
    # A library that registers what it offers when it loads is kept even
    # where the linker drops libraries a program calls nothing in.
    get_target_property(options ${target} INTERFACE_LINK_OPTIONS)
    if("LINKER:--no-as-needed" IN_LIST options)
      set(libs "-Wl,--push-state,--no-as-needed ${libs} -Wl,--pop-state")
    endif()
    list(JOIN extra_libs " " extra_libs)
    string(REPLACE "_" "/" folder ${name})
    set(cflags "-I\${includedir}")
    if(NOT requires)
      set(cflags "-std=c++20 ${cflags}")
    endif()
    if(VX_SANITIZE)
      list(JOIN VX_SANITIZER_FLAGS " " sanitize)
      string(APPEND libs " ${sanitize}")
    endif()
    if(extra_libs)
      string(APPEND libs " ${extra_libs}")
    endif()
    file(WRITE ${PROJECT_BINARY_DIR}/pkgconfig/${module}.pc "\
prefix=\${pcfiledir}/${to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${VX_INSTALL_INCLUDEDIR}

Name: ${module}
Description: vx wizards: the library of ${folder}/
Version: ${PROJECT_VERSION}
Requires: ${requires}
Cflags: ${cflags}
Libs: -L\${libdir} ${libs}
")
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${module}.pc DESTINATION ${VX_INSTALL_PKGCONFIGDIR}
            COMPONENT ${VX_DEV_COMPONENT})
  endforeach()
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
  install(EXPORT vxTargets NAMESPACE vx:: DESTINATION ${VX_INSTALL_CMAKEDIR} COMPONENT ${VX_DEV_COMPONENT})
  install(FILES ${PROJECT_BINARY_DIR}/vxConfig.cmake ${PROJECT_BINARY_DIR}/vxConfigVersion.cmake
                ${dir}/vxForms.cmake
          DESTINATION ${VX_INSTALL_CMAKEDIR} COMPONENT ${VX_DEV_COMPONENT})
  vx_write_pkg_config_files()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vx
          COMPONENT ${VX_RUNTIME_COMPONENT})
endfunction()
